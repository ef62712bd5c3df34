// The kill-god track: the kill-god record the server keeps (level, energy,
// and through the level the stars and stage), the energy conversions of the
// day and their VIP purchases, the signets and the slaughter suit that hang
// on the stage, and the divine runes (slots opened by the stage and the
// server's merges, stars of their premium attributes, the better rune, the
// decompose filter, the compose count). Every change is the server's: the
// pages send a request and redraw from the record or the items that follow.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/killer/killerRules.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class killerModel;

// A page of the kill-god window as the controller pushes to it.
class KillerPageApi {
 public:
  virtual ~KillerPageApi() = default;
  // The record, the items or the day's counts changed: redraw.
  virtual void updateView() = 0;
};

// The slaughter-suit pop-up as the controller fills it.
class KillerSuitApi {
 public:
  virtual ~KillerSuitApi() = default;
  virtual void updateViewInfo(const core::Value& record) = 0;
};

// A suit text: the pieces one per line, worn ones green; the level the
// names are shown at, and whether every piece of the suit counts.
struct KillerSuitText {
  std::string text;
  int64_t level = 1;
  bool complete = false;
};

// The new-rune offer as the controller fills it.
class RuneOfferApi {
 public:
  virtual ~RuneOfferApi() = default;
  virtual void updateViewInfo(const core::Value& record) = 0;
};

// One premium attribute of a rune, with its place in the record's list.
struct RuneAttr {
  int64_t ordinal = 0;  // position in the record's attrs, from 1
  int64_t attrKey = 0;  // display key: attribute type + 1
  int64_t value = 0;
  int64_t star = 0;
};

class killerController : public BaseController {
  CLIENT_CLASS(killerController, BaseController, "qvgame.killer.killerController")

 public:
  static killerController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  void kill_god_info(const core::NetMessage& m);

  // --- the kill-god record (0 before the first one) ---
  static int64_t get_kill_god_Level();
  static int64_t get_kill_god_Stars();
  static int64_t get_kill_god_jie();
  static int64_t get_cur_energet();
  static int64_t getMaxLevel();
  static int64_t getMaxJie();
  // The job entry of the current level's row (nil at level 0), and of the
  // next level's (the last row at the top; nil for an empty table).
  static core::Value getCurConfig();
  static core::Value getNextConfig();
  // Rebirth 10 and the server's tenth day.
  static bool isSysOpen();

  // --- energy conversions ---
  static core::Value getPowerDataBylevel();
  // The conversion page's entries: just the row of the character level.
  static std::vector<core::Value> getExchangeData();
  static int64_t getLeftExchageCnt();
  static int64_t getVipHasBuyCnt();
  // Extra conversions the VIP level may buy a day, and their price each.
  static int64_t vipAllowance();
  static int64_t vipPrice();
  static killerRules::ConversionCheck isCanTranslate();
  bool checkKillerRed() const;
  bool checkExchageRed() const;
  bool checkGiftRed() const { return false; }
  // Redraw the level page and the conversion page, each only while it is open.
  void updateKillGod(const core::Value& args = core::Value());
  void updateExchageView(const core::Value& args = core::Value());
  void sendUpLevel() const;
  void sendConvert() const;
  void sendBuyCount(int64_t count) const;

  // --- signets and the slaughter suit ---
  // The worn signet of that type's slot can be upgraded towards it now.
  static bool checkEquiIsCanUp(int64_t signetType);
  static bool checkSignetRed();
  static int64_t getActSkillLevel();
  static bool isCanActSkill();
  static int64_t getSuitSkillLevel();
  // With fewer than ten suit pieces worn, the suit skill leaves the shortcut
  // bar (its first slot holding it) and the player's skills.
  static void checkSuitWearNum();
  // The stage an item needs (its kill-god value), and whether it is reached.
  static int64_t neededStage(int64_t itemType);
  static bool stageReached(int64_t itemType);
  // Higher quality first, then more premium attributes, then the lower rune
  // slot, then the higher rune power; shorter lists stay as they are.
  static void sortBagDatas(std::vector<core::Value>& runes);
  // The worn killer-suit pieces of slots 1 to 10, in slot order, whose level
  // floor(t / 10) % 100 is at least `level`.
  static std::vector<core::Value> getKillerSuitByLevel(int64_t level = 1);
  // The slot a killer-suit piece goes to: its own, except within the
  // bracelet and ring pairs, where an empty own slot is taken first, then an
  // empty partner, then the partner when its piece has the lower stage.
  static int64_t getKillerSuitCanWearPos(int64_t itemType);
  // The level-n slaughter piece of a slot for the player (slots 6 and 8 are
  // the pieces of 5 and 7).
  static int64_t killerPiece(int64_t slot, int64_t level);
  // A worn slaughter or dragon-seal piece can be upgraded now: it has a
  // recipe, the stage reaches its result's and the material is held.
  static bool checkCanLvUp(int64_t itemType);
  bool checkKillerSuitRed() const;
  bool checkSuitExchangeRed() const;
  void checkEquipRed();
  void checkExchangeRed();
  // The exchange rows of today, rebuilt on each call.
  std::vector<core::Value> getDHConfig();
  // The suit window's text of a part suit (1 armour, 2 jewellery) or of the
  // whole suit (none); with `next`, the pieces of at least that level count.
  static KillerSuitText getTheKillerSuit(std::optional<int64_t> next = std::nullopt, std::optional<int64_t> type = std::nullopt);
  // The equipment tip's whole-suit text, each piece at its worn level.
  static KillerSuitText getTheKillerSuit2();
  // The equipment tip's text of the part suit of that item's slot; an item
  // of no part suit gives an empty, complete text.
  static KillerSuitText getTheKillerSuit3(int64_t itemType);
  static int64_t getKillerSuitEffect(int64_t slot, int64_t level);
  // Opens the slaughter-suit pop-up unless it is open, then fills it.
  static void showKillerEquipSuit(const core::Value& record = core::Value());

  // --- divine runes ---
  // Whether the slot (given, else the item's) is open, and why not.
  static std::pair<bool, std::string> canWearShenWen(std::optional<int64_t> itemType,
                                                     std::optional<int64_t> slot = std::nullopt);
  static std::pair<bool, std::string> canWearShenWen(int64_t itemType) { return canWearShenWen(itemType, std::nullopt); }
  // A rune newly in the store: the pop-up of a 10-star attribute, then the
  // new-rune offer when the slot is open and the rune better than the worn one.
  static void updateShenWenItem(const core::Value& record);
  static int64_t getShenWenBigType(int64_t itemType);
  static int64_t getShenColor(int64_t itemType);
  static int64_t runeSlot(int64_t itemType);
  static int64_t runeLevel(const core::Value& record);
  static int64_t getShenWenAttrStar(int64_t itemType, int64_t attrType, int64_t value, std::optional<int64_t> job = {});
  // The record's premium attributes with a known key, in the order of its
  // list, each with its ordinal there (the replacement names attributes by it).
  static std::vector<RuneAttr> getShenWenAttrValues(const core::Value& record);
  static std::optional<int64_t> getShenWenStar(const core::Value& record);
  static int64_t getShenwenMaxStar(const core::Value& record);
  static double getShenWenFight(const core::Value& record, std::optional<int64_t> job = {});
  static bool checkShenWenData(const core::Value& a, const core::Value& b);
  // The power of every worn rune of the three rune types.
  static int64_t getShenWenTotalFight();

  // --- divine-rune suits and attribute texts ---
  // The colour of a star count: item-quality colour 1 for none, 3 for 1 to 3
  // stars, 4, 5 and 6 for each next three, 7 from 13 stars.
  static std::string getSWStarColor(int64_t stars);
  // The quality suit of a rune type: its stage (0 for none) and, for each
  // quality 1 to 7, how many worn runes of the type reach it.
  struct QualitySuit {
    int64_t stage = 0;
    std::array<int64_t, 8> reaching{};  // by quality, index 0 unused
  };
  static QualitySuit getShenWenQAndN(int64_t runeType);
  // The six part names in two rows of three, green where the worn rune reaches the quality.
  static std::string getThePartShowStr(int64_t runeType, int64_t quality);
  // The star suit of a rune type: (stage, 0 for none; total stars of its worn runes).
  static std::pair<int64_t, int64_t> getShenWenStarAndN(int64_t runeType);
  // The records the suit tip window shows for a rune type (win_title, block 1
  // the stage in force, block 2 the next when it is shown); nil for a rune type
  // without stages.
  static core::Value qualitySuitTip(int64_t runeType);
  static core::Value starSuitTip(int64_t runeType);
  static void showShenWenQualitySuit(int64_t runeType);
  static void showShenWenStarSuit(int64_t runeType);
  // The power of the quality suits and of the star suits in force, over the three rune types.
  static int64_t getSWPinZhiFight();
  static int64_t getSWStarFight();
  // One premium attribute: the whole line, the name text and the value text with its stars.
  struct AttrText {
    std::string whole, name, value;
  };
  static AttrText getOneAttrStr(int64_t itemType, int64_t attrKey, int64_t value, std::optional<int64_t> job = {});
  // A rune's attributes: (base text, premium text, every premium line ended by "<br/>").
  static std::pair<std::string, std::string> getShenWenAttrDesc(const core::Value& record, bool up = false,
                                                                std::optional<int64_t> job = {});
  // The same with names and values apart, for two columns ("无" for a rune
  // without premium attributes, or without a level row).
  struct SplitAttrTexts {
    std::string baseNames, baseValues, premiumNames, premiumValues;
  };
  static SplitAttrTexts getShenWenAttrDescSplit(const core::Value& record, bool up = false);
  // The premium attributes a rune item type reaches at full stars: one line per
  // attribute with its range and star count, the preview's attribute set, and
  // the heading naming how many attributes a rune draws ("无", 0 and "" when
  // the item type has no preview).
  struct ShowDesc {
    std::string text;
    int64_t attributeId = 0;
    std::string heading;
  };
  static ShowDesc getSWShowDesc(int64_t itemType);
  // The worn rune of a slot (nil when empty) and the store's runes.
  static core::Value wornRune(int64_t slot);
  static std::vector<core::Value> storedRunes();
  // Stored runes of the slot better than the record (all of the slot when nil), best first.
  static std::vector<core::Value> getShenWenByPos(int64_t slot, const core::Value& record);
  static bool checkShenWenCanLvUp(int64_t slot);
  // The slot is open and the store holds a rune of it better than the worn one (any, while it is empty).
  static bool checkShenWenPosChangeRed(int64_t slot);
  static bool checkShenWenPosRed(int64_t slot);
  // The decompose filter's limits (from the settings, 5 and 1 when unset).
  static int64_t decomposeColorChoice();
  static int64_t decomposeStarChoice();
  static bool checkShenWenEat(const core::Value& record);
  // Stored runes that the filter lets go, of slots with a worn rune they do not beat.
  static std::vector<core::Value> getCanEatShenWenItems();
  static int64_t getEssence();
  static std::optional<int64_t> getCanComposeNum(int64_t menu);
  bool check_sw_compose_red(int64_t menu) const;
  bool getSWEquipRed() const { return swEquipRed_; }
  bool checkSWResolve() const { return haveFj_; }
  void checkSWEquipRed();
  void checkResolve();
  void sendInlay(int64_t slot, int64_t itemId) const;
  void sendUpgradeRune(int64_t slot) const;
  void sendResolve(const std::vector<int64_t>& itemIds) const;
  void sendCompose(int64_t menu, int64_t count, bool charm) const;
  // Whether some attribute of the secondary rune may replace one of the
  // main rune's (same key, or a key the main rune lacks) and has more stars.
  static bool checkCanExchange(const core::Value& main, const core::Value& secondary);
  // Replaces one attribute of the main rune with one of the secondary rune;
  // each is named by its ordinal in its record's own list.
  void sendReplace(int64_t secondaryId, int64_t mainId, const RuneAttr& secondary, const RuneAttr& main) const;

 private:
  killerModel* model() const;
  // The kill-god levels' rows, read once, when first asked.
  const std::vector<core::Value>& killGodData() const;
  void pushPages(bool withKillGodPages = true);
  void onItem(const core::Value& e);
  void onSynchroEnd(const core::Value& e);
  void onModule(const core::Value& e);
  void onPlayerData(const core::Value& e);
  void onEnterGame(const core::Value& e);
  void onOtherDay(const core::Value& e);
  void onCountChange(const core::Value& e);
  bool haveFj_ = false;
  bool swEquipRed_ = false;
  mutable std::optional<std::vector<core::Value>> killGodData_;
};

}  // namespace game
