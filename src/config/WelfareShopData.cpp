/*
 * Serves rows for the welfare hall, shops and recharge rewards, mostly by passing a key straight
 * to getConfig. The exceptions build fresh lists from table rows, and the find-back list also
 * depends on the player's level and the server's day at the time of the call. Channel rows go
 * through playerChannel, which turns the SDK's channel into a number, and then byChannel, which
 * stops a nil channel from selecting the whole table.
 */
#include "config/WelfareShopData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "config/GameFacts.h"
#include "core/sdk/SdkInfo.h"

namespace ConfigManager {

using core::Value;

Value getOnlineData() {
  Value out = Value::array();
  getConfig("OnlineTimeData").asTable()->forEach([&](const core::Key&, const Value& row) {
    Value id = row.get("id");
    // The position comes from the row's id field and not from its table key; rows without a
    // numeric id are skipped.
    if (id.isNumber()) out.set(id.asInt(), row);
  });
  return out;
}

Value getSignData() { return getConfig("SignDayData"); }
Value getSignAccumulateData(const Value& count) { return getConfig("SignAccumulateData", count); }
Value getCumulativeLoginData(const Value& day) { return getConfig("CumulativeLoginData", day); }

Value getFindResourceData(const Value& id) {
  if (!id.isNil()) return getConfig("FindResourceData", id);
  const int64_t level = playerCombinedLevel();
  const int64_t open = serverOpenDay();
  std::vector<Value> kept;
  getConfig("FindResourceData").asTable()->forEach([&](const core::Key&, const Value& row) {
    // Both limits are inclusive: a row asking for day 3 already appears on day 3.
    if (row.get("req_level").asInt() <= level && row.get("req_start_days").asInt() <= open) kept.push_back(row);
  });
  // Rows without a type go last.
  auto type = [](const Value& r) {
    Value t = r.get("type");
    return t.isNumber() ? t.asInt() : std::numeric_limits<int64_t>::max();
  };
  // The stable sort keeps rows of equal type in the order the table gave them.
  std::stable_sort(kept.begin(), kept.end(), [&](const Value& a, const Value& b) { return type(a) < type(b); });
  Value out = Value::array();
  for (const Value& r : kept) out.push(r);
  return out;
}

Value getFirstChargeData(int64_t day) {
  // Rows 1 to 6 belong to day 0, so day 1 reads row 7 and day 2 row 8.
  if (day != 0) return getConfig("FirstChargeData", day + 6);
  Value out = Value::array();
  for (int64_t i = 1; i <= 6; ++i) {
    Value row = getConfig("FirstChargeData", i);
    // A missing row leaves no hole: without row 3, row 4 takes position 3.
    if (!row.isNil()) out.push(row);
  }
  return out;
}

Value getDailyrebateData() { return getConfig("DailyrebateData"); }
Value getInvestmentData(const Value& type) { return getConfig("InvestmentData", type); }
Value getSuperGiftData(const Value& id) { return getConfig("SuperGiftData", id); }
Value getMysticalTreasureData(const Value& itemType) { return getConfig("MysticalTreasureData", itemType); }
Value getMeteryShopData(const Value& index) { return getConfig("MeteryShopData", index); }
Value getPrayEventData(const Value& id) { return getConfig("PrayEventData", id); }
Value getBuyExpData(const Value& number) { return getConfig("BuyExpData", number); }
Value getSpecialTreasureData(const Value& type) { return getConfig("SpecialTreasureData", type); }
Value getTreasureData(const Value& id) { return getConfig("TreasureData", id); }
Value getMallConfig() { return getConfig("MallItemData"); }
Value getMallPageConfig() { return getConfig("MallData"); }
Value getRedPacketData(const Value& index) { return getConfig("RedPacketData", index); }

Value playerChannel() {
  Value channel = core::sdk::SdkInfo::getUserSdkInfo().get("channel");
  if (channel.isNumber()) return channel;
  const std::string& text = channel.asString();
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be one number: "12" gives 12, while "12a" stops early and gives nil, as do
  // empty text and a number too large for 64 bits.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return Value();
  return Value(n);
}

namespace {
// A channel-keyed row; a nil channel finds nothing (not the whole table).
Value byChannel(const char* table, const Value& channel) {
  return channel.isNil() ? Value() : getConfig(table, channel);
}
}  // namespace

Value getWechatAward(const Value& channel) {
  // An explicit channel wins; the SDK is asked only when none is given.
  return byChannel("WechatAccessData", channel.isNil() ? playerChannel() : channel);
}
Value geVipServiceData(const Value&) { return byChannel("SvipData", playerChannel()); }
Value geSuperStarData() { return byChannel("SuperStarData", playerChannel()); }

Value getAwardInfo(const Value& id) { return getConfig("award", id); }
Value getDailyTaskAward() { return getConfig("daily_task_award"); }
Value getGuildDailyTaskAward() { return getConfig("guild_task_award"); }
Value getTeamTaskAward(const Value& level) { return getConfig("team_task_award", level); }
Value getGuildBox(const Value& id) { return getConfig("guild_box", id); }

}  // namespace ConfigManager
