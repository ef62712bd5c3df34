// Prayers: two altars (1 the ingot altar, 2 the coin altar), 50 prayers a
// day each, priced by the price table row 1000 x kind + the prayer's number
// of the day. The server counts, charges and pays; the client shows counts,
// prices and yields, tests the diamonds before sending, marks the server's
// critical hits and keeps the two flags of the once-a-day VIP invitation.
#pragma once

#include <cstdint>
#include <optional>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

namespace praymoneyConst {
inline constexpr int64_t ModuleKey_GoldCnt = 1, ModuleKey_CoinCnt = 2, ModuleKey_GetGold = 3, ModuleKey_GetCoin = 4;
inline constexpr int64_t ModuleKey_Tag_ShowTime_L = 0, ModuleKey_Tag_HasShowTag_L = 1, ModuleKey_Tag_ShowTime_R = 2,
                         ModuleKey_Tag_HasShowTag_R = 3;
inline constexpr int64_t PrayTimes = 50, FreeTimes = 2, PrayGoldId = 1, PrayCoinId = 2, PrayBaoJTimes = 5;
inline constexpr int64_t SYS_ID = 3900;
}  // namespace praymoneyConst

// A prayer's price as the window shows and keeps it: free for everybody, free
// for the player's VIP level (only when it reaches the row's free_req_vip),
// or the row's price.
struct PrayPrice {
  bool known = false;     // the row exists
  bool free = false;
  bool vipFree = false;   // free through the player's VIP level
  bool vipRow = false;    // the row has a VIP freedom at all
  int64_t price = 0;      // diamonds kept for the single-prayer test
  int64_t listed = 0;     // the row's spend_gold
};
PrayPrice prayPriceOf(const core::Value& row, int64_t vipLevel);

// What the window hears of a critical hit.
class PrayWindowApi {
 public:
  virtual ~PrayWindowApi() = default;
  virtual void playBjEffect() = 0;
};

// The prayers keep no state of their own: the counts live in the server's
// prayer record, the invitation flags in the client's flag record.
class praymoneyModel : public BaseModel {
  CLIENT_CLASS(praymoneyModel, BaseModel, "qvgame.praymoney.model.praymoneyModel")

 public:
  void ctor() {}
};

class praymoneyController : public BaseController {
  CLIENT_CLASS(praymoneyController, BaseController, "qvgame.praymoney.praymoneyController")

 public:
  static praymoneyController* instance();
  void ctor(int);
  void dtor() override {}

  static int64_t getMoudelData(int64_t key);
  static bool prayBindGoldIsFree();
  static bool prayCoinIsFreed();
  static bool checkRed() { return prayBindGoldIsFree() || prayCoinIsFreed(); }
  static int64_t getTagModule_L(int64_t key);
  static int64_t getTagModule_R(int64_t key);
  static void setModuleValue(int64_t key, int64_t value);
  // Diamonds for the next ten prayers after row `id` (missing rows add nothing).
  static int64_t getPrayTenNeedGold(int64_t id);
  static void ShowBecomeVipTips();
  void playBjEffect();
  void pray_critical(const core::NetMessage& m);
  // The price row of the next prayer of a kind, nil when none.
  static core::Value nextRow(int64_t kind);
  // The price table, read once when the controller is made.
  static const core::Value& rows();

 private:
  core::Value rows_;
};

}  // namespace game
