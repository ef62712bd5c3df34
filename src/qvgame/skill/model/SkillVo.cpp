/*
 * Fills a skill from its server record and runs its local cooldown. The server's millisecond
 * stamps are turned into seconds on the scheduler's clock, which the cooldown queries read.
 */
#include "qvgame/skill/model/SkillVo.h"

#include "config/MagicData.h"
#include "core/managers/TimerManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace game {

namespace {
double now() { return core::TimerManager::instance().getCurrentTime(); }
// A negative value counts as having no flags; otherwise -1 would match every bit.
bool hasBit(int64_t a, int64_t bit) { return a >= 0 && (a & bit) != 0; }
}  // namespace

void SkillVo::parseServerData(const core::Value& r) {
  _timeStamp = r.get("magic_cd").asInt();
  const int64_t level = r.get("magic_level").asInt();
  if (level != _level) {
    _configData = ConfigManager::getMagicByLv(_id, level);
    const core::Value rows = ConfigManager::getUserSkillData(static_cast<int>(MainPlayData::instance().job), _id);
    const int64_t count = static_cast<int64_t>(rows.size());
    // The next level's row holds the proficiency needed: with 3 rows, level 2 reads row 3, while
    // level 3 gets -1 and so can't go up.
    _needExp = level < count ? rows.get(level + 1).get("exp").asInt(-1) : -1;
  }
  configCd = _configData.get("cd_ms").asInt() + _configData.get("intone_ms").asInt() + _configData.get("apply_ms").asInt();
  _level = level;
  _exp = r.get("magic_exp").asInt();
  _canUp = _needExp >= 0 && _exp >= _needExp;
}

void SkillVo::setCd() { _cd = now() + static_cast<double>(configCd) / 1000.0; }

// With server time at 100 s, a stamp of 105000 leaves 5000 ms, so _cd ends 5 s from now. A zero or
// past stamp returns 0 and leaves _cd untouched.
int64_t SkillVo::setSerCd(int64_t endStampMs) {
  if (endStampMs <= 0) return 0;
  const int64_t remaining =
      endStampMs - static_cast<int64_t>(GameData::instance().getServerTime() * 1000.0);
  if (remaining <= 0) return 0;
  _cd = now() + static_cast<double>(remaining) / 1000.0;
  return remaining;
}

double SkillVo::getRemainCd() const { return _cd - now(); }
bool SkillVo::getIsCd() const { return _cd > 0 && _cd > now(); }
bool SkillVo::isGound() const { return hasBit(_configData.get("flag").asInt(), SkillConsts::MAGICFLAG_GROUND); }
bool SkillVo::isOnlySelf() const { return getTargetFlag() == SkillConsts::TARGETFLAG_SELF; }
bool SkillVo::isBuff() const {
  const int64_t sort = getSort();
  return sort == SkillConsts::MAGICSORT_HEAL || sort == SkillConsts::MAGICSORT_MULTI_HEAL ||
         hasBit(_configData.get("flag").asInt(), SkillConsts::MAGICFLAG_BUFF);
}

}  // namespace game
