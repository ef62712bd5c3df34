/*
 * Watches the bag's timed boxes for the HUD icon, and reads the store's module record for its
 * goods, free refreshes and badge flag. Bag events lead to addChatViewTip, which picks a box into
 * cur_ and starts a one-second timer; setMysticalBoxTime then compares that box's expiry with the
 * server time. The store side runs apart from this: entering the game fills frushStamp_ and starts
 * the flag timer, and a store record arriving on one of those moments restarts the flag. The claim
 * and price rules are free functions that use no controller state.
 */
#include "qvgame/mystical/mysticalController.h"

#include <algorithm>

#include "config/WelfareShopData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Calendar.h"
#include "core/utils/Time.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::mystical, {.dic = "mystical", .ctrl = "mysticalController"});
CLIENT_REGISTER_CONTROLLER("qvgame.mystical.mysticalController", mysticalController);
// The controller is looked up anew at each check, and while there is none the dot reads as off.
CLIENT_RED_DOT_CHECK("checkMysticalStore", [] { return mysticalController::instance() && mysticalController::instance()->checkRedDot(); });

namespace {
using core::Value;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;
}  // namespace

std::string mysticalConst::Sale_Icon(int64_t tens) {
  if (tens < 1 || tens > 9) return "";
  return "mys_sale_" + std::to_string(tens) + ".png";
}

// With 5000 recharged today, 5000 / 2000 earns 2, and 1 used leaves 1; 25000 would earn 12 but is
// capped at 10. A negative recharge counts as 0, and more used than earned gives 0.
int64_t mysticalFreeLeft(int64_t todayRecharge, int64_t used) {
  const int64_t earned = std::min(mysticalConst::FreeCap, std::max<int64_t>(0, todayRecharge) / mysticalConst::FreePerRecharge);
  return std::max<int64_t>(0, earned - used);
}

// The division comes before the count, so rounding is per piece: 155 at 50 gives 77, and three
// cost 231, where multiplying by the count first would give 232.
int64_t mysticalPrice(int64_t fullPrice, int64_t discount, int64_t count) {
  return fullPrice * discount / 100 * count;
}

// The kind is the place in mysticalBox plus one, so 3030013 gives 3. Reordering that array would
// change which claim rule and which window panel a box gets.
int mysticalConst::boxKind(int64_t itemType) {
  for (size_t i = 0; i < std::size(mysticalBox); ++i)
    if (mysticalBox[i] == itemType) return static_cast<int>(i) + 1;
  return 0;
}

// Limits are inclusive: a recharge equal to daily_charge, or gold equal to the row's gold, is
// enough to send. Kind 2 asks for a first charge ever before it looks at today's amount. Kind 1
// and unknown kinds send without a condition here.
BoxClaim boxClaimOf(int kind, const MysticalAward& row, bool everCharged, int64_t todayRecharge, double gold) {
  switch (kind) {
    case 2:
      if (!everCharged) return BoxClaim::FirstCharge;
      return todayRecharge < row.daily_charge ? BoxClaim::Recharge : BoxClaim::Send;
    case 3:
      return gold < static_cast<double>(row.gold) ? BoxClaim::Recharge : BoxClaim::Send;
    case 4:
      return todayRecharge < row.daily_charge ? BoxClaim::Recharge : BoxClaim::SendAndClose;
    default:
      return BoxClaim::Send;
  }
}

int64_t boxSecondNumber(int kind, const MysticalAward& row, int64_t todayRecharge) {
  switch (kind) {
    case 1: return row.req_bindgold;
    case 2: return mysticalConst::RichBoxShown;
    case 3: return row.gold;
    // Shows what is still to be recharged: 500 required and 200 done gives 300, and it stays at 0
    // once the requirement is passed.
    case 4: return std::max<int64_t>(0, row.daily_charge - todayRecharge);
    default: return 0;
  }
}

mysticalController* mysticalController::instance() {
  return Globals::instance().as<mysticalController>("mysticalController");
}

void mysticalController::intiData() {
  frushStamp_.clear();
  showBtnTime_ = mysticalConst::FlagSeconds;
  showEffect_ = true;
}

void mysticalController::dtor() {
  intiData();
  cur_ = Value();
  // The id is the handle for removing the watch, so the timer is removed before the id is cleared.
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
  iconShown_ = false;
}

void mysticalController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, &mysticalController::UpdateItem);
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, &mysticalController::SynchroEnd);
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &mysticalController::onEnterGameEnd);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &mysticalController::updateModudata);
}

// Changes to other packages or other items return early, which spares a scan of the bag for each
// of them.
void mysticalController::UpdateItem(const Value& item) {
  if (item.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
  if (mysticalConst::isMysticalBox(item.get("item_type").asInt())) addChatViewTip();
}

void mysticalController::SynchroEnd(const Value&) { addChatViewTip(); }

// The refresh moments must be filled before updateModudata can recognise a redraw, because an
// empty list matches nothing.
void mysticalController::onEnterGameEnd(const Value&) {
  setFrushTimeStamp();
  addEffectTimer();
}

// Boxes come out grouped in the order of mysticalBox, not by expiry; without a bag controller the
// result is empty, which callers treat as having no box.
std::vector<Value> mysticalController::boxes() {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  for (int64_t type : mysticalConst::mysticalBox)
    for (Value& v : bag->getItemDataByTypeId(type)) out.push_back(std::move(v));
  return out;
}

int64_t mysticalController::expiryOf(const Value& box) {
  return box.get("exdata").get(FD::ITEM_FIELD_DATA_EXPIRE_TIME).asInt();
}

int64_t mysticalController::awardTypeOf(const Value& box) {
  return box.get("exdata").get(FD::ITEM_FIELD_DATA_SECRET_BOX).asInt();
}

Value mysticalController::getCurMysticalBox() {
  Value best;
  for (const Value& b : boxes()) {
    if (best.isNil()) {
      best = b;
      continue;
    }
    // With expiries 900, 600, 600 and item ids 5, 9, 7, the second box replaces the first on time
    // and the third replaces the second on id, so 7 is chosen.
    const int64_t e = expiryOf(b), be = expiryOf(best);
    if (e < be || (e == be && b.get("item_id").asInt() < best.get("item_id").asInt())) best = b;
  }
  return best;
}

Value mysticalController::boxOfId(int64_t itemId) {
  for (const Value& b : boxes())
    if (b.get("item_id").asInt() == itemId) return b;
  return Value();
}

// A treasure_id holds the award type times 10000 plus the opening day, so 30008 is type 3 from day
// 8. Among 30001, 30008 and 30015, server day 10 takes 30008. Without a match, found stays false,
// the numbers stay 0 and the lists nil.
MysticalAward mysticalController::getMysticalBoxAward(int64_t itemType, int64_t typeId, int64_t serverDay) {
  MysticalAward out;
  int64_t bestDay = 0;
  const Value rows = ConfigManager::getMysticalTreasureData(Value(itemType)).get("rows");
  // Rows are numbered from 1. The table test in the condition makes a missing configuration end
  // the loop before its first pass.
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    const int64_t id = row.get("treasure_id").asInt();
    if (id / 10000 != typeId) continue;
    const int64_t day = id % 10000;
    // The later row of one opening day counts.
    if (day > serverDay || (out.found && day < bestDay)) continue;
    bestDay = day;
    out.found = true;
    out.items = row.get("item");
    out.nums = row.get("num");
    out.prize = row.get("prize").asInt();
    out.req_bindgold = row.get("req_bindgold").asInt();
    out.gold = row.get("gold").asInt();
    out.daily_charge = row.get("daily_charge").asInt();
  }
  return out;
}

MysticalAward mysticalController::getMysticalBoxAward(int64_t itemType, int64_t typeId) {
  return getMysticalBoxAward(itemType, typeId, GameData::instance().getServerStartDay());
}

// Adding happens only on the change from hidden to shown, since the watch calls this every second.
// Without a HUD or a tip entry it returns before iconShown_ changes, so a later tick can try
// again.
void mysticalController::showIcon(bool shown) {
  HudController* hud = HudController::instance();
  const auto& tips = HudDefine::ChatViewTips();
  auto it = tips.find("mysticalBox");
  if (!hud || it == tips.end()) return;
  if (shown && !iconShown_) hud->addMainTipIcon(it->second);
  if (!shown) hud->removeMainTipIcon(it->second);
  iconShown_ = shown;
}

// Picks again at every call, because the box held in cur_ may have been used or a sooner one may
// have arrived. An empty pick ends the watch.
void mysticalController::addChatViewTip() {
  cur_ = getCurMysticalBox();
  if (cur_.isNil()) {
    if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
    timer_ = core::kNoTimer;
    showIcon(false);
    return;
  }
  // A running watch is kept and reads the new cur_ on its next tick; a second timer would only
  // double the work.
  if (timer_ != core::kNoTimer) return;
  // Runs one check now, so the icon need not wait for the timer's first tick.
  setMysticalBoxTime();
  timer_ = core::TimerManager::instance().addTimer([this](double) { setMysticalBoxTime(); }, 1.0);
}

void mysticalController::setMysticalBoxTime() {
  if (cur_.isNil()) {
    if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
    timer_ = core::kNoTimer;
    showIcon(false);
    return;
  }
  // With expiry 10000, the icon is shown from server time 9400, when 600 seconds are left, and
  // taken down at 10000. The timer itself runs on after expiry; this method ends it only when cur_
  // is nil.
  const double left = static_cast<double>(expiryOf(cur_)) - GameData::instance().getCurServerTime();
  if (left <= 0)
    showIcon(false);
  else if (left <= static_cast<double>(mysticalConst::BoxTipSeconds))
    showIcon(true);
}

// ------------------------------------------------------------------ the store

int64_t mysticalController::getModuleData(int64_t key) {
  const Value rec = MainPlayData::instance().getModuleData(mysticalConst::MODULE_TYPE_MYSTICAL_STORE);
  // Without this test, getTodayFreeCnt would subtract an earlier day's used refreshes from what
  // today's recharge has earned.
  if (key == mysticalConst::Module_Key_FrushCnt && !core::Time::IsSameDate2(rec.get(int64_t{0}).asInt())) return 0;
  return rec.get(key).asInt();
}

int64_t mysticalController::getTodayFreeCnt() {
  chongzhiController* c = chongzhiController::instance();
  // A missing recharge controller counts as nothing recharged, which leaves no free refreshes.
  return mysticalFreeLeft(c ? c->getMoudelData(chongzhiConst::KEY_TODAY) : 0, getModuleData(mysticalConst::Module_Key_FrushCnt));
}

// The record keeps each slot's values ten keys apart: slot 3 reads its item type from key 3,
// discount from 13, bought mark from 23 and goods row from 33. The result has an entry for every
// slot, even when its item type is 0.
std::vector<MysticalSlot> mysticalController::getSellItems() {
  std::vector<MysticalSlot> out;
  for (int64_t i = 1; i <= mysticalConst::Slots; ++i)
    out.push_back({getModuleData(i), getModuleData(10 + i), getModuleData(20 + i) != 0, getModuleData(30 + i)});
  return out;
}

// One matching row marked unsaleable is enough, even when other rows sell the same item type.
bool mysticalController::isDiableSellItem(int64_t itemType) {
  bool off = false;
  if (auto t = ConfigManager::getConfig("MysticalStoreData").asTable())
    t->forEach([&](const core::Key&, const Value& row) {
      if (row.get("itemtype").asInt() == itemType && row.get("unsaleable").asInt() == 1) off = true;
    });
  return off;
}

std::pair<int64_t, int64_t> mysticalController::getItemGoldType(int64_t row) {
  const Value r = ConfigManager::getConfig("MysticalStoreData", Value(row));
  return {r.get("price_type").asInt(), r.get("num").asInt()};
}

// The discount is the percentage still paid, so a lower number is the better offer and exactly 50
// counts. Slots without an item are skipped, as their discount reads 0.
bool mysticalController::isHas50PercentSale() {
  for (const MysticalSlot& s : getSellItems())
    if (s.itemType != 0 && !s.bought && s.discount <= 50) return true;
  return false;
}

// Takes today's local date from the server time and replaces only the clock fields. The stamps
// keep the rising order of AutoFrushTime, on which getShowTimeStamp relies when it returns the
// first later one.
void mysticalController::setFrushTimeStamp() {
  frushStamp_.clear();
  const double now = GameData::instance().getCurServerTime();
  for (const mysticalConst::Hms& t : mysticalConst::AutoFrushTime) {
    core::calendar::Fields f = core::calendar::localFields(now);
    f.hour = t.hour;
    f.min = t.minute;
    f.sec = t.second;
    frushStamp_.push_back(core::calendar::localEpoch(f));
  }
}

// At 13:00 this returns 18:00. From 21:00:00 on nothing is later, so it returns 0 and rebuilds the
// list. After midnight the first call still meets yesterday's stamps and gives 0; the next one
// finds 12:00.
int64_t mysticalController::getShowTimeStamp() {
  const double now = GameData::instance().getCurServerTime();
  for (int64_t at : frushStamp_)
    if (static_cast<double>(at) > now) return at;
  setFrushTimeStamp();
  return 0;
}

void mysticalController::clearEffectFlag() {
  showEffect_ = false;
  if (flagTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(flagTimer_);
  flagTimer_ = core::kNoTimer;
}

// One timer at most: a second would lower showBtnTime_ twice a second and halve the time the flag
// stays up.
void mysticalController::addEffectTimer() {
  if (flagTimer_ != core::kNoTimer) return;
  flagTimer_ = core::TimerManager::instance().addTimer([this](double) { checkTag(); }, 1.0);
}

// Starting from 60, sixty ticks count down to 0 with the flag kept up, and the tick after that
// clears the flag and removes the timer.
void mysticalController::checkTag() {
  if (showBtnTime_ > 0) {
    --showBtnTime_;
    showEffect_ = true;
    return;
  }
  clearEffectFlag();
}

// Removes a running timer first, because addEffectTimer does nothing while one exists; the new
// countdown then begins with a full second.
void mysticalController::reSetEffetData() {
  showBtnTime_ = mysticalConst::FlagSeconds;
  showEffect_ = true;
  if (flagTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(flagTimer_);
  flagTimer_ = core::kNoTimer;
  addEffectTimer();
}

// The server time is cut to whole seconds before the comparison, so a record at 12:00:00.7 matches
// the 12:00:00 stamp and one at 12:00:01 doesn't. Other module types are ignored.
void mysticalController::updateModudata(const Value& record) {
  if (record.get("type").asInt() != mysticalConst::MODULE_TYPE_MYSTICAL_STORE) return;
  // A redraw that arrives in the very second of a refresh moment is the server's own.
  const auto now = static_cast<int64_t>(GameData::instance().getCurServerTime());
  if (std::find(frushStamp_.begin(), frushStamp_.end(), now) != frushStamp_.end()) reSetEffetData();
}

}  // namespace game
