/*
 * Turns awards, item types and counts into the names, icons, colours and short number texts the
 * views show, and writes some of them straight into widgets. Item data comes from the current
 * UIGameData; what the game supplies (player level, item counts, skill icons, quick-buy data)
 * comes through function slots kept in static objects and returned by reference, so they can be
 * filled at start-up. A slot may be empty and is tested before it is called. Functions that write
 * to a widget do nothing when it is null.
 */
#include "core/uiutil/AwardFormats.h"

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <unordered_set>

#include "core/settings/Config.h"
#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/View.h"
#include "core/base/Bit.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/utils/Color.h"
#include "core/utils/Math.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "core/uiutil/Parts.h"

namespace core {

using namespace uiutil;

// The table is returned by mutable reference and shared by the whole process. The count functions
// start empty, and getAwardCount2 leaves the amount alone for a type without one.
std::map<int64_t, AwardTypeInfo>& AwardFormats::awardTypes() {
  static std::map<int64_t, AwardTypeInfo> types = {
      {0, {"元宝", "icon_yuanbao.png", nullptr}},   {1, {"金币", "icon_jinbi.png", nullptr}},
      {7, {"经验", "icon_exp.png", nullptr}},       {8, {"经验", "icon_exp.png", nullptr}},
      {15, {"积分", "icon_jifen.png", nullptr}},    {16, {"声望", "icon_shengwang.png", nullptr}},
  };
  return types;
}

std::function<int64_t()>& AwardFormats::playerLevelSource() {
  static std::function<int64_t()> source;
  return source;
}

// ------------------------------------------------- awards and number formats

std::vector<ItemEntry> AwardFormats::getAwardTable(const std::vector<int64_t>& types, const std::vector<int64_t>& ids,
                                             const std::vector<double>& nums) {
  std::vector<ItemEntry> out;
  // The ids decide the length of the result; extra types or nums are ignored and missing ones read
  // as 0. With types {1}, ids {0, 500} and nums {10} the entries are (1, 10) and (500, 0).
  for (size_t i = 0; i < ids.size(); ++i) {
    const int64_t type = ids[i] != 0 ? ids[i] : (i < types.size() ? types[i] : 0);
    out.push_back({type, i < nums.size() ? nums[i] : 0});
  }
  return out;
}

std::pair<std::string, int> AwardFormats::getAwardName(const Award& a) {
  auto& types = awardTypes();
  // The fixed name is used only when the award names no item; type 1 with id 500 is looked up as
  // item 500. An award that is neither a known type nor in the item table raises.
  if (auto it = types.find(a.type); it != types.end() && !it->second.name.empty() && a.id == 0) {
    return {it->second.name, 1};
  }
  const int64_t id = a.id != 0 ? a.id : a.type;
  Value item = UIGameData::current().itemRecord(id);
  if (item.isNil()) platform::raise("getAwardName: item " + std::to_string(id) + " is not in the item table");
  return {item.get("name").asString(), static_cast<int>(item.get("name_color").asInt(1))};
}

std::optional<std::string> AwardFormats::getAwardIcon(const Award& a) {
  auto& types = awardTypes();
  // The type's icon is taken here without looking at the id, so type 1 with id 500 shows the coin
  // icon although getAwardName gives the item's name.
  if (auto it = types.find(a.type); it != types.end() && !it->second.icon.empty()) return it->second.icon;
  const int64_t id = a.id != 0 ? a.id : a.type;
  Value item = UIGameData::current().itemRecord(id);
  if (item.isNil()) return std::nullopt;
  return item.get("icon").toText();
}

std::string AwardFormats::getItemIcon(int64_t itemType) {
  Value item = UIGameData::current().itemRecord(itemType);
  if (item.isNil()) return "";
  return item.get("icon").toText();
}

void AwardFormats::setItemIcon(qv::Widget* picture, int64_t itemType) {
  if (!picture) return;
  picture->setPicture(getItemIcon(itemType));
}

double AwardFormats::getAwardCount2(const Award& a) {
  double n = a.num;
  auto& types = awardTypes();
  if (auto it = types.find(a.type); it != types.end() && it->second.count) {
    // Without a level source the count function is asked for level 1.
    const int64_t level = playerLevelSource() ? playerLevelSource()() : 1;
    n *= it->second.count(level);
  }
  return n;
}

Value AwardFormats::getAwardCount(const Award& a) { return getFormatNum(getAwardCount2(a)); }

double AwardFormats::getItemValue(const std::vector<Award>& awards) {
  double total = 0;
  for (const auto& a : awards) {
    const int64_t id = a.id != 0 ? a.id : a.type;
    // An award with num 0 is valued as one item, not as nothing.
    total += UIGameData::current().itemPrice(id, 0) * (a.num != 0 ? a.num : 1);
  }
  return total;
}

std::string AwardFormats::getRoleIconPath(int look) { return "icon/head/s" + std::to_string(look) + ".png"; }

std::string AwardFormats::getSquareSkillIcon(const std::string& p) {
  // Any character followed by "png" becomes "_s.png".
  std::string out;
  size_t i = 0;
  while (i < p.size()) {
    // The length test comes first so that the comparison stays inside the string. The character
    // before "png" is replaced along with it: "fire.png" becomes "fire_s.png".
    if (i + 4 <= p.size() && p.compare(i + 1, 3, "png") == 0) {
      out += "_s.png";
      i += 4;
    } else {
      out += p[i++];
    }
  }
  return out;
}

Value AwardFormats::getFormatNum(double v, bool whole, bool force) {
  // force only matters for zero and negative values: they skip this return, match none of the
  // ranges below and come back as plain numbers, so -5 stays -5.
  if (v <= 0 && !force) return Value(0);
  // From 100000 up the 万 form has no decimals: 123456 gives "12万". The one-decimal form below is
  // left with values from 99999 to just under 100000.
  if (v >= 100000) whole = true;
  if (v >= 99999999) {
    const double x = Math::getFloorDecimal(Value(v / 100000000.0), Value(1)).asNumber();
    return Value(printf1("%.1f", x) + "亿");
  }
  if (v >= 99999) {
    if (whole) return Value(std::to_string(static_cast<int64_t>(std::floor(v / 10000))) + "万");
    // printf rounds where the whole form floors: 99999 is printed as "10.0" and trimmed to "10万",
    // while with whole set it gives "9万".
    std::string t = printf1("%.1f", v / 10000);
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
    return Value(t + "万");
  }
  return Value(v);
}

Value AwardFormats::getFormatNum2(std::optional<double> value) {
  if (!value || *value <= 0) return Value(0);
  const double v = *value;
  if (v > 99999999) {
    const double x = Math::getFloorDecimal(Value(v / 100000000.0), Value(2)).asNumber();
    return Value(shortest(x) + "亿");
  }
  if (v > 999999) {
    // Both parts are cut off, not rounded: 1239999 has w 123 and a remainder of 9999, whose
    // thousands digit is 9, giving "123.9万". Values up to 999999 are returned as numbers.
    const auto w = static_cast<int64_t>(std::floor(v / 10000));
    const auto k = static_cast<int64_t>(std::floor(std::fmod(v, 10000) / 1000));
    return Value(std::to_string(w) + "." + std::to_string(k) + "万");
  }
  return Value(v);
}

void AwardFormats::setFormatNum(qv::Widget* label, double value, bool force) {
  if (!label) return;
  label->setText(getFormatNum(value, false, force).toText());
}

std::pair<std::string, std::string> AwardFormats::getDiscountTab(std::optional<double> current, std::optional<double> old) {
  if (!current || !old) return {"0", "0"};
  // The discount is in tenths of the old price, split at the point so that the two digits can be
  // shown apart: 75 against 100 gives "7.5" and returns "7" and "5".
  const std::string t = printf1("%.1f", *current / *old * 10);
  const auto dot = t.find('.');
  if (dot == std::string::npos) return {t, "0"};
  return {t.substr(0, dot), t.substr(dot + 1)};
}

std::optional<std::string> AwardFormats::toChineseNumber(const Value& number) {
  static const char* names[] = {"零",   "一",   "二",   "三",   "四",   "五",   "六",
                                "七",   "八",   "九",   "十",   "十一", "十二", "十三",
                                "十四", "十五", "十六", "十七", "十八", "十九", "二十"};
  double n = 0;
  if (number.isNumber()) {
    n = number.asNumber();
  } else if (number.isString()) {
    try {
      size_t used = 0;
      n = std::stod(number.asString(), &used);
      // stod stops at the first character it cannot use, so the used length is checked to refuse
      // text such as "5a". Text that is no number at all, or is out of range, throws and also ends
      // in nullopt.
      if (used != number.asString().size()) return std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  // This keeps the index within the 21 names. NaN passes both range tests but is never equal to
  // its own floor, so it is refused as well.
  if (n < 0 || n > 20 || n != std::floor(n)) return std::nullopt;
  return std::string(names[static_cast<int>(n)]);
}

// ------------------------------------------------------ text colours, flags

void AwardFormats::setTextColor(qv::Widget* label, bool enough) {
  if (!label) return;
  label->setTextColour(enough ? Color::GREEN : Color::RED);
}

std::optional<std::string> AwardFormats::setTextColorExp(const std::optional<std::string>& text, bool enough) {
  if (!text) return std::nullopt;
  return enough ? Color::getGreenTxt(Value(*text)) : Color::getRedTxt(Value(*text));
}

// The flag has the opposite sense to the one in setTextColor: true means red here, while there it
// means enough and gives green.
void AwardFormats::setNodeColorAndTxt(bool red, qv::Widget* label, const std::string& text) {
  if (!label) return;
  label->setText(text);
  label->setTextColour(red ? Color::RED : Color::GREEN);
}

// Only the counts are coloured, the prefix is not. Having exactly what is needed counts as enough:
// 5 of 5 is green, 3 of 5 is red.
std::pair<std::string, bool> AwardFormats::get_txt_by_need_and_have(const std::string& prefix, double have, double need) {
  const bool ok = have >= need;
  const std::string counts = Value(have).toText() + "/" + Value(need).toText();
  return {prefix + (ok ? Color::getGreenTxt(Value(counts)) : Color::getRedTxt(Value(counts))), ok};
}

std::function<double(int64_t)>& AwardFormats::itemCountSource() {
  static std::function<double(int64_t)> source;
  return source;
}

std::pair<std::string, bool> AwardFormats::getItemNumColorText(std::optional<int64_t> itemType, double need) {
  if (!itemType) return {"", false};
  Value item = UIGameData::current().itemRecord(*itemType);
  if (item.isNil()) return {"", false};
  // With no count source the player is taken to have none, so the result is red unless need is 0
  // or less.
  const double have = itemCountSource() ? itemCountSource()(*itemType) : 0;
  const bool ok = have >= need;
  const std::string name = Color::getItemNameTxt(Value(item.get("name").asString() + ":"),
                                                 std::clamp<int64_t>(item.get("name_color").asInt(1), 1, 7));
  const std::string counts = Value(have).toText() + "/" + Value(need).toText();
  const std::string coloured = ok ? Color::getGreenTxt(Value(counts)) : Color::getRedTxt(Value(counts));
  return {"<font align='center'>" + name + " " + coloured + "</font>", ok};
}

void AwardFormats::setColorAndStr(qv::Widget* label, std::optional<int64_t> itemType, std::optional<qv::ColourValue> colour,
                            const std::string& des) {
  if (!label) return;
  // An item type wins over colour and des, which are then ignored. An unknown item blanks the
  // label and gives it the quality 1 colour. With neither an item type nor a colour the label is
  // left as it was.
  if (itemType) {
    Value item = UIGameData::current().itemRecord(*itemType);
    label->setText(item.isNil() ? "" : item.get("name").asString());
    const int64_t q = item.isNil() ? 1 : item.get("name_color").asInt(1);
    // The clamp keeps the index between 1 and 7 whatever quality the item table holds.
    label->setTextColour(Color::COLOR_ITEM[std::clamp<int64_t>(q, 1, 7)]);
  } else if (colour) {
    label->setText(des);
    label->setTextColour(*colour);
  }
}

// Element i - 1 holds bit i - 1, lowest bit first: value 6 with count 4 gives 0, 1, 1, 0. A
// negative value gives all zeros, and so do elements past the 32nd. A negative count gives an
// empty list.
std::vector<int> AwardFormats::getModuleBitData(double value, int count) {
  std::vector<int> out(std::max(count, 0), 0);
  if (value < 0) return out;
  const auto v = static_cast<uint32_t>(static_cast<int64_t>(value) & 0xffffffffLL);
  for (int i = 1; i <= count && i <= 32; ++i) out[i - 1] = (v >> (i - 1)) & 1u;
  return out;
}

std::vector<int> AwardFormats::getModuleBitDataNoOff(double value, int count) {
  std::vector<int> out(std::max(count, 0), 0);
  if (value < 0) return out;
  const auto v = static_cast<uint32_t>(static_cast<int64_t>(value) & 0xffffffffLL);
  // Bit 0 is skipped, so element 0 holds bit 1: value 6 with count 3 gives 1, 1, 0. The loop ends
  // at 31 because shifting a 32-bit value by 32 is undefined.
  for (int i = 1; i <= count && i <= 31; ++i) out[i - 1] = (v >> i) & 1u;
  return out;
}

bool AwardFormats::checkOpenState(int64_t ms, int64_t me, int64_t cs, int64_t ce) {
  const UIGameData::ServerAge age = UIGameData::current().serverAge();
  const int64_t d = age.startDay;
  const int64_t c = age.mergeCount;
  const int64_t m = age.mergeDay;
  // With ms 0 the day limit me is held against the days since server start, and only while the
  // server has never merged. With me 7 and ce 2, day 10 is closed at no merges but open after one.
  // Neither cs nor the merge day is looked at here.
  if (ms == 0) return (c > 0 || d <= me) && c <= ce;
  return cs <= c && c <= ce && ms <= m && m <= me;
}

// Counts characters, not bytes. start is 1-based, and drop is taken from the total to get the
// length of the piece, not cut from the end: "abcdef" with start 2 and drop 2 takes 4 characters,
// "bcde". With start 4 only "def" is left to take.
std::string AwardFormats::getStrSplit(const std::string& s, int64_t start, int64_t drop) {
  std::vector<std::pair<size_t, size_t>> chars;  // (offset, length)
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The first byte of a UTF-8 character tells its length. A stray continuation byte counts as
    // one character, and a character cut short by the end of the text is limited to the bytes that
    // remain.
    size_t len = b >= 240 ? 4 : b >= 224 ? 3 : b >= 192 ? 2 : 1;
    len = std::min(len, s.size() - i);
    chars.emplace_back(i, len);
    i += len;
  }
  const int64_t total = static_cast<int64_t>(chars.size());
  const int64_t take = total - drop;
  if (start < 1) start = 1;
  // These cases have to return before the lookups below, since chars may be empty or start may lie
  // past its end.
  if (take <= 0 || start > total) return "";
  const int64_t end = std::min(total, start - 1 + take);
  const size_t from = chars[start - 1].first;
  const size_t to = chars[end - 1].first + chars[end - 1].second;
  return s.substr(from, to - from);
}

std::string AwardFormats::escapeMarkup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the ampersands that the replacements bring in are not escaped
  // again. Text that is already escaped does get escaped a second time.
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// ---------------------------------------- awards the player can use, prices

std::vector<Award> AwardFormats::filterAwards(const std::vector<Award>& awards) {
  const UIGameData::Player player = UIGameData::current().player();
  std::vector<Award> out;
  for (const Award& a : awards) {
    // Only award types in this range are checked against the player; others are kept without an
    // item lookup. Within the range an award is dropped when its item is unknown. A requirement
    // missing from the item reads as 0, and so matches only a player whose job or sex is 0.
    if (a.type >= AWARD_ITEM_FOR_JOB && a.type <= AWARD_ITEM_FOR_JOB_AND_SEX) {
      const Value item = UIGameData::current().itemRecord(a.id);
      const bool jobOk = !item.isNil() && item.get("prof_require").asInt(0) == player.job;
      const bool sexOk = !item.isNil() && item.get("gender_require").asInt(0) == player.sex;
      bool keep = false;
      if (a.type == AWARD_ITEM_FOR_JOB) keep = jobOk;
      else if (a.type == AWARD_ITEM_FOR_SEX) keep = sexOk;
      else if (a.type == AWARD_ITEM_FOR_JOB_AND_SEX) keep = jobOk && sexOk;
      if (!keep) continue;
    }
    out.push_back(a);
  }
  return out;
}

double AwardFormats::getItemPrice(const Value& itemRecord, int64_t currency) {
  // The item field that holds the price in each currency.
  static const std::map<int64_t, const char*> moneyKey = {
      {0, "price_gold"}, {1, "price_money_bind"}, {3, "price_money"}, {5, "price_gold_bind"}};
  auto it = moneyKey.find(currency);
  // A currency without a price field, or a record that is not a table, gives a price of 0, which a
  // caller cannot tell from an item that is free.
  if (it == moneyKey.end() || !itemRecord.isTable()) return 0;
  return itemRecord.get(it->second).asNumber();
}

AwardFormats::WidgetServices& AwardFormats::widgetServices() {
  static WidgetServices services;
  return services;
}

void AwardFormats::setShortCutPic(qv::Widget* picture, const ShortcutSlot& slot) {
  if (!picture) return;
  if (slot.type == SKILL_BOX) {
    auto& icon = widgetServices().skillIcon;
    // The slot's value is a skill id here and an item type in the bag case. Without a skill icon
    // source the picture is set to empty text.
    picture->setPicture(icon ? icon(slot.value, 1) : "");
  } else if (slot.type == BAG_BOX) {
    picture->setPicture(getItemIcon(slot.value));
  }
  // The shortcut bar makes no other kind of slot: the picture stays.
}

void AwardFormats::setAvatar(qv::Widget* picture, int64_t avatarId) {
  if (!picture) return;
  const Value row = ConfigManager::getConfig("avatar", Value(avatarId));
  const Value photo = row.get("photo");
  // An avatar without a photo keeps the picture the widget already had.
  if (photo.isNil()) return;
  picture->setPicture("icons/avatar/" + photo.toText() + ".png");
  picture->sizeToPicture();
}

// Buys nothing itself: it shows the sold-out tip, or plays the use effect when the player can pay
// for the item and the row has auto_use 1.
void AwardFormats::buyAndUserShow(int64_t quickBuyItemType) {
  auto& s = widgetServices();
  const Value row = s.quickBuyRow ? s.quickBuyRow(quickBuyItemType) : Value();
  if (!row.isTable()) return;
  const int64_t itemType = row.get("itemtype").asInt();
  const int64_t currency = row.get("currency_type").asInt();
  if (row.get("buy_limit").asNumber() > 0) {
    // Only rows with a positive buy_limit are checked. When no quickBuyLeft source is set, such a
    // row counts as sold out.
    const double left = s.quickBuyLeft ? s.quickBuyLeft(quickBuyItemType) : 0;
    if (left <= 0) {
      UIGameData::current().showTip("已售罄");
      return;
    }
  }
  const std::optional<double> balance = UIGameData::current().playerMoney(currency);
  const double price = UIGameData::current().itemPrice(itemType, static_cast<int>(currency));
  // An unknown balance stops the effect, as a balance below the price does; a balance equal to the
  // price is enough.
  if (balance && *balance >= price && row.get("auto_use").asInt() == 1 && s.showUserItemEffect) {
    s.showUserItemEffect(itemType, 1);
  }
}

}  // namespace core
