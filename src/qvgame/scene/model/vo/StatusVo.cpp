/*
 * Fills a status from its server message and answers how long it still runs and whether it sits on
 * the main player.
 */
#include "qvgame/scene/model/vo/StatusVo.h"

#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"

StatusVo::StatusVo(const core::Value& m)
    : id(int(m.get("status_id").asInt())),
      level(m.get("level").asInt()),
      owner_id(m.get("owner_id").asInt()),
      role_id(m.get("role_id").asInt()),
      power(m.get("power").asInt()),
      seconds(m.get("seconds").asInt()),
      times(m.get("times").asInt()),
      state(m.get("state").asInt()),
      timeout(m.get("timeout").asInt() + 50),
      hasLevel_(m.get("level").isNumber()) {}

// With an end sent as 1000, `timeout` is 1050, so 20 ms are left at server time 1030.
int64_t StatusVo::getLeftTime() const { return timeout - game::GameData::instance().getServerMillisecond(); }

bool StatusVo::isMainPlayer() const { return role_id == game::MainPlayData::instance().playerId; }
