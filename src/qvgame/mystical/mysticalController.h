// Mystical boxes: timed items of four kinds the server puts into the bag,
// each with its expiry and the award the server drew for it. The main
// screen's chat strip shows the box icon during a box's last ten minutes;
// the box window shows the award, the time left and the kind's condition,
// and claims the award by using the box.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace mysticalConst {
inline constexpr int64_t mysticalBox[] = {3030011, 3030012, 3030013, 3030014};
// The kind of a box item type, 1 to 4; 0 for any other item.
int boxKind(int64_t itemType);
inline bool isMysticalBox(int64_t itemType) { return boxKind(itemType) != 0; }
// The chat icon shows from this many seconds before the box expires.
inline constexpr int64_t BoxTipSeconds = 600;
// The second number of the rich box's panel.
inline constexpr int64_t RichBoxShown = 88888;

// The mystical store keeps its four goods in a record of its own (the shop's
// mystery page keeps another layout under the mystery-shop type).
inline constexpr int64_t MODULE_TYPE_MYSTICAL_STORE = 47000;
inline constexpr int64_t Module_Key_FrushCnt = 100;  // today's free refreshes used
inline constexpr int64_t Slots = 4;
struct Hms {
  int hour, minute, second;
};
// The server's own redraws of the day.
inline constexpr Hms AutoFrushTime[] = {{12, 0, 0}, {18, 0, 0}, {21, 0, 0}};
// One free refresh per this much of today's recharge, at most FreeCap a day.
inline constexpr int64_t FreePerRecharge = 2000, FreeCap = 10;
inline constexpr int64_t PaidRefreshGold = 200;
inline constexpr int64_t FlagSeconds = 60;
// The discount tag by the tens of the discount; empty when there is none.
std::string Sale_Icon(int64_t tens);
// The boss window's helper page shows from this open-server day on (for a
// reincarnated player).
inline constexpr int64_t OpenServerDay_ShowZl = 8;
}  // namespace mysticalConst

// A goods slot of the store.
struct MysticalSlot {
  int64_t itemType = 0, discount = 0;
  bool bought = false;
  int64_t row = 0;  // the goods row
};
// Free refreshes left: one per 2000 of today's recharge, at most ten, less those used.
int64_t mysticalFreeLeft(int64_t todayRecharge, int64_t used);
// A slot's price: the full price times the discount, rounded down, times the
// count; in 64 bits.
int64_t mysticalPrice(int64_t fullPrice, int64_t discount, int64_t count);

// A box's award row for its award type and the server day.
struct MysticalAward {
  bool found = false;
  core::Value items, nums;
  int64_t prize = 0, req_bindgold = 0, gold = 0, daily_charge = 0;
};

// What a claim of a box of a kind does, by the player's state.
enum class BoxClaim { Send, SendAndClose, FirstCharge, Recharge };
BoxClaim boxClaimOf(int kind, const MysticalAward& row, bool everCharged, int64_t todayRecharge, double gold);
// The second number shown on a kind's panel.
int64_t boxSecondNumber(int kind, const MysticalAward& row, int64_t todayRecharge);

class mysticalController : public BaseController {
  CLIENT_CLASS(mysticalController, BaseController, "qvgame.mystical.mysticalController")

 public:
  static mysticalController* instance();
  void ctor(int) { intiData(); }
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // The boxes of the normal bag.
  static std::vector<core::Value> boxes();
  // The box to show when the player names none: the one that expires first
  // (the lower item id between equals), so the icon and the window follow
  // one box rather than a new pick at every bag change; nil without a box.
  static core::Value getCurMysticalBox();
  // The bag's box of an item id, nil when it is gone.
  static core::Value boxOfId(int64_t itemId);
  // The award row of a box type for an award type on a server day: the row
  // with the latest opening day not after it.
  static MysticalAward getMysticalBoxAward(int64_t itemType, int64_t typeId, int64_t serverDay);
  static MysticalAward getMysticalBoxAward(int64_t itemType, int64_t typeId);
  static int64_t expiryOf(const core::Value& box);
  static int64_t awardTypeOf(const core::Value& box);

  // Chooses the watched box and starts or stops the icon's watch.
  void addChatViewTip();
  // One tick of the icon's watch.
  void setMysticalBoxTime();
  const core::Value& curMysticalBox() const { return cur_; }
  bool iconShown() const { return iconShown_; }

  // --- the store ---
  // A value of the store's record; key 100 reads 0 unless key 0 is today.
  static int64_t getModuleData(int64_t key);
  static int64_t getTodayFreeCnt();
  static std::vector<MysticalSlot> getSellItems();
  static bool isDiableSellItem(int64_t itemType);
  // (price type, count) of a goods row; an absent row reads (0, 0).
  static std::pair<int64_t, int64_t> getItemGoldType(int64_t row);
  static bool isHas50PercentSale();
  void setFrushTimeStamp();
  // The next automatic refresh moment today, 0 when none is left (the
  // moments are then taken afresh for the new date).
  int64_t getShowTimeStamp();
  const std::vector<int64_t>& frushStamps() const { return frushStamp_; }
  // The attention flag of the store's badge.
  bool checkRedDot() const { return showEffect_; }
  void clearEffectFlag();
  void addEffectTimer();
  void checkTag();
  void reSetEffetData();
  void updateModudata(const core::Value& record);
  // Bag listeners: a box changed, the bag's first synchronisation ended.
  void UpdateItem(const core::Value& item);
  void SynchroEnd(const core::Value&);
  void onEnterGameEnd(const core::Value&);

 private:
  void showIcon(bool shown);
  void intiData();
  std::vector<int64_t> frushStamp_;
  bool showEffect_ = true;
  int64_t showBtnTime_ = mysticalConst::FlagSeconds;
  core::TimerId flagTimer_ = core::kNoTimer;
  core::Value cur_;
  core::TimerId timer_ = core::kNoTimer;
  bool iconShown_ = false;
};

}  // namespace game
