// The divine runes' two suits of a rune type (the quality all six worn runes
// reach, the total stars of their premium attributes), the suit tip windows,
// the suits' power, and the rich texts that describe a rune's attributes.
#include <algorithm>
#include <cmath>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "config/SceneTables.h"
#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/killerController.h"

namespace game {

namespace {
using core::Value;
namespace KC = killerConst;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
std::string num(int64_t v) { return std::to_string(v); }
// The job is added to attribute ids throughout this code, so an unset or stray value is pulled
// into 1 to 3 before it can point at some other id.
int64_t job() { return std::clamp<int64_t>(MainPlayData::instance().getPlayerJob().asInt(), 1, 3); }
// Parts per rune type. Slots run on from type to type as (type - 1) * 6 + part, so type 2 holds
// slots 7 to 12 and type 3 slots 13 to 18.
constexpr int64_t kParts = 6;

// Index 0 and anything past the table give an empty name instead of reading out of bounds.
std::string typeName(int64_t runeType) {
  return runeType >= 1 && runeType < static_cast<int64_t>(KC::SHENWEN_TYPE_NAMES.size()) ? KC::SHENWEN_TYPE_NAMES[static_cast<size_t>(runeType)]
                                                                                           : "";
}
int64_t colourOf(const Value& rune) { return ConfigManager::getItemData(rune.get("item_type")).get("name_color").asInt(); }
Value stagesOf(const char* table, int64_t runeType) { return ConfigManager::getShippedConfig(table, L(runeType)); }
// A type without a table counts 0 stages, so the searches from the top stage down never start and
// the stage stays 0.
int64_t stageCount(const Value& stages) { return stages.isTable() ? static_cast<int64_t>(stages.size()) : 0; }
std::string attrText(int64_t id, const std::string& names, const std::string& values) {
  if (id <= 0) return "";
  ConfigManager::AttrFormatParam p;
  p.colorName = names;
  p.colorValue = values;
  return ConfigManager::getTheAttrFormatStr({id}, p);
}
// Falls back to the plain text when the helper returns no coloured one.
std::string coloured(const std::string& text, bool ok) {
  return core::UIUtil::setTextColorExp(text, ok).value_or(text);
}
// A rune's base set at its level for a job, every attribute scaled by the level's rate.
Value scaledBase(const Value& record, int64_t level, int64_t j, bool& found) {
  // found tells only whether the item type has a row for this level; the callers stop there when
  // it is false.
  const Value row = ConfigManager::getShippedConfig("TextureData", record.get("item_type")).get(int64_t(level));
  found = row.isTable();
  Value scaled = Value::table();
  if (!found) return scaled;
  // The rate is in ten-thousandths: 12500 multiplies by 1.25, so a base value of 101 becomes
  // 126.25 and is floored to 126.
  const double rate = row.get("attr_rate").asNumber() / 10000.0;
  // The sets of the jobs follow one another, so the row's attribute_id plus the job names the set.
  const Value set = ConfigManager::getAttributeData(row.get("attribute_id").asInt() + j, static_cast<int>(j));
  if (auto t = set.asTable())
    t->forEach([&](const core::Key& k, const Value& v) {
      // The row's own id is a number too and would otherwise be scaled as if it were an attribute.
      // Each attribute is floored by itself, before any text is made.
      if (k.isString() && k.asString() != "id" && v.isNumber()) scaled.set(k, Value(std::floor(v.asNumber() * rate)));
    });
  return scaled;
}
}  // namespace

int64_t killerController::getShenWenTotalFight() {
  // Summed as a double and cut to a whole number once at the end, so the fractions of single runes
  // still add up.
  double sum = 0;
  for (int64_t slot = 1; slot <= 3 * kParts; ++slot)
    if (const Value r = wornRune(slot); r.isTable()) sum += getShenWenFight(r);
  return static_cast<int64_t>(sum);
}

std::string killerController::getSWStarColor(int64_t stars) {
  return core::Color::COLOR_ITEM_STR[killerRules::starColourIndex(stars)];
}

killerController::QualitySuit killerController::getShenWenQAndN(int64_t runeType) {
  QualitySuit out;
  for (int64_t part = 1; part <= kParts; ++part) {
    const Value r = wornRune((runeType - 1) * kParts + part);
    if (!r.isTable()) continue;
    // A rune counts for its own quality and every lower one: quality 4 adds to 1, 2, 3 and 4. The
    // cap of 7 keeps the index inside the eight counters.
    for (int64_t q = 1; q <= std::min<int64_t>(colourOf(r), 7); ++q) ++out.reaching[static_cast<size_t>(q)];
  }
  int64_t reached = 0;
  // Finds the highest quality that all six parts reach. Five runes of quality 5 and one of quality
  // 3 give 3; a single empty slot leaves it at 0.
  for (int64_t q = 7; q >= 1 && reached == 0; --q)
    if (out.reaching[static_cast<size_t>(q)] >= kParts) reached = q;
  const Value stages = stagesOf("TextureQSuitData", runeType);
  // Searched from the last stage down, so the first row whose requirement is met is the one in
  // force. This relies on the rows asking for more as the index grows.
  for (int64_t i = stageCount(stages); i >= 1; --i)
    if (stages.get(int64_t(i)).get("req_quality").asInt() <= reached) {
      out.stage = i;
      break;
    }
  return out;
}

std::string killerController::getThePartShowStr(int64_t runeType, int64_t quality) {
  std::string out;
  for (int64_t part = 1; part <= kParts; ++part) {
    const Value r = wornRune((runeType - 1) * kParts + part);
    // An empty slot never reaches a quality, so its part name stays grey.
    const bool reaches = r.isTable() && colourOf(r) >= quality;
    out += "<font color=\"" + std::string(reaches ? "#00ff00" : "#737374") + "\">" + KC::SHENWEN_PART_NAMES[static_cast<size_t>(part)] +
           "</font>" + std::string(9, ' ');
    // Breaks once, after the third name, to make the two rows; the spaces added to each name keep
    // neighbours apart.
    if (part == 3) out += "<br/>";
  }
  return out;
}

std::pair<int64_t, int64_t> killerController::getShenWenStarAndN(int64_t runeType) {
  int64_t total = 0;
  for (int64_t part = 1; part <= kParts; ++part)
    if (const Value r = wornRune((runeType - 1) * kParts + part); r.isTable()) total += getShenWenStar(r).value_or(0);
  const Value stages = stagesOf("TextureSSuitData", runeType);
  int64_t stage = 0;
  // With requirements of 10, 20 and 30 stars, a total of 24 fails the third row and stops at the
  // second.
  for (int64_t i = stageCount(stages); i >= 1; --i)
    if (stages.get(int64_t(i)).get("req_star").asInt() <= total) {
      stage = i;
      break;
    }
  return {stage, total};
}

Value killerController::qualitySuitTip(int64_t runeType) {
  const Value stages = stagesOf("TextureQSuitData", runeType);
  const int64_t count = stageCount(stages);
  if (count == 0) return Value();
  const std::string suit = typeName(runeType) + "神纹";
  const QualitySuit q = getShenWenQAndN(runeType);
  // With no stage in force the tip still shows the first one, greyed, so the player sees what to
  // aim for.
  const int64_t stage = std::max<int64_t>(q.stage, 1);
  const Value row = stages.get(int64_t(stage));
  // need indexes both the counters and the quality names, so it is held within 1 to 7 whatever the
  // row says.
  const int64_t need = std::clamp<int64_t>(row.get("req_quality").asInt(), 1, 7);
  const int64_t reaching = q.reaching[static_cast<size_t>(need)];
  auto qualityName = [](int64_t quality) {
    return "<font color=" + core::Color::COLOR_ITEM_STR[quality] + ">" + BagConst::QUALITY_TO_STR[static_cast<size_t>(quality - 1)] +
           "</font>";
  };
  auto title = [&](int64_t quality, const std::string& n) {
    return suit + "品质达到" + qualityName(quality) + "(" + n + "/6)";
  };
  Value tip = Value::table({{"win_title", Value(typeName(runeType) + "套装")}});
  // Decided by the count for the quality shown, and it sets the colours of both the number and the
  // attributes.
  const bool active = reaching >= kParts;
  tip.set(int64_t{1}, Value::table({{"titleValue", Value(title(need, coloured(num(reaching), active)))},
                              {"nameValue", Value(getThePartShowStr(runeType, need))},
                              {"attrValue", Value(attrText(row.get("attribute_id").asInt() + job(), active ? "#a48258" : "#737374",
                                                           active ? "#00ff00" : "#737374"))}}));
  // The next stage appears only once the shown one is complete and a further row exists; until
  // then the tip has a single block.
  if (active && stage < count) {
    // Capped at 7, the last quality that has a counter and a name.
    const int64_t higher = std::min<int64_t>(7, need + 1);
    const Value next = stages.get(int64_t(stage + 1));
    tip.set(int64_t{2}, Value::table({{"titleValue", Value(title(higher, coloured(num(q.reaching[static_cast<size_t>(higher)]), false)))},
                                {"nameValue", Value(getThePartShowStr(runeType, higher))},
                                {"attrValue", Value(attrText(next.get("attribute_id").asInt() + job(), "#737374", "#6C6C6C"))}}));
  }
  return tip;
}

Value killerController::starSuitTip(int64_t runeType) {
  const Value stages = stagesOf("TextureSSuitData", runeType);
  const int64_t count = stageCount(stages);
  if (count == 0) return Value();
  const std::string suit = typeName(runeType) + "神纹";
  const auto [stage, total] = getShenWenStarAndN(runeType);
  auto title = [&](int64_t need, const std::string& have) {
    return suit + "总星数达到" + num(need) + "(" + have + "/" + num(need) + ")";
  };
  Value tip = Value::table({{"win_title", Value(typeName(runeType) + "套装")}});
  // Stage 0 falls back to the first row here as well. With requirements of 10 and 20 and a total
  // of 14, block 1 reads 14/10 in active colours and block 2 reads 14/20 in grey; with a total of
  // 4 there is only a grey block 1 reading 4/10.
  const Value row = stages.get(int64_t(std::max<int64_t>(stage, 1)));
  const int64_t need = row.get("req_star").asInt();
  const bool active = stage > 0 && total > 0;
  // This suit has no list of parts, so the attributes themselves go in nameValue and attrValue is
  // left unset.
  tip.set(int64_t{1}, Value::table({{"titleValue", Value(title(need, coloured(num(total), total >= need)))},
                              {"nameValue", Value(attrText(row.get("attribute_id").asInt() + job(), active ? "#a48258" : "#737374",
                                                           active ? "#00ff00" : "#737374"))}}));
  // No next stage is offered beyond the tenth, even if the table has more rows.
  const int64_t last = std::min<int64_t>(10, count);
  if (active && stage < last) {
    const Value next = stages.get(int64_t(stage + 1));
    const int64_t nextNeed = next.get("req_star").asInt();
    tip.set(int64_t{2}, Value::table({{"titleValue", Value(title(nextNeed, coloured(num(total), false)))},
                                {"nameValue", Value(attrText(next.get("attribute_id").asInt() + job(), "#737374", "#6C6C6C"))}}));
  }
  return tip;
}

void killerController::showShenWenQualitySuit(int64_t runeType) {
  // A type without stages yields nil, and then no window is opened.
  if (const Value tip = qualitySuitTip(runeType); tip.isTable()) ZhuZhaoController::showSuitTipsByArgs(tip);
}

void killerController::showShenWenStarSuit(int64_t runeType) {
  if (const Value tip = starSuitTip(runeType); tip.isTable()) ZhuZhaoController::showSuitTipsByArgs(tip);
}

int64_t killerController::getSWPinZhiFight() {
  int64_t sum = 0;
  for (int64_t t = 1; t <= 3; ++t)
    if (const int64_t stage = getShenWenQAndN(t).stage; stage > 0)
      sum += config::fightCapacity(stagesOf("TextureQSuitData", t).get(int64_t(stage)).get("attribute_id").asInt() + job(), static_cast<int>(job()));
  return sum;
}

int64_t killerController::getSWStarFight() {
  int64_t sum = 0;
  for (int64_t t = 1; t <= 3; ++t)
    if (const int64_t stage = getShenWenStarAndN(t).first; stage > 0)
      sum += config::fightCapacity(stagesOf("TextureSSuitData", t).get(int64_t(stage)).get("attribute_id").asInt() + job(), static_cast<int>(job()));
  return sum;
}

killerController::AttrText killerController::getOneAttrStr(int64_t itemType, int64_t attrKey, int64_t value,
                                                           std::optional<int64_t> j) {
  AttrText out;
  // attrKey is the attribute type plus 1, so 1 is taken off here and again for the star lookup. An
  // unknown type returns three empty texts.
  const AttributeConsts::TongLingEntry* e = AttributeConsts::tongLingEntry(static_cast<int>(attrKey - 1));
  if (!e) return out;
  // Stars are worked out from the value and the item type for the job given, or for the player's
  // own when none is.
  const int64_t stars = getShenWenAttrStar(itemType, attrKey - 1, value, j ? j : std::optional<int64_t>(job()));
  out.name = "<font color='#e4b521'>" + e->name + "</font>";
  out.value = "<font color='" + getSWStarColor(stars) + "'>" + ConfigManager::dealTheAttrPercent(e->key, static_cast<double>(value)) +
              "[" + num(stars) + "星]</font>";
  out.whole = out.name + out.value;
  return out;
}

std::pair<std::string, std::string> killerController::getShenWenAttrDesc(const Value& record, bool up, std::optional<int64_t> j) {
  std::pair<std::string, std::string> out;
  if (!record.isTable()) return out;
  const int64_t who = j.value_or(job());
  bool found = false;
  // A rune whose level reads below 1 is described by its level 1 row.
  const Value scaled = scaledBase(record, std::max<int64_t>(runeLevel(record), 1), who, found);
  // Without a level row the premium attributes are left out too, so both texts come back empty.
  if (!found) return out;
  // The id is 0 because the already scaled set is handed over in attrConf in its place.
  const auto entries = ConfigManager::getTheAttrFormatTable(0, static_cast<int>(who), {.attrConf = scaled});
  out.first = ConfigManager::formatTheStrTabToStr(
      ConfigManager::formatTheAttrTabToStrTab(entries, {.colorName = "#a67f59", .colorValue = "#ebd8c5"}), up);
  const int64_t type = record.get("item_type").asInt();
  // The same job is used for the stars as for the base set, so a rune shown for another job is
  // judged by that job throughout.
  for (const RuneAttr& a : getShenWenAttrValues(record)) out.second += getOneAttrStr(type, a.attrKey, a.value, who).whole + "<br/>";
  return out;
}

killerController::SplitAttrTexts killerController::getShenWenAttrDescSplit(const Value& record, bool up) {
  SplitAttrTexts out;
  bool found = false;
  // The two-column pages read the level the server wrote on the rune, and nothing else.
  const Value level = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_TEXTURE_LEVEL);
  // Only a missing level becomes 1; a written 0 is looked up as it stands, unlike in
  // getShenWenAttrDesc.
  const Value scaled = record.isTable() ? scaledBase(record, level.isNil() ? 1 : level.asInt(), job(), found) : Value();
  if (!found) {
    out.premiumNames = out.premiumValues = "无";
    return out;
  }
  const auto entries = ConfigManager::getTheAttrFormatTable(0, static_cast<int>(job()), {.attrConf = scaled});
  // The same entries are formatted twice, here with the values blanked and below with the names
  // blanked, so the two columns keep the same rows in the same order. The up flag goes only to the
  // value column.
  out.baseNames = ConfigManager::formatTheStrTabToStr(ConfigManager::formatTheAttrTabToStrTab(
      entries, {.colorName = "#a67f59", .colorValue = "#ebd8c5", .noValue = Value(std::string())}));
  out.baseValues = ConfigManager::formatTheStrTabToStr(
      ConfigManager::formatTheAttrTabToStrTab(entries, {.colorName = "#a67f59", .colorValue = "#ebd8c5", .noName = ""}), up);
  const int64_t type = record.get("item_type").asInt();
  for (const RuneAttr& a : getShenWenAttrValues(record)) {
    const AttrText t = getOneAttrStr(type, a.attrKey, a.value);
    // Names and values each get one break per attribute, so line n of one column belongs to line n
    // of the other.
    out.premiumNames += t.name + "<br/>";
    out.premiumValues += t.value + "<br/>";
  }
  // Names are filled in step with the values, so testing one of them covers both.
  if (out.premiumNames.empty()) out.premiumNames = out.premiumValues = "无";
  return out;
}

killerController::ShowDesc killerController::getSWShowDesc(int64_t itemType) {
  ShowDesc out;
  const Value row = ConfigManager::getShippedConfig("TextureShow", L(itemType));
  out.attributeId = row.get("attribute_id").asInt();
  // A missing row reads as id 0 and ends here with the placeholder, before any attribute is looked
  // up.
  if (!row.isTable() || out.attributeId <= 0) return {"无", 0, ""};
  const std::string stars = num(row.get("star_num").asInt());
  const std::string starColour = getSWStarColor(row.get("star_num").asInt());
  const auto entries = ConfigManager::getTheAttrFormatTableByKeys({out.attributeId});
  std::vector<std::string> lines;
  // Walks the static key list instead of the entries, so the lines follow its order; keys the set
  // does not have are skipped.
  for (const AttributeConsts::KeyEntry& e : AttributeConsts::StaticAttrSpecialAndNormal) {
    auto it = entries.find(e.key);
    if (it == entries.end()) continue;
    const ConfigManager::AttributeDisplayEntry& a = it->second;
    // A missing or zero upper value means there is no range: 120 with no upper value prints as
    // 120, and with an upper value of 300 as 120-300.
    const bool single = a.high.isNil() || (a.high.isNumber() && a.high.asNumber() == 0);
    lines.push_back("<font color='#e4b521'>" + a.name + "</font><font color='" + starColour + "'>" + a.low.toText() +
                    (single ? "" : "-" + a.high.toText()) + "[" + stars + "星]</font>");
  }
  // The break goes between lines only, so the text does not end in one as the premium text of
  // getShenWenAttrDesc does.
  for (size_t i = 0; i < lines.size(); ++i) out.text += (i ? "<br/>" : "") + lines[i];
  out.heading = "满星极品属性预览<font color='#00ff00'>(随机" + num(row.get("mix_attr_num").asInt()) + "~" +
                num(row.get("max_attr_num").asInt()) + "条)</font>";
  return out;
}

}  // namespace game
