// The legend equipment feature: its item-type rules for the player, its
// suits and the supreme hot-blood suit, the pieces that take part in the
// spirit link and the refining with their affordability, the premium
// attributes' power and text, the page badges its model keeps, the routing
// between the legend window's pages, and the openers of the suit pop-ups.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/LegendEquip/LegendEquipRules.h"
#include "qvgame/LegendEquip/constData/LegendEquipConst.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

class LegendEquipModel;

class LegendEquipController : public BaseController {
  CLIENT_CLASS(LegendEquipController, BaseController, "qvgame.LegendEquip.LegendEquipController")

 public:
  static LegendEquipController* instance();
  void ctor(int modId) { BaseController::ctor(modId); }
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // --- item-type rules for the player (job and sex 0: the player's) ---
  static int64_t getTheLegendEquipIdByRules(int64_t position, int64_t level = 1, int64_t family = 14, int64_t job = 0,
                                            int64_t sex = 0);
  static int64_t getPosType(int64_t itemType) { return LegendEquipRules::posType(itemType); }
  static int64_t changeEquipType(int64_t itemType);
  // Lists by position of the item types at every level the pages show.
  static std::vector<std::vector<int64_t>> getAllWuXingEquipItemTypes();
  static std::vector<std::vector<int64_t>> getAllRareEquipItemTypes();
  static std::vector<std::vector<int64_t>> getAllTeJieEquipItemTypes();
  static core::Value getHavePutonTheEquipByPos(int64_t position);
  static bool checkCanShow(const core::Value& row);
  static bool getIsFitTLZZLv(int64_t itemType);
  static std::pair<int64_t, int64_t> getZhiZunReXueEquip();
  // The figure of the supreme page: the supreme clothes for the player's sex
  // and the supreme weapon, no wing, with the hat, shield, mask and cloak the
  // main player shows; nothing while there is no main player.
  struct Figure {
    int64_t body = 0, weapon = 0, wing = 0, hat = 0, shield = 0, mask = 0, cloak = 0;
  };
  static std::optional<Figure> getZhiZunFigure();
  // The player's own figure (body, weapon and wing as the main player shows
  // them) with the looks of the worn hat, shield, mask and cloak; nothing
  // while there is no main player.
  static std::optional<Figure> getLegendFigure();

  // --- suits ---
  // The positions of the legend suit an item belongs to.
  static std::vector<int64_t> getNeedPartTab(int64_t itemType);
  static std::vector<int64_t> getTLNeedPartTab(int64_t itemType);
  // The lowest level over the item type's suit positions (1 where none is worn), in the
  // records given or the worn legend pieces; nothing when the suit has no positions.
  static std::optional<int64_t> getPartMinLv(int64_t itemType, const BagModel::Grid* records = nullptr);
  // Whether the item type's legend suit is whole, and its pieces' names, each
  // green when worn, grey (named after the level-1 piece) when missing.
  static std::pair<bool, std::string> getTheLegendEquipSuit(int64_t itemType, const BagModel::Grid* records = nullptr);
  // The same for the war outfit over the worn ordinary equipment: a worn piece is
  // green only once converted; nothing for no item type.
  static std::optional<std::pair<bool, std::string>> getTheTLZZEquipSuit(int64_t itemType,
                                                                        const BagModel::Grid* records = nullptr);
  // A suit's names (each position at its worn level, green when worn at level 1 or
  // more), whether every position is, and the item type that stands for the suit.
  struct SuitText {
    std::string text;
    bool complete = false;
    int64_t itemType = 0;
  };
  static SuitText getTheWXSuitStr();
  static SuitText getTheZhiZunSuitStr();
  static SuitText getTheLongYinSuitStr();
  // The worn legend pieces' levels by position.
  static std::map<int64_t, int64_t> wornLegendLevels();
  static std::map<int64_t, LegendEquipRules::OutfitPiece> wornOutfit();
  static bool isOpenAllSuite();
  // How many supreme pieces are worn at `level` or above.
  static int64_t getZhiZunSuitByLevel(int64_t level = 1);
  // The highest level from 15 down at which all eight supreme pieces are worn; 0 when none.
  static int64_t getZhiZunSuitSkillLevel();
  // Switches the supreme outlook on, once, when the suit is first complete.
  static void can_show_rx_outlook();

  // --- advancement: spirit link and refining ---
  static int64_t superLevel(const core::Value& record);
  // The pieces of level 10 or more: legend positions 1-15 and 23, then the
  // mount's and the wings' god equipment.
  static std::vector<core::Value> getAllLegendEquip();
  static bool checkLegendTLRed(const core::Value& record);
  static bool checkLegendCLRed(const core::Value& record);
  // Opens the advancement system for the player, once.
  static void setSZJJOpen();
  // The power of a piece's premium attributes (`attrs`: the record's own
  // when nil; each value * 1000 + key - 1).
  static int64_t getTLJPFight(const core::Value& record, const core::Value& attrs = core::Value(),
                              std::optional<int> job = std::nullopt);
  // The rule of a special premium key (81 to 89), or nothing for another key.
  static std::optional<int64_t> getSpecialFight(int key, const core::Value& record, int64_t value);
  // The premium lines of a piece and the number of active ones (source 1
  // the spirit-link page, 2 an equipment tip).
  static std::pair<std::string, int64_t> getEquipTLJPAttr(const core::Value& record, int source = 1,
                                                          const core::Value& extra = core::Value(),
                                                          std::optional<int> job = std::nullopt);
  static std::string getOneTLAttrStr(int64_t level, int64_t key, int64_t value, int job);

  // --- badges (page 1 to 12) ---
  bool check_red_dot(int index) const;
  bool checkTLZZRed() const;
  static bool isShowReXuPage();
  void check_All_red();

  // --- page routing and the suit pop-ups ---
  void onChangePage(int index);
  void onBaseViewChangePage(int index);
  void ChangeFzPage(int index);
  void showLegendEquipSuit() { showSuit("LegendEquipSuit"); }
  void showReXueEquipSuit() { showSuit("ReXueEquipSuit"); }
  void showTLZZEquipSuit() { showSuit("TuLongZhanZhuangEquipSuit"); }
  void showMoShenEquipSuit() { showSuit("MoShenEquipSuit"); }
  void showZhongJiEquipSuit() { showSuit("ZhongJiEquipSuit"); }
  // The war-outfit window, once its feature is open (the character sheet's
  // "战 装"); its badge lights while a worn piece can be converted.
  // The kill-god suit pop-up, which the supreme page's suit buttons open for
  // any id but their own three; filled by the kill-god feature.
  static HookSlot<void()>& killGodSuit();
  // The dragon seals' piece of a position at a level, and the level a seal's item type
  // carries (the dragon-seal feature fills both): the seals' suit text names its pieces by them.
  static HookSlot<int64_t(int64_t, int64_t)>& dragonSealPiece();
  static HookSlot<int64_t(int64_t)>& dragonSealLevel();
  static constexpr int64_t kWarOutfitSys = 10400;
  static constexpr int64_t kWarOutfitBadge = 41000;
  static void openWarOutfit();

  LegendEquipModel* model() const;

 private:
  void showSuit(const std::string& uiName);
  void onUpdateItem(const core::Value& record);
  void onCountChange(const core::Value& e);
  void onPlayerData(const core::Value& e);
  void onSystemInfo(const core::Value& e);
};

// The legend window, whose main tab the pages switch.
struct LegendTabWindow {
  virtual ~LegendTabWindow() = default;
  virtual void selectTab(int index) = 0;
};

// A legend page the controller redraws by its kind (1 god weapon, 2 god armour).
struct LegendKindPage {
  virtual ~LegendKindPage() = default;
  virtual void updateViewInfo(int index) = 0;
};
// A suit pop-up, filled by its opener.
struct LegendSuitPopup {
  virtual ~LegendSuitPopup() = default;
  virtual void updateViewInfo() = 0;
};

}  // namespace game
