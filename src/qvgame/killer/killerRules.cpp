/*
 * Works out numbers, orderings and refusal texts from plain values the caller has gathered, so a
 * result depends only on what is passed in. canConvert, signetBlockingTip and replaceStep return
 * at the first obstacle they meet, so the order of their ifs decides what the player is told. The
 * rune comparisons go from colour to attribute count, and the list order then puts the slot ahead
 * of power. RunePicks alone keeps state: the listed ids and the ids taken out, the choice being
 * the first without the second.
 */
#include "qvgame/killer/killerRules.h"

#include <algorithm>

#include "platform/qv/RichMarkup.h"

namespace game::killerRules {

namespace {
// Whole tens, rounded up, without the overflow of adding 9 near the top of the range.
int64_t tensUp(int64_t v) { return v <= 0 ? 0 : v / 10 + (v % 10 != 0 ? 1 : 0); }
}  // namespace

int64_t stars(int64_t level) {
  if (level <= 0) return 0;
  // A remainder of 0 is the full tenth level: 20 reads as 10 stars, 21 as 1.
  const int64_t r = level % 10;
  return r == 0 ? 10 : r;
}

int64_t stage(int64_t level, int64_t rows) {
  if (level <= 0) return 0;
  // With 25 rows the cap is 3, so level 35 gives 3 rather than 4; an empty table gives 0.
  return std::min(tensUp(level), tensUp(rows));
}

int64_t neededStage(int64_t value) { return tensUp(value); }

ConversionCheck canConvert(const ConversionState& s) {
  if (s.left <= 0) return {false, 1, "剩余转化次数不足"};
  if (s.coins < static_cast<double>(s.reqMoney)) return {false, 2, "金币不足"};
  // A level equal to rollbackLevel is still refused; the first that passes is one above it.
  if (s.level < s.rollbackLevel + 1) return {false, 3, "等级不足，无法转化"};
  return {};
}

int64_t leftConversions(int64_t dayTimes, bool dayTimesGiven, int64_t bought, int64_t used) {
  // The counts come from the server: a wild one must not wrap the sum.
  int64_t left = 0;
  // A given dayTimes of 0 stays 0; only an absent one becomes 3. The result may be negative, which
  // canConvert treats as none left.
  if (__builtin_add_overflow(dayTimesGiven ? dayTimes : 3, bought, &left) || __builtin_sub_overflow(left, used, &left))
    return 0;
  return left;
}

int64_t buyableConversions(int64_t allowance, int64_t bought) {
  int64_t d = 0;
  return __builtin_sub_overflow(allowance, bought, &d) ? 0 : std::max<int64_t>(0, d);
}

std::string signetBlockingTip(const SignetUpgrade& s) {
  if (s.worn && s.top) return "杀神印记已满级";
  if (s.stageShort) return "杀神" + std::to_string(s.neededStage) + "阶可升级";
  if (s.materialShort) return s.materialName + "不足";
  if (!s.worn) return "未穿戴" + s.signetName;
  return {};
}

std::vector<int64_t> signetLevelsListed(int64_t wornLevel, int64_t top) {
  std::vector<int64_t> out;
  // An empty slot counts as level 1 and lists just 2; worn level 3 lists 2, 3 and 4 when top
  // allows.
  for (int64_t level = 2; level <= std::min(top, std::max<int64_t>(wornLevel, 1) + 1); ++level) out.push_back(level);
  return out;
}

int64_t attrStars(int64_t v, int64_t min, int64_t max) {
  if (max <= min) return 20;
  const int64_t over = std::max<int64_t>(v - min, 0) * 20;
  // Rounds up: in the range 100 to 200, 106 gives (120 + 99) / 100 = 2 stars and 200 gives 20. The
  // bottom value comes out as 0 and is lifted to 1 below.
  const int64_t s = (over + (max - min) - 1) / (max - min);
  return s == 0 ? 1 : s;
}

int starColourIndex(int64_t s) {
  if (s <= 0) return 1;
  if (s <= 3) return 3;
  if (s <= 6) return 4;
  if (s <= 9) return 5;
  if (s <= 12) return 6;
  return 7;
}

bool better(const RuneKey& a, const RuneKey* b) {
  if (!b) return true;
  if (a.color != b->color) return a.color > b->color;
  if (a.attrs != b->attrs) return a.attrs > b->attrs;
  return a.power > b->power;
}

// A full tie returns false both ways, as a sort comparator must.
bool before(const RuneKey& a, const RuneKey& b) {
  if (a.color != b.color) return a.color > b.color;
  if (a.attrs != b.attrs) return a.attrs > b.attrs;
  if (a.slot != b.slot) return a.slot < b.slot;
  return a.power > b.power;
}

bool mayDecompose(int64_t color, int64_t maxStars, int64_t colorLimit, int64_t starLimit) {
  return color <= colorLimit && maxStars <= starLimit;
}

int64_t composeCount(const std::vector<std::pair<int64_t, int64_t>>& heldAndAmount) {
  int64_t n = 99999999;
  // The scarcest material decides, 7 held at 2 each allowing 3; an amount of 0 is skipped, which
  // also avoids dividing by it.
  for (const auto& [held, amount] : heldAndAmount)
    if (amount > 0) n = std::min(n, held / amount);
  return n;
}

ComposeCount composeRefresh(int64_t count, int64_t materials, bool charmsUsed, int64_t charms) {
  ComposeCount out{std::max<int64_t>(1, count), materials};
  if (charmsUsed && out.count >= charms) out.count = out.bound = std::max<int64_t>(1, charms);
  return out;
}

void RunePicks::refill(const std::vector<int64_t>& listed) {
  listed_ = listed;
  out_.clear();
}

void RunePicks::toggle(int64_t itemId) {
  // erase returns how many ids it removed, so an id already out comes back in and one not yet out
  // goes out.
  if (!out_.erase(itemId)) out_.insert(itemId);
}

bool RunePicks::picked(int64_t itemId) const {
  return !out_.count(itemId) && std::find(listed_.begin(), listed_.end(), itemId) != listed_.end();
}

std::vector<int64_t> RunePicks::chosen() const {
  std::vector<int64_t> out;
  for (int64_t id : listed_)
    if (!out_.count(id)) out.push_back(id);
  return out;
}

void RunePicks::clear() {
  listed_.clear();
  out_.clear();
}

int runeLevelUpState(bool hasNext, int64_t essence, int64_t needEssence, double coins, int64_t needCoins) {
  if (!hasNext) return 3;
  int state = 0;
  if (essence < needEssence) state = 1;
  // Not an else: it overwrites state 1, which is how the coin shortage wins.
  if (coins < static_cast<double>(needCoins)) state = 2;
  return state;
}

int attributeRows(const std::string& text, int least, int most) {
  return std::clamp(qv::richMarkupLines(text), least, most);
}

bool replaceAllowed(int64_t key, const ReplaceAttr* chosenMain, const std::vector<int64_t>& mainKeys) {
  if (chosenMain && key == chosenMain->key) return true;
  return std::find(mainKeys.begin(), mainKeys.end(), key) == mainKeys.end();
}

ReplaceStep replaceStep(const ReplaceState& s) {
  if (!s.main) return ReplaceStep::NoMain;
  if (!s.mainAttr) return ReplaceStep::NoMainAttr;
  if (!s.secondaryAttr) return ReplaceStep::NoSecondaryAttr;
  // The essence is reported before the coins.
  if (s.essence < s.reqEssence) return ReplaceStep::EssenceShort;
  if (s.coins < static_cast<double>(s.reqCoins)) return ReplaceStep::CoinsShort;
  // Equal stars are sent without asking.
  return s.mainAttr->star > s.secondaryAttr->star ? ReplaceStep::Confirm : ReplaceStep::Send;
}

}  // namespace game::killerRules
