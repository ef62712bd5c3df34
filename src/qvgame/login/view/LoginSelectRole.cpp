/*
 * Shows the model's roles in a paged grid, keeps one selected, and turns the buttons into requests
 * for that role. updateInfo sets the page count, the list then asks for its pages through
 * onItemAdd, and the grid calls drawCell for the tiles. Selection is a 1-based index into the
 * model's list, not a role id, so it is resolved through roleAt each time it is used. Start runs a
 * queue step at once and then each second, and a separate guard limits how often a step really
 * sends. A short delayed timer snaps the list to a page after a touch.
 */
#include "qvgame/login/view/LoginSelectRole.h"

#include <cstdio>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUtil.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.login.view.LoginSelectRole", LoginSelectRole);
CLIENT_REGISTER_UI("LoginSelectRole", {.filename = "qvgame.login.view.LoginSelectRole", .ctrl = "LoginController",
                                       .order = core::UI_LOGIN + 4});

namespace {

constexpr const char* kFrameSelected = "a_create_role_s.png";
constexpr const char* kFrameNormal = "a_create_role_n.png";
constexpr int kMaxRoles = 3;
constexpr double kEnterGuard = 2;
constexpr double kSnapDelay = 0.2;

struct LookRow {
  int64_t look;
  const char* job;
  int64_t body, weapon;
};
// Keyed by the look the server uses, so the third job is 41 and 42. A look without a row here has
// an empty job name and no figure.
constexpr LookRow kLooks[] = {
    {11, "战士", 1402052, 1401031}, {12, "战士", 1402053, 1401031}, {21, "法师", 1402055, 1401024},
    {22, "法师", 1402056, 1401024}, {41, "道士", 1402058, 1401017}, {42, "道士", 1402059, 1401017},
};

const LookRow* lookRow(int64_t look) {
  for (const auto& r : kLooks)
    if (r.look == look) return &r;
  return nullptr;
}

void setVisible(qv::Widget* w, bool on) {
  if (w) w->setVisible(on);
}

}  // namespace

void LoginSelectRole::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/selectRole.ui");
  // Leaving the list while touching is bound like lifting the finger, so a drag that ends outside
  // still snaps to a page.
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"startbtn", bind(&LoginSelectRole::onStart)},
                          {"deletebtn", bind(&LoginSelectRole::onDelete)},
                          {"backBtn", bind(&LoginSelectRole::onBack)},
                          {"selectRoleList", bind(&LoginSelectRole::onItemAdd), "ItemAdd"},
                          {"selectRoleList", bind(&LoginSelectRole::onItemRemove), "ItemRemove"},
                          {"selectRoleList", bind(&LoginSelectRole::onListTouchEnded), "TouchEnded"},
                          {"selectRoleList", bind(&LoginSelectRole::onListTouchEnded), "TouchLeaved"}});
}

std::string LoginSelectRole::jobName(int64_t look) {
  const LookRow* r = lookRow(look);
  return r ? r->job : "";
}

// The limits are 180 and 180 + 415 = 595, both of which still belong to page 1. An offset of 600
// gives page 2, and the snap then moves the list to 2 * 415 = 830.
int LoginSelectRole::snapPageOf(float offset) {
  if (offset < 180) return 0;
  if (offset > 180 + kPageHeight) return 2;
  return 1;
}

void LoginSelectRole::ctor() {
  if (qv::UIWidget* root = ui()) {
    auto* bg = qv::Picturebox::create("selectRoleBackdrop");
    bg->setPicture("ui/jpg/createRoleBg.jpg");
    bg->setSize(root->getContentSize().width, root->getContentSize().height);
    bg->setPosition(root->getContentSize().width / 2, root->getContentSize().height / 2);
    bg->setOrder(-10);
    root->addChildWidget(bg);
  }
  core::UIUtil::runFlashEffect(widget("effectImg"), 1.01f, 1.01f, true);
}

void LoginSelectRole::dtor() {
  // The timer calls below are reached only while schedulerLife_ is alive; after it expires the
  // destructor leaves the timers alone.
  if (schedulerLife_.expired()) return;
  if (snapTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(snapTimer_);
  snapTimer_ = core::kNoTimer;
  removeCheckTimer();
}

void LoginSelectRole::active(const ViewArgs& args) { BaseView::active(args); }

void LoginSelectRole::deactive() { BaseView::deactive(); }

void LoginSelectRole::onShow() {
  BaseView::onShow();
  // Zero makes the next queueStep start a fresh countdown of 10, whatever an earlier visit left
  // behind.
  queueCounter_ = 0;
  if (selected_ != 1) {
    // The old frame is reset before selected_ changes, because setFrame needs the old index to
    // find it.
    setFrame(selected_, false);
    selected_ = 1;
    setFrame(selected_, true);
  }
  drawFigure();
  if (qv::Widget* w = widget("timeLab")) w->setText("");
}

// The pointer leads into the model's vector, so it holds only until that list changes. Fetch it
// again after a callback or a delay instead of keeping it. An index outside 1 to the role count
// gives nullptr.
const RoleEntry* LoginSelectRole::roleAt(int index) {
  auto& roles = LoginController::instance().model().getRoleList();
  if (index < 1 || index > static_cast<int>(roles.size())) return nullptr;
  return &roles[static_cast<size_t>(index - 1)];
}

qv::Widget* LoginSelectRole::cell(int index) const {
  auto it = cells_.find(index);
  return it == cells_.end() ? nullptr : it->second.get();
}

// Does nothing for a cell that is not built; drawCell picks the right frame from selected_ when it
// builds one.
void LoginSelectRole::setFrame(int index, bool selected) {
  if (qv::Widget* c = cell(index))
    if (qv::Widget* frame = c->getChild("itemPosView")) frame->setPicture(selected ? kFrameSelected : kFrameNormal);
}

void LoginSelectRole::updateInfo() {
  const size_t roles = LoginController::instance().model().getRoleList().size();
  // An account without roles is sent on to the creation screen, and the list below is still laid
  // out with its single new-role cell.
  if (roles == 0) createAction();
  cells_.clear();
  const int cellCount = static_cast<int>(roles) + 1;
  if (auto* list = dynamic_cast<qv::ListView*>(widget("selectRoleList"))) {
    // Rounds up to whole pages of three: 2 roles make 3 cells and 1 page, 3 roles make 4 cells and
    // 2 pages.
    list->setItemCount((cellCount + 2) / 3);
    list->refreshItems();
  }
}

void LoginSelectRole::onItemAdd(const qv::EventArgs& e) {
  if (!e.item) return;
  // List items count from 0 and grid pages from 1; onItemRemove must apply the same shift to name
  // the same page.
  const int page = e.index + 1;
  e.item->setVisible(true);
  core::ResetPageGridView::Params p;
  p.itembase = e.item;
  p.itemNode = widget("roleBase");
  p.lineNum = 3;
  p.rowNum = 1;
  p.gridview = widget("selectRoleList");
  p.pageIndex = page;
  p.viewObj = this;
  p.offx = 20;
  p.offy = 10;
  p.gapx = 0;
  p.gapy = 40;
  // The callback captures nothing and casts its first argument back to this class, so viewObj has
  // to be this view.
  p.frushCallFun = [](void* view, int index, qv::Widget* tile, std::optional<int>) {
    static_cast<LoginSelectRole*>(view)->drawCell(index, tile);
  };
  // The first page creates the grid with these parameters; later pages are added to the same grid.
  if (!grid_)
    grid_ = std::make_unique<core::ResetPageGridView>(p);
  else
    grid_->createPageGridViewItem(p);
}

void LoginSelectRole::onItemRemove(const qv::EventArgs& e) {
  if (grid_) grid_->onItemRemove(e.index + 1);
}

void LoginSelectRole::drawCell(int index, qv::Widget* c) {
  if (!c) return;
  const int roles = static_cast<int>(LoginController::instance().model().getRoleList().size());
  const RoleEntry* role = roleAt(index);
  qv::Widget* frame = c->getChild("itemPosView");
  if (frame) {
    frame->setPicture(index == selected_ ? kFrameSelected : kFrameNormal);
    static constexpr float kFramePos[3][2] = {{142, 70}, {142, 50}, {172, 60}};
    // The remainder picks the place within a page: index 1 takes {142, 50}, index 2 takes {172,
    // 60} and index 3 wraps to the first row, {142, 70}.
    const auto& pos = kFramePos[index % 3];
    frame->setPosition(pos[0], pos[1]);
  }
  setVisible(c->getChild("add"), role == nullptr);
  qv::Widget* name = c->getChild("roleName");
  qv::Widget* jobLv = c->getChild("jobLv");
  qv::Widget* icon = c->getChild("icon");
  if (role) {
    c->setVisible(true);
    if (name) name->setText(role->name);
    if (jobLv) {
      char buf[256];
      std::snprintf(buf, sizeof buf,
                    "<font align=left><font color='#e7af4b'>%s</font> <font color='#2cb65a'>Lv.%d</font></font>",
                    jobName(role->look).c_str(), static_cast<int>(role->level));
      jobLv->setText(buf);
    }
    if (icon) icon->setPicture("create_head_a" + std::to_string(role->look) + ".png");
  } else {
    // Keeps the first cell after the last role and hides the page's spare ones: with 3 roles, cell
    // 4 is the new-role cell while 5 and 6 are hidden.
    c->setVisible(index <= roles + 1);
    if (name) name->setText("");
    if (jobLv) jobLv->setText("");
    if (icon) icon->setPicture("");
  }
  if (frame) {
    frame->setIntParam("index", index);
    // A tile can be drawn more than once, so the earlier handler, with the index it captured, is
    // dropped before the new one is bound.
    unbindEvent(frame, "Clicked");
    bindEvent(frame, "Clicked", [index](BaseView& v, const qv::EventArgs&) {
      static_cast<LoginSelectRole&>(v).onCellTap(index);
    });
  }
  cells_[index] = c;
}

void LoginSelectRole::onCellTap(int index) {
  // A tap on the new-role cell leaves the selection as it was.
  if (!roleAt(index)) {
    createAction();
    return;
  }
  setFrame(selected_, false);
  selected_ = index;
  setFrame(selected_, true);
  drawFigure();
}

void LoginSelectRole::drawFigure() {
  // Both parts are hidden first, so the early return for a missing role leaves no figure of the
  // previous selection on screen.
  setVisible(widget("roleInfo"), false);
  setVisible(widget("body"), false);
  const RoleEntry* role = roleAt(selected_);
  if (!role) return;
  setVisible(widget("roleInfo"), true);
  if (qv::Widget* w = widget("name")) w->setText("");
  if (qv::Widget* w = widget("jobLevel")) w->setText("");
  if (qv::Widget* holder = widget("effectBg")) {
    // The holder is emptied before the new figure goes in; otherwise figures would pile up with
    // each selection.
    for (qv::Widget* child : holder->getChildWidgets()) child->destroy();
    if (const LookRow* r = lookRow(role->look)) core::UIUtil::addRoleShow(holder, r->body, r->weapon, 0, 0, 220);
  }
  if (core::sdk::SdkUtil::isShenHe()) {
    setVisible(widget("roleShow"), false);
    if (qv::Widget* img = widget("roleImg")) {
      img->setVisible(true);
      // The still pictures are numbered by display key, so the look of the third job is shifted
      // back: 41 becomes 31, while 22 stays.
      const int64_t look = role->look > 40 ? role->look - 10 : role->look;
      img->setPicture("createRole/selectRole_" + std::to_string(look) + ".png");
    }
  }
}

void LoginSelectRole::onStart(const qv::EventArgs&) {
  // The first step runs now because the timer fires only after a second. A running timer is killed
  // before a new one is set, so repeated presses leave one timer.
  queueStep();
  if (queueTimer_ != core::kNoTimer) killTimer(queueTimer_);
  queueTimer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<LoginSelectRole&>(v).queueStep(); });
}

void LoginSelectRole::queueStep() {
  // From 0 the counter drops to -1 and is set to 10 with the label untouched; the next steps show
  // 9 down to 1, then it starts over. The number is only a display and does not decide when a
  // request goes out.
  --queueCounter_;
  if (queueCounter_ > 0) {
    if (qv::Widget* w = widget("timeLab")) w->setText("战区人数较多,正在排队...(" + std::to_string(queueCounter_) + ")");
  } else {
    queueCounter_ = 10;
  }
  enterAttempt();
}

void LoginSelectRole::enterAttempt() {
  const double now = core::TimerManager::instance().getCurrentTime();
  // Steps come each second but attempts need 2 seconds between them, so about every other step
  // gets through. The time is noted before the role check, which spaces out the tip as well.
  if (attempted_ && now - lastAttempt_ < kEnterGuard) return;
  attempted_ = true;
  lastAttempt_ = now;
  const RoleEntry* role = roleAt(selected_);
  if (!role) {
    TipController::instance().showTip("请先选择角色");
    return;
  }
  LoginController::instance().select_role(role->role_id);
}

void LoginSelectRole::removeCheckTimer() {
  if (queueTimer_ == core::kNoTimer) return;
  killTimer(queueTimer_);
  queueTimer_ = core::kNoTimer;
}

void LoginSelectRole::onDelete(const qv::EventArgs&) {
  if (!roleAt(selected_)) {
    TipController::instance().showTip("请先选择角色");
    return;
  }
  // The dialog can outlast the view, so the callback holds a weak pointer and gives up if the view
  // is gone or nil. It looks the role up again on confirming and sends the id selected at that
  // moment. The local list is not changed here.
  std::weak_ptr<BaseView> self = weak_from_this();
  TipController::instance().showConfirm("提示", "删除角色将无法恢复！确定删除该角色？", "取消", "确定", nullptr, [self] {
    auto v = std::static_pointer_cast<LoginSelectRole>(self.lock());
    if (!v || v->isnil()) return;
    if (const RoleEntry* role = v->roleAt(v->selected_)) core::Network::instance().sendMsg("delete_role", {role->role_id});
  });
}

void LoginSelectRole::createAction() {
  // The new-role cell is still there with three roles; the limit is applied here, when it is
  // tapped.
  if (LoginController::instance().model().getRoleList().size() >= kMaxRoles) {
    TipController::instance().showTip("已有角色超过3个无法继续创建");
    return;
  }
  core::UI::instance().open("LoginCreateRoleNew");
}

void LoginSelectRole::onBack(const qv::EventArgs&) {
  // Stopping the queue first keeps a later step from sending select_role after the player has
  // left.
  removeCheckTimer();
  LoginController::instance().selectRoleBackLogin();
}

void LoginSelectRole::onListTouchEnded(const qv::EventArgs&) {
  auto* list = dynamic_cast<qv::ListView*>(widget("selectRoleList"));
  if (!list) return;
  // The page is fixed from the offset at the moment of release, while the jump follows 0.2 seconds
  // later.
  snapPage_ = snapPageOf(list->getScrollOffset());
  std::weak_ptr<BaseView> self = weak_from_this();
  snapTimer_ = core::TimerManager::instance().safeDelayToTime(
      snapTimer_,
      [self](double) {
        auto v = std::static_pointer_cast<LoginSelectRole>(self.lock());
        if (!v || v->isnil()) return;
        // Cleared as soon as the timer fires, so the destructor does not remove an id that is
        // already spent.
        v->snapTimer_ = core::kNoTimer;
        auto* l = dynamic_cast<qv::ListView*>(v->widget("selectRoleList"));
        if (!l) return;
        l->setTouchEnabled(true);
        l->jumpToOffset(static_cast<float>(v->snapPage_) * kPageHeight);
      },
      kSnapDelay);
}

}  // namespace game
