/*
 * Turns attribute sets into coloured rich text along two separate paths. On the entry path a set
 * becomes a map of display entries, which may be summed, split or thinned out before they are made
 * into lines and joined. The description path tests and writes each attribute straight from the
 * set, without entries in between. Both walk the display lists of AttributeConsts, so the order of
 * the output comes from those lists and not from the map or the set. Sums are taken on raw numbers
 * and formatted afterwards, because a finished value text can no longer be added.
 */
#include "config/AttributeText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

namespace {

using AttributeConsts::KeyEntry;
using AttributeConsts::KeyList;

// Defaults of the entry family, used where the caller gives no colour; special attributes have
// their own pair.
constexpr const char* kNameColorNormal = "#a57e59";
constexpr const char* kValueColorNormal = "#e2cfbd";
constexpr const char* kNameColorSpecial = "#00ff00";
constexpr const char* kValueColorSpecial = "#ff00ff";
constexpr const char* kUpIcon = "hzbs.png";

constexpr const char* kDestValueColor = "#ece8df";
constexpr const char* kDestNameColor = "#b9ad9f";
// Takes the place of the value colour for increases, even when the caller passes color1.
constexpr const char* kDestUpColor = "#00ff00";
constexpr const char* kSpecialDestValueColor = "#00ff00";
constexpr const char* kSpecialDestNameColor = "#ff00ff";

// Cuts the fraction off towards zero, without rounding: 3.9 gives "3". The value must fit a long
// long, since the cast is undefined beyond that range.
std::string wholeText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  return buf;
}

std::string twoDecimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%0.2f", v);
  return buf;
}

// The shortest decimal form of a number: 3, 1.5.
std::string shortText(double v) { return core::Value(v).toText(); }

// Remainder by 100, taken as non-negative.
double mod100(double v) { return v - std::floor(v / 100) * 100; }

bool isPercent(const std::string& key) { return AttributeConsts::has(AttributeConsts::StaticAttrPercent, key); }
bool isSpecial(const std::string& key) { return AttributeConsts::has(AttributeConsts::SpeciaAttrKey, key); }

// The empty key is the high key of a single attribute, so callers can ask for it without a test
// and get 0.
double numberOf(const core::Value& set, const std::string& key) {
  if (key.empty()) return 0;
  return set.get(key).asNumber(0);
}

// The value a caller puts in place of every value, if any.
bool given(const core::Value& noValue) { return noValue.truthy(); }

int playerJob() { return currentProfession(); }

// Any record other than nil rules out the lookup: one that is not a table yields nil and does not
// fall back to the id.
core::Value setFor(int64_t id, std::optional<int> job, const core::Value& record) {
  if (!record.isNil()) return record.isTable() ? record : core::Value();
  return getAttributeData(id, job);
}

// Slot 2 counts as zero when it is the number 0 or a text that reads as 0.
bool slotIsZero(const core::Value& v) {
  if (v.isNumber()) return v.asNumber() == 0;
  // Nil counts as zero too; other values that are neither number nor text do not.
  if (!v.isString()) return v.isNil();
  const std::string& s = v.asString();
  const char* begin = s.c_str();
  char* end = nullptr;
  double d = std::strtod(begin, &end);
  // Nothing was read as a number, as with "" or a word, so the slot counts as filled.
  if (end == begin) return false;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  // The whole text must be the number: "0" and "0.00 " are zero, while "0%" stops at the percent
  // sign and is not.
  return *end == '\0' && d == 0;
}

std::string singleLine(const std::string& nameColor, const std::string& name, const std::string& valueColor,
                       const std::string& value) {
  return "<font color='" + nameColor + "'>" + name + "</font><font color='" + valueColor + "'>" + value + "</font>";
}

std::string rangeLine(const std::string& nameColor, const std::string& name, const std::string& valueColor,
                      const std::string& low, const std::string& high) {
  return "<font color='" + nameColor + "'>" + name + "</font><font color='" + valueColor + "'>" + low + "-" + high +
         "</font>";
}

// Shared body of the two entry tables; `asText` only chooses the form of the slots. The job serves
// both the lookup and the hidden keys, so the two always agree.
AttributeEntries formatTable(int64_t id, std::optional<int> job, const AttrFormatTableParam& exParam, bool asText) {
  AttributeEntries out;
  core::Value set = setFor(id, job, exParam.attrConf);
  if (!set.isTable()) return out;
  const auto& hidden = AttributeConsts::hiddenFor(job ? *job : playerJob());
  for (const KeyEntry& e : AttributeConsts::StaticAttrSpecialAndNormal) {
    double low = numberOf(set, e.key);
    double high = e.isPair() ? numberOf(set, e.high) : 0;
    // A pair is judged by its low value and low key alone: low 0 with high 50 gives no entry. The
    // description family judges pairs by the high value instead.
    if (!(low > 0) || AttributeConsts::has(hidden, e.key)) continue;
    // For a single attribute the high key is "" and the high value 0, which gives the text "0";
    // slotIsZero later reads that as "no high value".
    if (asText)
      out[e.key] = {e.name, core::Value(dealTheAttrPercent(e.key, low)), core::Value(dealTheAttrPercent(e.high, high))};
    else
      out[e.key] = {e.name, core::Value(low), core::Value(high)};
  }
  return out;
}

// The text of a single value in the description family.
std::string destValueText(const std::string& key, double real, const core::Value& noValue) {
  double shown = noValue.isNumber() ? noValue.asNumber() : real;
  // The real value decides on the decimals, the replacement only supplies the number: real 1250
  // with replacement 5000 leaves a remainder of 50 and gives "50.00%".
  if (isPercent(key)) return mod100(real) > 0 ? twoDecimals(shown / 100) + "%" : wholeText(shown / 100) + "%";
  return wholeText(shown);
}

// The description family replaces values by a number only.
bool valueGiven(const core::Value& noValue) { return noValue.isNumber(); }

// Showing and value text of a normal entry in the description family.
bool destEntry(const core::Value& set, const KeyEntry& e, const AttributeConsts::KeySet& hidden,
               const core::Value& noValue, std::string& text) {
  double low = numberOf(set, e.key);
  if (e.isPair()) {
    double high = numberOf(set, e.high);
    // The high value and the high key decide whether a pair is shown, so a pair with low 0 and
    // high 50 appears as "0-50".
    if (!(high > 0) || AttributeConsts::has(hidden, e.high)) return false;
    std::string lo = valueGiven(noValue) ? noValue.toText() : core::Value(low).toText();
    std::string hi = valueGiven(noValue) ? wholeText(noValue.asNumber()) : wholeText(high);
    text = lo + "-" + hi;
    return true;
  }
  // Values below 1 are left out; for an attribute that is not a percentage, 0.5 would be cut to
  // "0".
  if (!(low >= 1) || AttributeConsts::has(hidden, e.key)) return false;
  static const core::Value nil;
  text = destValueText(e.key, low, valueGiven(noValue) ? noValue : nil);
  return true;
}

// Only the normal list is walked, so special attributes are left out even when the caller passes a
// record that holds them.
std::vector<std::string> destLines(const core::Value& set, const AttributeDestOptions& o) {
  std::vector<std::string> lines;
  if (!set.isTable()) return lines;
  const auto& hidden = AttributeConsts::hiddenFor(playerJob());
  const std::string valueColor = o.up ? kDestUpColor : o.color1.value_or(kDestValueColor);
  const std::string nameColor = o.color2.value_or(kDestNameColor);
  for (const KeyEntry& e : AttributeConsts::StaticAttrName) {
    std::string text;
    if (!destEntry(set, e, hidden, o.noValue, text)) continue;
    // The picture goes into the value text, and so ends up inside the value's font element.
    if (o.up) text += "<img valign='center' align = right ></img>";
    lines.push_back("<font color =" + nameColor + ">" + e.name + "</font>" + "<font color=" + valueColor + ">" + text +
                    "</font>");
  }
  return lines;
}

}  // namespace

// With a percentage key, 1250 leaves a remainder of 50 and gives "12.50%", while 1200 leaves none
// and gives "12%". With other keys, the empty one included, 1250 stays "1250".
std::string dealTheAttrPercent(const std::string& key, double value) {
  if (isPercent(key)) {
    if (mod100(value) > 0) return twoDecimals(value / 100) + "%";
    return wholeText(value / 100) + "%";
  }
  return wholeText(value);
}

std::string getAttrValueStr(const core::Value& set, const std::string& key) {
  double v = numberOf(set, key);
  auto it = AttributeConsts::AttrTowValue.find(key);
  // The pair test comes before the percentage test, so both halves are written as whole numbers.
  // Values of 0 are not suppressed here: an empty pair reads "0-0".
  if (it != AttributeConsts::AttrTowValue.end()) return wholeText(v) + "-" + wholeText(numberOf(set, it->second));
  return dealTheAttrPercent(key, v);
}

AttributeEntries getTheAttrFormatTable(int64_t id, std::optional<int> job, const AttrFormatTableParam& exParam) {
  return formatTable(id, job, exParam, true);
}

AttributeEntries getTheAttrFormatTable_2(int64_t id, std::optional<int> job, const AttrFormatTableParam& exParam) {
  return formatTable(id, job, exParam, false);
}

// Adds first and formats last: 1250 and 1250 make 2500, shown as "25%" for a percentage key. An id
// listed twice counts twice, and an id without a set adds nothing. Each set is filtered before the
// addition, so a set whose low value is 0 does not contribute its high value either.
AttributeEntries getTheAttrFormatTableByKeys(const AttributeIds& ids, std::optional<int> job) {
  AttributeEntries sum;
  for (int64_t id : ids) {
    for (auto& [key, entry] : getTheAttrFormatTable_2(id, job)) {
      auto it = sum.find(key);
      if (it == sum.end()) {
        sum.emplace(key, entry);
      } else {
        it->second.low = core::Value(it->second.low.asNumber() + entry.low.asNumber());
        it->second.high = core::Value(it->second.high.asNumber() + entry.high.asNumber());
      }
    }
  }
  for (auto& [key, entry] : sum) {
    // From here on the slots hold texts. The high value is formatted under the low key, the only
    // key the map holds. A high value of 0 stays a zero, which later selects the single line.
    if (entry.low.asNumber() > 0) entry.low = core::Value(dealTheAttrPercent(key, entry.low.asNumber()));
    else entry.low = core::Value(0);
    if (entry.high.asNumber() > 0) entry.high = core::Value(dealTheAttrPercent(key, entry.high.asNumber()));
    else entry.high = core::Value(0);
  }
  return sum;
}

std::vector<std::string> formatTheAttrTabToStrTab(const AttributeEntries& entries, const AttrLineOptions& o) {
  std::vector<std::string> lines;
  // The map is sorted by key, so the display list is walked to get the display order. An entry
  // whose key is not in the list yields no line.
  for (const KeyEntry& e : AttributeConsts::StaticAttrSpecialAndNormal) {
    auto it = entries.find(e.key);
    if (it == entries.end()) continue;
    const AttributeDisplayEntry& entry = it->second;
    const bool special = isSpecial(e.key);
    const std::string nameColor = o.colorName.value_or(special ? kNameColorSpecial : kNameColorNormal);
    const std::string valueColor = o.colorValue.value_or(special ? kValueColorSpecial : kValueColorNormal);
    // `noName` wins even when it is "", and the prefix is then dropped as well.
    const std::string label = o.noName ? *o.noName : o.pretxt.value_or("") + entry.name;
    const bool replace = given(o.noValue);
    // The high slot alone tells a pair from a single attribute, since the entry carries no other
    // mark.
    if (!slotIsZero(entry.high)) {
      // An empty replacement must leave the value blank; a range line would still write its dash.
      if (o.noValue.isString() && o.noValue.asString().empty()) {
        lines.push_back(singleLine(nameColor, label, valueColor, ""));
      } else {
        lines.push_back(rangeLine(nameColor, label, valueColor, replace ? o.noValue.toText() : entry.low.toText(),
                                  replace ? o.noValue.toText() : entry.high.toText()));
      }
    } else {
      lines.push_back(singleLine(nameColor, label, valueColor, replace ? o.noValue.toText() : entry.low.toText()));
    }
  }
  return lines;
}

// Breaks stand only between lines, so the text can be placed without a trailing empty line, and no
// lines give "". The picture follows the last line too.
std::string formatTheStrTabToStr(const std::vector<std::string>& lines, bool is_up,
                                 const std::optional<std::string>& up_icon) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (is_up) out += "<img src =" + up_icon.value_or(kUpIcon) + " valign='center' align = right ></img>";
    if (i + 1 < lines.size()) out += "<br/>";
  }
  return out;
}

std::vector<std::vector<std::string>> getAttrStrTabWithWrap(const std::vector<std::string>& lines, int wrap_num) {
  // Keeps the remainder below from dividing by zero. For any other count exactly `wrap_num`
  // columns come back, some of them empty if there are few lines.
  if (wrap_num < 1) return {};
  std::vector<std::vector<std::string>> columns(static_cast<size_t>(wrap_num));
  for (size_t i = 0; i < lines.size(); ++i) columns[i % static_cast<size_t>(wrap_num)].push_back(lines[i]);
  return columns;
}

std::pair<std::string, std::string> getTherAttrByAttrIds(const AttributeIds& ids,
                                                         const std::optional<std::string>& colorName,
                                                         const std::optional<std::string>& colorValue) {
  AttrLineOptions o;
  o.colorName = colorName;
  o.colorValue = colorValue;
  // The column count of 2 must match the two texts below, which index both columns without a test;
  // the columns exist even when there are no lines.
  auto columns = getAttrStrTabWithWrap(formatTheAttrTabToStrTab(getTheAttrFormatTableByKeys(ids), o), 2);
  std::string texts[2];
  for (int c = 0; c < 2; ++c)
    for (const std::string& line : columns[static_cast<size_t>(c)]) texts[c] += line + "<br/>";
  return {texts[0], texts[1]};
}

// Copies each entry into exactly one of the two maps and leaves the input as it is.
SplitEntries sortTheAttrTwoTab(const AttributeEntries& entries) {
  SplitEntries out;
  for (const auto& [key, entry] : entries) (isSpecial(key) ? out.special : out.normal).emplace(key, entry);
  return out;
}

namespace {
// Carries over only what shapes a single line; the picture settings belong to the joining step and
// are passed there by the callers.
AttrLineOptions lineOptions(const AttrFormatParam& p) {
  AttrLineOptions o;
  o.colorName = p.colorName;
  o.colorValue = p.colorValue;
  o.noName = p.noName;
  o.noValue = p.noValue;
  return o;
}
}  // namespace

std::string getTheAttrFormatStr(const AttributeIds& ids, const AttrFormatParam& param) {
  AttributeEntries entries = getTheAttrFormatTableByKeys(ids, param.job ? param.job : std::optional<int>(playerJob()));
  return formatTheStrTabToStr(formatTheAttrTabToStrTab(entries, lineOptions(param)), param.is_up, param.up_icon);
}

// Looks up and sums the sets once, then formats the two groups with the same options. `hideKey`
// must be a first key, as the entries are keyed by it; the high key of a pair matches nothing. If
// there is no such entry, `text` holds all the attributes and `hiddenText` is "".
HiddenAttrText getTheAttrHideFormatStr(const AttributeIds& ids, const std::string& hideKey,
                                       const AttrFormatParam& param) {
  HiddenAttrText out;
  AttributeEntries entries = getTheAttrFormatTableByKeys(ids, param.job ? param.job : std::optional<int>(playerJob()));
  auto it = entries.find(hideKey);
  if (it != entries.end()) {
    // The entry has to be copied before the erase, which ends the life of what `it` points to.
    out.hidden.emplace(hideKey, it->second);
    entries.erase(it);
  }
  const AttrLineOptions o = lineOptions(param);
  out.text = formatTheStrTabToStr(formatTheAttrTabToStrTab(entries, o), param.is_up, param.up_icon);
  out.hiddenText = formatTheStrTabToStr(formatTheAttrTabToStrTab(out.hidden, o), param.is_up, param.up_icon);
  return out;
}

std::pair<std::string, std::string> getTheTwoAttrFormatStr(int64_t id, const TwoAttrParam& param) {
  SplitEntries split = sortTheAttrTwoTab(getTheAttrFormatTable(id, playerJob()));
  AttrLineOptions normal;
  normal.colorName = param.colorName;
  normal.colorValue = param.colorValue;
  normal.noName = param.noName;
  normal.noValue = param.noValue;
  // The special text shares the name and value replacements with the normal one and differs only
  // in its colours.
  AttrLineOptions special = normal;
  special.colorName = param.colorName2;
  special.colorValue = param.colorValue2;
  return {formatTheStrTabToStr(formatTheAttrTabToStrTab(split.normal, normal)),
          formatTheStrTabToStr(formatTheAttrTabToStrTab(split.special, special))};
}

// Formats the same set twice, once with blank values and once with blank names. Both runs use the
// same entries and display order, so line n of one text belongs to line n of the other.
std::pair<std::string, std::string> getTheNameAndTheValue(int64_t id, const std::optional<std::string>& colorName,
                                                          const std::optional<std::string>& colorValue) {
  AttrFormatParam names;
  // It has to be an empty text and not nil, since nil stands for the real values.
  names.noValue = core::Value("");
  names.colorName = colorName;
  AttrFormatParam values;
  values.noName = "";
  values.colorValue = colorValue;
  return {getTheAttrFormatStr({id}, names), getTheAttrFormatStr({id}, values)};
}

std::vector<std::string> getAttributeDestLines(int64_t id, const AttributeDestOptions& options) {
  return destLines(setFor(id, std::nullopt, options.set), options);
}

std::string getAttributeDest(int64_t id, const AttributeDestOptions& options) {
  std::vector<std::string> lines = getAttributeDestLines(id, options);
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && !options.no_br) out += "<br/>";
    out += lines[i];
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> getAttributeDest2(int64_t id, const core::Value& noValue,
                                                                   const core::Value& set) {
  std::vector<std::pair<std::string, std::string>> out;
  // Remembered before the lookup, as `s` no longer tells where the set came from; the choice of
  // list below depends on it.
  const bool passed = set.isTable();
  core::Value s = setFor(id, std::nullopt, set);
  if (!s.isTable()) return out;
  const auto& hidden = AttributeConsts::hiddenFor(playerJob());
  const KeyList& list = passed ? AttributeConsts::StaticAttrSpecialAndNormal : AttributeConsts::StaticAttrName;
  for (const KeyEntry& e : list) {
    std::string text;
    if (destEntry(s, e, hidden, noValue, text)) out.emplace_back(e.name, text);
  }
  return out;
}

// Adds the raw fields of the sets and hands the sum on as a ready record. The thresholds therefore
// apply to the total: two sets with 0.5 of a single attribute reach 1 and show it, which neither
// would alone.
std::string getAttributeDest4(const AttributeIds& ids, const std::optional<std::string>& color1,
                              const std::optional<std::string>& color2, const core::Value& noValue) {
  // The sums need a table of their own, because the looked-up sets are remembered for later calls
  // and must only be read here.
  auto sum = core::Table::make();
  for (int64_t id : ids) {
    core::Value set = getAttributeData(id);
    auto t = set.asTable();
    if (!t) continue;
    t->forEach([&](const core::Key& k, const core::Value& v) {
      // Fields that are not numbers cannot be added and are left out of the sum.
      if (!v.isNumber()) return;
      core::Value old = sum->rawget(k);
      sum->rawset(k, old.isNil() ? v : core::Value(old.asNumber() + v.asNumber()));
    });
  }
  if (sum->empty()) return "";
  AttributeDestOptions o;
  o.noValue = noValue;
  o.color1 = color1;
  o.color2 = color2;
  o.set = core::Value(sum);
  // The id 0 is never looked up, since the record in `o.set` takes its place.
  return getAttributeDest(0, o);
}

// Writes the special attributes with a value above 0. The leading break of each line lets the text
// follow directly after that of the normal attributes.
std::string getSpeciallAttributeDest(int64_t id, const core::Value& noValue, const std::optional<std::string>& color1,
                                     const std::optional<std::string>& color2) {
  core::Value set = getAttributeData(id);
  if (!set.isTable()) return "";
  const std::string valueColor = color1.value_or(kSpecialDestValueColor);
  const std::string nameColor = color2.value_or(kSpecialDestNameColor);
  const bool replace = valueGiven(noValue);
  std::string out;
  for (const KeyEntry& e : AttributeConsts::SpeciaAttrName) {
    double v = numberOf(set, e.key);
    if (!(v > 0)) continue;
    std::string text;
    if (AttributeConsts::has(AttributeConsts::SpecailAttrKey_Target, e.key)) {
      // A level bonus kept as a percentage key is scaled down first: 300 becomes 3 and reads
      // "+3级". Fractions survive, so 150 reads "+1.5级". A replacement number is written as given,
      // without the division.
      double n = isPercent(e.key) ? v / 100 : v;
      text = "+" + (replace ? noValue.toText() : shortText(n)) + "级";
    } else {
      text = destValueText(e.key, v, replace ? noValue : core::Value());
    }
    out += "<br/><font color =" + nameColor + ">" + e.name + "</font><font color=" + valueColor + ">" + text + "</font>";
  }
  return out;
}

}  // namespace ConfigManager
