// Constants of the platform bridge.
#pragma once

#include <string>

namespace core::sdk::SdkDefine {

inline constexpr const char* USER_CLASS_ANDROID = "com/korvendi/userSdk/UserSdk";
inline constexpr const char* USER_CLASS_IOS = "UserSdk";
inline constexpr const char* UTIL_CLASS_ANDROID = "com/korvendi/UtilSdk";
inline constexpr const char* UTIL_CLASS_IOS = "UtilSdk";
inline constexpr const char* XUNFEI_CLASS_ANDROID = "com/korvendi/xunfeiSdk/XunFeiSdk";
inline constexpr const char* XUNFEI_CLASS_IOS = "XunfeiSdk";

// The voice-chat folder: the writable path directly followed by "lumespeech".
std::string ChatVoicePath();

}  // namespace core::sdk::SdkDefine
