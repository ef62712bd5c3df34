/*
 * Runs what instance panels share: the countdown, the exit and rules buttons, and the tab pair
 * beside the frame. active binds the buttons, onEnter then sets the activity and map, starts the
 * countdown and calls updataInfo, and deactive drops the timer and both callbacks. tick drives the
 * countdown and calls _setTimeShow and onTimer, which derived panels may override. Whether the
 * frame is visible depends on page_ and tab_ together, so a change to either must end in
 * showFrame.
 */
#include "qvgame/fuben/view/mainBaseView.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <utility>

#include "config/MessageGrowthData.h"
#include "config/WorldData.h"
#include "platform/qv/Actions.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainBaseView", mainBaseView);

int64_t mainBaseView::now() { return static_cast<int64_t>(GameData::instance().getServerTime()); }

void mainBaseView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The two ids are taken together or not at all; with fewer arguments the earlier values stand
  // until onEnter sets them.
  if (args.size() >= 2) {
    activityId_ = args[0].asInt();
    mapId_ = args[1].asInt();
  }
  if (qv::Widget* b = widget("exitBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      auto& self = static_cast<mainBaseView&>(v);
      // A panel's own exit, where it gave one, in the base's place.
      if (self.exitFunc_) return self.exitFunc_();
      // Reached only without a replacement function, which therefore has to ask for leaving the
      // map itself if it wants that. exit is virtual, so a derived panel's override runs here.
      self.exit();
    });
  makeTabs();
}

void mainBaseView::makeTabs() {
  qv::Widget* frame = widget("fbBg");
  qv::Widget* root = frame ? frame->getParentWidget() : nullptr;
  // A skin that places the pair itself keeps it; otherwise it stands along
  // the frame's right edge from its top, clear of the task panel's own tabs
  // above and its slide toggle below.
  if (!widget("selectBtn1") && root) {
    // showFrame and openView look the pair up by this name, so it hides and slides along with the
    // frame.
    qv::Widget* tabs = root->createChild("baseTabs", "Widget");
    tabs->setSize(kTabWidth, 2 * kTabHeight + 4);
    const float right = frame->getPosition().x + frame->getWidth() / 2;
    const float top = frame->getPosition().y + frame->getHeight() / 2;
    // Positions are centres: a frame at x 100 and 200 wide ends at 200, so the pair's centre goes
    // to 200 + 2 + 26 = 228.
    tabs->setPosition({right + kTabGap + kTabWidth / 2, top - tabs->getHeight() / 2});
    for (int i = 1; i <= 2; ++i) {
      qv::Widget* b = tabs->createChild("selectBtn" + std::to_string(i), "Button");
      b->setSize(kTabWidth, kTabHeight);
      // With a height of 72 the first button's centre is at 55 and the second's at 17, which
      // leaves a gap of 4 between them.
      b->setPosition({kTabWidth / 2, tabs->getHeight() - kTabHeight / 2 - (i - 1) * (kTabHeight + 4)});
      b->setPicture("tab_btn.png");
      qv::Widget* caption = b->createChild("selectBtnname" + std::to_string(i), "Picturebox");
      caption->setSize(kTabWidth - 6, kTabHeight - 8);
      caption->setPosition({kTabWidth / 2, kTabHeight / 2});
      // The caption covers most of the button and would otherwise take the taps meant for it.
      caption->setTouchEnabled(false);
    }
  }
  // Binding by name serves a pair placed by the skin as well as one built above.
  if (qv::Widget* b = widget("selectBtn1"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mainBaseView&>(v).selectFunc1(); });
  if (qv::Widget* b = widget("selectBtn2"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mainBaseView&>(v).selectFunc2(); });
}

void mainBaseView::selectFunc1() {
  // The task panel hides its list and is in instance mode again.
  if (HudController* hud = HudController::instance()) hud->onEnterFuben();
  markTab(1);
}

void mainBaseView::selectFunc2() {
  // The task panel shows its list again; the panel's frame gives way to it.
  if (HudController* hud = HudController::instance()) hud->onExitFuben();
  markTab(2);
}

// The chosen tab bright with its lit caption, the other greyed; the frame follows.
void mainBaseView::markTab(int tab) {
  tab_ = tab;
  if (qv::Widget* c = widget("selectBtnname1")) c->setPicture(tab == 1 ? kTabInstanceOn : kTabInstanceOff);
  if (qv::Widget* c = widget("selectBtnname2")) c->setPicture(tab == 2 ? kTabTaskOn : kTabTaskOff);
  if (qv::Widget* b = widget("selectBtn1")) b->setGrey(tab != 1);
  if (qv::Widget* b = widget("selectBtn2")) b->setGrey(tab != 2);
  showFrame();
}

void mainBaseView::showFrame() {
  // The frame needs both the first page and the instance tab, while the pair needs only the page.
  // On the task tab the pair thus stays, and the player can switch back.
  if (qv::Widget* bg = widget("fbBg")) bg->setVisible(page_ == 1 && tab_ == 1);
  if (qv::Widget* tabs = widget("baseTabs")) tabs->setVisible(page_ == 1);
}

void mainBaseView::deactive() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  // setTime starts a timer only when this holds kNoTimer, so without the reset a reopened panel
  // would never count.
  timer_ = core::kNoTimer;
  onZero_ = nullptr;
  exitFunc_ = nullptr;
  fbtimes_ = 0;
  BaseView::deactive();
}

void mainBaseView::onEnter(int64_t activityId, int64_t mapId) {
  activityId_ = activityId;
  mapId_ = mapId;
  // Entering shows the instance's panel first.
  selectFunc1();
  if (qv::Widget* name = widget("mapName"))
    name->setText(ConfigManager::getScene(core::Value(static_cast<long long>(mapId))).get("name").toText());
  // exit disables the button, so each entry has to enable it again.
  if (qv::Widget* b = widget("exitBtn")) setWidgetEnabled(b, true);
  showRulesButton();
  // Without a positive end time the countdown is left as it is. With one, setTime is called
  // without a callback, which also clears an earlier one.
  if (fubenController* c = fubenController::instance())
    if (const int64_t end = c->model().getActivityTime(activityId); end > 0) setTime(end);
  updataInfo();
}

std::string mainBaseView::rulesOf(int64_t activityId) {
  return ConfigManager::getFubenTipsInfo(core::Value(static_cast<long long>(activityId))).get("desc").toText();
}

void mainBaseView::showRulesButton() {
  // The panel's skin may place it; otherwise it stands in the frame's top right corner.
  qv::Widget* button = widget("img_tips");
  qv::Widget* frame = widget("fbBg");
  // Built once and found by name on later entries; only its visibility is decided anew each time.
  if (!button && frame) {
    button = frame->createChild("img_tips", "Button");
    button->setSize(kRulesButtonSize, kRulesButtonSize);
    button->setPosition({frame->getWidth() - kRulesButtonSize / 2 - 4, frame->getHeight() - kRulesButtonSize / 2 - 4});
    button->setPicture("btn_common.png");
    button->setText("?");
    // The activity is read when the button is pressed, so this single binding stays right after a
    // change of activity.
    bindEvent(button, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      TipController::instance().showFubenTips(static_cast<mainBaseView&>(v).activityId());
    });
  }
  // An activity without a rules text has no rules button.
  if (button) button->setVisible(!rulesOf(activityId_).empty());
}

int64_t mainBaseView::countdownLeft() const { return std::max<int64_t>(0, fbtimes_); }

// May be called while a countdown runs: the count and the callback are replaced, but the timer is
// kept, so the next tick can come in less than a second. An end 100 seconds ahead shows 01:39 at
// once.
void mainBaseView::setTime(int64_t endTime, std::function<void()> onZero) {
  fbtimes_ = endTime - now();
  onZero_ = std::move(onZero);
  // The first tick runs at once, so the first line already shows one second less.
  tick();
  if (timer_ == core::kNoTimer) timer_ = setTimer(1.0, [this](BaseView&, double) { tick(); });
}

void mainBaseView::tick() {
  // The count goes on below 0, which countdownLeft and the text clamp.
  --fbtimes_;
  const int64_t left = std::max<int64_t>(0, fbtimes_);
  char text[64];
  // Minutes are not carried into hours, so 3700 seconds show as 61:40.
  std::snprintf(text, sizeof text, kTimeFormat, static_cast<int>(left / 60), static_cast<int>(left % 60));
  _setTimeShow(text);
  onTimer();
  // The timer runs on past the end: the end's callback runs again every
  // second until the panel closes or a new countdown is set.
  if (fbtimes_ <= 0 && onZero_) {
    // Runs a copy because the callback may set a new countdown or close the panel, either of which
    // replaces onZero_ while it would still be executing.
    auto cb = onZero_;
    cb();
  }
}

void mainBaseView::onExit() {
  // Left within the last 30 seconds, after the end, or with no countdown at all.
  if (fbtimes_ < kEndWindow) onEnd();
}

void mainBaseView::showExitBtn(bool show) {
  if (qv::Widget* b = widget("exitBtn")) b->setVisible(show);
}

void mainBaseView::setExitBtnPosX(std::optional<float> x) {
  if (qv::Widget* b = widget("exitBtn"); b && x) b->setPosition({*x, b->getPosition().y});
}

void mainBaseView::setExitBtnPosY(std::optional<float> y) {
  if (qv::Widget* b = widget("exitBtn"); b && y) b->setPosition({b->getPosition().x, *y});
}

void mainBaseView::setExitBtnText(std::optional<std::string> text) {
  qv::Widget* b = widget("exitBtn");
  if (!b) return;
  // A skin may give the button a separate caption child; without one the text goes on the button
  // itself.
  qv::Widget* caption = b->getChild("lab");
  (caption ? caption : b)->setText(text.value_or("退出"));
}

void mainBaseView::setExitBtnFunc(std::function<void()> func) {
  // An empty function cannot take back an earlier one; only deactive clears it.
  if (func) exitFunc_ = std::move(func);
}

void mainBaseView::showNpcLinks(const std::string& listName, const std::string& rowName, const std::string& prefix,
                                const std::vector<std::string>& lines) {
  auto* list = dynamic_cast<qv::ListView*>(widget(listName));
  qv::Widget* templ = widget(rowName);
  if (!list || !templ) return;
  templ->setVisible(false);
  // Emptied first, so a repeated call replaces the lines instead of adding to them.
  list->removeAllItems();
  int n = 0;
  for (const std::string& text : lines) {
    qv::Widget* row = templ->clone(prefix + std::to_string(++n));
    // The copy is made from a row that was just hidden, so it has to be shown explicitly.
    row->setVisible(true);
    row->setText(text);
    list->pushBackCustomItem(row);
    bindEvent(row, "ElementClicked", [](BaseView&, const qv::EventArgs& e) {
      if (!e.elem) return;
      // A link value that does not start with a number converts to 0 and is ignored below.
      const int64_t npc = std::atoll(e.elem->value.c_str());
      if (npc <= 0) return;
      if (SceneController* scene = SceneController::instance()) scene->playerGotoNpc(0, npc);
    });
  }
}

void mainBaseView::showNumbered(const std::string& prefix, int count, size_t shown,
                                const std::function<void(qv::Widget&, size_t)>& fill) {
  for (int i = 1; i <= count; ++i) {
    qv::Widget* w = widget(prefix + std::to_string(i));
    if (!w) continue;
    // The place follows the widget's number, not how many were found: widget 3 is filled with
    // place 2 even when widget 2 is absent, and place 1 is then not shown.
    const auto place = static_cast<size_t>(i - 1);
    w->setVisible(place < shown);
    if (place < shown) fill(*w, place);
  }
}

void mainBaseView::bindTiles(const std::string& prefix, int count, const std::function<void(BaseView&, int)>& onTap) {
  if (qv::Widget* t = widget("timeTxt")) t->setText("");
  if (qv::Widget* w = widget("wt1")) w->setVisible(false);
  for (int i = 1; i <= count; ++i) {
    qv::Widget* tile = widget(prefix + std::to_string(i));
    if (!tile) continue;
    tile->setVisible(false);
    // Both the number and the callback are copied into the handler, which outlives this call.
    bindEvent(tile, "Clicked", [i, onTap](BaseView& v, const qv::EventArgs&) { onTap(v, i); });
  }
}

void mainBaseView::walkAndFight(int mapId, int gx, int gy, int radius) {
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  // The command may run later, so the scene is fetched again inside it and only plain values are
  // captured. If the cell has no pixel position, nothing happens and automatic play is left as it
  // was.
  scene->addMainCommandFunc([mapId, gx, gy, radius] {
    SceneController* s = SceneController::instance();
    const auto px = MapUtil::getPixelByGrid(mapId, gx, gy);
    if (!s || !px) return;
    // Automatic play stops before the walk and is set to fighting only by the arrival callback, so
    // it does not compete with the movement.
    AIController::setAIState(AI_STATA_NONE);
    s->mainPlayerMoveTo(mapId, px->x, px->y, [] { AIController::setAIState(AI_STATA_KILLLMONSTER); }, radius);
  });
}

void mainBaseView::_setTimeShow(const std::string& text) {
  qv::Widget* t = widget("timeTxt");
  if (!t) return;
  // The countdown stands centred on its line, whatever the skin aligns.
  t->setTextAlign("center");
  t->setText(text);
}

std::string mainBaseView::timeText() const {
  qv::Widget* t = widget("timeTxt");
  return t ? t->getText() : std::string();
}

void mainBaseView::setSelect(int page) {
  page_ = page;
  showFrame();
}

void mainBaseView::openView(bool open) {
  qv::Widget* bg = widget("fbBg");
  if (!bg) return;
  // The home position is recorded on the first call only. Reading it each time would take a
  // half-finished slide for home, and the frame would drift.
  if (!homeX_) homeX_ = bg->getPosition().x;
  // A frame 200 wide at home on x 100 slides to 100 - 250 = -150.
  const float x = open ? *homeX_ : *homeX_ - (bg->getWidth() + 50);
  bg->stopAllActions();
  bg->runAction(qv::MoveTo::create(static_cast<float>(kSlideTime), x, bg->getPosition().y));
  // The tab pair goes with the frame.
  if (qv::Widget* tabs = widget("baseTabs")) {
    if (!tabsHomeX_) tabsHomeX_ = tabs->getPosition().x;
    tabs->stopAllActions();
    // The pair has to travel further than the frame because it stands to its right: 200 + 2 + 52 +
    // 50 = 304 for a frame 200 wide.
    const float away = bg->getWidth() + kTabGap + tabs->getWidth() + 50;
    tabs->runAction(qv::MoveTo::create(static_cast<float>(kSlideTime), open ? *tabsHomeX_ : *tabsHomeX_ - away, tabs->getPosition().y));
  }
}

void mainBaseView::exit() {
  if (fubenController* c = fubenController::instance()) c->leaveMap();
  // Disabled after the request so that further presses send nothing; onEnter enables it again.
  if (qv::Widget* b = widget("exitBtn")) setWidgetEnabled(b, false);
}

}  // namespace game
