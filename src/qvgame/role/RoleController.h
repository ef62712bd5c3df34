// The character feature: the main player's attribute record and the popups
// of its rises, the aptitude record, the war-soul experience record, hunt
// history and best soul per slot, the skill awakening levels, and the
// reincarnation rules. Its windows (the character tab window and its pages)
// read everything through the queries here; all growth is the server's, the
// requests only send.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/role/constData/RoleConsts.h"
#include "qvgame/role/model/RoleModel.h"
#include "qvgame/zhuangban/zhuangbanController.h"

namespace core {
struct NetMessage;
}

namespace game {

// One requirement of the next reincarnation step.
struct ZsRequirement {
  int kind = 0;  // 1 level, 2 monster tower, 3 sky-god tower, 4 coins
  std::string label;
  int64_t need = 0, have = 0;
  bool reached() const { return have >= need; }
};

// The war-soul page, told when a hunted soul joins the history.
struct ZhanhunListener {
  virtual ~ZhanhunListener() = default;
  virtual void updateList() = 0;
};

// The skill page, told when the breakthrough or the awakenings change.
struct SkillPage {
  virtual ~SkillPage() = default;
  virtual void udpateBreak() = 0;
  virtual void updateAwaken() = 0;
};

// The own sheet, told when the skill power or the awakening flag may have changed.
struct RoleSheet {
  virtual ~RoleSheet() = default;
  virtual void updateSkillPower() = 0;
};

class RoleController : public BaseController {
  CLIENT_CLASS(RoleController, BaseController, "qvgame.role.RoleController")

 public:
  // The published controller, or nullptr before it is made.
  static RoleController* instance();

  void ctor(int);
  void dtor() override;

  // --- server messages ---
  void role_static_info(const core::NetMessage& m);
  void qulifications_info(const core::NetMessage& m);
  void awaken_info(const core::NetMessage& m);
  void trigger_passive_skill(const core::NetMessage& m);

  // --- attributes ---
  // 0 when no record is held; nothing when the record lacks the name.
  std::optional<double> getAttrValue(const std::string& name) const;

  // --- aptitude ---
  std::pair<int64_t, int64_t> getZiZhiCombat() const;
  static int64_t getZiZhiLvByCombat(int64_t combat);
  int64_t getZiZhiItemUseCnt(int64_t itemType) const;
  // The aptitude row of an item in the band of a reincarnation level; empty when none.
  core::Value getNewQualificationCfgData(int64_t metemLevel, int64_t itemType) const;
  // {display name, value text} of the attributes the aptitude items granted so far.
  std::vector<std::pair<std::string, std::string>> getAttrPorValue() const;

  // --- war souls ---
  int64_t soulExp(int64_t key) const;
  std::vector<int64_t> getZhanhunList() const;
  void addZhanhunList(int64_t itemType);
  // Slot -> the best soul record of the slot, worn or waiting in the soul bag.
  std::map<int64_t, core::Value> getMaxZhanhun() const;
  // Reads the worn souls and the soul bag again into the best-soul table.
  void updateMaxZhanhun();
  // Whether the best soul of a slot waits in the soul bag.
  bool bestWaits(int64_t slot) const;
  bool chechZhanHunRed();
  bool chechLieHunRed() const;

  // --- awakening ---
  int64_t getAwakenLevel(int64_t type) const;
  // Recomputes the awakening-ready flag: a skill broken through to level 40
  // whose next awakening the bag pays for. The slot found, or nothing.
  std::optional<int64_t> updateSkillAwakenData();
  bool checkRedAwaken() const { return awakenReady_; }
  // Tells an open skill page to redraw its breakthrough.
  void updateSkillBreak();
  // The power of the job's skills: the awakenings, each skill's level row
  // and its breakthrough set.
  // The combat power of the main player's skill awakenings: the attribute
  // set of each awakening row (job x 100 + slot) at the awakened level.
  int64_t getAwakenFight() const;
  int64_t getSkillFight() const;

  // --- reincarnation ---
  core::Value getMentemlConfig(int64_t level) const;
  bool isReachZsLevel() const;
  std::vector<ZsRequirement> getTargetItemCfg() const;
  bool canMemteml() const;
  bool checck_Red_Zs() const;
  void setModuleTagZS(int64_t value);
  bool getModuleTagZS() const;
  // The server was merged at least twice.
  static bool checkSecondStage() { return GameData::instance().getServerMergetCnt() >= 2; }

  // --- badge marks and display ---
  void setTempRedTag(int64_t sysId, bool mark) { tempRed_[sysId] = mark; }
  bool tempRedTag(int64_t sysId) const;
  void setGetTheEquipShowType(int type) { equipShowType_ = type; }
  int setGetTheEquipShowType() const { return equipShowType_; }
  void updateShenluInfo() {}

  // The look of the skin that a player shows for a kind (1 weapon, 2 clothes,
  // 3 wing, 4 ingot companion); 0 while none is known.
  static int64_t getSkillShow(int64_t playerId, int kind) { return zhuangbanController::getSkillShow(playerId, kind); }

  RoleModel& model() const;

 private:
  RoleModel* modelOrNull() const;
  void onPlayerData(const core::Value& e);
  void onModuleInfo(const core::Value& e);
  void onUpdateItem(const core::Value& e);
  void firePopup();
  void fireFightPopup();

  std::map<int64_t, int64_t> soulExp_;
  bool soulRedRemembered_ = false;
  std::map<int64_t, bool> tempRed_;
  std::optional<core::Value> fightBaseline_, fightLatest_;
  core::TimerId attrTimer_ = core::kNoTimer, fightTimer_ = core::kNoTimer;
  int equipShowType_ = 2;
  bool awakenReady_ = false;
  std::array<core::Value, 12> ziZhiGroups_{};
};

}  // namespace game
