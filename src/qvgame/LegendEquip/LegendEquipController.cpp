/*
 * Answers questions about the player's legend equipment: piece ids, suit texts and levels, the
 * combat power of premium attributes, and whether a badge should light. Most answers are computed
 * on demand from the bag's grids, the config tables and the LegendEquipRules functions. The badge
 * states live in LegendEquipModel; the event handlers here choose which of its checks to run
 * again, and the registrations at the end read the results, gated by whether the feature is open.
 * Lookups of the bag, scene, model and views may yield null, and the methods then return an empty
 * or neutral result.
 */
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/ride/rideController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/net/Network.h"
#include "qvgame/LegendEquip/model/LegendEquipModel.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/global/model/constData/killerConst.h"
#include "qvgame/juewei/jueweiController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/shenlu/ShenluController.h"
#include "qvgame/wing/WingController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::LegendEquip,
                       {.dic = "LegendEquip", .ctrl = "LegendEquipController", .model = "LegendEquipModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.LegendEquip.LegendEquipController", LegendEquipController);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LC = LegendEquipConst;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;

MainPlayData& me() { return MainPlayData::instance(); }
int64_t levelOf(int64_t itemType) { return BagController::getEquipLevelByItemType(itemType); }
int64_t typeOf(const Value& record) { return record.get("item_type").asInt(); }

// The refining table; absent tables read as no coefficients.
Value coefficients() {
  // The disk is asked only when the table is not loaded yet, and a table without a file yields nil
  // instead of a load attempt.
  if (!ConfigManager::isLoaded("LegendCLData") && !std::filesystem::exists(ConfigManager::tableFile("LegendCLData")))
    return Value();
  return ConfigManager::getCLData();
}

// Gives one list per position, in the order given, with both end levels included. An index
// therefore means from + index: in the rare lists, which start at 5, entry 3 is level 8.
std::vector<std::vector<int64_t>> levelLists(const std::vector<int64_t>& positions, int64_t from, int64_t to) {
  std::vector<std::vector<int64_t>> out;
  for (int64_t p : positions) {
    std::vector<int64_t> list;
    for (int64_t level = from; level <= to; ++level) list.push_back(LegendEquipController::getTheLegendEquipIdByRules(p, level));
    out.push_back(std::move(list));
  }
  return out;
}
}  // namespace

namespace LegendEquipConst {
// Builds the name from letters: levels 0 to 10 become a to k, and jobs 1, 2 and 4 become o, p and
// q. A level 3 weapon for job 4 is "zdtq", a level 0 weapon for job 2 is "av", and another piece
// at level 3 for job 2 is "zdyp". A level or job outside these gives an empty name.
std::string getTheRXEquipName(int64_t position, int64_t level, int64_t job) {
  if (level < 0 || level > 10) return "";
  const int jobIndex = job == 1 ? 0 : job == 2 ? 1 : job == 4 ? 2 : -1;
  if (jobIndex < 0) return "";
  const std::string levelLetter(1, static_cast<char>('a' + level));
  const std::string jobLetter(1, static_cast<char>('o' + jobIndex));
  if (position == LEGEND_EQUIP_POSITION_WEAPON) {
    if (level == 0) return levelLetter + std::string(1, static_cast<char>('u' + jobIndex));
    return "z" + levelLetter + std::string(1, static_cast<char>('r' + jobIndex)) + jobLetter;
  }
  return "z" + levelLetter + "y" + jobLetter;
}
}  // namespace LegendEquipConst

// Looked up by name on each call and possibly null, so callers test the result before use.
LegendEquipController* LegendEquipController::instance() {
  return Globals::instance().as<LegendEquipController>("LegendEquipController");
}

// The slot is a function-local static, created on first use, so code that fills it during static
// initialisation does not depend on the order in which source files are initialised. The two
// dragon seal slots below work the same way.
HookSlot<void()>& LegendEquipController::killGodSuit() {
  static HookSlot<void()> slot;
  return slot;
}

HookSlot<int64_t(int64_t, int64_t)>& LegendEquipController::dragonSealPiece() {
  static HookSlot<int64_t(int64_t, int64_t)> slot;
  return slot;
}

HookSlot<int64_t(int64_t)>& LegendEquipController::dragonSealLevel() {
  static HookSlot<int64_t(int64_t)> slot;
  return slot;
}

// The const_cast lets const methods such as check_red_dot reach the model. The dynamic_cast gives
// null for an absent model or one of another type, which callers have to check.
LegendEquipModel* LegendEquipController::model() const {
  return dynamic_cast<LegendEquipModel*>(const_cast<LegendEquipController*>(this)->getModel());
}

void LegendEquipController::dtor() {
  if (LegendEquipModel* m = model()) m->dtor();
}

// ---------------------------------------------------------------- rules

int64_t LegendEquipController::getTheLegendEquipIdByRules(int64_t position, int64_t level, int64_t family, int64_t job,
                                                          int64_t sex) {
  return LegendEquipRules::itemTypeFor(position, level, family, job, sex, me().job, me().sex);
}

int64_t LegendEquipController::changeEquipType(int64_t itemType) {
  return LegendEquipRules::adaptToPlayer(itemType, me().job, me().sex);
}

std::vector<std::vector<int64_t>> LegendEquipController::getAllWuXingEquipItemTypes() {
  return levelLists({17, 18, 19, 20, 21}, 1, 15);
}
std::vector<std::vector<int64_t>> LegendEquipController::getAllRareEquipItemTypes() {
  return levelLists(LC::LEGEND_EQUIP_RARE_POS(), 5, 15);
}
std::vector<std::vector<int64_t>> LegendEquipController::getAllTeJieEquipItemTypes() {
  return levelLists(LC::LEGEND_EQUIP_RING_POS(), 1, 15);
}

// Yields nil both for an empty position and for an absent bag.
Value LegendEquipController::getHavePutonTheEquipByPos(int64_t position) {
  BagController* bag = BagController::instance();
  if (!bag) return Value();
  const auto& worn = bag->getLegendEquip();
  const auto it = worn.find(position);
  return it == worn.end() ? Value() : it->second;
}

bool LegendEquipController::checkCanShow(const Value& row) {
  GameData& g = GameData::instance();
  // The three values are matched by position: days since the start, days since the merge, number
  // of merges. Keep this order.
  return LegendEquipRules::canShow(row, {g.getServerStartDay(), g.getServerMergetDay(), g.getServerMergetCnt()});
}

bool LegendEquipController::getIsFitTLZZLv(int64_t itemType) {
  const Value cfg = ConfigManager::getItemData(Value(itemType));
  return cfg.isTable() && cfg.get("level_require").asInt() >= 11000;
}

std::pair<int64_t, int64_t> LegendEquipController::getZhiZunReXueEquip() {
  return {LC::RX_CLOTH_TYPEID(me().sex), LC::RX_WEAPON_TYPEID};
}

std::optional<LegendEquipController::Figure> LegendEquipController::getZhiZunFigure() {
  SceneController* scene = SceneController::instance();
  const std::shared_ptr<MainPlayerVo> vo = scene ? scene->getMainPlayerVo() : nullptr;
  if (!vo) return std::nullopt;
  Figure f;
  // The pair is ordered armour first, then weapon, and is unpacked by that order.
  std::tie(f.body, f.weapon) = getZhiZunReXueEquip();
  // The looks of the hat, shield, mask and cloak slots, each by its display setting.
  f.hat = vo->getViewOtherModelId(BagConst::POSITION_TEJIE_RING, 7);
  f.shield = vo->getViewOtherModelId(BagConst::POSITION_GUANYIN, 5);
  f.mask = vo->getViewOtherModelId(BagConst::POSITION_MASK, 6);
  f.cloak = vo->getViewOtherModelId(BagConst::POSITION_CLOAK, 4);
  return f;
}

// Uses the models the player shows now, where getZhiZunFigure puts the supreme armour and weapon
// in their place and takes the other looks from the display settings. Both give nothing while the
// scene has no main player.
std::optional<LegendEquipController::Figure> LegendEquipController::getLegendFigure() {
  SceneController* scene = SceneController::instance();
  const std::shared_ptr<MainPlayerVo> vo = scene ? scene->getMainPlayerVo() : nullptr;
  if (!vo) return std::nullopt;
  Figure f;
  f.body = vo->getBodyModelId();
  f.weapon = vo->getWeaponModelId();
  f.wing = vo->getWingModelId();
  f.hat = BagController::getLegendEquipLook(BagConst::POSITION_TEJIE_RING);
  f.shield = BagController::getLegendEquipLook(BagConst::POSITION_GUANYIN);
  f.mask = BagController::getLegendEquipLook(BagConst::POSITION_MASK);
  f.cloak = BagController::getLegendEquipLook(BagConst::POSITION_CLOAK);
  return f;
}

// ---------------------------------------------------------------- suits

std::vector<int64_t> LegendEquipController::getNeedPartTab(int64_t itemType) {
  const auto type = ZhuZhaoConsts::PART_TO_TYPE().find(BagController::getEquipPosByItemType(itemType));
  if (type == ZhuZhaoConsts::PART_TO_TYPE().end()) return {};
  const auto parts = ZhuZhaoConsts::TYPE_TO_PART().find(type->second);
  return parts == ZhuZhaoConsts::TYPE_TO_PART().end() ? std::vector<int64_t>{} : parts->second;
}

std::vector<int64_t> LegendEquipController::getTLNeedPartTab(int64_t itemType) {
  const auto type = LC::PART_TO_TYPE().find(BagController::getEquipPosByItemType(itemType));
  if (type == LC::PART_TO_TYPE().end()) return {};
  // at() throws for an unknown key, so every type used in PART_TO_TYPE needs its entry in
  // TYPE_TO_PART.
  return LC::TYPE_TO_PART().at(type->second);
}

namespace {
constexpr const char* kWornGreen = "#46b038";
constexpr const char* kMissingGrey = "#6C6C6C";
std::string coloured(const std::string& colour, const std::string& text) { return "<font color='" + colour + "'>" + text + "</font>"; }
std::string itemName(int64_t itemType) { return ConfigManager::getItemName(Value(itemType)); }
// The suit texts' joining: every piece but the last ends its line, and each is
// added after a blank to the text so far.
std::string joinSuit(const std::vector<std::string>& pieces) {
  // Two pieces A and B give " A<br/> B".
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) text += " " + pieces[i] + (i + 1 < pieces.size() ? "<br/>" : "");
  return text;
}
// The pointer leads into the grid itself and is valid only as long as that entry stays there.
const Value* recordAt(const BagModel::Grid& records, int64_t position) {
  auto it = records.find(position);
  return it == records.end() ? nullptr : &it->second;
}
}  // namespace

// An empty position counts as level 1, so levels 5 and 7 with one piece absent give 1. No value
// means that the item belongs to no suit, which differs from a low level.
std::optional<int64_t> LegendEquipController::getPartMinLv(int64_t itemType, const BagModel::Grid* records) {
  const std::vector<int64_t> parts = getNeedPartTab(itemType);
  if (parts.empty()) return std::nullopt;
  BagController* bag = BagController::instance();
  // A static empty grid gives the reference something lasting to bind to when there is neither a
  // passed grid nor a bag, and avoids copying the worn one.
  static const BagModel::Grid none;
  const BagModel::Grid& worn = records ? *records : bag ? bag->getLegendEquip() : none;
  int64_t lowest = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Value* r = recordAt(worn, parts[i]);
    const int64_t level = r ? levelOf(typeOf(*r)) : 1;
    lowest = i == 0 ? level : std::min(lowest, level);
  }
  return lowest;
}

// The suit is active only when every one of its positions is filled; the pieces' levels play no
// part. Passing records judges that grid instead of the player's own. An item outside any suit
// passes through the loop without a piece and gives {true, ""}.
std::pair<bool, std::string> LegendEquipController::getTheLegendEquipSuit(int64_t itemType, const BagModel::Grid* records) {
  if (itemType == 0) return {false, ""};
  BagController* bag = BagController::instance();
  static const BagModel::Grid none;
  const BagModel::Grid& worn = records ? *records : bag ? bag->getLegendEquip() : none;
  const Value item = ConfigManager::getItemData(Value(itemType));
  const int64_t job = item.get("prof_require").asInt(), sex = item.get("gender_require").asInt();
  bool active = true;
  std::vector<std::string> pieces;
  for (int64_t p : getNeedPartTab(itemType)) {
    const Value* r = recordAt(worn, p);
    if (!r) active = false;
    // A missing piece is named after the level-1 piece; the armour always after its male one.
    const int64_t type = r ? typeOf(*r) : getTheLegendEquipIdByRules(p, 1, 14, job, p == 2 ? 1 : sex);
    pieces.push_back(coloured(r ? kWornGreen : kMissingGrey, itemName(type)));
  }
  return {active, joinSuit(pieces)};
}

std::optional<std::pair<bool, std::string>> LegendEquipController::getTheTLZZEquipSuit(int64_t itemType,
                                                                                      const BagModel::Grid* records) {
  if (itemType == 0) return std::nullopt;
  BagController* bag = BagController::instance();
  static const BagModel::Grid none;
  // This suit is worn in the normal equipment grid, not in the legend one.
  const BagModel::Grid& worn = records ? *records : bag ? bag->getEquip() : none;
  const Value item = ConfigManager::getItemData(Value(itemType));
  const int64_t job = item.get("prof_require").asInt(), sex = item.get("gender_require").asInt();
  bool active = true;
  std::vector<std::string> pieces;
  for (int64_t p : getTLNeedPartTab(itemType)) {
    const Value* r = recordAt(worn, p);
    bool converted = false;
    if (r) {
      // The value in exdata wins whenever it exists, even as 0; battlelevel is read only when it
      // is nil. A piece with 0 in exdata and 3 in battlelevel is thus not converted.
      const Value level = r->get("exdata").get(FD::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL);
      converted = (level.isNil() ? r->get("battlelevel").asInt() : level.asInt()) >= 1;
    }
    if (!converted) active = false;
    // An absent piece is named after the level 1 piece of family 11; the legend suit above uses
    // family 14.
    const int64_t type = r ? typeOf(*r) : getTheLegendEquipIdByRules(p, 1, 11, job, sex);
    pieces.push_back("<font color='" + std::string(converted ? kWornGreen : kMissingGrey) + "'>[屠龙]" + itemName(type) + "</font>");
  }
  return std::make_pair(active, joinSuit(pieces));
}

namespace {
// The shared pattern of the three suit texts: each position named after its
// piece at the worn level (level 1 when none is worn at level 1 or more).
template <class NameAt, class LevelOf>
LegendEquipController::SuitText suitText(const std::vector<int64_t>& positions, const BagModel::Grid& worn, NameAt nameAt,
                                         LevelOf levelOfType, int64_t representative) {
  LegendEquipController::SuitText out;
  std::vector<std::string> pieces;
  int64_t lowest = 0, active = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    const Value* r = recordAt(worn, positions[i]);
    // From here on worn is the piece's level and hides the grid of the same name, so the record
    // has to be fetched on the line before.
    const int64_t worn = r ? levelOfType(typeOf(*r)) : 0;
    const int64_t level = worn >= 1 ? worn : 1;
    if (worn >= 1) ++active;
    // Levels 6 and 4 with a third position empty give a lowest level of 1, two active pieces and
    // an incomplete suit.
    lowest = i == 0 ? level : std::min(lowest, level);
    pieces.push_back(coloured(worn >= 1 ? kWornGreen : kMissingGrey, itemName(nameAt(positions[i], level))));
  }
  out.text = joinSuit(pieces);
  out.complete = active == static_cast<int64_t>(positions.size());
  // The piece that stands for the whole suit is shown at the suit's lowest level, so one weak or
  // absent piece pulls it down.
  out.itemType = nameAt(representative, positions.empty() ? 1 : lowest);
  return out;
}
const BagModel::Grid& legendWorn() {
  static const BagModel::Grid none;
  BagController* bag = BagController::instance();
  return bag ? bag->getLegendEquip() : none;
}
int64_t legendPiece(int64_t position, int64_t level) { return LegendEquipController::getTheLegendEquipIdByRules(position, level, 14); }
}  // namespace

LegendEquipController::SuitText LegendEquipController::getTheWXSuitStr() {
  return suitText({17, 18, 19, 20, 21}, legendWorn(), legendPiece, levelOf, LC::LEGEND_EQUIP_POSITION_REBORN_JIN);
}

LegendEquipController::SuitText LegendEquipController::getTheZhiZunSuitStr() {
  return suitText(LC::LEGEND_RX_ZHIZUN_POS_TAB(), legendWorn(), legendPiece, levelOf, LC::LEGEND_POSITION_WAR_CHESS);
}

LegendEquipController::SuitText LegendEquipController::getTheLongYinSuitStr() {
  static const BagModel::Grid none;
  BagController* bag = BagController::instance();
  const auto& order = killerConst::ROLE_KILLER_VIEW_CHANGE_POS_TAB;
  // The positions are copied into a vector because suitText takes one. Piece ids and levels come
  // through the two dragon seal hooks here, since these pieces do not follow the legend id rules
  // used above.
  return suitText(std::vector<int64_t>(order.begin(), order.end()), bag ? bag->getLongYinEquips() : none,
                  [](int64_t position, int64_t level) { return dragonSealPiece()(position, level); },
                  [](int64_t itemType) { return dragonSealLevel()(itemType); }, killerConst::KILLER_LONGYIN_CHIYAN);
}

std::map<int64_t, int64_t> LegendEquipController::wornLegendLevels() {
  std::map<int64_t, int64_t> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  for (const auto& [slot, record] : bag->getLegendEquip()) out[slot] = levelOf(typeOf(record));
  return out;
}

std::map<int64_t, LegendEquipRules::OutfitPiece> LegendEquipController::wornOutfit() {
  std::map<int64_t, LegendEquipRules::OutfitPiece> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  for (const auto& [slot, record] : bag->getEquip()) {
    const Value level = record.get("exdata").get(FD::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL);
    // The same test for a converted piece as in getTheTLZZEquipSuit; the two have to agree, or the
    // suit text and the outfit rules would judge one piece differently.
    const int64_t w = level.isNil() ? record.get("battlelevel").asInt() : level.asInt();
    out[slot] = {levelOf(typeOf(record)), w >= 1};
  }
  return out;
}

// Asks only whether each position is filled, whatever the level of the piece.
bool LegendEquipController::isOpenAllSuite() {
  const auto worn = wornLegendLevels();
  for (int64_t p : LC::LEGEND_RX_ZHIZUN_POS_TAB())
    if (!worn.count(p)) return false;
  return true;
}

int64_t LegendEquipController::getZhiZunSuitByLevel(int64_t level) {
  const auto worn = wornLegendLevels();
  int64_t n = 0;
  for (int64_t p : LC::LEGEND_RX_ZHIZUN_POS_TAB())
    if (auto it = worn.find(p); it != worn.end() && it->second >= level) ++n;
  return n;
}

// Searches from the top, so the first level that at least eight pieces reach is the highest one.
// Eight pieces whose weakest is level 7 give 7; with seven pieces worn no level qualifies and the
// result is 0.
int64_t LegendEquipController::getZhiZunSuitSkillLevel() {
  for (int64_t level = 15; level >= 1; --level)
    if (getZhiZunSuitByLevel(level) >= 8) return level;
  return 0;
}

void LegendEquipController::can_show_rx_outlook() {
  // Tag 11 makes this a one-time switch: once it is set, later updates of the legend package leave
  // the display setting alone.
  if (!isOpenAllSuite() || me().getClienModuleTag(11) == 1) return;
  me().setClienModuleTag(11, Value(1));
  if (SceneController* scene = SceneController::instance())
    if (auto vo = scene->getMainPlayerVo()) vo->setSceneSet(8, 0);
}

// ---------------------------------------------------------------- advancement

int64_t LegendEquipController::superLevel(const Value& record) {
  return record.get("exdata").get(FD::ITEM_FIEDL_DATA_SUPER_LEVEL).asInt();
}

// Collects the pieces that have reached level 10: legend slots 1 to 15 and 23 from the worn grid,
// then the mount and wing packages. Those two also test the kind, 2 or 3, so other items stored in
// the same package are left out.
std::vector<Value> LegendEquipController::getAllLegendEquip() {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  for (const auto& [slot, record] : bag->getLegendEquip())
    if (((slot >= 1 && slot <= 15) || slot == 23) && levelOf(typeOf(record)) >= 10) out.push_back(record);
  for (const auto& [package, kind] : {std::pair<int64_t, int64_t>{PT::PACKEGE_TYPE_HORSE_EQUIP, 2},
                                      std::pair<int64_t, int64_t>{PT::PACKAGE_TYPE_WING_EQUIP, 3}}) {
    const BagModel::Grid* grid = bag->getItemDatasByPackageType(package);
    if (!grid) continue;
    for (const auto& [slot, record] : *grid) {
      const int64_t t = typeOf(record);
      if (BagController::getFzEquipType(t) == kind && BagController::getFzEquipLevel(t) >= 10) out.push_back(record);
    }
  }
  return out;
}

namespace {
int64_t advanceLevel(const Value& record) {
  const int64_t t = typeOf(record);
  // Types 1400000 to 1499999 carry the equipment level; everything else is read through
  // getFzEquipLevel. An eight-digit type such as 14123456 does not match, as it gives 141 instead
  // of 14.
  return t / 10000000 == 0 && t / 100000 == 14 ? levelOf(t) : BagController::getFzEquipLevel(t);
}
}  // namespace

bool LegendEquipController::checkLegendTLRed(const Value& record) {
  if (!record.isTable() || advanceLevel(record) < 10) return false;
  // Asks for the row of the next level. At the top there is no such row and the badge stays off.
  const auto [row, count] = ConfigManager::getSuperLvCfg(Value(typeOf(record)), Value(superLevel(record) + 1));
  (void)count;
  if (!row.isTable()) return false;
  // The table names the cost item in one form, so it is adapted to the player's job and sex before
  // the bag is counted.
  return BagController::countInBag(changeEquipType(row.get("req_item_type").asInt())) >= row.get("req_item_num").asInt();
}

bool LegendEquipController::checkLegendCLRed(const Value& record) {
  if (!record.isTable() || advanceLevel(record) < 10) return false;
  const Value attrs = record.get("attrs");
  // The refining cost depends on how many attributes the piece has; a piece without any cannot be
  // refined.
  const int64_t k = attrs.isTable() ? static_cast<int64_t>(attrs.size()) : 0;
  if (k == 0) return false;
  const LegendEquipRules::RefineCost cost = LegendEquipRules::refineCost(coefficients(), getPosType(typeOf(record)), k, 0);
  // Without this test an empty cost list would pass the loop below and light the badge for a piece
  // that has no recipe.
  if (cost.items.empty()) return false;
  for (const auto& [item, need] : cost.items)
    if (BagController::countInBag(item) < need) return false;
  return true;
}

void LegendEquipController::setSZJJOpen() {
  // A state of 1 means the request was already made. The local copy is written right after
  // sending, so a second call need not wait for the server to be stopped here.
  if (me().getModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_SZJJ_STATE).get(1).asInt() == 1) return;
  core::Network::instance().sendMsg("set_module_data",
                                    {Value(GameConsts::MODULE_TYPE::MODULE_TYPE_SZJJ_STATE), Value::array({Value(1)}),
                                     Value::array({Value(1)}), Value::array(), Value::array()});
  me().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_SZJJ_STATE, 1, Value(1));
}

// Handles the attributes that count as a share of another power. No value tells getTLJPFight to
// treat the attribute as an ordinary one, whereas 0 means a special attribute that adds nothing,
// so the two must not be merged.
std::optional<int64_t> LegendEquipController::getSpecialFight(int key, const Value& record, int64_t value) {
  if (key < 81 || key > 89) return std::nullopt;
  const Value table = coefficients();
  auto weigh = [&](int64_t base, double xishu) {
    // Value is in ten-thousandths and the product is rounded down: a base of 5000 with coefficient
    // 1.5 and value 300 gives 225.
    return static_cast<int64_t>(std::floor(static_cast<double>(base) * xishu * static_cast<double>(value) / 10000.0));
  };
  if (key == 81) {
    // The piece's own attribute set, weighed by the coefficient of its position type.
    if (!record.isTable()) return 0;
    const int64_t t = typeOf(record);
    const Value cfg = ConfigManager::getItemData(Value(t));
    const int64_t own = cfg.isTable() ? config::fightCapacity(cfg.get("attribute_id").asInt()) : 0;
    return weigh(own, table.get("sz_xishu").get(getPosType(t)).asNumber());
  }
  // Keys 82 to 89 weigh the power of another growth: the mount (82), the
  // wings (83), the spirit stoves of kinds 1 to 3 (84 to 86) and 4 (89),
  // the noble rank (87) and the official rank (88); a growth without power
  // adds 0.
  auto stove = [](int64_t kind) -> int64_t {
    const ShenluController* s = ShenluController::instance();
    return s ? s->getShenluFight(kind) : 0;
  };
  int64_t base = 0;
  switch (key) {
    case 82: base = rideController::getCurHorseFight(); break;
    case 83: base = WingController::getWingFight(); break;
    case 84: base = stove(1); break;
    case 85: base = stove(2); break;
    case 86: base = stove(3); break;
    case 87:
      if (jueweiController* noble = jueweiController::instance()) base = noble->getJueWeiFight();
      break;
    case 88:
      if (const GuanZhiController* office = GuanZhiController::instance()) base = office->getGuanzhiFight();
      break;
    case 89: base = stove(4); break;
    default: break;
  }
  // Keys are one above the attribute's code, so key - 1 returns to the code: key 82 reads entry
  // 81.
  return weigh(base, table.get("esp_xishu").get(static_cast<int64_t>(key - 1)).asNumber());
}

int64_t LegendEquipController::getTLJPFight(const Value& record, const Value& attrsIn, std::optional<int> job) {
  // Passing attributes values a different set on the same piece; nil falls back to the piece's
  // own.
  const Value attrs = attrsIn.isNil() ? record.get("attrs") : attrsIn;
  const int who = job.value_or(static_cast<int>(me().job));
  Value set = Value::table();
  int64_t extra = 0;
  for (size_t i = 1; attrs.isTable() && i <= attrs.size(); ++i) {
    // Each entry packs a code and a value into one number; codes without a table row are skipped.
    const AttributeConsts::Premium p = AttributeConsts::decodePremium(attrs.get(static_cast<int64_t>(i)).asInt());
    const AttributeConsts::TongLingEntry* row = AttributeConsts::tongLingEntry(p.code);
    if (!row) continue;
    // Special attributes go into the sum and skip the set; otherwise fightCapacity would receive
    // them as well.
    if (const auto rule = getSpecialFight(p.code + 1, record, p.value)) {
      extra += *rule;
      continue;
    }
    set.set(row->key, Value(static_cast<int64_t>(p.value)));  // a later one of the same kind replaces it
  }
  return config::fightCapacity(0, who, set) + extra;
}

// Takes the key, one above the code, and steps back to the code for both lookups.
std::string LegendEquipController::getOneTLAttrStr(int64_t level, int64_t key, int64_t value, int job) {
  const AttributeConsts::TongLingEntry* entry = AttributeConsts::tongLingEntry(static_cast<int>(key - 1));
  if (!entry) return "";
  const Value row = ConfigManager::getSuperAttrCfg(Value(level), Value(key - 1), job);
  // The stars rate the value within the range configured for this level and job; without a row for
  // it the line shows 10 stars.
  const int64_t stars = row.isTable()
                            ? LegendEquipRules::premiumStars(value, row.get("min_value").asInt(), row.get("max_value").asInt())
                            : 10;
  // One to three stars are blue, four to seven purple, eight and more orange.
  const char* colour = stars <= 3 ? "#0070c0" : stars >= 8 ? "#e26b0a" : "#7030a0";
  return "<font color='#e4b521'>" + entry->name + "</font><font color='" + colour + "'>" +
         ConfigManager::dealTheAttrPercent(entry->key, static_cast<double>(value)) + "(" + std::to_string(stars) + "星)</font>";
}

// Writes one line per known attribute and fills up to five with grey hints. The second result
// counts the real attributes only, so it can be lower than the number of lines.
std::pair<std::string, int64_t> LegendEquipController::getEquipTLJPAttr(const Value& record, int source, const Value& extra,
                                                                        std::optional<int> job) {
  if (!record.isTable()) return {"", 0};
  // An extra record (a preview) gives the spirit-link level and the attributes in place of the piece's own.
  const int64_t level = extra.get("superLv").isNumber() ? extra.get("superLv").asInt() : superLevel(record);
  const Value attrs = extra.get("attrs").isTable() ? extra.get("attrs") : record.get("attrs");
  const int shownJob = job ? *job : static_cast<int>(me().job);
  std::string text;
  int64_t active = 0;
  for (size_t i = 1; attrs.isTable() && i <= attrs.size(); ++i) {
    const AttributeConsts::Premium p = AttributeConsts::decodePremium(attrs.get(static_cast<int64_t>(i)).asInt());
    if (!AttributeConsts::tongLingEntry(p.code)) continue;
    text += getOneTLAttrStr(level, p.code + 1, p.value, shownJob) + "<br/>";
    ++active;
  }
  int64_t lines = active;
  // The next level guarantees (level + 1) / 2 attributes, rounded down. At level 3 that is 2, so a
  // piece with one attribute gets the "certain" hint; at level 2 it is 1 and the same piece gets
  // the "chance" hint. At most one line is marked certain.
  if (lines < 5 && source == 1 && active + 1 <= (level + 1) / 2) {
    text += "<font color='#6C6C6C'>下级通灵必定激活</font><br/>";
    ++lines;
  }
  for (; lines < 5; ++lines) text += "<font color='#6C6C6C'>通灵提升有概率激活</font><br/>";
  return {text, active};
}

// ---------------------------------------------------------------- badges

bool LegendEquipController::check_red_dot(int index) const {
  const LegendEquipModel* m = model();
  return m && m->check_red_dot(index);
}
bool LegendEquipController::checkTLZZRed() const {
  const LegendEquipModel* m = model();
  return m && m->getTLZZRed();
}
// The hot-blood page opens from the second merge of the server on.
bool LegendEquipController::isShowReXuPage() { return GameData::instance().getServerMergetCnt() >= 2; }

// Runs every check of the model that the handlers below run singly. It is triggered by a change of
// the merge count, which can open content without any item changing.
void LegendEquipController::check_All_red() {
  LegendEquipModel* m = model();
  if (!m) return;
  m->check_red_sb();
  m->check_red_sj();
  m->check_red_sz();
  m->check_red_xy();
  m->check_red_dh();
  m->check_red_wx();
  m->check_red_ride();
  m->check_red_tj();
  m->check_TLZZ();
  m->check_red_wing();
  m->checkTongLingRed();
  m->check_red_rxzz();
  // The refining badge follows the same pieces; a merge must not leave it stale.
  m->checkCuiLingRed();
}

void LegendEquipController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, &LegendEquipController::onUpdateItem);
  addGlobalEventHandler(core::Event::ItemCountChange, &LegendEquipController::onCountChange);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &LegendEquipController::onPlayerData);
  addGlobalEventHandler(core::Event::SystemInfoChange, &LegendEquipController::onSystemInfo);
}

void LegendEquipController::onPlayerData(const Value& e) {
  // Of the player's values only this one matters to the badges here, and it affects a single
  // check.
  if (e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_TURNPOST_TIMES)
    if (LegendEquipModel* m = model()) m->check_red_wx();
}

void LegendEquipController::onSystemInfo(const Value& e) {
  if (e.get("type").asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT) check_All_red();
}

// The package decides which checks can have a new result. A change in the legend grid concerns
// worn pieces and can complete the supreme suit, hence the outlook call; a change in the bag
// concerns pieces and materials, with the costlier set of checks kept for legend items.
void LegendEquipController::onUpdateItem(const Value& record) {
  LegendEquipModel* m = model();
  if (!m) return;
  const int64_t package = record.get("package_type").asInt(), t = typeOf(record);
  if (package == PT::PACKEGE_TYPE_lEGEND_EQUIP) {
    m->check_red_sb();
    m->check_red_sj();
    m->check_red_sz();
    m->check_red_xy();
    m->check_red_wx();
    m->check_red_tj();
    m->checkTongLingRed();
    m->checkCuiLingRed();
    m->check_red_rxzz();
    can_show_rx_outlook();
  } else if (package == PT::PACKAGE_TYPE_NORMAL) {
    m->check_red_ride();
    m->check_red_wing();
    m->check_red_sb();
    m->check_red_sj();
    // The lookup may have no answer for an item type; that counts as not being legend equipment.
    if (BagController::judge_is_legend_equip(t).value_or(false)) {
      m->check_red_sz();
      m->check_red_xy();
      m->check_red_tj();
      m->checkTongLingRed();
      m->checkCuiLingRed();
    } else if (BagController::judge_is_LegendFuZhuang(t)) {
      m->checkTongLingRed();
      m->checkCuiLingRed();
    }
  } else if (package == PT::PACKAGE_TYPE_EQUIP_NORMAL) {
    m->check_TLZZ();
  } else if (package == PT::PACKEGE_TYPE_HORSE_EQUIP || package == PT::PACKAGE_TYPE_WING_EQUIP) {
    m->checkTongLingRed();
    m->checkCuiLingRed();
  }
}

void LegendEquipController::onCountChange(const Value& e) {
  LegendEquipModel* m = model();
  if (!m) return;
  const int64_t package = e.get("package_type").asInt(), t = e.get("item_type").asInt();
  // Counts in other packages matter only for the mount and wing pieces, which are kept outside the
  // normal bag.
  if (package != PT::PACKAGE_TYPE_NORMAL && !BagController::judge_is_LegendFuZhuang(t)) return;
  if ((t >= 4080101 && t <= 4080110) || t == 4080120 || t == 4080121 || t == 4080131) m->check_red_dh();
  // This id lies just outside the range above, so it reaches this check and not check_red_dh.
  if (t == 4080111) m->check_red_wx();
  m->check_TLZZ();
  m->checkCuiLingRed();
  m->check_red_rxzz();
  m->check_red_ride();
  m->check_red_wing();
  // The spirit-link costs are bag items too: their count decides the badge.
  m->checkTongLingRed();
}

// ---------------------------------------------------------------- routing

void LegendEquipController::onChangePage(int index) {
  // Kinds 1 and 2 share one page, 3 has its own, and other indices do nothing. The page is updated
  // only if it is open: an absent view makes the cast yield null.
  if (index == 1 || index == 2) {
    if (auto* page = dynamic_cast<LegendKindPage*>(getView("ClothAndWeaponComposite"))) page->updateViewInfo(index);
  } else if (index == 3) {
    if (auto* page = dynamic_cast<LegendKindPage*>(getView("OtherPartsComposite"))) page->updateViewInfo(index);
  }
}

void LegendEquipController::onBaseViewChangePage(int index) {
  if (auto* window = dynamic_cast<LegendTabWindow*>(getView("LegendEquipBaseView"))) window->selectTab(index);
}

void LegendEquipController::ChangeFzPage(int index) {
  if (auto* page = dynamic_cast<LegendKindPage*>(getView("FuZhuangComposite"))) page->updateViewInfo(index);
}

void LegendEquipController::openWarOutfit() {
  if (TransportUtil::instance().is_open_sys(core::Value(kWarOutfitSys), true)) core::UI::instance().open("TuLongZhanZhuangBaseView");
}

void LegendEquipController::showSuit(const std::string& uiName) {
  auto& ui = core::UI::instance();
  if (!getView(uiName)) ui.open(uiName);
  // Looked up again after open, because the view did not exist at the first look. A popup that is
  // already open is refreshed without being opened twice.
  if (auto* popup = dynamic_cast<LegendSuitPopup*>(getView(uiName))) popup->updateViewInfo();
}

}  // namespace game

namespace game {
namespace {
// The legend window's badges stay dark while its feature (3200) is closed:
// they would point at a window the player cannot open.
constexpr int64_t kLegendSys = 3200;
// Has three outcomes: no value while the controller does not exist, false while the gate feature
// is closed, otherwise whether any of the listed pages is lit. The gate is tested before the
// pages, so a lit page cannot show through a closed feature.
std::optional<bool> legendRed(std::initializer_list<int> pages, int64_t gate = kLegendSys) {
  LegendEquipController* c = LegendEquipController::instance();
  if (!c) return std::nullopt;
  if (!TransportUtil::instance().is_open_sys(core::Value(gate))) return false;
  for (int p : pages)
    if (c->check_red_dot(p)) return true;
  return false;
}
}  // namespace
// The sum of the four tab badges 902 to 905 below. A page added to one of those tabs has to be
// added here too, or the entrance stays dark while the tab is lit.
CLIENT_RED_DOT_CHECK("legend_check_901", []() { return legendRed({1, 2, 8, 12}); });
CLIENT_RED_DOT_CHECK("legend_check_909", []() { return legendRed({3}); });
// Reads the same page as 911, the container's single tab, so the two light together.
CLIENT_RED_DOT_CHECK("legend_check_910", []() { return legendRed({7}); });
CLIENT_RED_DOT_CHECK("legend_check_915", []() { return legendRed({4}); });
// The hot-blood container's tabs: god weapon, god armour, rare and supreme pieces.
CLIENT_RED_DOT_CHECK("legend_check_902", []() { return legendRed({1}); });
CLIENT_RED_DOT_CHECK("legend_check_903", []() { return legendRed({2}); });
CLIENT_RED_DOT_CHECK("legend_check_904", []() { return legendRed({8}); });
CLIENT_RED_DOT_CHECK("legend_check_905", []() { return legendRed({12}); });
// The special ring container's one tab.
CLIENT_RED_DOT_CHECK("legend_check_911", []() { return legendRed({7}); });
// The sub-equipment tab's pages: the five-element beads, the mount's and the wings' god equipment.
CLIENT_RED_DOT_CHECK("legend_check_917", []() { return legendRed({5}); });
CLIENT_RED_DOT_CHECK("legend_check_918", []() { return legendRed({6}); });
CLIENT_RED_DOT_CHECK("legend_check_919", []() { return legendRed({9}); });
// The war outfit's badge, while its feature is open.
CLIENT_RED_DOT_CHECK("checkTLZZRed", []() -> std::optional<bool> {
  LegendEquipController* c = LegendEquipController::instance();
  if (!c) return std::nullopt;
  // Written out instead of using legendRed, because the state comes from checkTLZZRed and not from
  // a page number.
  if (!TransportUtil::instance().is_open_sys(LegendEquipController::kWarOutfitSys)) return false;
  return c->checkTLZZRed();
});
// Spirit link and refining open with feature 11400.
CLIENT_RED_DOT_CHECK("checkTongLingRed", []() { return legendRed({10}, 11400); });
CLIENT_RED_DOT_CHECK("checkCuiLingRed", []() { return legendRed({11}, 11400); });
}  // namespace game
