#include "qvgame/ShenZhuang/ShenZhuangController.h"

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

void ShenZhuangController::sz_info(const core::NetMessage&) {
  if (ShenZhuangModel* m = model()) m->setSZData(Value::table());
  checkIsHaveRX();
}

Value ShenZhuangController::getSZData() const { return model() ? model()->getSZData() : Value::table(); }

int64_t ShenZhuangController::getEquipRealPos(int64_t itemType) {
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

Value ShenZhuangController::getSuitEquipData(int kind, int64_t tier) {
  const Value suit = ConfigManager::getSuitEquipAttr(Value(SC::RX_SZ_SKILL_ID(kind, SC::RX_STAGE_TO_LEVEL(tier))));
  const int64_t skill = suit.get("magic_type").asInt();
  const Value levels = skill ? ConfigManager::getMagic(skill) : Value();
  if (levels.isNil()) return Value();
  const Value row = levels.get(suit.get("magic_level").asInt());
  return row.isTable() ? row : levels.get(1);
}

ShenZhuangController::SetSkill ShenZhuangController::setSkill(int kind) {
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
  return "<font color='#e88223'>基础属性</font><br/>" + ConfigManager::getAttributeDest(id + me().job * 1000, o);
}

ShenZhuangRules::Target ShenZhuangController::targetOf(int64_t entry) {
  const Value worn = wornGod(entry);
  return ShenZhuangRules::targetOf(entry, typeOf(worn), worn.get("item_id").asInt());
}

Value ShenZhuangController::upgradeRow(const ShenZhuangRules::Target& t) {
  if (t.top) return Value();
  const Value row = ConfigManager::getGodItemUpgradeData(t.position, t.tier);
  return row.isTable() ? row : Value();
}

bool ShenZhuangController::holdsHotBlood(int64_t slot) const { return model() && model()->havaRX().count(slot) != 0; }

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
  if (BagController* bag = BagController::instance())
    for (const auto& [slot, r] : bag->getEquip())
      if (slot >= 1 && slot <= 10 && isHotBlood(typeOf(r))) tiers[slot] = SC::tierOf(typeOf(r));
  return ShenZhuangRules::hotBloodSet(kind, tiers);
}

void ShenZhuangController::checkIsHaveRX() {
  ShenZhuangModel* m = model();
  BagController* bag = BagController::instance();
  if (!m || !bag) return;
  m->havaRX().clear();
  for (const auto* grid : {&bag->getEquip(), &bag->getBagData()})
    for (const auto& [g, r] : *grid)
      if (isHotBlood(typeOf(r))) m->havaRX().insert(getEquipRealPos(typeOf(r)));
}

void ShenZhuangController::placeSetSkill() {
  ShenZhuangModel* m = model();
  HudController* hud = HudController::instance();
  if (!m || !hud) return;
  const bool complete = getRXSkillState(2).active;
  const bool became = complete && !m->setComplete_;
  m->setComplete_ = complete;
  // Placed once, when the set becomes complete, into a free slot: a skill the
  // player put on the bar stays, and once placed the skill is not placed again.
  if (!became || hud->getSkillIsFirst(SC::RXWS_SKILL_ID) == false || hud->IsShortCutSkill(SC::RXWS_SKILL_ID)) return;
  const std::optional<int> slot = hud->getEmptyPos();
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
    checkIsHaveRX();
    if (p == PT::PACKAGE_TYPE_EQUIP_NORMAL) {
      placeSetSkill();
      // A worn hot-blood piece changed: an open god-equipment window shows its hot-blood tab.
      if (auto* window = dynamic_cast<BaseBigView*>(getView("ShenZhuangBaseView"));
          window && window->pageConfig().size() >= 2 && window->curSelcetIndex() != 2)
        window->selectPage(2);
    }
  }
  if (isGod(t) || t == SC::SZ_PICES_ID || isHotBlood(t))
    for (const char* name : {"ShenZhuangView", "RXShenZhuangView"})
      if (auto* page = dynamic_cast<ShenZhuangPage*>(getView(name))) page->refresh();
}

void ShenZhuangController::onSynchroEnd(const Value& e) {
  const int64_t p = e.asInt();
  if (p != PT::PACKAGE_TYPE_EQUIP_NORMAL && p != PT::PACKAGE_TYPE_NORMAL) return;
  checkIsHaveRX();
  if (ShenZhuangModel* m = model(); m && p == PT::PACKAGE_TYPE_EQUIP_NORMAL) m->setComplete_ = getRXSkillState(2).active;
}

void ShenZhuangController::sendUpgrade(const ShenZhuangRules::Target& t, bool autoBuy, int64_t consumedId) {
  const int64_t id = ConfigManager::godItemUpgradeId(static_cast<int>(me().job), static_cast<int>(me().sex), t.position,
                                                     t.tier, SC::NEED_SEX_MATCH(t.position));
  core::Network::instance().sendMsg("god_item_upgrade",
                                    {Value(id), Value(t.itemId), Value(int64_t{autoBuy ? 1 : 0}), Value(consumedId)});
}

}  // namespace game
