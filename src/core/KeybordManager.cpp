/*
 * Turns key releases from the engine's listener into calls on the callbacks in `tools`, or on the
 * memory helpers for F8 to F12 except F10. openKeyboard chooses the handlers from the platform
 * flag at that moment, so setPlatform has to come first; a listener already made does not change
 * with it. Desktop releases go through the switch in onKeyReleased, while the Android listener
 * answers the back keys by itself.
 */
#include "core/KeybordManager.h"

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/utils/MemoryUtil.h"
#include "platform/engine/Director.h"

namespace {
KeybordManager::Platform& platformFlag() {
  static KeybordManager::Platform p = KeybordManager::Platform::Desktop;
  return p;
}
}  // namespace

KeybordManager& KeybordManager::instance() { return core::Runtime::current().get<KeybordManager>(); }

// The listener's lambdas hold a raw `this`, so one that is still registered has to come off the
// dispatcher before this object goes.
KeybordManager::~KeybordManager() {
  if (listener_ && listener_->isRegistered())
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
}

void KeybordManager::setPlatform(Platform p) { platformFlag() = p; }
KeybordManager::Platform KeybordManager::platform() { return platformFlag(); }

void KeybordManager::openKeyboard(engine::Node* ccnode) {
  if (!ccnode) return;
  const Platform p = platform();
  if (p == Platform::Ios) return;
  auto* l = engine::EventListenerKeyboard::create();
  if (p == Platform::Desktop) {
    l->onKeyPressed = [this](engine::KeyCode c, engine::Event*) { onKeyPressed(c); };
    l->onKeyReleased = [this](engine::KeyCode c, engine::Event*) { onKeyReleased(c); };
  } else {
    // Escape and Back both count as the back key here. The function keys do not reach
    // onKeyReleased on this branch.
    l->onKeyReleased = [this](engine::KeyCode c, engine::Event*) {
      if (c == engine::KeyCode::KEY_ESCAPE || c == engine::KeyCode::KEY_BACK) {
        if (tools.quit) tools.quit();
      }
    };
  }
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, ccnode);
  listener_ = l;
}

void KeybordManager::reopenGmView(int page) {
  // The global controller's operation closes an open panel and opens it again.
  if (tools.openGmView) tools.openGmView(page);
}

void KeybordManager::onKeyReleased(engine::KeyCode code) {
  using K = engine::KeyCode;
  switch (code) {
    case K::KEY_F1:
      if (tools.showMapRect) tools.showMapRect();
      break;
    case K::KEY_F2:
      reopenGmView(0);
      break;
    case K::KEY_F3:
      reopenGmView(1);
      break;
    case K::KEY_F4:
      if (tools.reloadModule) tools.reloadModule(AUTOCOMPLETE_MODULE);
      break;
    case K::KEY_F5:
      if (tools.reloadModule) tools.reloadModule(DEBUG_MODULE);
      break;
    case K::KEY_F6:
      if (tools.toggleAutoBattle) tools.toggleAutoBattle();
      break;
    case K::KEY_F10:
      if (tools.outputPoolNode) tools.outputPoolNode();
      break;
    case K::KEY_F8:
      // The flag belongs to this object and stays set, so one F8 enables F9 for as long as the
      // object lives.
      profilerLoaded_ = true;
      MemoryUtil::Init();
      break;
    case K::KEY_F9:
      // The profiler is there only after a first F8.
      if (profilerLoaded_) MemoryUtil::PrintAllLog();
      break;
    case K::KEY_F11:
      Memdetect::StartRecordAlloc();
      break;
    case K::KEY_F12:
      Memdetect::StopRecordAllocAndDumpStat();
      break;
    default:
      break;
  }
}
