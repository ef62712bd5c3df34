#include "core/sdk/FakeBridge.h"

#include "core/sdk/SdkUser.h"

namespace core::sdk {

void FakeBridge::fireLogin(const core::Value& answer) { SdkUser::onLogin(answer); }
void FakeBridge::fireSwitch(const core::Value& answer) { SdkUser::onSwitch(answer); }
void FakeBridge::firePay(const core::Value& answer) { SdkUser::onPay(answer); }
void FakeBridge::fireLogout(const core::Value& answer) { SdkUser::onLogout(answer); }

}  // namespace core::sdk
