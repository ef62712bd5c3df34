// The settings' automatic potion use, scroll reading and restocking. While
// the settings are loaded it watches the main player's HP, MP and money and
// the bag's potions and scrolls: it drinks a potion when HP or MP falls
// below its threshold (one potion per second at most), reads a recall or a
// random-teleport scroll once per low-HP spell, and buys potions and scrolls
// from the personal shop when the stock runs low and purchase is switched
// on. A purchase the money does not cover waits for the matching money to
// change. The server's answers are not awaited: the bag's updates drive the
// next decision.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"

namespace game {

class setModel;

class setAutoUse {
 public:
  static constexpr int64_t kRecallScroll = 5061001;
  static constexpr int64_t kRandomScroll = 5061002;
  static constexpr int64_t kPotionStock = 9;  // fewer potions than this are restocked
  // Purchase kinds, named by their goods slot in the shop row.
  static constexpr int kPotions = 1, kRecall = 3, kRandom = 4;

  struct Context {
    std::function<setModel&()> model;
    std::function<bool()> loaded;          // the settings record arrived since the last reset
    std::function<bool()> hasMainPlayer;   // the main player's scene object exists
  };
  explicit setAutoUse(Context ctx) : ctx_(std::move(ctx)) {}
  // Timers still set then find the object gone and do nothing.
  ~setAutoUse() = default;
  setAutoUse(const setAutoUse&) = delete;
  setAutoUse& operator=(const setAutoUse&) = delete;

  // One changed record of the main player's items.
  void onItem(const core::Value& record);
  // A player attribute changed ({key, value}).
  void onPlayerData(const core::Value& change);
  // The purchase check of a kind (kPotions, kRecall, kRandom); true when a purchase was sent.
  bool buyCheck(int kind);
  void hpCheck();
  void mpCheck();
  // Pending purchases, the cooldown, the timers and the spell flags dropped.
  void reset();

  // --- state, readable for the owner and its tests ---
  struct Pending {
    int64_t currency = 0;
    double cost = 0;
  };
  const std::map<int, Pending>& moneyEvent() const { return moneyEvent_; }
  double ypcd() const { return ypcd_; }
  bool huicheng() const { return huicheng_; }
  bool suiji() const { return suiji_; }

 private:
  enum class Bought { Sent, Short, Nothing };
  Bought purchase(int slot);
  void recallUse();
  void randomUse();
  void moneyWatch(int64_t attributeId);
  int64_t setting(int64_t key) const;
  static void useItem(int64_t itemId);
  static void cancel(core::TimerId& id);
  // Runs `step` in `seconds` (replacing the timer in `slot`), unless this object is gone by then.
  void later(core::TimerId& slot, double seconds, void (setAutoUse::*step)());
  void delayedRecall();
  void delayedRandom();

  Context ctx_;
  std::map<int, Pending> moneyEvent_;
  double ypcd_ = 0;
  bool huicheng_ = false;
  bool suiji_ = false;
  core::TimerId hpTimer_ = core::kNoTimer;
  core::TimerId mpTimer_ = core::kNoTimer;
  core::TimerId recallTimer_ = core::kNoTimer;
  core::TimerId randomTimer_ = core::kNoTimer;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
