// The castle siege: the royal castle's record (the royal guild, the city
// lord and the royal members, their terms, the next siege), the royal
// members' records that the inspection passes on, the two daily worship
// windows and the worship log, the throne holder of a running siege and the
// siege's badges. The server holds all of it; the controller reads it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/role/other/model/Inspection.h"
#include "qvgame/shacheng/constData/shachengConst.h"
#include "qvgame/zhuangban/model/SkinModel.h"

namespace game {

class shachengController : public BaseController {
  CLIENT_CLASS(shachengController, BaseController, "qvgame.shacheng.shachengController")

 public:
  static shachengController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // --- the royal castle's record ---
  // The integer under a key (0 when absent) and the text under a text key ("" when absent).
  static std::pair<int64_t, std::string> getSystemData(std::optional<int> numKey, std::optional<int> strKey = std::nullopt);
  static bool isHzHuiZhang();
  static bool hasGetAward();
  static int64_t getBodyId(int64_t look) { return 2010000 + look % 10; }

  // --- the royal members, as the inspection reports them ---
  // The record of an inspection whose mode is a royal member's; the stores
  // are emptied first when the royal guild is not the one they belong to.
  static void setHzMemberInfo(int64_t mode, const InspectCharacter& c);
  // Every inspection's gear and every other player's looks pass by here; only
  // while the castle's overview is open are they the royal members' (kept, and
  // the statue redrawn). The looks themselves stay with the role feature.
  static void setHzMemberEquipInfo(const InspectEquipment& e);
  static void setHzMemberSkillInfo(int64_t roleId, const SkinSlots& s);
  static const InspectCharacter* getHzMemberInfo(int64_t mode);
  // Body, weapon and wing looks of the member under key n (100 + n).
  static std::array<int64_t, 3> getMemberModelId(int n);
  // The figure of an office holder from his inspected record and worn gear
  // (the default figure without a record); the Dragon City's holders too.
  static std::array<int64_t, 3> figureOf(const InspectCharacter* c, const std::map<int64_t, InspectEquipment>& equips);
  static inline std::map<int64_t, InspectCharacter> hzMembers;
  static inline std::map<int64_t, InspectEquipment> hzEquips;

  // --- worship ---
  // The worship window (1 or 2) a server time lies in, on the server's current date; 0 none.
  static int judgeMoBaiState(std::optional<double> t = std::nullopt);
  static bool isHasMoBai();
  static bool isCanMoBai();
  // Worships and despisals so far.
  static std::pair<int64_t, int64_t> getMoBaiCount();
  // The worship log, newest first: {rich text, lucky}.
  static std::vector<std::pair<std::string, bool>> getMoBaiRecord();
  // One log record's line (names shown as text) and its lucky flag; "" for a nil record.
  static std::pair<std::string, bool> converRecord(const core::Value& record);
  // The despise share (to three places) and the worship share.
  static std::pair<double, double> shares(int64_t worships, int64_t despisals);

  // --- the throne ---
  void touchHuangZuo(bool on) { touchHz_ = on; }
  bool isToucByMe() const { return touchHz_; }
  void setTempGuild(int64_t guildId);
  int64_t getTempGuild() const { return tempGuildId_; }
  // Plays the capture effect when the player's own touch took the throne for his guild.
  bool show_succ_effect(int64_t guildId);

  // --- open state and badges ---
  static bool shaChengIsOpen();
  static bool checkShaChengRed() { return shaChengIsOpen(); }
  static bool checkMoBaiRed() { return isCanMoBai(); }

 private:
  static inline int64_t m_hzGuildId = -1;
  int64_t tempGuildId_ = 0;
  bool touchHz_ = false;
};

}  // namespace game
