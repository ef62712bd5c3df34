/*
 * Runs three small dialogs on top of FriendController: answering friend requests, adding a friend
 * by name and deleting marked friends. Their buttons send requests through the controller and
 * leave the model's lists alone. The request window listens to the model's FriendChange event and
 * rewrites its rows from the model. The delete window works on its own copy of the friends, which
 * reload() renews, and keeps its marks by id so that they survive a changed order. Callbacks that
 * may run after a window is gone hold it weakly and check it first.
 */
#include "qvgame/friend/view/FriendWindows.h"

#include <algorithm>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.friend.view.FriendAddView", FriendAddView);
CLIENT_REGISTER_UI("FriendAddView", {.filename = "qvgame.friend.view.FriendAddView", .ctrl = "FriendController",
                                     .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.friend.view.friendFind", friendFind);
CLIENT_REGISTER_UI("friendFind", {.filename = "qvgame.friend.view.friendFind", .ctrl = "FriendController",
                                  .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.friend.view.friendDelView", friendDelView);
CLIENT_REGISTER_UI("friendDelView", {.filename = "qvgame.friend.view.friendDelView", .ctrl = "FriendController",
                                     .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace G = FriendConst::USER_FRIEND_GROUP_TYPE;
// Refers to the model's own list, so a later server message can change it; read it and let go. The
// static empty list gives the reference something lasting to point to when there is no controller.
const std::vector<FriendRecord>& requests() {
  static const std::vector<FriendRecord> none;
  FriendController* c = FriendController::instance();
  return c ? c->model().group(G::USER_FRIEND_GROUP_APPLY).List : none;
}
// Binds a button to close its window; a layout without that button is accepted.
void closeButton(BaseView& view, const char* name) {
  if (qv::Widget* b = view.widget(name)) view.bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}
}  // namespace

// ---------------------------------------------------------------- requests

void FriendAddView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/friendAdd.ui"); }

// Both answers to all requests act through the controller and then close the window, without
// waiting for the server's new list.
void FriendAddView::ctor(const ViewOptions&) {
  closeButton(*this, "closeBtn");
  if (qv::Widget* b = widget("addAllBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      if (FriendController* c = FriendController::instance()) c->addAll();
      v.close();
    });
  if (qv::Widget* b = widget("jujueBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      if (FriendController* c = FriendController::instance()) c->refuseAll();
      if (auto* list = dynamic_cast<qv::ListView*>(v.widget("roleList"))) list->removeAllItems();
      v.close();
    });
  // Fills the window with the requests already known; later ones arrive through the listener set
  // in active().
  syncRows();
}

// From here on the window follows the model. Without a controller there is no model to listen to,
// and the rows stay as the constructor filled them.
void FriendAddView::active(const ViewArgs& args) {
  BaseView::active(args);
  FriendController* c = FriendController::instance();
  if (!c) return;
  // The model can outlive the window, so the listener holds it weakly and does nothing once it is
  // gone.
  std::weak_ptr<BaseView> self = weak_from_this();
  c->model().addEventListener(FriendModel::FriendChange, listening_, [self](const Value& group) {
    auto view = std::dynamic_pointer_cast<FriendAddView>(self.lock());
    // The event carries the id of the changed group; changes to friends, enemies or the black list
    // do not touch these rows.
    if (view && group.asInt() == G::USER_FRIEND_GROUP_APPLY) view->syncRows();
  });
}

// Takes this window's listener off the model; listening_ is unique to the window, so other
// listeners keep theirs.
void FriendAddView::dtor() {
  if (FriendController* c = FriendController::instance()) c->model().removeEventListener(FriendModel::FriendChange, listening_);
}

// Reuses the rows there are: surplus ones are removed from the end, the rest are rewritten and
// missing ones are cloned. With 5 rows and 3 requests, rows 4 and 3 go and 0 to 2 get new
// contents; with 2 rows and 4 requests, two are added.
void FriendAddView::syncRows() {
  const auto& list = requests();
  auto* view = dynamic_cast<qv::ListView*>(widget("roleList"));
  if (!view) return;
  // The last request being answered closes the window. The isShow() test matters because the
  // constructor calls this as well, and a window not yet on screen must not close itself.
  if (list.empty() && isShow()) {
    close();
    return;
  }
  qv::Widget* templ = view->getItemTemplate();
  while (view->getItems().size() > list.size()) view->removeItem(static_cast<int>(view->getItems().size()) - 1);
  for (size_t i = 0; i < list.size(); ++i) {
    // Null for a request beyond the existing rows, which then gets a copy of the template.
    qv::Widget* row = i < view->getItems().size() ? view->getItem(static_cast<int>(i)) : nullptr;
    if (!row && templ) {
      row = templ->clone("request" + std::to_string(i));
      row->setVisible(true);
      view->pushBackCustomItem(row);
    }
    // Without a template no row can be made, so the request is left out.
    if (!row) continue;
    const FriendRecord& f = list[i];
    if (qv::Widget* w = row->getChild("name")) w->setText(f.name);
    // The division drops the gender digit: a look of 31 is job 3.
    if (qv::Widget* w = row->getChild("job")) w->setText(std::string(GameConsts::JOB_NAME(f.look / 10)));
    if (qv::Widget* w = row->getChild("level")) w->setText(FriendConst::levelText(f.level, false));
    if (qv::Widget* b = row->getChild("addBtn")) {
      // The player id travels on the button, and the handler reads it from the sender. That keeps
      // button and request together when a row is rewritten for another player.
      b->setIntParam("uid", f.id);
      // A reused row still has its earlier handler; left in place, one tap would send the request
      // twice.
      unbindEvent(b, "Clicked");
      bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs& e) {
        if (FriendController* c = FriendController::instance(); c && e.sender)
          c->sendAdd(G::USER_FRIEND_GROUP_FRIEND, e.sender->getIntParam("uid"));
      });
    }
  }
}

// ---------------------------------------------------------------- search

void friendFind::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/friendFind.ui"); }

// The input is bound as the window's text field, and the add button leads to onAdd().
void friendFind::ctor(const ViewOptions&) {
  bindTextField(dynamic_cast<qv::EditBox*>(widget("s_input")));
  closeButton(*this, "closeBtn");
  if (qv::Widget* b = widget("addBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<friendFind&>(v).onAdd(); });
}

// Two cases are answered locally with a tip, the own name and a player who is already a friend;
// other names go to the server. The window stays open in each case, so another name can be tried.
void friendFind::onAdd() {
  qv::Widget* input = widget("s_input");
  const std::string name = input ? input->getText() : "";
  FriendController* c = FriendController::instance();
  if (!c) return;
  // The name is a loose value and may not be text; the comparison with the input is then skipped.
  const Value me = MainPlayData::instance().playerName;
  if (me.isString() && name == me.asView()) return TipController::instance().showTip("不能添加自己为好友");
  if (c->get_is_my_friend(name)) return TipController::instance().showTip("玩家已经是您的好友");
  c->user_friend_apply_by_name(name);
}

// ---------------------------------------------------------------- delete

void friendDelView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/friendDelView.ui");
  v.set("UI_BASE_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "删除好友");
}

// Rows are filled through ItemAdd, once reload() sets the list's count.
void friendDelView::ctor(const ViewOptions&) {
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_friendList")))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<friendDelView&>(v).fillRow(e); });
  if (qv::Widget* b = widget("deleteBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<friendDelView&>(v).onDelete(); });
}

// The base window is activated first, then the list is read anew on every showing.
void friendDelView::active(const ViewArgs& args) {
  BaseBigView5::active(args);
  reload();
}

// Copies the friends instead of referring to the model, so that row numbers used by fillRow() and
// toggle() keep their meaning until the next reload. Without a friend group the copy is empty.
void friendDelView::reload() {
  auto group = FriendController::getFriendData(G::USER_FRIEND_GROUP_FRIEND);
  friendData_ = group ? group->List : std::vector<FriendRecord>{};
  // Marks stay with the friends still listed; a friend who left takes its mark along.
  std::set<int64_t> kept;
  // With marks on 5 and 9 and only 5 and 7 still listed, just 5 stays marked.
  for (const FriendRecord& f : friendData_)
    if (marked_.count(f.id)) kept.insert(f.id);
  marked_ = std::move(kept);
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_friendList"))) {
    // Passing through 0 has the rows made anew even if the number of friends is unchanged.
    list->setItemCount(0);
    list->setItemCount(static_cast<int>(friendData_.size()));
  }
}

// Fills one row from the window's copy; an index outside it is ignored.
void friendDelView::fillRow(const qv::EventArgs& e) {
  if (!e.item || e.index < 0 || static_cast<size_t>(e.index) >= friendData_.size()) return;
  // Counted from 1 for the stripes below: the first row has k = 1 and gets txt_bg_a1, the second
  // has k = 2 and gets txt_bg_a2.
  const size_t k = static_cast<size_t>(e.index) + 1;
  const FriendRecord& f = friendData_[k - 1];
  const int64_t job = f.look / 10;
  if (qv::Widget* w = e.item->getChild("name")) w->setText(f.name);
  if (qv::Widget* w = e.item->getChild("level")) w->setText(FriendConst::levelText(f.level, false));
  if (qv::Widget* w = e.item->getChild("job")) w->setText(std::string(GameConsts::JOB_NAME(job)));
  // There are pictures for jobs 1 to 3 here, so a job of 0 shows icon 1 and one of 7 shows icon 3.
  if (qv::Widget* w = e.item->getChild("jobImg")) w->setPicture("job_icon_" + std::to_string(std::clamp<int64_t>(job, 1, 3)) + ".png");
  if (qv::Widget* w = e.item->getChild("txtBg")) w->setPicture(k % 2 == 0 ? "txt_bg_a2.png" : "txt_bg_a1.png");
  if (qv::Widget* w = e.item->getChild("state")) w->setText(FriendConst::ONLINE_TXT(f.online));
  // The box mirrors marked_ and is never the source of the choice, so a row drawn again shows the
  // right mark.
  if (auto* box = dynamic_cast<qv::Checkbox*>(e.item->getChild("checkBtn"))) box->setChecked(marked_.count(f.id) != 0);
  e.item->setTouchEnabled(true);
  // Keeps a reused row from toggling twice on one tap, which would cancel out.
  unbindEvent(e.item, "Clicked");
  const size_t row = k - 1;
  bindEvent(e.item, "Clicked", [row](BaseView& v, const qv::EventArgs&) { static_cast<friendDelView&>(v).toggle(row); });
}

void friendDelView::toggle(size_t row) {
  if (row >= friendData_.size()) return;
  const int64_t id = friendData_[row].id;
  // erase() returns 0 when the id was not marked, and only then is it inserted.
  if (!marked_.erase(id)) marked_.insert(id);
  // The count has not changed, so the rows are refreshed in place instead of rebuilt.
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_friendList"))) list->refreshItems();
}

// The question is asked with or without marks: with none, the answer sends nothing.
void friendDelView::onDelete() {
  // The question may be answered after the window has closed; a strong pointer would keep the
  // window alive until then.
  std::weak_ptr<BaseView> self = weak_from_this();
  TipController::instance().showConfirm("提示", "是否删除所选好友", "确定", "取消", [self] {
    auto view = std::dynamic_pointer_cast<friendDelView>(self.lock());
    FriendController* c = FriendController::instance();
    if (!view || !c) return;
    // The marks are read when the player confirms, not when the question is asked. One request
    // goes out per marked friend, and the mark itself stays until a reload no longer finds that
    // friend.
    for (const FriendRecord& f : view->friendData_)
      if (view->marked_.count(f.id)) c->sendDel(G::USER_FRIEND_GROUP_FRIEND, f.id);
  }, nullptr);
}

}  // namespace game
