#include "qvgame/tip/TipController.h"

#include "core/base/Logging.h"
#include "core/base/Runtime.h"

namespace game {

TipController& TipController::instance() { return core::Runtime::current().get<TipController>(); }

void TipController::showTip(const std::string& text) {
  core::log_info("tip", text);
  shown_.push_back({"tip", text});
}

void TipController::showMessage(const std::string& title, const std::string& text) {
  core::log_info("message", title, text);
  shown_.push_back({"message", title + ": " + text});
}

void TipController::showRunTip(const std::string& text) {
  core::log_info("run tip", text);
  shown_.push_back({"runTip", text});
}

void TipController::showWaitView(double seconds, const std::string& text) { shown_.push_back({"waitView", text, seconds}); }

void TipController::showKFEnterEffect(double seconds, const std::string& text) {
  shown_.push_back({"kfEnterEffect", text, seconds});
}

void TipController::showTipsGetItem(int64_t itemType) {
  shown_.push_back({"getItem", std::to_string(itemType), static_cast<double>(itemType)});
}

void TipController::showUserItemEffectByAward_type(int64_t awardType, int64_t amount) {
  shown_.push_back({"award", std::to_string(awardType), static_cast<double>(amount)});
}

void TipController::system_msg(int64_t id, const core::Value&) {
  shown_.push_back({"systemMsg", std::to_string(id), static_cast<double>(id)});
}

void TipController::showReBornHp() { shown_.push_back({"reborn", "hp"}); }

void TipController::closeReBorn() { shown_.push_back({"rebornClose", ""}); }

int TipController::showConfirm(const std::string& title, const std::string& text, const std::string& first,
                               const std::string& second, std::function<void()> onFirst,
                               std::function<void()> onSecond) {
  int h = ++lastHandle_;
  confirms_.push_back({h, title, text, first, second, std::move(onFirst), std::move(onSecond)});
  shown_.push_back({"confirm", text, static_cast<double>(h)});
  core::log_info("confirm", title, text);
  return h;
}

int TipController::showMessage(const std::string& title, const std::string& text, std::function<void()> callback,
                               const std::string& button, bool) {
  int h = ++lastHandle_;
  confirms_.push_back({h, title, text, button, "", std::move(callback), nullptr});
  shown_.push_back({"message", text, static_cast<double>(h)});
  core::log_info("message", title, text);
  return h;
}

void TipController::closeConfirm(int handle) {
  for (auto& c : confirms_) {
    if (c.handle == handle) c.open = false;
  }
}

bool TipController::isConfirmOpen(int handle) const {
  for (const auto& c : confirms_) {
    if (c.handle == handle) return c.open;
  }
  return false;
}

bool TipController::press(int handle, int button) {
  for (auto& c : confirms_) {
    if (c.handle != handle || !c.open) continue;
    c.open = false;
    auto f = button == 1 ? c.onFirst : c.onSecond;
    if (f) f();
    return true;
  }
  return false;
}

int TipController::topConfirm() const {
  for (auto it = confirms_.rbegin(); it != confirms_.rend(); ++it) {
    if (it->open) return it->handle;
  }
  return 0;
}

std::vector<std::string> TipController::tips() const {
  std::vector<std::string> out;
  for (const auto& s : shown_) {
    if (s.kind == "tip") out.push_back(s.text);
  }
  return out;
}

}  // namespace game
