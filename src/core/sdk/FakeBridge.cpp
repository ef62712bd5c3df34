/*
 * Feeds native callbacks into the SDK: account and payment answers go straight to SdkUser, while
 * speech events first look up their handle in the recorded registration calls.
 */
#include "core/sdk/FakeBridge.h"

#include "core/sdk/SdkUser.h"
#include "core/sdk/SdkXunfei.h"

namespace core::sdk {

void FakeBridge::fireLogin(const core::Value& answer) { SdkUser::onLogin(answer); }
void FakeBridge::fireSwitch(const core::Value& answer) { SdkUser::onSwitch(answer); }
void FakeBridge::firePay(const core::Value& answer) { SdkUser::onPay(answer); }
void FakeBridge::fireLogout(const core::Value& answer) { SdkUser::onLogout(answer); }

bool FakeBridge::fireSpeech(const std::string& key, const core::Value& data) const {
  static const char* const order[] = {"result", "event", "errorF", "endOfSpeech", "beginOfSpeech", "startUploadFileFunc"};
  const auto registered = callsOf("registerXunfeiLuaFunc");
  if (registered.empty()) return false;
  const Call& c = registered.back();
  core::Value handle;
  if (platform_ == Platform::Ios) {
    handle = c.table.get(key);
  } else {
    // The order table mirrors the argument positions, so "errorF" reads args[2]. An unknown key or
    // a short argument list leaves the handle nil and the result false.
    for (size_t i = 0; i < 6; ++i)
      if (key == order[i] && i < c.args.size()) handle = c.args[i];
  }
  if (!handle.isNumber()) return false;
  SdkXunfei::callback(static_cast<int>(handle.asInt()), data);
  return true;
}

}  // namespace core::sdk
