/*
 * Implements the guide's windows: the arrow, forced openings, tips, notices, previews, invitations
 * and equipment offers. Each window fills its widgets in active(), from its arguments or by asking
 * NoviceController, and a window with nothing to show closes itself on the next frame. Taps and
 * timers tend to lead to the same close, so several windows do their lasting work (done flags,
 * teleports, wearing pieces) in deactive(), guarded by a run-once flag and by inSession(). The two
 * modal forced windows pause the quest run in ctor() and resume it in deactive().
 */
#include "qvgame/NoviceGuide/view/GuideViews.h"

#include <algorithm>
#include <map>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "config/AttributeConsts.h"
#include "platform/qv/Actions.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/bag/BagController.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "config/ItemData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

// These class paths must match the filename that GUIDE_UI builds below from the same name. A
// window renamed in one list has to be renamed in the other.
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guidearrowview", guidearrowview);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_force_open", guide_force_open);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_force_pet", guide_force_pet);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_force_active", guide_force_active);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_bubble_tip", guide_bubble_tip);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_text_tip", guide_text_tip);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_main_notice", guide_main_notice);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_wanfa_push", guide_wanfa_push);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_wanfa_notice2", guide_wanfa_notice2);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_shouchong_view", guide_shouchong_view);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_be_strong", guide_be_strong);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.tansporTaskView", tansporTaskView);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_all_nocite", guide_all_nocite);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_ssz_view", guide_ssz_view);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guideLianJiEquip", guideLianJiEquip);
CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.zhuanshengTip", zhuanshengTip);
// The one token gives both the name passed to UI::open() and the last part of the class path, so
// "guide_text_tip" opens "qvgame.NoviceGuide.view.guide_text_tip".
#define GUIDE_UI(name, ...) \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.NoviceGuide.view." #name, .ctrl = "NoviceController", __VA_ARGS__})
GUIDE_UI(guidearrowview, .order = core::UI_ORDER_GUIDEARROW);
GUIDE_UI(guide_force_open, .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::MODAL);
GUIDE_UI(guide_force_pet, .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::MODAL);
GUIDE_UI(guide_force_active, .order = core::UI_ORDER_DIALOG);
GUIDE_UI(guide_bubble_tip, .order = core::UI_ORDER_MAIN + 5);
GUIDE_UI(guide_text_tip, .order = core::UI_ORDER_MAIN + 6);
GUIDE_UI(guide_main_notice, .order = core::UI_ORDER_MAIN + 4);
GUIDE_UI(guide_wanfa_push, .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::MODAL);
GUIDE_UI(guide_wanfa_notice2, .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::MODAL);
GUIDE_UI(guide_all_nocite, .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::MODAL);
GUIDE_UI(tansporTaskView, .order = core::UI_ORDER_MAIN + 5);
GUIDE_UI(guide_be_strong, .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::CLOSE);
GUIDE_UI(guide_shouchong_view, .order = core::UI_ORDER_MAIN + 5);
GUIDE_UI(guide_ssz_view, .order = core::UI_ORDER_MAIN + 5);
GUIDE_UI(guideLianJiEquip, .order = core::UI_ORDER_MAIN + 5);
GUIDE_UI(zhuanshengTip, .order = core::UI_ORDER_DIALOG);
#undef GUIDE_UI

namespace {
using core::Value;
namespace NC = NoviceConst;
std::string num(int64_t v) { return std::to_string(v); }
// Accepts a null widget, so callers pass widget() lookups straight in. With natural set, the
// widget takes the new picture's size, which is why the size call comes after setPicture().
void picture(qv::Widget* w, const std::string& name, bool natural = false) {
  if (!w) return;
  w->setPicture(name);
  if (natural) w->sizeToPicture();
}
// Used for plain jumps that have no done flag to write; openings that carry one go through
// NoviceController::followGuideLink() instead.
void follow(const std::string& link) {
  if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
}
// Whether the role is still in the world (a relogin or server switch leaves it first).
bool inSession() { return MainPlayData::instance().isInScene; }
// A window given nothing to show goes at once, on the next frame (so that its
// opener sees it opened and closed, never half-built).
void closeSoon(BaseView& v) {
  // The timer outlives the window, so it holds a weak pointer. A window that is released or
  // already closed by the next frame is left alone.
  std::weak_ptr<BaseView> self = v.weak_from_this();
  core::TimerManager::instance().delayToNextFrame([self](double) {
    if (auto view = self.lock(); view && !view->isnull()) view->close();
  });
}
// The bob of an arrow or a picture: along one axis, 1.3 s a cycle.
void bob(qv::Widget* w, bool vertical) {
  if (!w) return;
  // Clears the earlier bob first: a widget bobbed twice would otherwise run two endless moves at
  // once.
  w->stopAllActions();
  auto by = [vertical](float d) -> qv::ActionPtr { return qv::MoveBy::create(0.3f, vertical ? 0 : d, vertical ? d : 0); };
  // The moves add up to zero (10 - 10 - 10 + 10), so the widget ends each cycle where it began and
  // does not drift. Four moves of 0.3 s and two rests of 0.05 s make the 1.3 s.
  w->runAction(qv::RepeatForever::create(qv::Sequence::create(
      {by(10), qv::DelayTime::create(0.05f), by(-10), by(-10), qv::DelayTime::create(0.05f), by(10)})));
}
// The reward effect of an invitation, by the player's profession.
struct ProfEffect {
  int64_t id;
  float x, y;
};
void professionEffect(BaseView& v, const std::map<int64_t, ProfEffect>& table, float scale) {
  // A profession without an entry in the table gets no effect, and the rest of the invitation
  // still works.
  auto it = table.find(MainPlayData::instance().job);
  qv::Widget* holder = v.widget("item");
  if (it == table.end() || !holder) return;
  // The tables hold short ids and the offset is added here, so 1001911 is played as 101001911. No
  // node means nothing to scale.
  if (engine::Node* node = core::UIUtil::addEffect2(holder, it->second.id + 100000000, it->second.x, it->second.y).first)
    node->setScale(scale);
}
}  // namespace

// ---------------------------------------------------------------- the arrow

void guidearrowview::active(const ViewArgs& args) {
  BaseView::active(args);
  for (const char* cover : {"left", "right", "top", "down"})
    bindEvent(widget(cover), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<guidearrowview&>(v).onCover(); });
}

// The fifth tap on the covers closes the arrow, so that a player whose step
// cannot be done is not held; the guide opens a new one at its next step.
void guidearrowview::onCover() {
  // Taps add up over the steps shown by this window, since point() does not reset the count.
  if (++taps_ >= NC::kCoverTaps) close();
}

// Moves the one arrow window to a new target. It can be called again while open: last_ remembers
// the target before, so that its frame can be taken off when the guide moves on.
void guidearrowview::point(const GuidePoint& p) {
  // Keeps the index on one of the three arrow widgets, so 0 becomes 1 and 7 becomes 3.
  arrow_ = std::clamp(p.arrowIndex, 1, 3);
  qv::Widget* arrow = nullptr;
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* a = widget("s_arrow" + num(i))) {
      a->setVisible(i == arrow_);
      if (i == arrow_) arrow = a;
    }
  // A null target is allowed: the old frame is still removed below, the arrow is not moved, and
  // last_ becomes empty.
  qv::Widget* target = p.clickNode;
  qv::Widget* previous = last_.get();
  // A target pointed at twice in a row keeps its frame: the old frame goes
  // first, and only from another widget.
  if (previous && previous != target) core::Badges::removeFlashEffect(previous);
  if (target && arrow && arrow->getParent()) {
    // Sets the arrow beside the target with a gap of 20. For a target 100 wide and 40 high, an
    // arrow 60 wide and no offsets, x is -(50 + 30) - 20 = -100 and y is -20, both counted from
    // the target's centre.
    const float x = -(target->getWidth() / 2 + arrow->getWidth() / 2) + p.offx - 20;
    const float y = -(target->getHeight() / 2) + p.offy;
    // The target usually sits in another window, so its centre is taken in world space and
    // converted to the space of the arrow's parent, the one setPosition() works in.
    const engine::Vec2 at = arrow->getParent()->convertToNodeSpace(target->getWorldCenter());
    arrow->setPosition(engine::Vec2(at.x + x, at.y + y));
    // Starts after the arrow is placed, because the bob moves relative to where the arrow stands.
    // Arrow 1 bobs up and down, arrows 2 and 3 sideways.
    bob(arrow, arrow_ == 1);
    if (p.showEffect && previous != target) core::Badges::addFlashEffect(target);
  }
  last_ = target;
}

// ---------------------------------------------------------------- the forced windows

void guide_force_open::ctor(const ViewOptions&) { NoviceController::stopRoute(); }

void guide_force_open::active(const ViewArgs& args) {
  BaseView::active(args);
  // The row is not passed in but asked for as the window opens. It is kept in row_ because act()
  // and finish() need the same row later, when the controller's answer may have changed.
  row_ = NoviceController::getForceNoticeSys();
  if (!row_.isTable()) return closeSoon(*this);
  // Row id to picture number: row 6 shows force_head_3.png, force_name_3.png and
  // force_opendes_3.png. A row not listed here gets empty picture names.
  static const std::map<int64_t, int> pictures = {{1, 1}, {2, 2}, {NC::kFlyRow, 3}};
  const auto it = pictures.find(row_.get("id").asInt());
  const std::string n = it == pictures.end() ? "" : num(it->second);
  picture(widget("icon"), n.empty() ? "" : "force_head_" + n + ".png");
  picture(widget("name_pic"), n.empty() ? "" : "force_name_" + n + ".png", true);
  picture(widget("img_des"), n.empty() ? "" : "force_opendes_" + n + ".png", true);
  bindEvent(widget("imgbg"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<guide_force_open&>(v).act(); });
  // A tap anywhere on the window acts, and the window stays until it has acted.
  if (ui()) bindEvent(ui(), "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      // Counts only taps sent by the root itself; the picture has its own handler above.
      if (a.sender == v.ui()) static_cast<guide_force_open&>(v).act();
    });
  // Without a tap the window acts by itself. Tap and timer share act(), where acted_ lets the
  // first one win.
  timer_ = setTimer(NC::kForceSeconds, [](BaseView& v, double) { static_cast<guide_force_open&>(v).act(); });
}

// Runs the window's one action. Most rows finish and close at once; the flying row first plays its
// flight and finishes when that ends.
void guide_force_open::act() {
  if (acted_) return;
  acted_ = true;
  // The timer is stopped before the flight starts, so that it does not go on firing while the head
  // is in the air.
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  qv::Widget* head = widget("headBg");
  // The flight needs the flying row, the head widget and the root. If one is missing the window
  // takes the plain way out, so the opening is still followed or marked.
  if (row_.get("id").asInt() != NC::kFlyRow || !head || !ui()) {
    finish();
    return close();
  }
  // The feature's head flies to the chat area's skill button, then the window goes.
  qv::Widget* copy = head->clone("headFly");
  // A copy flies under the root, from the head's own position, while the original is hidden. The
  // rest of the window can then disappear without taking the flying picture along.
  ui()->addChildWidget(copy);
  copy->setPosition(head->getPosition());
  copy->setVisible(true);
  if (qv::Widget* bg = copy->getChild("bg")) bg->setVisible(true);
  head->setVisible(false);
  if (qv::Widget* bg = widget("imgbg")) bg->setVisible(false);
  // No more taps on the root during the flight.
  ui()->setTouchEnabled(false);
  engine::Vec2 to = copy->getPosition();
  // The goal is the flyPos mark, taken as an offset from the start and shifted back by 50 each
  // way: a mark at (250, -150) moves the head by (200, -200). Without the mark the copy stays in
  // place for the 0.7 s and the window still closes.
  if (qv::Widget* mark = head->getChild("flyPos")) to = to + mark->getPosition() - engine::Vec2(50, 50);
  // Remembered so that deactive() can remove the copy if the window closes in mid-flight.
  flyer_ = copy;
  // The action may end after the window is gone, so it holds the window weakly and does nothing if
  // the cast gives null.
  std::weak_ptr<BaseView> self = weak_from_this();
  copy->runAction(qv::Sequence::create({qv::MoveTo::create(0.7f, to.x, to.y), qv::CallFunc::create([self] {
                                          auto v = std::dynamic_pointer_cast<guide_force_open>(self.lock());
                                          if (!v) return;
                                          v->finish();
                                          v->close();
                                        })}));
}

// The row's link leads into the feature (whose own guide marks it done), or
// the window marks the feature done itself.
void guide_force_open::finish() {
  // Reached from act(), from the end of the flight and from deactive(). Only the first call
  // counts, so the link is not followed twice.
  if (finished_) return;
  finished_ = true;
  const std::string link = row_.get("sys_id").toText();
  // Without a link there is no feature id to mark, so no flag is written.
  if (link.empty()) return;
  // Rows with guide 1 leave the done flag to followGuideLink(). The other rows do not jump; their
  // flag is written below under the link's feature id, for example 3200 for "@use,3,3200,1".
  if (row_.get("guide").asInt() == 1) return NoviceController::followGuideLink(link);
  if (row_.get("id").asInt() == NC::kFlyRow)
    if (HudController* hud = HudController::instance()) hud->guide_func_skill();
  NoviceController::markNovice(NoviceController::linkFeature(link));
}

// Closed before it acted, the window still follows its link or writes its flag
// and the quest run resumes; but not when the session is being torn down (a
// relogin, a server switch): the flag is left for the next login's check.
void guide_force_open::deactive() {
  // Destroys the copy of an unfinished flight.
  if (qv::Widget* f = flyer_.get()) f->destroy();
  if (inSession()) {
    // The counterpart of stopRoute() in ctor(). It does not depend on row_, because the run was
    // paused even when active() found nothing to show.
    NoviceController::startToDoTask();
    // After a normal act() this does nothing, since finished_ is already set. It matters when the
    // window was closed from outside.
    if (row_.isTable()) finish();
  }
  BaseView::deactive();
}

void guide_force_pet::ctor(const ViewOptions&) { NoviceController::stopRoute(); }

void guide_force_pet::active(const ViewArgs& args) {
  BaseView::active(args);
  row_ = NoviceController::getForceNoticeSys();
  if (!row_.isTable()) return closeSoon(*this);
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("pro"))) bar->setPercent(100);
  // This window binds no tap of its own: the timer is its normal way on, and deactive() covers an
  // earlier close.
  timer_ = setTimer(NC::kForceSeconds, [](BaseView& v, double) {
    auto& self = static_cast<guide_force_pet&>(v);
    // setTimer() repeats until it is killed, as the countdown in tansporTaskView shows, so a timer
    // meant to run once stops itself first.
    if (self.timer_ != core::kNoTimer) self.killTimer(self.timer_);
    self.timer_ = core::kNoTimer;
    // Follows the link before closing; the finish() in deactive() then finds finished_ set and
    // does nothing.
    self.finish();
    self.close();
  });
}

// The link leads into the pet window, whose guide writes the pet's flag when
// it ends; a pet window that takes up no guide leaves it to this window.
void guide_force_pet::finish() {
  if (finished_) return;
  finished_ = true;
  NoviceController::followGuideLink(row_.get("sys_id").toText());
}

// Closed before its time, the window still leads into the pet window (or
// writes the flag), and the quest run resumes; not when the session is being
// torn down.
void guide_force_pet::deactive() {
  if (inSession()) {
    // Resumes what ctor() paused, also for a window that had no row and is closing at once.
    NoviceController::startToDoTask();
    if (row_.isTable()) finish();
  }
  BaseView::deactive();
}

void guide_force_active::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("imgbg"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  // Without an argument the window shows type 1.
  showType(args.empty() ? 1 : args[0].asInt());
}

// The type goes straight into the picture names, so type 2 needs ygsz_icon_2.png and
// ygsz_desc_2.png.
void guide_force_active::showType(int64_t type) {
  type_ = type;
  picture(widget("icon"), "ygsz_icon_" + num(type) + ".png");
  picture(widget("img_des"), "ygsz_desc_" + num(type) + ".png", true);
}

// ---------------------------------------------------------------- tips and notices

void guide_bubble_tip::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("bg"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    auto& self = static_cast<guide_bubble_tip&>(v);
    // The link is copied before close(), so that following it does not depend on the closed
    // window's row.
    const std::string link = self.row_.get("sys_id").toText();
    self.close();
    NoviceController::followGuideLink(link);
  });
  // The close button neither follows the link nor writes a flag here, so dismissing the tip does
  // not mark the feature as done.
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  if (!args.empty()) setRow(args[0]);
}

void guide_bubble_tip::setRow(const Value& row) {
  // Stored before the check, so row_ matches the last call even when the tip has nothing to show
  // and closes.
  row_ = row;
  if (!row.isTable()) return closeSoon(*this);
  if (qv::Widget* t = widget("s_tip")) t->setText("您的" + row.get("name").toText() + "可以激活了");
}

void guide_text_tip::active(const ViewArgs& args) {
  BaseView::active(args);
  showText(args.empty() ? std::string() : args[0].toText());
}

void guide_text_tip::deactive() {
  // Stops the pending emptying, which has no tip left to act on.
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  BaseView::deactive();
}

// The tip stays open; its bar shows only while it has words to say, so an
// emptied tip leaves no blank panel over the chat.
void guide_text_tip::showText(const std::string& text) {
  // Each text gets its full time. A text set at 0 s and replaced at 4 s leaves the new one until 9
  // s; the old timer would have emptied it at 5 s.
  if (timer_ != core::kNoTimer) killTimer(timer_);
  qv::Widget* label = widget("s_guideTxt");
  if (label) label->setText(text);
  if (qv::Widget* bar = widget("bar")) bar->setVisible(!text.empty());
  // Runs once, by killing itself, and hides the bar together with the words.
  timer_ = setTimer(NC::kTextSeconds, [](BaseView& v, double) {
    auto& self = static_cast<guide_text_tip&>(v);
    if (self.timer_ != core::kNoTimer) self.killTimer(self.timer_);
    self.timer_ = core::kNoTimer;
    if (qv::Widget* l = self.widget("s_guideTxt")) l->setText("");
    if (qv::Widget* bar = self.widget("bar")) bar->setVisible(false);
  });
}

void guide_main_notice::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("bgimg"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("guide_all_nocite"); });
  // A level change redraws the count for the notice already held. It does not look for another
  // notice; refresh() does that.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    if (key == AttributeConsts::_ROLEATTRIB_LEVEL || key == AttributeConsts::_ROLEATTRIB_METEM_LEVEL) show();
  });
  refresh();
}

// Asks again which feature comes next, then draws it. With no next feature the window closes.
void guide_main_notice::refresh() {
  notice_ = NoviceController::getCanNoticeSys();
  if (!notice_) return closeSoon(*this);
  show();
}

// Draws the notice held in notice_, in one of two forms: levels still to go, or the reincarnation
// needed.
void guide_main_notice::show() {
  if (!notice_ || !ui()) return;
  const int64_t open = NoviceController::openLevelOf(notice_->info);
  qv::Widget* levels = widget("level_bg");
  qv::Widget* rebirths = widget("zs_bg");
  if (levels) levels->setVisible(!notice_->isZs);
  if (rebirths) rebirths->setVisible(notice_->isZs);
  if (!notice_->isZs) {
    // An opening at level 120 seen at level 115 shows 5. Once nothing is left the notice has
    // served its purpose and closes on the next frame.
    const int64_t left = open - MainPlayData::instance().getLevel();
    if (left <= 0) return closeSoon(*this);
    if (qv::Widget* l = levels ? levels->getChild("level") : nullptr) l->setText(num(left));
  } else if (qv::Widget* l = rebirths ? rebirths->getChild("level") : nullptr) {
    // Open levels from 1000 up count reincarnations in thousands, so 2000 shows 2. This form shows
    // the goal and not what is left.
    l->setText(num(open / 1000));
  }
  const std::string id = num(notice_->info.get("id").asInt());
  picture(widget("icon"), "force_icon_" + id + ".png");
  picture(widget("name"), "icon_name_" + id + ".png", true);
}

// ---------------------------------------------------------------- all the announced features

namespace {
// Where a row's effect plays (effect id -> offset) and how its picture sits (row id -> scale, position).
const std::map<int64_t, std::pair<float, float>>& effectOffsets() {
  // Keyed by the full effect id, after the correction in showDetails(): 1401017 is found here as
  // 101401017.
  static const std::map<int64_t, std::pair<float, float>> t = {
      {100005001, {0, 40}}, {100002001, {0, 320}}, {79970, {0, 100}},    {400006, {0, -30}},
      {101401017, {50, 70}}, {79969, {0, 50}},     {100030007, {0, 130}}, {100040002, {0, 170}}};
  return t;
}
}  // namespace

// Builds one item for each announced feature and shows the details of one. Row ids serve as
// positions counted from 1 throughout this window, so the ids in the table have to run 1, 2, 3 in
// order.
void guide_all_nocite::active(const ViewArgs& args) {
  BaseView::active(args);
  const auto& rows = NoviceController::noticeRows();
  // Rounds up, so a last page that is only partly filled counts: with 4 a page, 9 rows give (9 +
  // 3) / 4 = 3 pages.
  pages_ = static_cast<int>((rows.size() + kPerPage - 1) / kPerPage);
  page_ = 0;
  const auto notice = NoviceController::getCanNoticeSys();
  // Starts on the next feature to open, or on the first row when nothing is left to announce.
  selected_ = notice ? notice->info.get("id").asInt() : 1;
  auto* grid = dynamic_cast<qv::ListView*>(widget("pageview"));
  qv::Widget* templ = grid ? grid->getItemTemplate() : nullptr;
  if (grid && templ) {
    grid->removeAllItems();
    grid->setPagingEnabled(true);
    const int64_t t = MainPlayData::instance().getAllLevel();
    for (size_t i = 0; i < rows.size(); ++i) {
      const int64_t p = static_cast<int64_t>(i + 1);
      // The name carries the position, because select() finds the items again by "notice" and
      // number.
      qv::Widget* item = templ->clone("notice" + num(p));
      item->setVisible(true);
      grid->pushBackCustomItem(item);
      const int64_t open = NoviceController::openLevelOf(rows[i]);
      // The same scale as in the small notice: 2000 reads "2转" and 120 reads "LV.120".
      if (qv::Widget* l = item->getChild("level")) l->setText(open >= 1000 ? num(open / 1000) + "转" : "LV." + num(open));
      const std::string id = num(rows[i].get("id").asInt());
      if (qv::Widget* icon = item->getChild("icon")) {
        picture(icon, "force_icon_" + id + ".png");
        // Features the role's total level has not reached are greyed and their icon is disabled.
        // The tap is bound to the item, not to the icon.
        icon->setEnabled(t >= open);
        icon->setGrey(t < open);
      }
      picture(item->getChild("name"), "icon_name_" + id + ".png", true);
      if (qv::Widget* sel = item->getChild("select")) sel->setVisible(p == selected_);
      bindEvent(item, "Clicked", [p](BaseView& v, const qv::EventArgs&) { static_cast<guide_all_nocite&>(v).select(p); });
    }
  }
  bindEvent(widget("btn_next"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<guide_all_nocite&>(v).turn(1); });
  bindEvent(widget("btn_back"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<guide_all_nocite&>(v).turn(-1); });
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  buttons();
  // Half a second later the page of the announced feature, with its details.
  preselect_ = setTimer(0.5, [](BaseView& v, double) {
    auto& self = static_cast<guide_all_nocite&>(v);
    if (self.preselect_ != core::kNoTimer) self.killTimer(self.preselect_);
    self.preselect_ = core::kNoTimer;
    // Asks again instead of using selected_, and leaves page and selection alone when nothing is
    // announced by now.
    if (const auto n = NoviceController::getCanNoticeSys()) {
      const int64_t row = n->info.get("id").asInt();
      // Rows count from 1 and pages from 0. With 4 a page, row 9 is on page (9 - 1) / 4 = 2, and
      // the list, which counts items, jumps to item 8.
      self.page_ = static_cast<int>((row - 1) / kPerPage);
      if (auto* grid = dynamic_cast<qv::ListView*>(self.widget("pageview"))) grid->jumpToIndex(self.page_ * kPerPage);
      self.select(row);
      self.buttons();
    }
  });
  showDetails(selected_);
}

void guide_all_nocite::deactive() {
  // A window closed within the first half second must not be paged afterwards.
  if (preselect_ != core::kNoTimer) killTimer(preselect_);
  preselect_ = core::kNoTimer;
  BaseView::deactive();
}

// Hides the old mark before showing the new one, so choosing the selected row again leaves it
// marked.
void guide_all_nocite::select(int64_t row) {
  if (qv::Widget* old = widget("notice" + num(selected_)))
    if (qv::Widget* sel = old->getChild("select")) sel->setVisible(false);
  if (qv::Widget* now = widget("notice" + num(row)))
    if (qv::Widget* sel = now->getChild("select")) sel->setVisible(true);
  selected_ = row;
  showDetails(row);
}

void guide_all_nocite::turn(int delta) {
  // The inner max keeps the upper bound at 0 for an empty list; a bound of -1 would be below the
  // lower one, which std::clamp does not allow.
  page_ = std::clamp(page_ + delta, 0, std::max(0, pages_ - 1));
  if (auto* grid = dynamic_cast<qv::ListView*>(widget("pageview"))) grid->scrollToIndex(page_ * kPerPage, 0.5f);
  buttons();
}

void guide_all_nocite::buttons() {
  // On the last page, or with no pages at all, there is no next; on page 0 there is no way back.
  setWidgetEnabled(widget("btn_next"), page_ < pages_ - 1);
  setWidgetEnabled(widget("btn_back"), page_ > 0);
}

// Shows a row's effect or picture with its two stage texts. The row counts from 1, and one outside
// the table leaves the present details as they are.
void guide_all_nocite::showDetails(int64_t row) {
  const auto& rows = NoviceController::noticeRows();
  if (row < 1 || row > static_cast<int64_t>(rows.size())) return;
  const Value r = rows[static_cast<size_t>(row - 1)];
  // The previous row's effect goes first, or the two would play on top of each other.
  if (qv::Widget* old = effect_.get()) old->destroy();
  qv::Widget* img = widget("move_img");
  if (img) img->stopAllActions();
  // The column holds one of two things: a number is an effect id to play, a text is the name of a
  // picture to show and bob.
  const Value effect = r.get("effect");
  if (effect.isNumber()) {
    int64_t id = effect.asInt();
    // This id is stored in its short form in the table; the full form is the one played and looked
    // up in effectOffsets().
    if (id == 1401017) id += 100000000;
    // Effects without an entry play at (0, 0).
    const auto it = effectOffsets().find(id);
    const auto [x, y] = it == effectOffsets().end() ? std::pair<float, float>{0, 0} : it->second;
    if (qv::Widget* at = widget("effect_pos")) effect_ = core::UIUtil::addEffect(at, id, x, y);
    if (img) img->setVisible(false);
  } else if (img) {
    img->setVisible(true);
    picture(img, effect.toText(), true);
    bob(img, true);
  }
  if (img) {
    const int64_t id = r.get("id").asInt();
    if (id == 9) {
      img->setScale(0.6f);
    } else if (id == 11) {
      img->setPosition(engine::Vec2(230, 170));
    } else if (id == 14) {
      img->setScale(0.6f);
      img->setPosition(engine::Vec2(211, 200));
    } else {
      img->setScale(1);
      img->setPosition(engine::Vec2(211, 207));
    }
  }
  if (qv::Widget* w = widget("stage1")) w->setText(r.get("state1").toText());
  if (qv::Widget* w = widget("stage2")) w->setText(r.get("state2").toText());
  picture(widget("title1"), "txt_des_" + num(row) + ".png", true);
}

// Given the announced preview row: the pager turns to that row's page.
void guide_wanfa_notice2::active(const ViewArgs& args) {
  BaseView::active(args);
  const Value given = args.empty() ? Value() : args[0];
  if (!given.isTable()) return closeSoon(*this);
  rows_ = NoviceController::playingNoticeRows();
  // The index of the last page, held at 0 for no rows so that the clamps below keep a valid range.
  last_ = std::max(0, static_cast<int>(rows_.size()) - 1);
  page_ = 0;
  int target = page_;
  // Matches by row id, because the given row's place in the table is not known. A row that is not
  // found leaves the pager on the first page.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].get("id").asInt() == given.get("id").asInt()) {
      target = static_cast<int>(i);
      break;
    }
  auto* pager = dynamic_cast<qv::ListView*>(widget("s_pagerView"));
  qv::Widget* templ = pager ? pager->getItemTemplate() : nullptr;
  if (pager && templ) {
    pager->removeAllItems();
    pager->setPagingEnabled(true);
    for (size_t i = 0; i < rows_.size(); ++i) {
      const int p = static_cast<int>(i + 1);
      qv::Widget* item = templ->clone("preview" + num(p));
      item->setVisible(true);
      pager->pushBackCustomItem(item);
      if (qv::Widget* d = item->getChild("s_des")) d->setText(rows_[i].get("desc").toText());
      picture(item->getChild("icon"), rows_[i].get("icon").toText());
      bindEvent(item->getChild("btn_go"), "Clicked", [p](BaseView& v, const qv::EventArgs&) {
        auto& self = static_cast<guide_wanfa_notice2&>(v);
        // p counts from 1, the rows from 0. The link is copied out first, since rows_ belongs to
        // the window closed on the next line.
        const std::string link = self.rows_[static_cast<size_t>(p - 1)].get("sys_id").toText();
        v.close();
        follow(link);
      });
    }
    // The turn to the given row's page, at once.
    if (target != page_) {
      page_ = target;
      // Each page holds one item here, so the page number is also the item index.
      pager->jumpToIndex(page_);
    }
    // Bound after the items and the first jump are in place, so changes raised while building do
    // not reach pageChanged().
    bindEvent(pager, "PositionChanged", [](BaseView& v, const qv::EventArgs&) {
      static_cast<guide_wanfa_notice2&>(v).pageChanged();
    });
  }
  bindEvent(widget("s_btn_back"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<guide_wanfa_notice2&>(v).turn(-1); });
  bindEvent(widget("s_btn_next"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<guide_wanfa_notice2&>(v).turn(1); });
  for (const char* name : {"btn_confirm", "closeBtn"})
    bindEvent(widget(name), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  setWidgetEnabled(widget("s_btn_next"), page_ < last_);
  setWidgetEnabled(widget("s_btn_back"), page_ > 0);
}

void guide_wanfa_notice2::turn(int delta) {
  // Sets page_ at once rather than when the scroll ends, so quick taps count on from the page
  // being scrolled to.
  page_ = std::clamp(page_ + delta, 0, last_);
  if (auto* pager = dynamic_cast<qv::ListView*>(widget("s_pagerView"))) pager->scrollToIndex(page_, delta < 0 ? 0.3f : 0.5f);
  setWidgetEnabled(widget("s_btn_next"), page_ < last_);
  setWidgetEnabled(widget("s_btn_back"), page_ > 0);
}

// A page change came to rest: the page is the pager's.
void guide_wanfa_notice2::pageChanged() {
  if (auto* pager = dynamic_cast<qv::ListView*>(widget("s_pagerView"))) {
    const float span = pager->getItemSize().width + pager->getItemGap();
    // Rounds to the nearest page. With items 590 wide and a gap of 10 a page spans 600, so an
    // offset of 1190 gives 1.98 + 0.5, cut to page 2. A span of 0 is skipped to avoid dividing by
    // it.
    if (span > 0) page_ = std::clamp(static_cast<int>(pager->getScrollOffset() / span + 0.5f), 0, last_);
  }
  setWidgetEnabled(widget("s_btn_next"), page_ < last_);
  setWidgetEnabled(widget("s_btn_back"), page_ > 0);
}

void guide_wanfa_push::active(const ViewArgs& args) {
  BaseView::active(args);
  row_ = args.empty() ? Value() : args[0];
  if (!row_.isTable()) return closeSoon(*this);
  if (qv::Widget* w = widget("s_rule")) w->setText(row_.get("desc").toText());
  picture(widget("s_icon"), row_.get("icon").toText());
  // Shown once: the push flag is written as the row shows.
  NoviceController::setPushModuleTag(row_.get("id").asInt());
  bindEvent(widget("btn_go"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    follow(static_cast<guide_wanfa_push&>(v).row_.get("sys_id").toText());
  });
  for (const char* name : {"btn_confirm", "closeBtn"})
    bindEvent(widget(name), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

void guide_wanfa_push::deactive() {
  // The HUD looks at its openings again, now that active() has written the push flag.
  if (HudController* hud = HudController::instance()) hud->checkOpen();
  BaseView::deactive();
}

// Given the anchor's world centre (x, y) and the offsets; every row's tap
// follows its link.
void guide_be_strong::active(const ViewArgs& args) {
  BaseView::active(args);
  // Read once as the list opens; the offers do not change while it is shown.
  const std::vector<Value> rows = NoviceController::getFastJumpCfg();
  rows_ = rows.size();
  if (rows.empty()) {
    // Nothing to offer any more, so the HUD is told to check its button as well.
    if (HudController* hud = HudController::instance()) hud->checkBianQingBtn();
    return closeSoon(*this);
  }
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listview"));
  qv::Widget* templ = widget("baseitem");
  if (list && templ) {
    list->removeAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
      qv::Widget* item = templ->clone("jump" + num(static_cast<int64_t>(i + 1)));
      item->setVisible(true);
      list->pushBackCustomItem(item);
      if (qv::Widget* n = item->getChild("name")) n->setText(rows[i].get("name").toText());
      // Each handler keeps its own copy of the link, because rows ends with this method and the
      // window closes before the link is followed.
      const std::string link = rows[i].get("sys_id").toText();
      bindEvent(item, "Clicked", [link](BaseView& v, const qv::EventArgs&) {
        v.close();
        follow(link);
      });
    }
  }
  qv::Widget* bg = widget("bg");
  // Without an anchor the panel stays where the layout put it. The two offsets are optional and
  // count as 0.
  if (args.size() >= 2 && bg && bg->getParent() && templ) {
    const auto arg = [&args](size_t i) { return i < args.size() ? static_cast<float>(args[i].asNumber()) : 0.0f; };
    // Puts the panel beside the anchor with a gap of 10, shifted so that its end is half an item
    // from the anchor. A panel 200 by 300 with items 60 high and no offsets moves by x = -210 and
    // y = -150 + 30 = -120.
    const float x = arg(2) - (bg->getWidth() + 10), y = arg(3) - bg->getHeight() / 2 + templ->getHeight() / 2;
    // The anchor comes in world coordinates and has to be converted to the space of the panel's
    // parent.
    const engine::Vec2 at = bg->getParent()->convertToNodeSpace(engine::Vec2(arg(0), arg(1)));
    bg->setPosition(engine::Vec2(at.x + x, at.y + y));
  }
}

void guide_be_strong::deactive() {
  if (HudController* hud = HudController::instance()) hud->checkBianQingBtn();
  BaseView::deactive();
}

// ---------------------------------------------------------------- the teleport offer

void tansporTaskView::active(const ViewArgs& args) {
  BaseView::active(args);
  taskId_ = args.empty() ? 0 : args[0].asInt();
  // Shows 5, 4, 3, 2, 1, a second each, and teleports on the fifth tick.
  left_ = 5;
  done_ = false;
  if (qv::Widget* t = widget("timelab")) t->setText(num(left_) + "秒");
  bindEvent(widget("btn_trans"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    auto& self = static_cast<tansporTaskView&>(v);
    self.teleport();
    self.close();
  });
  timer_ = setTimer(1, [](BaseView& v, double) {
    auto& self = static_cast<tansporTaskView&>(v);
    if (--self.left_ > 0) {
      if (qv::Widget* t = self.widget("timelab")) t->setText(num(self.left_) + "秒");
      return;
    }
    if (self.timer_ != core::kNoTimer) self.killTimer(self.timer_);
    self.timer_ = core::kNoTimer;
    // Only the countdown resets the automatic task time; a tap on the button teleports without it.
    AIController::setAutoTaskTime(0);
    self.teleport();
    self.close();
  });
}

void tansporTaskView::teleport() {
  // The button, the countdown and deactive() all end here, and the player must be teleported once.
  if (done_) return;
  done_ = true;
  NoviceController::taskTeleport(taskId_);
}

// Closed by other means, the offer still teleports, unless the session is going.
void tansporTaskView::deactive() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  // Does nothing after the button or the countdown, because done_ is set by then.
  if (inSession()) teleport();
  BaseView::deactive();
}

// ---------------------------------------------------------------- invitations

void guide_shouchong_view::active(const ViewArgs& args) {
  BaseView::active(args);
  // Professions 1, 2 and 4 have an effect, each with its own offset.
  professionEffect(*this, {{1, {1001911, 60, 0}}, {2, {1001914, 40, 30}}, {4, {1001917, 70, 10}}}, 0.6f);
  bindEvent(widget("bg"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    if (chongzhiController* c = chongzhiController::instance()) c->openFirstChage();
    v.close();
  });
}

void guide_ssz_view::active(const ViewArgs& args) {
  BaseView::active(args);
  professionEffect(*this, {{1, {1401011, 60, 0}}, {2, {1401014, 30, 50}}, {4, {1401017, 80, 10}}}, 0.7f);
  bindEvent(widget("bg"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    v.close();
    // Runs after the close, whose deactive() writes the invitation's flag.
    follow("@use,3,3200,1");
  });
}

// However it closes, the invitation is shown until it has closed once (a
// session torn down leaves it for the next login).
void guide_ssz_view::deactive() {
  // The flag is 3201, the invitation's own, not the 3200 named in the link, so closing the
  // invitation does not mark that feature as guided.
  if (inSession()) NoviceController::markNovice(NC::SBGuideId);
  BaseView::deactive();
}

// ---------------------------------------------------------------- the reincarnation tip

void zhuanshengTip::active(const ViewArgs& args) {
  BaseView::active(args);
  picture(widget("bg"), "ui/jpg/zs_tipbg.png");
  picture(widget("title"), "ui/title/zhuanshengTip.png");
  picture(widget("effect"), "ui/title/title_effect.png");
  picture(widget("body"), "ui/jpg/meizi.png");
  for (int i = 1; i <= 3; ++i) {
    if (qv::Widget* icon = widget("sys_icon" + num(i))) {
      icon->setIntParam("index", i);
      // The three icons only explain; the window stays open.
      bindEvent(icon, "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTip("转生后开启"); });
    }
    if (qv::Widget* tip = widget("tip" + num(i))) tip->setIntParam("index", i);
  }
  // Makes a tap handler for one destination. The id is captured by value, since the handler is
  // called long after active() has returned.
  auto teleport = [](int64_t id) {
    return [id](BaseView& v, const qv::EventArgs&) {
      v.close();
      if (auto* scene = SceneController::instance()) scene->onActivityTeleport(id);
    };
  };
  bindEvent(widget("tip1"), "Clicked", teleport(kExpTeleport));
  bindEvent(widget("tip2"), "Clicked", teleport(kFieldTeleport));
  // The third tip opens a window instead of teleporting.
  bindEvent(widget("tip3"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    v.close();
    core::UI::instance().open("bossView");
  });
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

// ---------------------------------------------------------------- the combo offer

double guideLianJiEquip::stageOf(int64_t itemType) { return static_cast<double>(itemType % 1100000 % 10000) / 10.0; }
// The requirement is packed in millions and the rest is dropped: 3000000 and 3500000 both need
// combo level 3.
int64_t guideLianJiEquip::requiredLevelOf(const Value& config) { return config.get("level_require").asInt() / 1000000; }

// Picks what to wear from the bag. With stage 2 worn in slot 1 and stage 4 in slot 2, bag pieces
// of stage 3 and 5 for slot 1 and of stage 4 for slot 2 give only the stage 5 piece. The lookups
// come in as functions, so the choice itself needs no controller.
std::vector<guideLianJiEquip::Piece> guideLianJiEquip::betterPieces(const std::vector<Piece>& bag, int64_t comboLevel,
                                                                    const std::function<int64_t(int64_t)>& slotOf,
                                                                    const std::function<double(int64_t)>& wornStage) {
  // One piece a slot: two better pieces of one slot would both be worn into it.
  std::map<int64_t, size_t> bestOfSlot;
  for (size_t i = 0; i < bag.size(); ++i) {
    const Piece& p = bag[i];
    if (comboLevel < p.requiredLevel) continue;
    const int64_t slot = slotOf(p.itemType);
    // An equal stage is no improvement, so the worn piece stays.
    if (p.stage <= wornStage(slot)) continue;
    auto it = bestOfSlot.find(slot);
    // Strictly greater, so of two equal pieces the one earlier in the bag is kept.
    if (it == bestOfSlot.end() || p.stage > bag[it->second].stage) bestOfSlot[slot] = i;
  }
  std::vector<size_t> chosen;
  for (const auto& [slot, i] : bestOfSlot) chosen.push_back(i);
  // The map runs in slot order; sorting the indices brings the pieces back into bag order.
  std::sort(chosen.begin(), chosen.end());
  std::vector<Piece> out;
  for (size_t i : chosen) out.push_back(bag[i]);
  return out;
}

void guideLianJiEquip::active(const ViewArgs& args) {
  BaseView::active(args);
  // Cleared before the early return, so a window opened without an item wears nothing when it
  // closes.
  wear_ = false;
  const Value item = args.empty() ? Value() : args[0];
  if (!item.isTable() || item.get("item_type").asInt() == 0) return closeSoon(*this);
  if (qv::Widget* at = widget("effect")) core::UIUtil::addEffect2(at, 99893, -5, -5);
  // Closing by time has the same effect as a tap, since the work is done in deactive().
  setTimer(kShownSeconds, [](BaseView& v, double) { v.close(); });
  const int64_t type = item.get("item_type").asInt();
  const Value cfg = ConfigManager::getItemData(Value(type));
  const int64_t need = requiredLevelOf(cfg);
  if (qv::Widget* base = widget("itembase")) picture(base->getChild("icon"), cfg.get("icon").toText(), true);
  if (qv::Widget* d = widget("s_des")) d->setText(cfg.get("name").toText());
  // Decides the label and whether closing wears anything: only when the combo level already meets
  // this item's requirement.
  wear_ = LianJiController::getDoubleHitLevel() >= need;
  if (qv::Widget* btn = widget("s_btn_trans"))
    if (qv::Widget* lab = btn->getChild("lab3")) lab->setText(wear_ ? "装 备" : "领 取");
  // Button and background just close the window; the wearing follows from that.
  for (const char* name : {"s_btn_trans", "bg"})
    bindEvent(widget(name), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

// Closing wears the better pieces and opens the combo window (not while the session is torn down).
void guideLianJiEquip::deactive() {
  BagController* bag = BagController::instance();
  if (wear_ && inSession() && bag) {
    std::vector<Piece> pieces;
    for (const Value& r : bag->getBagEquipData()) {
      const int64_t type = r.get("item_type").asInt();
      // The bag's other equipment has no place in the combo slots.
      if (!BagController::judge_is_suit_equip(type)) continue;
      // The stage comes from the digits of the item type: 1112345 leaves 12345, then 2345, and a
      // tenth of that is stage 234.5.
      pieces.push_back({r.get("grid").asInt(), type, stageOf(type), requiredLevelOf(ConfigManager::getItemData(Value(type)))});
    }
    // Level and worn stages are read now, not when the window opened, so changes in between count.
    const auto chosen = betterPieces(
        pieces, LianJiController::getDoubleHitLevel(), [bag](int64_t t) { return bag->getSuitEquipPos(t); },
        [](int64_t slot) { return LianJiController::getDoubleHitStageByPos(slot); });
    // The choice is complete before the first piece is used, and each piece is named by its bag
    // grid.
    for (const Piece& p : chosen) bag->userItem(p.grid);
    // Uses the shared timer, because this window is on its way out. The handler captures nothing
    // of it and checks again that the role is in the world before opening the combo window.
    core::TimerManager::instance().addTimer(
        [](double) {
          if (MainPlayData::instance().isInScene) core::UI::instance().open("LianJiBaseView");
        },
        kComboWindowDelay, 1);
  }
  // A second call finds nothing left to wear.
  wear_ = false;
  BaseView::deactive();
}

}  // namespace game
