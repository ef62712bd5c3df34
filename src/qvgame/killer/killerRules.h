// The kill-god track's arithmetic and the divine runes' comparisons, free of
// any bag or record: the stars and stage of a level, the stage an item needs,
// the conversion check, the stars of a premium attribute, the better of two
// runes, the decompose filter and the compose count. And the decompose
// page's picks, kept by item id so that a refilled list never brings back a
// rune the player took out of the choice.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game::killerRules {

// Stars of a level inside its stage: 1 to 10 for a level above 0 (10 on
// every tenth level), 0 at level 0.
int64_t stars(int64_t level);
// ceil(level / 10), capped at the highest stage of a table of `rows` levels.
int64_t stage(int64_t level, int64_t rows);
// The stage an item of that kill-god `value` needs: ceil(value / 10).
int64_t neededStage(int64_t value);

// What one energy conversion finds, in the order it is judged.
struct ConversionState {
  int64_t left = 0;         // conversions left today
  double coins = 0;         // coins plus bound coins
  int64_t reqMoney = 0;     // the band's coins per conversion
  int64_t level = 0;        // character level
  int64_t rollbackLevel = 0;  // the lowest level of the current rebirth
};
struct ConversionCheck {
  bool ok = true;
  int code = 0;  // 1 no conversions left, 2 coins short, 3 level too low
  std::string text;
};
ConversionCheck canConvert(const ConversionState& s);
// Conversions left: the band's free ones (3 when the band gives none) plus
// those bought, minus those used.
int64_t leftConversions(int64_t dayTimes, bool dayTimesGiven, int64_t bought, int64_t used);
// The conversions that may still be bought today: the VIP allowance less
// those bought, never below 0.
int64_t buyableConversions(int64_t allowance, int64_t bought);

// What the signet page's upgrade panel finds for the chosen slot.
struct SignetUpgrade {
  bool worn = false;         // a signet is worn in the slot
  bool top = false;          // the worn signet is of the highest level
  bool materialShort = false;
  bool stageShort = false;
  int64_t neededStage = 0;   // the stage the next signet needs
  std::string signetName;    // the slot's level-1 signet, named when nothing is worn
  std::string materialName;
};
// The text the upgrade button shows in place of sending, empty when it may
// send: the top level first; else the stage, the material, then a slot with
// nothing worn.
std::string signetBlockingTip(const SignetUpgrade& s);
// The levels the signet menu lists for a slot worn at `wornLevel` (1 when
// nothing is worn): 2 up to one above the worn level, never above `top`.
std::vector<int64_t> signetLevelsListed(int64_t wornLevel, int64_t top);

// Stars of a premium attribute of value `v` in the range [min, max]: 1 to 20
// across the range (more above its top). A row whose range is empty reads
// as the top of it, 20 stars, rather than dividing by nothing.
int64_t attrStars(int64_t v, int64_t min, int64_t max);
// The colour index of a star count in the item-quality colour texts.
int starColourIndex(int64_t stars);

// What two runes are compared by.
struct RuneKey {
  int64_t color = 0;  // name_color of the item row
  int64_t attrs = 0;  // premium attributes with a known key
  double power = 0;
  int64_t slot = 0;
};
// Whether `a` is better than `b` (`b` absent: always): higher colour, then
// more premium attributes, then strictly higher power.
bool better(const RuneKey& a, const RuneKey* b);
// The order of rune lists: colour, attribute count, slot (ascending), power.
bool before(const RuneKey& a, const RuneKey& b);
// The decompose filter: a rune goes when its colour is at most the quality
// limit and none of its attributes has more stars than the star limit.
bool mayDecompose(int64_t color, int64_t maxStars, int64_t colorLimit, int64_t starLimit);
// How many composes the held materials allow: the smallest held / amount
// (99999999 for no materials).
int64_t composeCount(const std::vector<std::pair<int64_t, int64_t>>& heldAndAmount);
// The compose count and its upper bound after a refresh. The bound is what
// the materials allow; with lucky charms in use and the count at or above the
// charms held, the count drops to the charms held (at least 1) and the bound
// becomes that count, whatever the materials allow: the server decides.
struct ComposeCount {
  int64_t count = 1, bound = 0;
};
ComposeCount composeRefresh(int64_t count, int64_t materials, bool charmsUsed, int64_t charms);

// The decompose page's choice. Every filling of the list chooses every rune
// it lists; the player then takes runes out (and back in) until the next
// filling, which chooses them all again.
class RunePicks {
 public:
  // The runes the filter lists now, in list order.
  void refill(const std::vector<int64_t>& listed);
  void toggle(int64_t itemId);
  bool picked(int64_t itemId) const;
  // The chosen runes among those listed, in list order.
  std::vector<int64_t> chosen() const;
  const std::vector<int64_t>& listed() const { return listed_; }
  void clear();

 private:
  std::vector<int64_t> listed_;
  std::set<int64_t> out_;
};


// The level-up of a worn rune: 0 it can go, 1 essence short, 2 coins short
// (a coin shortage wins over an essence shortage), 3 at its highest level.
int runeLevelUpState(bool hasNext, int64_t essence, int64_t needEssence, double coins, int64_t needCoins);

// The rows an attribute text fills on the inlay page: its lines between
// "<br/>" (empty ones do not count), kept within [least, most].
int attributeRows(const std::string& text, int least, int most);

// One premium attribute of a rune in a replacement: its display key and stars.
struct ReplaceAttr {
  int64_t key = 0, star = 0;
};
// Whether the secondary's attribute of `key` may take the place of the
// chosen main attribute: the same kind, or a kind the main rune lacks (a
// kind the main rune carries elsewhere can only replace itself).
bool replaceAllowed(int64_t key, const ReplaceAttr* chosenMain, const std::vector<int64_t>& mainKeys);
// What the replacement button does, judged in this order.
enum class ReplaceStep {
  NoMain,          // "请先选取主神纹"
  NoMainAttr,      // "主神纹没有极品属性"
  NoSecondaryAttr, // "需选择辅神纹极品属性才可置换"
  EssenceShort,    // where to get rune essence
  CoinsShort,      // where to get coins
  Confirm,         // a higher-star attribute would go: ask first
  Send,
};
struct ReplaceState {
  bool main = false;
  const ReplaceAttr* mainAttr = nullptr;
  const ReplaceAttr* secondaryAttr = nullptr;
  int64_t essence = 0, reqEssence = 0;
  double coins = 0;
  int64_t reqCoins = 0;
};
ReplaceStep replaceStep(const ReplaceState& s);

}  // namespace game::killerRules
