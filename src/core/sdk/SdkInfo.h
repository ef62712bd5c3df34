// The SDK information record: device information, account SDK information
// and the login state. One per process.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"

namespace core::sdk::SdkInfo {

// A fresh record holding the defaults.
void init();
bool isInited();

// The whole record: {_deviceInfo, _userSdkInfo, _userId, _loginToken, _loginExt, _pgid, _loginTime, _loginSign}.
core::Value getInfo();
core::Value getDeviceInfo();
// Copies every key over the device information, then sets part_id by platform.
void setDeviceInfo(const core::Value& info);
core::Value getUserSdkInfo();
void setUserSdkInfo(const core::Value& info);
core::Value getUserId();
void setUserId(const core::Value& id);
core::Value getLoginToken();
void setLoginToken(const core::Value& token);
core::Value getLoginExt();
void setLoginExt(const core::Value& ext);
core::Value getPayPgid();
void setPayPgid(const core::Value& pgid);
void setOtherLogin(const std::string& time, const std::string& sign);

}  // namespace core::sdk::SdkInfo
