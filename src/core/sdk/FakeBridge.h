// A native side for tests: plays Android or iOS, records every call with its
// class, method, signature and arguments, answers from a table set by the
// test (a method without an answer succeeds with nil), can make a method
// fail, and fires the SDK's callbacks as the native code would.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/sdk/Sdk.h"

namespace core::sdk {

class FakeBridge : public NativeBridge {
 public:
  struct Call {
    std::string cls, method, signature;
    std::vector<core::Value> args;  // Android
    core::Value table;              // iOS
  };

  explicit FakeBridge(Platform p) : platform_(p) {}
  Platform platform() const override { return platform_; }

  NativeResult callStaticMethod(const std::string& classPath, const std::string& method,
                                const std::vector<core::Value>& args, const std::string& signature) override {
    calls.push_back({classPath, method, signature, args, core::Value()});
    return answerFor(method);
  }
  NativeResult callStaticMethod(const std::string& className, const std::string& selector,
                                const core::Value& args) override {
    calls.push_back({className, selector, "", {}, args});
    return answerFor(selector);
  }

  void answer(const std::string& method, core::Value v) { answers[method] = {true, std::move(v), ""}; }
  void failing(const std::string& method, const std::string& message) { answers[method] = {false, {}, message}; }

  // The calls of one method, in order.
  std::vector<Call> callsOf(const std::string& method) const {
    std::vector<Call> out;
    for (const auto& c : calls) {
      if (c.method == method) out.push_back(c);
    }
    return out;
  }

  // The native side reporting back.
  static void fireLogin(const core::Value& answer);
  static void fireSwitch(const core::Value& answer);
  static void firePay(const core::Value& answer);
  static void fireLogout(const core::Value& answer);
  // The speech recogniser calling back through the handle it was given for
  // `key` ("result", "event", "errorF", "endOfSpeech", "beginOfSpeech",
  // "startUploadFileFunc") by the last registration; false when none was.
  bool fireSpeech(const std::string& key, const core::Value& data) const;

  std::vector<Call> calls;
  std::map<std::string, NativeResult> answers;

 private:
  NativeResult answerFor(const std::string& method) {
    auto it = answers.find(method);
    if (it == answers.end()) return {true, core::Value(), ""};
    return it->second;
  }
  Platform platform_;
};

}  // namespace core::sdk
