// Hook lists and hook slots: how the shared floor (mvc/, viewBase/, global/,
// tip/) and the hosting features (the bag, the scene, the HUD) ask something
// of a feature without including it. The host declares the hook, a function
// that returns its one list or slot; each feature fills it with a
// registration block in its own folder (CLIENT_HOOKS), which runs once per
// process before the client starts, like the module and view registrations.
// A hook holds functions only; what they reach is the running client's.
//
//   // the host (global/GlobalHooks.h)
//   HookList<void()>& onServerDate();
//   // the feature (login/LoginHooks.cpp)
//   CLIENT_HOOKS(login) { onServerDate().add([] { LoginController::instance().removeCheckTimer(); }); }
#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

// Functions run in turn at one moment of the host. `order` places a function
// (lower first); equal orders run in the order they were added.
template <class Sig>
class HookList;

template <class... Args>
class HookList<void(Args...)> {
 public:
  using Fn = std::function<void(Args...)>;

  void add(Fn fn, int order = 0) {
    auto at = std::upper_bound(fns_.begin(), fns_.end(), order, [](int o, const Entry& e) { return o < e.order; });
    fns_.insert(at, Entry{order, std::move(fn)});
  }
  void operator()(Args... args) const {
    for (const Entry& e : fns_)
      if (e.fn) e.fn(args...);
  }
  bool empty() const { return fns_.empty(); }

 private:
  struct Entry {
    int order = 0;
    Fn fn;
  };
  std::vector<Entry> fns_;
};

// Functions asked in turn until one answers (a non-empty result): a question
// of the host that whichever feature knows answers.
template <class R, class... Args>
class HookList<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;

  void add(Fn fn, int order = 0) {
    auto at = std::upper_bound(fns_.begin(), fns_.end(), order, [](int o, const Entry& e) { return o < e.order; });
    fns_.insert(at, Entry{order, std::move(fn)});
  }
  // The first answer that converts to true, or the last one asked (R{} when none).
  R operator()(Args... args) const {
    R last{};
    for (const Entry& e : fns_) {
      if (!e.fn) continue;
      last = e.fn(args...);
      if (static_cast<bool>(last)) return last;
    }
    return last;
  }
  bool empty() const { return fns_.empty(); }

 private:
  struct Entry {
    int order = 0;
    Fn fn;
  };
  std::vector<Entry> fns_;
};

// One function a single feature provides; R{} answers until it is set.
template <class Sig>
class HookSlot;

template <class R, class... Args>
class HookSlot<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;

  void set(Fn fn) { fn_ = std::move(fn); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  R operator()(Args... args) const {
    if (fn_) return fn_(args...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

 private:
  Fn fn_;
};

namespace detail {
struct HookRegistrar {
  explicit HookRegistrar(void (*fill)()) { fill(); }
};
}  // namespace detail

}  // namespace game

#define CLIENT_HOOKS_CAT2(a, b) a##b
#define CLIENT_HOOKS_CAT(a, b) CLIENT_HOOKS_CAT2(a, b)
// A feature's registration block: `CLIENT_HOOKS(name) { ...adds... }`, once per
// feature, in that feature's folder.
#define CLIENT_HOOKS(name)                                                                         \
  static void CLIENT_HOOKS_CAT(fillHooks_, name)();                                                \
  static ::game::detail::HookRegistrar CLIENT_HOOKS_CAT(hookRegistrar_, name)(&CLIENT_HOOKS_CAT(fillHooks_, name)); \
  static void CLIENT_HOOKS_CAT(fillHooks_, name)()
