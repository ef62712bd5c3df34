// One learned skill of the main player: its server level, proficiency and
// cooldown (the server's end stamp and a local end on the scheduler's
// clock), and the configured record of its current level.
#pragma once

#include <cstdint>

#include "core/base/Value.h"

namespace game {

class SkillVo {
 public:
  explicit SkillVo(int64_t id) : _id(id) {}

  // Applies a magic_info record (role_id, magic_type, magic_level, magic_exp, magic_cd).
  void parseServerData(const core::Value& record);

  int64_t getId() const { return _id; }
  int64_t getLevel() const { return _level; }
  int64_t getExp() const { return _exp; }
  bool canUp() const { return _canUp; }
  void setLevel(int64_t v) { _level = v; }
  void setExp(int64_t v) { _exp = v; }
  void setTimeStamp(int64_t v) { _timeStamp = v; }

  std::string getName() const { return _configData.get("name").asString(); }
  int64_t getType() const { return _configData.get("type").asInt(); }
  int64_t getSort() const { return _configData.get("sort").asInt(); }
  int64_t getUseMp() const { return _configData.get("use_mp").asInt(); }
  int64_t getTargetFlag() const { return _configData.get("target_flag").asInt(); }
  int64_t getDistance() const { return _configData.get("distance").asInt(); }
  int64_t getGcd() const { return _configData.get("gcd").asInt(); }
  int64_t getConfigCd() const { return configCd; }

  // Starts the full local cooldown now.
  void setCd();
  // Starts the local cooldown from a server end stamp (ms); the remaining ms, or 0.
  int64_t setSerCd(int64_t endStampMs);
  // Seconds left of the local cooldown (negative once passed).
  double getRemainCd() const;
  bool getIsCd() const;
  bool isGound() const;
  bool isOnlySelf() const;
  bool isBuff() const;

  int64_t _id;
  int64_t _level = 0;
  int64_t _exp = 0;
  int64_t _needExp = -1;
  bool _canUp = false;
  int64_t _timeStamp = 0;
  double _cd = 0;
  core::Value _configData;
  int64_t configCd = 0;
};

}  // namespace game
