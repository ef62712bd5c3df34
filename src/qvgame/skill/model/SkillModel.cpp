/*
 * Applies server records to the skill list and answers lookups on it. A record enters through
 * updateSkill, which creates or refreshes a SkillVo and reports the change by tips and events. The
 * switches travel both ways: parserStatus replaces them from the server's record, while setStatus
 * changes one and sends the whole set back.
 */
#include "qvgame/skill/model/SkillModel.h"

#include "config/MagicData.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/skill/SkillHooks.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.skill.model.SkillModel", SkillModel);

namespace {

using core::Value;

std::string withNumber(std::string text, int64_t n) {
  const auto at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
  return text;
}

std::string withText(std::string text, const std::string& s) {
  const auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, s);
  return text;
}

void announceCd(int64_t skillId, int64_t ms) {
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerSkillCd,
                                           Value::table({{"id", Value(skillId)}, {"time", Value(ms)}}));
}

}  // namespace

void SkillModel::dtor() {
  skills_.clear();
  status_.clear();
  breaks_.clear();
  awaken_.clear();
}

// A skill's first record may start its local cooldown; later ones refresh level, proficiency and
// the stored stamp but leave a running local cooldown as it is.
void SkillModel::updateSkill(const Value& r) {
  if (r.get("role_id").asInt() != MainPlayData::instance().playerId) return;
  const int64_t id = r.get("magic_type").asInt();
  auto it = skills_.find(id);
  if (it == skills_.end()) {
    auto vo = std::make_shared<SkillVo>(id);
    vo->parseServerData(r);  // a skill without configuration fails here and is not added
    skills_[id] = vo;
    if (initialised && LegendSkillConst::LEGEND_SKILL_TAB().count(id)) {
      TipController::instance().showTip(withText("恭喜您学习了%s技能", vo->getName()));
    } else if (const int64_t left = vo->setSerCd(r.get("magic_cd").asInt()); left > 0) {
      announceCd(id, left);
    }
    return;
  }
  SkillVo& vo = *it->second;
  // Both comparisons need the old values, so they come before parseServerData overwrites them.
  // Proficiency going from 100 to 120 gains 20 and stays silent, 121 shows a tip with 21; a drop
  // gives a negative gain and no tip.
  if (r.get("magic_level").asInt() > vo.getLevel()) core::EventBus::instance().dispatchEvent(core::Event::SkillLevelUp);
  const int64_t gain = r.get("magic_exp").asInt() - vo.getExp();
  if (gain > 20) TipController::instance().showTip(withNumber("获得技能熟练度%d", gain));
  vo.parseServerData(r);
}

// Passing the player's own id gets the record through updateSkill's role check. A repeat finds the
// skill at level 1 with no proficiency gained, so it raises no event or tip.
void SkillModel::addNormalAttack() {
  updateSkill(Value::table({{"role_id", Value(MainPlayData::instance().playerId)},
                            {"magic_type", Value(SkillConsts::MAGIC_NORMALATTACK)},
                            {"magic_level", Value(1)},
                            {"magic_exp", Value(0)},
                            {"magic_cd", Value(0)}}));
}

SkillVo* SkillModel::getSkillVo(int64_t skillId) const {
  auto it = skills_.find(skillId);
  return it == skills_.end() ? nullptr : it->second.get();
}

void SkillModel::setSkillCd(int64_t skillId) {
  SkillVo* vo = getSkillVo(skillId);
  if (!vo) return;
  vo->setCd();
  announceCd(skillId, vo->getConfigCd());
}

// A stored switch wins, and only 1 counts as on. Without one, the job's automatic-release row
// decides: on unless the skill's no_select is set.
bool SkillModel::isStatus(int64_t skillId) const {
  if (auto it = status_.find(skillId); it != status_.end()) return it->second == 1;
  const Value row = ConfigManager::getAutoReleaseDataById(Value(MainPlayData::instance().job));
  return !row.get(skillId).get("no_select").truthy();
}

void SkillModel::setStatus(int64_t skillId, int64_t value) {
  status_[skillId] = value;
  Value keys = Value::array(), values = Value::array();
  // Keys and values are parallel arrays: switches {10011: 1, 20010: 0} go out as keys 10011, 20010
  // and values 1, 0.
  for (const auto& [k, v] : status_) {
    keys.push(Value(k));
    values.push(Value(v));
  }
  core::Network::instance().sendMsg(
      "set_module_data", {Value(GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SKILL_STATUS), keys, values,
                          Value::array({Value(0)}), Value::array({Value("0")})});
  SkillHooks::switched()(skillId, value);
}

void SkillModel::parserStatus(const Value& record) {
  if (GameData::instance().isKuaFu()) return;
  // Cleared first, so a record without IntValues leaves every skill to isStatus's configured
  // default.
  status_.clear();
  if (auto t = record.get("IntValues").asTable())
    t->forEach([this](const core::Key& k, const Value& v) {
      if (k.isInt()) status_[k.asInt()] = v.asInt();
    });
}

SkillModel::BreakRecord SkillModel::getBreak(int64_t skillId) const {
  auto it = breaks_.find(skillId);
  return it == breaks_.end() ? BreakRecord{} : it->second;
}

std::optional<int64_t> SkillModel::getAwaken(int64_t roleId, int64_t key) const {
  auto r = awaken_.find(roleId);
  if (r == awaken_.end()) return std::nullopt;
  auto k = r->second.find(key);
  // A stored level of zero or below reads as no awakening.
  if (k == r->second.end() || k->second <= 0) return std::nullopt;
  return k->second;
}

}  // namespace game
