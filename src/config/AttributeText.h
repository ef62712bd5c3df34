// Attribute sets as rich text for the labels of growth screens: one line per
// attribute, a coloured name and a coloured value, in the order of the
// display lists of AttributeConsts.
//
// Two families: the entry family (display entries, summed over several sets,
// turned into lines and joined) and the description family (one set written
// straight into a description). Their markup differs in its quoting, exactly
// as the labels expect it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace ConfigManager {

// One shown attribute: the display name, the value (for a pair the low
// value) and, for a pair, the high value; 0 for a single attribute. Values
// are numbers or value texts, as the producer says.
struct AttributeDisplayEntry {
  std::string name;
  core::Value low;
  core::Value high;
};
// Display entries keyed by the entry's first attribute key.
using AttributeEntries = std::map<std::string, AttributeDisplayEntry>;

// An attribute id or a list of ids.
using AttributeIds = std::vector<int64_t>;

// ---- the entry family ----

// The value text of one attribute: percentages as value / 100 with two
// decimals and "%" (whole with "%" for multiples of 100), others whole.
std::string dealTheAttrPercent(const std::string& key, double value);
// The value text of one attribute of a set; a pair as "low-high".
std::string getAttrValueStr(const core::Value& set, const std::string& key);

struct AttrFormatTableParam {
  core::Value attrConf;  // a record used in place of the looked-up set
};
// The entries of one set; slots as value texts.
AttributeEntries getTheAttrFormatTable(int64_t id, std::optional<int> job = std::nullopt,
                                       const AttrFormatTableParam& exParam = {});
// The same with the slots as numbers.
AttributeEntries getTheAttrFormatTable_2(int64_t id, std::optional<int> job = std::nullopt,
                                         const AttrFormatTableParam& exParam = {});
// The entries of the sum of several sets; slots above 0 as value texts.
AttributeEntries getTheAttrFormatTableByKeys(const AttributeIds& ids, std::optional<int> job = std::nullopt);

// Line options. `noName` replaces every name ("" gives lines without names);
// `noValue` (a text or a number) replaces every value; `pretxt` goes before
// each name unless `noName` is given.
struct AttrLineOptions {
  std::optional<std::string> colorName;
  std::optional<std::string> colorValue;
  std::optional<std::string> noName;
  core::Value noValue;  // nil or false: the real values
  std::optional<std::string> pretxt;
};
std::vector<std::string> formatTheAttrTabToStrTab(const AttributeEntries& entries, const AttrLineOptions& options = {});
// Joins lines with "<br/>" between them; with `is_up` every line ends in the
// up-arrow picture `up_icon` (default "hzbs.png").
std::string formatTheStrTabToStr(const std::vector<std::string>& lines, bool is_up = false,
                                 const std::optional<std::string>& up_icon = std::nullopt);
// Deals lines into `wrap_num` columns in turn.
std::vector<std::vector<std::string>> getAttrStrTabWithWrap(const std::vector<std::string>& lines, int wrap_num);
// Two column texts of the summed sets; every line ends in "<br/>".
std::pair<std::string, std::string> getTherAttrByAttrIds(const AttributeIds& ids,
                                                         const std::optional<std::string>& colorName = std::nullopt,
                                                         const std::optional<std::string>& colorValue = std::nullopt);

struct SplitEntries {
  AttributeEntries normal;
  AttributeEntries special;
};
SplitEntries sortTheAttrTwoTab(const AttributeEntries& entries);

struct AttrFormatParam {
  core::Value noValue;
  std::optional<std::string> noName;
  bool is_up = false;
  std::optional<std::string> up_icon;
  std::optional<int> job;
  std::optional<std::string> colorName;
  std::optional<std::string> colorValue;
};
std::string getTheAttrFormatStr(const AttributeIds& ids, const AttrFormatParam& param = {});

struct HiddenAttrText {
  std::string text;        // the other attributes
  std::string hiddenText;  // the held-apart attribute alone, or ""
  AttributeEntries hidden; // {hideKey -> copy of its entry}, or empty
};
HiddenAttrText getTheAttrHideFormatStr(const AttributeIds& ids, const std::string& hideKey,
                                       const AttrFormatParam& param = {});

struct TwoAttrParam {
  core::Value noValue;
  std::optional<std::string> noName;
  std::optional<std::string> colorName;
  std::optional<std::string> colorValue;
  std::string colorName2 = "#00ff00";
  std::string colorValue2 = "#ff00ff";
};
// The normal text and the special text of one set.
std::pair<std::string, std::string> getTheTwoAttrFormatStr(int64_t id, const TwoAttrParam& param = {});
// A names text and a values text of the same lines, for two labels side by side.
std::pair<std::string, std::string> getTheNameAndTheValue(int64_t id,
                                                          const std::optional<std::string>& colorName = std::nullopt,
                                                          const std::optional<std::string>& colorValue = std::nullopt);

// ---- the description family (always for the player's own profession) ----

struct AttributeDestOptions {
  core::Value noValue;  // a number replaces every value; nil or false: the real ones
  bool up = false;      // the values as an increase: green, with the arrow element
  bool no_br = false;   // no line breaks at all
  std::optional<std::string> color1;  // value colour
  std::optional<std::string> color2;  // name colour
  core::Value set;      // a record used in place of the looked-up set
};
// The normal attributes of a set as one text.
std::string getAttributeDest(int64_t id, const AttributeDestOptions& options = {});
// The same as a list of lines, without breaks.
std::vector<std::string> getAttributeDestLines(int64_t id, const AttributeDestOptions& options = {});
// {display name, value text} of the shown attributes: with a set passed, of
// every attribute; looked up by id, of the normal ones.
std::vector<std::pair<std::string, std::string>> getAttributeDest2(int64_t id, const core::Value& noValue = {},
                                                                   const core::Value& set = {});
// The normal attributes of the sum of several sets as one text.
std::string getAttributeDest4(const AttributeIds& ids, const std::optional<std::string>& color1 = std::nullopt,
                              const std::optional<std::string>& color2 = std::nullopt,
                              const core::Value& noValue = {});
// The special attributes of a set; every line starts with "<br/>".
std::string getSpeciallAttributeDest(int64_t id, const core::Value& noValue = {},
                                     const std::optional<std::string>& color1 = std::nullopt,
                                     const std::optional<std::string>& color2 = std::nullopt);

}  // namespace ConfigManager
