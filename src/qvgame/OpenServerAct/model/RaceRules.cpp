/*
 * Computes what the race pages show from plain numbers and prize rows: gift-pack positions, row
 * order, remaining stock, and stage and star texts. sortedRows orders by the answer of claimed,
 * and starText joins stageOf, starOf and a per-page template. The functions keep no state and can
 * be called in any order.
 */
#include "qvgame/OpenServerAct/model/RaceRules.h"

#include <algorithm>

#include "core/utils/Arith.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"

namespace game::RaceRules {

using core::Value;

namespace {
struct PageText {
  const char* info;
  const char* word;
  const char* link;
};
// Indexed directly by page number, so the order of entries matters. Entry 0 is a filler, and the
// gift page, 10, has blank texts.
constexpr PageText kText[kPages + 1] = {
    {"", "", ""},
    {"<font>我的等级:%s</font>", "提升等级", "@use,3,2400,1000"},
    {"<font>我的战力:%s</font>", "提升战力", "@use,3,2400,2000"},
    {"<font>我的神翼:%s阶%s级</font>", "提升神翼", "@use,3,400,1"},
    {"<font>我的血玉:%s%s星</font>", "提升血玉", "@use,3,201,1"},
    {"<font>我的法宝:%s%s星</font>", "提升法宝", "@use,3,204,4"},
    {"<font>我的玉佩:%s%s星</font>", "提升玉佩", "@use,3,205,5"},
    {"<font>我的护盾:%s%s星</font>", "提升护盾", "@use,3,202,2"},
    {"<font>我的官职:%s%s星</font>", "提升官职", "@use,3,900,1"},
    {"<font>我的龙珠:%s%s星</font>", "提升龙珠", "@use,3,203,3"},
    {"", "", ""},
};
bool inPages(int page) { return page >= 1 && page <= kPages; }
// The second search starts over once the first placeholder is gone, so a template with a single
// placeholder uses only the first value.
std::string fill(std::string f, const std::string& a, const std::string& b) {
  if (size_t at = f.find("%s"); at != std::string::npos) f.replace(at, 2, a);
  if (size_t at = f.find("%s"); at != std::string::npos) f.replace(at, 2, b);
  return f;
}
}  // namespace

std::pair<int64_t, int64_t> giftRows(int64_t serverDay, int64_t bought1, int64_t bought2) {
  const int64_t base = (std::max<int64_t>(1, serverDay) - 1) * 10;
  const int64_t b1 = std::clamp<int64_t>(bought1, 0, kPacksPerGroup), b2 = std::clamp<int64_t>(bought2, 0, kPacksPerGroup);
  // On day 3 the base is 20: with 2 packs bought in group 1 and 5 in group 2 the rows are 23 and
  // 30. The second minimum turns 5 + 6 = 11 back into 10, so the row never runs into the next
  // day's block.
  return {base + std::min<int64_t>(5, b1 + 1), base + std::min<int64_t>(10, b2 + 6)};
}

// Ids outside 1..63 count as unclaimed, which also keeps the shift within 0..62.
bool claimed(const Value& row, int64_t claimedBits) {
  const int64_t id = row.get("module_type_id").asInt();
  return id >= 1 && id <= 63 && ((claimedBits >> (id - 1)) & 1) != 0;
}

std::vector<Value> sortedRows(const Value& rows, int64_t claimedBits) {
  std::vector<Value> out;
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i)
    if (rows.get(static_cast<int64_t>(i)).isTable()) out.push_back(rows.get(static_cast<int64_t>(i)));
  std::stable_sort(out.begin(), out.end(), [claimedBits](const Value& a, const Value& b) {
    const bool ca = claimed(a, claimedBits), cb = claimed(b, claimedBits);
    if (ca != cb) return !ca;
    return a.get("module_type_id").asInt() < b.get("module_type_id").asInt();
  });
  return out;
}

int64_t remaining(const Value& row, const Value& counts) {
  const int64_t total = row.get("condition_value1").asInt();
  const Value used = counts.isTable() ? counts.get(row.get("module_type_id").asInt()) : Value();
  // Clamped because the count may exceed the total: 120 claimed of 100 shows 0, not -20.
  return std::max<int64_t>(0, total - (used.isNil() ? 0 : used.asInt()));
}

int64_t stageOf(int64_t level) { return level <= 0 ? 0 : core::divUp(level, 10); }

// Level 20 is stage 2 with star 10, not stage 3 with star 0; level 21 is stage 3 with star 1.
int64_t starOf(int64_t level) {
  if (level <= 0) return 0;
  const int64_t s = level % 10;
  return s == 0 ? 10 : s;
}

std::string starText(int page, int64_t level) {
  if (page < 4 || page > 9) return "";
  const int64_t stage = stageOf(level);
  std::string name;
  // Guards the name table. At level 0 or above 100 the stage name is left out and the page's own
  // name stands alone.
  if (stage >= 1 && stage <= 10) name = OpenServerActConst::STAGE_TO_NAME[static_cast<size_t>(stage)];
  name += OpenServerActConst::SHENLU_GUANZHI_NAME[static_cast<size_t>(page)];
  return fill(kText[page].info, name, std::to_string(starOf(level)));
}

const char* infoFormat(int page) { return inPages(page) ? kText[page].info : ""; }
const char* linkWord(int page) { return inPages(page) ? kText[page].word : ""; }
const char* link(int page) { return inPages(page) ? kText[page].link : ""; }

std::string linkText(int page) {
  // An empty word returns early as empty text, so no bare underline markup reaches the label.
  const std::string word = linkWord(page);
  return word.empty() ? "" : "<font underline=1 align='right'>" + word + "</font>";
}

}  // namespace game::RaceRules
