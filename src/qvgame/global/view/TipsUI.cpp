/*
 * Fills, runs and closes the prompt boxes. A static show operation gets a box by window name,
 * stores the shared backdrop flag, and passes texts and callbacks to PromptBox::show; the cooldown
 * variants then call startTimer. Clicks on the buttons, a link or the last tick run the stored
 * callback and close the box through the UI manager. TipsUI2 first looks for a muted question and
 * then answers it without opening anything. Callbacks may destroy the box, so handlers hold a weak
 * life token across them and stop once it has expired.
 */
#include "qvgame/global/view/TipsUI.h"

#include <fmt/format.h>

#include <cstdio>

#include "qvgame/global/guide/GuideDefine.h"
#include "qvgame/global/guide/GuideManager.h"
#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/oldui/UIManager.h"
#include "core/utils/Common.h"
#include "qvgame/global/view/CommonUIDefine.h"
#include "platform/base/Guard.h"

using oldui::Control;
using oldui::RichText;
using oldui::UIManager;

namespace {

// One flag per Runtime, shared by both kinds of box: each opening show overwrites it, and an
// omitted argument resets it to false. When it is true, a click on the TipsUI backdrop closes the
// box.
struct PromptState {
  bool touchNoClose = false;
};
PromptState& promptState() { return core::Runtime::current().get<PromptState>(); }

// The key is the box's address plus a small number, used as an identity only and never read
// through. Numbers 1 to 6 are taken in this file; a new listener on a box needs a number of its
// own.
core::HandlerKey clickKey(const void* box, int which) {
  return core::HandlerKey::token(static_cast<const char*>(box) + which);
}

void onClick(Control& c, const void* box, int which, std::function<void()> f) {
  c.addEventListener(core::Event::Click, clickKey(box, which), [f = std::move(f)] { f(); });
}

// The name registered here must equal windowName(), since closeSelf closes the window by that
// name.
OLDUI_REGISTER_WINDOW("TipsUI", "ui/TipsUI", [](const std::vector<core::Value>&) -> oldui::ControlPtr {
  return TipsUI::createBox();
});
OLDUI_REGISTER_WINDOW("TipsUI2", "ui/TipsUI2", [](const std::vector<core::Value>&) -> oldui::ControlPtr {
  return TipsUI2::createBox();
});

}  // namespace

TipsLinkActions& TipsLinkActions::instance() { return core::Runtime::current().get<TipsLinkActions>(); }

// --- the common part ---

void PromptBox::dtor() {
  removeCountdown();
  // The guide is told to drop its component only if a GuideManager exists.
  if (GuideManager::exists()) {
    GuideRecord r;
    r.groupId = GuideDefine::GUIDE_HERO_LV_UP;
    r.step = 5;
    GuideManager::dispatchEvent(GuideDefine::GUIDE_UNREGISTER_COMPONENT, r);
  }
}

RichText& PromptBox::contentText() const { return as<RichText>("rttipcontent"); }

std::string PromptBox::shownText() const { return contentText().getString(); }

// Wires the three buttons that both skins must contain. Yes and no run the shared handlers, while
// confirm goes through the virtual onConfirm, so each box decides what confirming means.
void PromptBox::setUpButtons() {
  struct B {
    const char* name;
    int which;
  };
  for (B b : {B{"confirm", 1}, B{"yes", 2}, B{"no", 3}}) {
    Control& btn = at(b.name);
    Control& label = btn.at("txttitle");
    // Anchor and layout are both centred, so a caption of another length set later stays in the
    // middle of its button.
    label.setAnchorPoint(0.5, 0.5);
    label.setLayout(&btn, Control::LAYOUT_CENTER, Control::LAYOUT_CENTER);
    std::function<void()> handler;
    if (b.which == 1) handler = [this] { onConfirm(); };
    if (b.which == 2) handler = [this] { onYes(); };
    if (b.which == 3) handler = [this] { onNo(); };
    onClick(btn, this, b.which, handler);
  }
  // Only confirm gets its caption here; yes and no get theirs in onShow.
  at("confirm").at("txttitle").setString(core::Common::lang(12453));
}

void PromptBox::setBtnName(const std::string& yes, const std::string& no) {
  at("yes").at("txttitle").setString(yes);
  at("no").at("txttitle").setString(no);
}

void PromptBox::setConfirmBtnName(const std::string& name) { at("confirm").at("txttitle").setString(name); }

// Replaces everything the previous question left in the box: text, callbacks, countdown and
// visible buttons. It only prepares `cd`; the ticking begins with startTimer, which therefore has
// to come after it.
void PromptBox::show(int tipsType, const std::optional<std::string>& text, const std::optional<std::string>& title,
                     const std::string&, double time, Confirm confirm, Callback cancel, Callback timeout) {
  content = text.value_or("what a funy games~");
  confirmFunc = std::move(confirm);
  cancelFunc = std::move(cancel);
  timeoutFunc = std::move(timeout);
  // A countdown left from the previous question would otherwise go on ticking against the new `cd`
  // and close the new question.
  removeCountdown();
  // Fractions are cut off: a time of 2.9 counts from 2.
  cd = static_cast<int>(time);
  RichText& rt = contentText();
  // `content` keeps the bare text, so each tick can rebuild the countdown line from it instead of
  // appending to the last one. With time 5 the first display ends in 5; with time 0 there is no
  // extra line.
  rt.setString(time > 0 ? fmt::format("{}<br/>{}{}", content, core::Common::lang(15000), cd) : content);
  rt.setHorizontalAlignment(RichText::Alignment::center);
  // TipsUI2 answers false here, so its skin needs no title and its text keeps the place the skin
  // gave it.
  if (hasTitle()) {
    Control& t = at("title");
    t.setString(title.value_or("提示"));
    if (auto* l = dynamic_cast<oldui::Label*>(&t)) l->setHAlign("center");
    // The content sits centred on the background, above the buttons.
    Control& bg = at("bg");
    Control& confirmBtn = at("confirm");
    // Finds the middle of the background whatever its anchor: at x 200 and width 300, anchor 0
    // gives 200 + 0.5 * 300 = 350, and anchor 0.5 gives 200.
    const double cx = bg.getPositionX() + (0.5 - bg.getAnchorPoint().x) * bg.getContentSize().width;
    // Stacks upwards from the confirm button: its y, a gap of 25, half the text height and the
    // button height. For y 40, text 100 and button 30 that is 40 + 25 + 50 + 30 = 145. The half
    // height fits because setUp anchored the text at its centre.
    const double cy = confirmBtn.getPositionY() + 25 + rt.getSkin().height / 2 + confirmBtn.getSkin().height;
    rt.setPosition(cx, cy);
  }
  // Any type other than NORMAL leaves just the confirm button.
  const bool normal = tipsType == NORMAL;
  at("yes").setVisible(normal);
  at("no").setVisible(normal);
  at("confirm").setVisible(!normal);
}

// Needs show to have run first, as the ticks use its `cd`, `content` and `timeoutFunc`. A running
// countdown is replaced, so a box has one at most.
void PromptBox::startTimer() {
  removeCountdown();
  std::weak_ptr<int> life = lifeToken();
  // Ticks once a second, with one repeat more than `cd` needs: from 3 the ticks give 2, 1 and 0,
  // and the third one closes the box before the fourth is due. The count is kept at 1 or more.
  _coolDown = core::Stage::instance().addTimer(
      [this, life](void*, core::StageTimer&, core::Stage&) {
        if (life.expired() || isDestroyed()) return;
        cd -= 1;
        RichText& rt = contentText();
        if (rt.node()) rt.setString(fmt::format("{}<br/>{}{}", content, core::Common::lang(15000), cd));
        if (cd <= 0) {
          // The countdown ends before the callback runs, so no further tick can call it twice.
          removeCountdown();
          Callback timeout = timeoutFunc;
          if (timeout) timeout();
          if (life.expired()) return;
          closeSelf();
        }
      },
      1, cd + 1 > 0 ? cd + 1 : 1);
}

// May be called at any time; without a countdown it does nothing. The member is emptied before the
// timer is deleted, and the Stage is asked for only if the Runtime still has one, because dtor
// comes through here too.
void PromptBox::removeCountdown() {
  if (!_coolDown) return;
  core::StageTimerHandle t = std::move(_coolDown);
  _coolDown = nullptr;
  if (core::Runtime::current().has<core::Stage>()) core::Stage::instance().delTimer(t);
}

void PromptBox::closeSelf() {
  // A callback may already have closed the box; without a parent there is nothing left to close.
  if (getParent()) UIManager::closeUI(windowName());
}

// Ignores what the confirm callback answers: yes closes the box even on true, unlike
// TipsUI::onConfirm.
void PromptBox::onYes() {
  removeCountdown();
  timeoutFunc = nullptr;
  // Called through a copy, because the callback may show this same box again and so overwrite
  // confirmFunc while it is running.
  Confirm f = confirmFunc;
  std::weak_ptr<int> life = lifeToken();
  if (f) f();
  if (life.expired()) return;
  beforeClose();
  closeSelf();
}

void PromptBox::onNo() {
  removeCountdown();
  Callback f = cancelFunc;
  std::weak_ptr<int> life = lifeToken();
  if (f) f();
  // If the callback destroyed the box, no member may be touched from here on.
  if (life.expired()) return;
  timeoutFunc = nullptr;
  beforeClose();
  closeSelf();
}

// --- TipsUI ---

std::shared_ptr<TipsUI> TipsUI::createBox() {
  auto box = oldui::Panel::make<TipsUI>(*oldui::loadSkin(SKIN), {SHEET});
  box->setUp();
  return box;
}

void TipsUI::setUp() {
  setUpButtons();
  RichText& rt = contentText();
  const oldui::SkinNode& s = rt.getSkin();
  // The text is first placed by its top left corner in the skin's rectangle; the anchor then moves
  // to the centre, which the position computed in show relies on.
  rt.setAnchorPoint(0, 1);
  rt.setPosition(s.x, s.y + s.height);
  rt.setVerticalSpace(8);
  rt.onLinkClicked = [this](const RichText::Element& e) {
    // Stays 0 when the link's index does not start with a number.
    int index = 0;
    std::sscanf(e.linkIndex.c_str(), "%d", &index);
    onLinkClicked(index);
  };
  rt.setAnchorPointInplace(0.5, 0.5);
  onClick(at("close"), this, 4, [this] { onClose(); });
  Control& backdrop = at("baffleBg");
  backdrop.touchEnabled = true;
  onClick(backdrop, this, 5, [this] { onBackdrop(); });
  core::Stage& stage = core::Stage::instance();
  backdrop.setAnchorPoint(0.5, 0.5);
  // Twice the stage in both directions and centred on the box, so it reaches every stage edge even
  // when the box is off centre: for a stage of 1000 by 600 it is 2000 by 1200.
  backdrop.setContentSize(engine::Size(static_cast<float>(stage.width * 2), static_cast<float>(stage.height * 2)));
  backdrop.setPosition(getContentSize().width / 2, getContentSize().height / 2);
  // Behind everything else of the box.
  backdrop.setZOrder(-1);
}

// Puts the default captions back, replacing names that an earlier caller gave with setBtnName.
void TipsUI::onShow(const std::vector<core::Value>&) { setBtnName("确定", "取消"); }

bool TipsUI::touchNoClose() { return promptState().touchNoClose; }

// A box already on top is reused without reopening. The show that follows replaces its question,
// and the old callbacks are dropped without being called.
TipsUI* TipsUI::box() {
  if (UIManager::isUIOnTopByName("TipsUI")) return dynamic_cast<TipsUI*>(UIManager::getFrontUI());
  return dynamic_cast<TipsUI*>(UIManager::openUI("TipsUI"));
}

TipsUI* TipsUI::showTips(const std::optional<std::string>& content, const std::optional<std::string>& title,
                         const std::string& name, Confirm confirm, Callback cancel, Callback close,
                         std::optional<bool> touchNoClose) {
  TipsUI* b = box();
  promptState().touchNoClose = touchNoClose.value_or(false);
  b->show(NORMAL, content, title, name, 0, std::move(confirm), std::move(cancel), std::move(close));
  return b;
}

TipsUI* TipsUI::showTipsOnlyConfirm(const std::optional<std::string>& content, const std::optional<std::string>& title,
                                    const std::string& name, Confirm callBack, std::optional<bool> touchNoClose) {
  TipsUI* b = box();
  promptState().touchNoClose = touchNoClose.value_or(false);
  b->show(ONLY_CONFIRM, content, title, name, 0, std::move(callBack), {}, {});
  return b;
}

TipsUI* TipsUI::showTopTipsOnlyConfirm(const std::optional<std::string>& content,
                                       const std::optional<std::string>& title, const std::string& name,
                                       Confirm callBack, std::optional<bool> touchNoClose) {
  return showTipsOnlyConfirm(content, title, name, std::move(callBack), touchNoClose);
}

TipsUI* TipsUI::showTipsCooldown(const std::optional<std::string>& content, const std::optional<std::string>& title,
                                 const std::string& name, double time, Confirm confirm, Callback cancel,
                                 Callback timeOut, std::optional<bool> touchNoClose) {
  TipsUI* b = box();
  promptState().touchNoClose = touchNoClose.value_or(false);
  b->show(NORMAL, content, title, name, time, std::move(confirm), std::move(cancel), std::move(timeOut));
  // Has to follow show, which removes any countdown and sets the seconds to count.
  b->startTimer();
  return b;
}

TipsUI* TipsUI::showTopTips(const std::optional<std::string>& content, const std::optional<std::string>& title,
                            Confirm confirm, Callback cancel, Callback close, std::optional<bool> touchNoClose) {
  return showTips(content, title, "", std::move(confirm), std::move(cancel), std::move(close), touchNoClose);
}

// An empty callback or an answer of false closes the box. On true it stays open, but its countdown
// is already gone, so it no longer times out.
void TipsUI::onConfirm() {
  removeCountdown();
  timeoutFunc = nullptr;
  Confirm f = confirmFunc;
  std::weak_ptr<int> life = lifeToken();
  const bool keepOpen = f ? f() : false;
  if (life.expired() || keepOpen) return;
  closeSelf();
}

// The close button counts as a cancel and runs the same callback as no.
void TipsUI::onClose() {
  Callback f = cancelFunc;
  std::weak_ptr<int> life = lifeToken();
  if (f) f();
  if (life.expired()) return;
  closeSelf();
}

void TipsUI::onBackdrop() {
  // Closes without running any callback, the cancel one included.
  if (promptState().touchNoClose) closeSelf();
}

// Announces the click on the event bus first, then runs the installed operation for that kind of
// link. A kind with no operation still closes the prompt, and every path that closes it goes
// through onClose, so the cancel callback runs too.
void TipsUI::onLinkClicked(int linkIndex) {
  namespace K = CommonUIDefine::TIPS_LINK_CLICKTYPE;
  core::EventBus::instance().dispatchEvent(core::Event::TipsLinkClick, core::Value::table({{"clickType", linkIndex}}));
  TipsLinkActions& links = TipsLinkActions::instance();
  std::weak_ptr<int> life = lifeToken();
  if (linkIndex == K::TYPE_HOOK_MONSTER) {
    const bool went = links.goHuntingSpot ? links.goHuntingSpot() : false;
    if (life.expired()) return;
    // The player stays where they are, so only the prompt closes and an open bag is left alone.
    if (!went) {
      onClose();
      return;
    }
  } else {
    auto it = links.actions.find(linkIndex);
    if (it != links.actions.end() && it->second) it->second();
    if (life.expired()) return;
  }
  if (UIManager::getOpenedUI("BagUI")) UIManager::closeUI("BagUI");
  onClose();
}

// --- TipsUI2 ---

std::shared_ptr<TipsUI2> TipsUI2::createBox() {
  auto box = oldui::Panel::make<TipsUI2>(*oldui::loadSkin(SKIN));
  box->setUp();
  return box;
}

void TipsUI2::setUp() {
  setUpButtons();
  contentText().setAnchorPointInplace(0.5, 0.5);
  auto& check = as<oldui::CheckBox>("nomoretip");
  onClick(check, this, 6, [this, &check] { noMoreAlert = check.getSelected(); });
  curIdentify = "";
  // The muted identifiers live in the box itself, so they last only as long as this box object
  // does.
  noAlertList.clear();
}

int TipsUI2::uiEffect() const { return oldui::UIDefine::UI_EFFECT_MASK; }

void TipsUI2::onShow(const std::vector<core::Value>&) { setBtnName("是", "否"); }

bool TipsUI2::checkNoMoreAlert(const std::string& identify) const {
  for (const std::string& id : noAlertList)
    if (id == identify) return true;
  return false;
}

// Runs on yes, no and confirm, so either answer can mute the question. A countdown that runs out
// does not pass here and mutes nothing.
void TipsUI2::beforeClose() {
  if (noMoreAlert && !checkNoMoreAlert(curIdentify)) noAlertList.push_back(curIdentify);
}

// The confirm button answers like the yes button.
void TipsUI2::onConfirm() { onYes(); }

// Looks at the cached box only, so it opens nothing. A muted question is taken as confirmed,
// whichever button it was muted with, and the caller gets a box that need not be on screen.
TipsUI2* TipsUI2::mutedBox(const std::string& identify, const Confirm& confirm) {
  auto* cached = dynamic_cast<TipsUI2*>(UIManager::getCachedUI("TipsUI2"));
  if (!cached || !cached->checkNoMoreAlert(identify)) return nullptr;
  if (confirm) confirm();
  return cached;
}

TipsUI2* TipsUI2::open(const std::string& identify, std::optional<bool> touchNoClose) {
  auto* b = dynamic_cast<TipsUI2*>(UIManager::openUI("TipsUI2"));
  promptState().touchNoClose = touchNoClose.value_or(false);
  b->curIdentify = identify;
  // The box is reused between questions, so the tick of the last one must not mute this one.
  b->noMoreAlert = false;
  b->as<oldui::CheckBox>("nomoretip").setSelected(false);
  return b;
}

TipsUI2* TipsUI2::showTips(const std::string& identify, const std::optional<std::string>& content,
                           const std::optional<std::string>& title, const std::string& name, Confirm confirm,
                           Callback cancel, Callback close, std::optional<bool> touchNoClose) {
  // mutedBox takes the callback by reference, so it is still whole when it is moved into show
  // below.
  if (TipsUI2* muted = mutedBox(identify, confirm)) return muted;
  TipsUI2* b = open(identify, touchNoClose);
  b->show(NORMAL, content, title, name, 0, std::move(confirm), std::move(cancel), std::move(close));
  return b;
}

TipsUI2* TipsUI2::showTipsOnlyConfirm(const std::string& identify, const std::optional<std::string>& content,
                                      const std::optional<std::string>& title, const std::string& name,
                                      Confirm callBack, std::optional<bool> touchNoClose) {
  if (TipsUI2* muted = mutedBox(identify, callBack)) return muted;
  TipsUI2* b = open(identify, touchNoClose);
  b->show(ONLY_CONFIRM, content, title, name, 0, std::move(callBack), {}, {});
  return b;
}

TipsUI2* TipsUI2::showTopTipsOnlyConfirm(const std::string& identify, const std::optional<std::string>& content,
                                         const std::optional<std::string>& title, const std::string& name,
                                         Confirm callBack, std::optional<bool> touchNoClose) {
  return showTipsOnlyConfirm(identify, content, title, name, std::move(callBack), touchNoClose);
}

TipsUI2* TipsUI2::showTipsCooldown(const std::string& identify, const std::optional<std::string>& content,
                                   const std::optional<std::string>& title, const std::string& name, double time,
                                   Confirm confirm, Callback cancel, Callback timeOut,
                                   std::optional<bool> touchNoClose) {
  // A muted question confirms at once, without waiting for the countdown.
  if (TipsUI2* muted = mutedBox(identify, confirm)) return muted;
  TipsUI2* b = open(identify, touchNoClose);
  b->show(NORMAL, content, title, name, time, std::move(confirm), std::move(cancel), std::move(timeOut));
  b->startTimer();
  return b;
}

TipsUI2* TipsUI2::showTopTips(const std::string& identify, const std::optional<std::string>& content,
                              const std::optional<std::string>& title, Confirm confirm, Callback cancel,
                              Callback close, std::optional<bool> touchNoClose) {
  return showTips(identify, content, title, "", std::move(confirm), std::move(cancel), std::move(close),
                  touchNoClose);
}
