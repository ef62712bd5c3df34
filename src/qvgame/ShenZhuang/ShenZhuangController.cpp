/*
 * Turns the worn and carried pieces into upgrade targets, badges, set texts and the set skill's
 * place on the bar. Bag events come in through onUpdateItem and onSynchroEnd, which rebuild the
 * model's hot-blood holdings and its setComplete_ flag; the badge reads those holdings, and
 * placeSetSkill compares the flag with the current state. The static queries read the bag and the
 * config tables anew at each call, and the decisions themselves are left to ShenZhuangRules. An
 * upgrade is only requested here, and its outcome shows once the bag reports it.
 */
#include "qvgame/ShenZhuang/ShenZhuangController.h"

#include <set>

#include "config/AttributeText.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ShenZhuang/constData/ShenZhuangConst.h"
#include "qvgame/ShenZhuang/model/ShenZhuangModel.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ShenZhuang, {.dic = "ShenZhuang", .ctrl = "ShenZhuangController",
                                              .model = "ShenZhuangModel", .protocol = std::vector<int64_t>{36502}});
CLIENT_REGISTER_CONTROLLER("qvgame.ShenZhuang.ShenZhuangController", ShenZhuangController);
// One check per entry, 1 and 2, in line with getShowNum(). Without a controller the badge stays
// off.
CLIENT_RED_DOT_CHECK("check_shenzhuang_red_1", [] {
  ShenZhuangController* c = ShenZhuangController::instance();
  return c && c->check_red_dot(1);
});
CLIENT_RED_DOT_CHECK("check_shenzhuang_red_2", [] {
  ShenZhuangController* c = ShenZhuangController::instance();
  return c && c->check_red_dot(2);
});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace SC = ShenZhuangConst;
MainPlayData& me() { return MainPlayData::instance(); }
// Gives 0 for anything that is not a table, and the rules read type 0 as an empty slot. This lets
// the nil from wornGod or wornHotBlood go straight into the target functions.
int64_t typeOf(const Value& r) { return r.isTable() ? r.get("item_type").asInt() : 0; }
bool isGod(int64_t t) { return BagController::judge_is_sz_equip(t).value_or(false); }
bool isHotBlood(int64_t t) { return BagController::judge_is_rxsz_equip(t).value_or(false); }
}  // namespace

ShenZhuangController* ShenZhuangController::instance() {
  return Globals::instance().as<ShenZhuangController>("ShenZhuangController");
}

ShenZhuangModel* ShenZhuangController::model() const {
  return dynamic_cast<ShenZhuangModel*>(const_cast<ShenZhuangController*>(this)->getModel());
}

void ShenZhuangController::ctor(int) { bindSocketHandler("sz_info", &ShenZhuangController::sz_info); }

void ShenZhuangController::dtor() {
  if (ShenZhuangModel* m = model()) m->dtor();
}

void ShenZhuangController::addAllGlobalEventHandler() {
  // The holdings follow the bag, so the badge never reads stale pieces.
  addGlobalEventHandler(core::Event::UpdateItem, &ShenZhuangController::onUpdateItem);
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, &ShenZhuangController::onSynchroEnd);
}

void ShenZhuangController::sz_info(const core::NetMessage& m) {
  // The record is kept whole, by field name; the client reads none of it.
  Value record = Value::table();
  // Names and values are paired by index, so the loop stops at the shorter of the two. Without a
  // row description the stored record is an empty table.
  for (size_t i = 0; m.row && i < m.values.size() && i < m.row->fields.size(); ++i)
    if (!m.row->fields[i].name.empty()) record.set(m.row->fields[i].name, m.values[i]);
  checkIsHaveRX();
  if (ShenZhuangModel* md = model()) md->setSZData(record);
}

Value ShenZhuangController::getSZData() const { return model() ? model()->getSZData() : Value::table(); }

int64_t ShenZhuangController::getEquipRealPos(int64_t itemType) {
  // The slot code is the ten-thousands digit of the item type: 1234567 % 100000 is 34567, and /
  // 10000 gives 3. _EQUIP_POS maps that digit to the real slot; a digit it lacks gives 0, which is
  // no slot, as slots count from 1.
  const auto it = BagConst::_EQUIP_POS.find(itemType % 100000 / 10000);
  return it == BagConst::_EQUIP_POS.end() ? 0 : it->second;
}

Value ShenZhuangController::wornGod(int64_t entry) {
  BagController* bag = BagController::instance();
  if (!bag) return Value();
  const auto& worn = bag->getEquip();
  const auto it = worn.find(SC::positionOf(entry));
  // A hot-blood piece is the hot-blood line's, not the god line's.
  if (it == worn.end() || !isGod(typeOf(it->second)) || isHotBlood(typeOf(it->second))) return Value();
  return it->second;
}

Value ShenZhuangController::wornHotBlood(int64_t entry) {
  BagController* bag = BagController::instance();
  if (!bag) return Value();
  const auto& worn = bag->getEquip();
  const auto it = worn.find(SC::hotBloodPositionOf(entry));
  if (it == worn.end() || !isHotBlood(typeOf(it->second))) return Value();
  return it->second;
}

ShenZhuangRules::Target ShenZhuangController::hotBloodTargetOf(int64_t entry) {
  const Value worn = wornHotBlood(entry);
  return ShenZhuangRules::hotBloodTargetOf(entry, typeOf(worn), worn.get("item_id").asInt());
}

Value ShenZhuangController::hotBloodRow(const ShenZhuangRules::Target& t) { return upgradeRow(t); }

// Goes from set kind and tier to the suit row, then to its skill, then to the level record. A
// level missing from the skill's table falls back to level 1; a suit without a skill gives nil.
Value ShenZhuangController::getSuitEquipData(int kind, int64_t tier) {
  const Value suit = ConfigManager::getSuitEquipAttr(Value(SC::RX_SZ_SKILL_ID(kind, SC::RX_STAGE_TO_LEVEL(tier))));
  const int64_t skill = suit.get("magic_type").asInt();
  const Value levels = skill ? ConfigManager::getMagic(skill) : Value();
  if (levels.isNil()) return Value();
  const Value row = levels.get(suit.get("magic_level").asInt());
  return row.isTable() ? row : levels.get(1);
}

ShenZhuangController::SetSkill ShenZhuangController::setSkill(int kind) {
  // An incomplete set reports tier 6, so its title shows the count while the skill record is the
  // one for tier 6. The totals 2 and 10 in the title must match the slot ranges in hotBloodSet.
  const ShenZhuangRules::SetState state = getRXSkillState(kind);
  const std::string name = kind == 1 ? SC::RX_SZ_SKILL_1 : SC::RX_SZ_SKILL_2;
  SetSkill out;
  out.title = state.active ? name + "<font color='#00ff00'>(已激活)</font>"
                           : name + "(" + std::to_string(state.count) + "/" + (kind == 1 ? "2" : "10") + ")";
  out.skill = getSuitEquipData(kind, state.tier);
  return out;
}

std::string ShenZhuangController::getAttrStr(int64_t itemType) {
  const int64_t id = ConfigManager::getItemData(Value(itemType)).get("attribute_id").asInt();
  if (id == 0) return "<font color='#e88223'>基础属性</font>";
  ConfigManager::AttributeDestOptions o;
  o.color1 = "#d6b95f";
  o.color2 = "#afa181";
  // Attribute rows are laid out per profession, 1000 apart: attribute id 5 with job 2 reads row
  // 2005.
  return "<font color='#e88223'>基础属性</font><br/>" + ConfigManager::getAttributeDest(id + me().job * 1000, o);
}

ShenZhuangRules::Target ShenZhuangController::targetOf(int64_t entry) {
  const Value worn = wornGod(entry);
  return ShenZhuangRules::targetOf(entry, typeOf(worn), worn.get("item_id").asInt());
}

Value ShenZhuangController::upgradeRow(const ShenZhuangRules::Target& t) {
  // At the top tier t.tier lies one past the last tier, so the table is not asked.
  if (t.top) return Value();
  const Value row = ConfigManager::getGodItemUpgradeData(t.position, t.tier);
  return row.isTable() ? row : Value();
}

bool ShenZhuangController::holdsHotBlood(int64_t slot) const { return model() && model()->havaRX().count(slot) != 0; }

std::optional<int64_t> ShenZhuangController::getIsHaveRX() const {
  if (!model() || model()->havaRX().empty()) return std::nullopt;
  return *model()->havaRX().begin();
}

bool ShenZhuangController::judge_is_swordOrCloth(int64_t itemType) {
  const int64_t pos = getEquipRealPos(itemType);
  return pos == 1 || pos == 2;
}

// Works in two modes. Without nextLevel it finds the tier that the worn pieces reach together and
// names the piece holding them back; with nextLevel it counts the pieces at exactly that tier.
// Slots 1 to 10 follow the order of kNames, where wrist and ring appear twice because each has two
// slots.
ShenZhuangController::SZAttr ShenZhuangController::getSZAttr(std::optional<int64_t> nextLevel) {
  static const char* kNames[10] = {"武器", "衣服", "头盔", "项链", "护腕", "护腕", "戒指", "戒指", "腰带", "鞋子"};
  constexpr int64_t kSlots = 10, kNone = 100;
  std::map<int64_t, int64_t> tier, type;
  std::set<int64_t> marked;
  BagController* bag = BagController::instance();
  for (int64_t slot = 1; slot <= kSlots; ++slot) {
    // An empty slot, or one without a god piece, keeps tier 100, so it can never be the lowest in
    // the search below. It is missing from marked as well, so it lowers the count instead.
    tier[slot] = kNone;
    if (!bag) continue;
    const auto it = bag->getEquip().find(slot);
    const int64_t t = it == bag->getEquip().end() ? 0 : typeOf(it->second);
    if (!isGod(t)) continue;
    tier[slot] = SC::tierOf(t);
    type[slot] = t;
    if (!nextLevel || tier[slot] == *nextLevel) marked.insert(slot);
  }
  SZAttr out;
  // The search starts at 6 and takes only strictly lower tiers. Worn tiers 5, 4 and 4 give set
  // tier 4 and name the first of the two tier 4 pieces; if no worn piece is below 6, heldBack
  // stays empty.
  int64_t setTier = nextLevel.value_or(6);
  if (!nextLevel)
    for (int64_t slot = 1; slot <= kSlots; ++slot)
      if (tier[slot] < setTier) {
        setTier = tier[slot];
        out.heldBack = type[slot];
      }
  setTier = std::min<int64_t>(setTier, 10);
  int64_t count = 0;
  for (int64_t slot : marked)
    if (tier[slot] >= setTier) ++count;
  std::string names = "<br/>";
  for (int64_t slot = 1; slot <= kSlots; ++slot) {
    // The same test as in the count above, so the number of green names equals the count shown.
    const bool counted = marked.count(slot) && tier[slot] >= setTier;
    names += std::string(" <font color='") + (counted ? "#09c300" : "#6C6C6C") + "'>" + kNames[slot - 1] + "</font>";
    if (slot == 5) names += "<br/>";
  }
  out.complete = count >= kSlots;
  std::string status = "<font color='#09c300'>(已激活)</font>";
  // An incomplete set is titled and returned as tier 1, whatever tier was found or asked for, so
  // callers should read complete before they use tier.
  if (!out.complete) {
    status = "<font color='#e00000'>(" + std::to_string(count) + "/" + std::to_string(kSlots) + ")</font>";
    setTier = 1;
  }
  out.text = "<font color='#d4b75e'>穿戴10件" + SC::setTierName(setTier) + "传说装备</font>" +
             core::UIUtil::setTextColorExp(status, out.complete).value_or(status) + names;
  if (nextLevel) out.heldBack.reset();
  out.tier = setTier;
  return out;
}

std::string ShenZhuangController::geSZEquipExtraAttr(int64_t suitId) {
  const Value suit = ConfigManager::getSuitEquipAttr(Value(suitId));
  const int64_t skill = suit.get("magic_type").asInt();
  const Value levels = skill ? ConfigManager::getMagic(skill) : Value();
  const Value row = levels.isTable() ? levels.get(suit.get("magic_level").asInt()) : Value();
  return "<font color ='#9400D3'><br/>[" + row.get("name").toText() + "]<br/>" + row.get("desc").toText() + SC::SKILL_STR + "</font>";
}

// Joins what the player has with what the entry's next upgrade asks for. The holdings come from
// the model, so they are only as fresh as the last checkIsHaveRX(); level, rebirths and fragments
// are read at the call.
bool ShenZhuangController::check_red_dot(int64_t index) const {
  const ShenZhuangRules::Target t = targetOf(index);
  ShenZhuangRules::BadgeFacts f;
  f.level = me().getLevel();
  f.rebirths = me().getmetemLevel();
  f.holdsHotBlood = holdsHotBlood(index);
  f.fragments = BagController::countInBag(SC::SZ_PICES_ID);
  return ShenZhuangRules::badge(t, upgradeRow(t), f);
}

ShenZhuangRules::SetState ShenZhuangController::getRXSkillState(int kind) {
  std::map<int64_t, int64_t> tiers;
  // Only slots 1 to 10 holding hot-blood pieces enter the map, so a slot with an ordinary god
  // piece counts as empty for the set.
  if (BagController* bag = BagController::instance())
    for (const auto& [slot, r] : bag->getEquip())
      if (slot >= 1 && slot <= 10 && isHotBlood(typeOf(r))) tiers[slot] = SC::tierOf(typeOf(r));
  return ShenZhuangRules::hotBloodSet(kind, tiers);
}

void ShenZhuangController::checkIsHaveRX() {
  ShenZhuangModel* m = model();
  BagController* bag = BagController::instance();
  // Checked before the clear, so that a missing bag leaves the old holdings in place instead of
  // emptying them.
  if (!m || !bag) return;
  m->havaRX().clear();
  // Worn and carried pieces are treated alike: the result is a collection of real slots, not of
  // pieces, and a hot-blood weapon in the bag marks the weapon slot just as a worn one does.
  for (const auto* grid : {&bag->getEquip(), &bag->getBagData()})
    for (const auto& [g, r] : *grid)
      if (isHotBlood(typeOf(r))) m->havaRX().insert(getEquipRealPos(typeOf(r)));
}

void ShenZhuangController::placeSetSkill() {
  ShenZhuangModel* m = model();
  HudController* hud = HudController::instance();
  if (!m || !hud) return;
  const bool complete = getRXSkillState(2).active;
  // The old flag must be read before it is overwritten; the difference between the two is the only
  // sign that the set has just become complete. A later change to a piece of a complete set
  // therefore places nothing.
  const bool became = complete && !m->setComplete_;
  m->setComplete_ = complete;
  // The set no longer complete: its skill leaves the first of slots 1 to 7 that holds it.
  if (!complete) {
    for (int slot = 1; slot <= 7; ++slot)
      if (const auto cut = hud->model().getCutData(slot); cut && cut->value == SC::RXWS_SKILL_ID) {
        hud->setOneShortCustSkill(slot, 0, 0);
        break;
      }
    return;
  }
  // Placed once, when the set becomes complete, into a free slot: a skill the
  // player put on the bar stays, and once placed the skill is not placed again.
  if (!became || hud->getSkillIsFirst(SC::RXWS_SKILL_ID) == false || hud->IsShortCutSkill(SC::RXWS_SKILL_ID)) return;
  const std::optional<int> slot = hud->getEmptyPos();
  // With the bar full nothing is placed, and the message that marks the skill as placed is not
  // sent either.
  if (!slot) return;
  hud->setOneShortCustSkill(*slot, core::UIUtil::SKILL_BOX, SC::RXWS_SKILL_ID);
  core::Network::instance().sendMsg("set_module_data", {Value(int64_t{GameConsts::MODULE_TYPE::MODULE_TYPE_FIRSRT_SKILL}),
                                                       Value::array({Value(SC::RXWS_SKILL_ID)}), Value::array({Value(int64_t{1})}),
                                                       Value::array(), Value::array()});
}

void ShenZhuangController::onUpdateItem(const Value& e) {
  const int64_t p = e.get("package_type").asInt();
  if (p != PT::PACKAGE_TYPE_EQUIP_NORMAL && p != PT::PACKAGE_TYPE_NORMAL) return;
  const int64_t t = typeOf(e);
  if (isHotBlood(t)) {
    // The holdings are rebuilt before the pages refresh at the end, so that a page asking for them
    // sees the new state.
    checkIsHaveRX();
    if (p == PT::PACKAGE_TYPE_EQUIP_NORMAL) {
      placeSetSkill();
      // A worn hot-blood piece changed: an open god-equipment window shows its hot-blood tab.
      if (auto* window = dynamic_cast<BaseBigView*>(getView("ShenZhuangBaseView"));
          window && window->pageConfig().size() >= 2 && window->curSelcetIndex() != 2)
        window->selectPage(2);
    }
  }
  // Fragments are included because the badge depends on their count. A page that is not open, or
  // is of another kind, fails the cast and is skipped.
  if (isGod(t) || t == SC::SZ_PICES_ID || isHotBlood(t))
    for (const char* name : {"ShenZhuangView", "RXShenZhuangView"})
      if (auto* page = dynamic_cast<ShenZhuangPage*>(getView(name))) page->refresh();
}

void ShenZhuangController::onSynchroEnd(const Value& e) {
  const int64_t p = e.asInt();
  if (p != PT::PACKAGE_TYPE_EQUIP_NORMAL && p != PT::PACKAGE_TYPE_NORMAL) return;
  checkIsHaveRX();
  // Only records whether the set is complete, without placing the skill. A set already complete
  // when the worn equipment arrives thus does not count as newly completed at the next item
  // change.
  if (ShenZhuangModel* m = model(); m && p == PT::PACKAGE_TYPE_EQUIP_NORMAL) m->setComplete_ = getRXSkillState(2).active;
}

// The row id depends on job, slot and target tier, and on sex where the slot requires a match. For
// an empty slot t.itemId is 1, the value that stands for no worn piece.
void ShenZhuangController::sendUpgrade(const ShenZhuangRules::Target& t, bool autoBuy, int64_t consumedId) {
  const int64_t id = ConfigManager::godItemUpgradeId(static_cast<int>(me().job), static_cast<int>(me().sex), t.position,
                                                     t.tier, SC::NEED_SEX_MATCH(t.position));
  core::Network::instance().sendMsg("god_item_upgrade",
                                    {Value(id), Value(t.itemId), Value(int64_t{autoBuy ? 1 : 0}), Value(consumedId)});
}

}  // namespace game
