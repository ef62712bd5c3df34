// Completion callbacks and pixel points as they travel in the argument lists
// of state changes, and a holder that calls a callback at most once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/base/Value.h"
#include "core/utils/Math.h"

namespace scene {

using Callback = std::function<void()>;

struct CallbackRef : core::Referent {
  explicit CallbackRef(Callback f) : fn(std::move(f)) {}
  Callback fn;
};

inline core::Value callbackValue(Callback f) {
  if (!f) return core::Value();
  return core::Value(std::static_pointer_cast<core::Referent>(std::make_shared<CallbackRef>(std::move(f))));
}
inline Callback toCallback(const core::Value& v) {
  auto r = v.as<CallbackRef>();
  return r ? r->fn : Callback();
}
inline core::Value pointValue(core::Point p) { return core::Value::table({{"x", p.x}, {"y", p.y}}); }
inline core::Point toPoint(const core::Value& v) { return {v.get("x").asNumber(), v.get("y").asNumber()}; }
inline core::Value argAt(const std::vector<core::Value>& args, size_t i) {
  return i < args.size() ? args[i] : core::Value();
}

// A pending completion callback: taken before it runs, so a callback that
// asks for a new state can never be called a second time.
class OnceCallback {
 public:
  void set(Callback f) { fn_ = std::move(f); }
  void clear() { fn_ = nullptr; }
  bool pending() const { return static_cast<bool>(fn_); }
  void fire() {
    if (!fn_) return;
    Callback f = std::move(fn_);
    fn_ = nullptr;
    f();
  }

 private:
  Callback fn_;
};

}  // namespace scene
