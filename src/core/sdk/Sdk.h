// The bridge to the phone's native side: the channel's account and payment
// SDK and a few device services. Every operation branches by platform: an
// Android call (static Java method by class path, name and signature), an
// iOS call (class method with an argument table), and on any other target one
// log line and the desktop result.
//
// The native calls go through a NativeBridge. The desktop build installs
// none (every call takes the desktop branch); tests install a FakeBridge that
// plays Android or iOS, records every call and fires the native callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace core::sdk {

enum class Platform { Android, Ios, Windows, Other };

// The answer of one native call.
struct NativeResult {
  bool ok = false;
  core::Value value;  // text, number, boolean or (iOS) a table
  std::string message;  // why it failed
};

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;
  virtual Platform platform() const = 0;
  // Android: static method by class path, name, arguments and signature.
  virtual NativeResult callStaticMethod(const std::string& classPath, const std::string& method,
                                        const std::vector<core::Value>& args, const std::string& signature) = 0;
  // iOS: class method by class and selector with an optional argument table.
  virtual NativeResult callStaticMethod(const std::string& className, const std::string& selector,
                                        const core::Value& args) = 0;
};

// The installed bridge (nullptr: desktop). Installing one fixes the platform
// flags until the next install.
void setBridge(std::shared_ptr<NativeBridge> bridge);
NativeBridge* bridge();

class Sdk {
 public:
  // Platform flags; at most one is true. Without a bridge the target is the
  // desktop build's own (Windows only when built for it).
  static bool isAndroid();
  static bool isIos();
  static bool isWin32();
  static Platform platform();

  // SdkInfo::init, SdkUtil::init, SdkUser::init, SdkXunfei::init (speech
  // callbacks and voice folder), in that order; then the
  // web client reads the platform account from the record.
  static void init();
  // Points the web client's platform hooks at the SDK information record.
  static void connectWebClient();

  // Calls a must-succeed Android method: raises with the bridge's message on failure.
  static core::Value callJava(const std::string& classPath, const std::string& method,
                              const std::vector<core::Value>& args, const std::string& signature, bool mustSucceed);
  static core::Value callOc(const std::string& className, const std::string& selector, const core::Value& args,
                            bool mustSucceed);
};

// The iOS name of a class or selector: "<packName>_<name>" when the packName
// setting is set, else the name.
std::string getOcName(const std::string& name);

// Decodes an answer that is JSON text (Android) or already a table (iOS).
core::Value decodeAnswer(const core::Value& answer);
core::Value parseJsonObject(const std::string& text);
std::string toJson(const core::Value& v);

// The argument of a native callback as written to the log: the fields that
// carry a credential (token, sign, access_token ...) are replaced by "***".
std::string redacted(const core::Value& answer);

}  // namespace core::sdk
