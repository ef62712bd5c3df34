/*
 * Fits the main screen to the real screen size and shows frame rate, signal and battery.
 * Construction stretches the layers first, then moves the docked containers by the space beyond
 * the design size; activation starts the per-frame count. The platform's static callbacks reach
 * the open view through the controller and parse their text before passing it on.
 */
#include "qvgame/hud/view/HudMainNew.h"

#include <algorithm>
#include <cstdlib>

#include "core/UIDefine.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/HudController.h"

namespace game {

namespace {
const char* const kLayers[] = {"redLay", "otherLay", "labLay", "baseLay", "downLay"};
const char* const kChatBox[] = {"chat_bg", "texttList_chat", "effect_guild", "gicon_skill"};

// On a screen 1600 wide the extra width is 320: dock 1 moves a container by 320, dock 2 by 160,
// and other values leave it in place.
float shifted(float pos, long long dock, float extra) {
  switch (dock) {
    case 1: return pos + extra;
    case 2: return pos + extra / 2;
    default: return pos;
  }
}

// Reads a leading number and ignores what follows it, so "3x" gives 3; text without one gives
// nothing rather than 0.
std::optional<double> number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return std::nullopt;
  return v;
}
}  // namespace

void HudMainNew::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hudMainView.ui"); }

void HudMainNew::ctor(const ViewOptions&) {
  qv::Widget* root = ui() ? ui()->getSkinRoot() : nullptr;
  const engine::Size size = root ? root->getContentSize() : qv::WidgetManager::getSingleton().getScreenSize();
  for (const char* name : kLayers)
    if (qv::Widget* layer = widget(name)) {
      layer->setAnchorPoint(engine::Vec2(0, 0));
      layer->setPosition(engine::Vec2(0, 0));
      layer->setContentSize(size);
    }
  dockContainers();
  framCont_ = 0;
  lastFramCont_ = 0;
  lastTime_ = GameData::instance().getServerMillisecond();
}

// Adds to the current positions, so it must run only once per built skin: a second call would
// shift the containers again. Only direct children of the layers are moved.
void HudMainNew::dockContainers() {
  qv::Widget* root = ui() ? ui()->getSkinRoot() : nullptr;
  if (!root) return;
  const float extraW = root->getWidth() - kDesignWidth, extraH = root->getHeight() - kDesignHeight;
  for (const char* name : kLayers) {
    qv::Widget* layer = widget(name);
    if (!layer) continue;
    for (qv::Widget* c : layer->getChildWidgets()) {
      if (!c->hasParam("dockX") && !c->hasParam("dockY")) continue;
      const engine::Vec2 p = c->getPosition();
      c->setPosition(engine::Vec2(shifted(p.x, c->getIntParam("dockX"), extraW), shifted(p.y, c->getIntParam("dockY"), extraH)));
    }
  }
}

void HudMainNew::active(const ViewArgs& args) {
  BaseView::active(args);
  enableUpdate(true);
}

void HudMainNew::dtor() {
  if (auto* hud = HudController::instance()) hud->closeMain();
}

void HudMainNew::onUpdate(double) {
  ++framCont_;
  const int64_t now = GameData::instance().getServerMillisecond();
  if (now - lastTime_ > kFpsWindowMs) {
    // The window is about half a second, so the count is doubled: 30 frames show as 60. The value
    // is kept for getFPS even without the label.
    const int shown = framCont_ * 2;
    if (qv::Widget* label = widget("yanchi_joy")) label->setText("fps:" + std::to_string(shown));
    lastFramCont_ = shown;
    framCont_ = 0;
    lastTime_ = now;
  }
}

void HudMainNew::setShowWifi(std::optional<int> level) {
  // Pictures are numbered 1 to 3: an unknown level shows 1, and 5 shows 3.
  const int l = std::clamp(level.value_or(0), 1, 3);
  if (qv::Widget* wifi = widget("wifi")) wifi->setPicture("ld_xinhao" + std::to_string(l));
}

void HudMainNew::setBattery(double value) {
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("dianchi"))) bar->setValue(value);
}

void HudMainNew::setTheChatShow(bool visible) {
  for (const char* name : kChatBox)
    if (qv::Widget* w = widget(name)) w->setVisible(visible);
}

void HudMainNew::onWifiChange(const std::string& level) {
  auto* hud = HudController::instance();
  HudMainNew* view = hud ? hud->mainView() : nullptr;
  if (!view) return;
  auto n = number(level);
  view->setShowWifi(n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt);
}

void HudMainNew::onBatteryChange(const std::string& powerRate) {
  auto* hud = HudController::instance();
  HudMainNew* view = hud ? hud->mainView() : nullptr;
  if (!view) return;
  // The rate is a fraction and the bar takes percent: "0.85" becomes 85, unreadable text 0.
  view->setBattery(number(powerRate).value_or(0) * 100);
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.HudMainNew", HudMainNew);
CLIENT_REGISTER_UI("HudMainNew", {.filename = "qvgame.hud.view.HudMainNew", .ctrl = "HudController",
                                  .order = core::UI_ORDER_MAIN, .style = core::UI_STYLE::NONE, .sys_id = std::nullopt});

}  // namespace game
