// The client's record of its own character outside the scene: identity, the
// attribute values the server pushes, skills, the global skill cooldown and
// the per-feature module records. Reset by dtor() when the client goes back
// to the login screen; a reconnect inside the world keeps everything.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "core/utils/Arith.h"
#include <vector>

namespace game {

class MainPlayData {
 public:
  static MainPlayData& instance();
  MainPlayData();

  // --- identity and place ---
  int64_t playerId = 0;
  core::Value playerName = core::Value(0);
  core::Value look;
  int64_t sex = 1;
  int64_t job = 1;
  core::Value jobValue;
  double pos_x = 0, pos_y = 0;
  core::Value dir;
  core::Value server_id;
  int64_t mapId = 0;
  core::Value map_template_id;
  bool isInScene = false;
  bool isRelogin = false;
  bool autoLogin = false;
  int pkMode;
  // The shortcut slots as the server last gave them (slot -> type, value),
  // the warrior's attack type and the selected area-target skill (0: none).
  std::map<int, std::pair<int64_t, int64_t>> shortCuts;
  int64_t warriorAtkType = 0;
  int64_t goundSkillId = 0;

  // --- attributes: field name to value, 0 until the server sends one ---
  core::Value attr(std::string_view field) const;
  void setAttr(std::string_view field, core::Value v);

  // --- writers ---
  void parseServerData(const core::NetMessage& userInfo);
  void parseServerData(const core::Value& userInfoRecord);
  // Attribute id to field name (the attribute constants fill it in).
  void setAttributeList(std::unordered_map<int64_t, std::string> list) { attrList_ = std::move(list); }
  void updateDataByKey(int64_t attributeId, const core::Value& value);
  void setMagicInfo(const core::NetMessage& m);
  void removeSkill(int64_t type) { magicInfo_.erase(type); }
  void setPublicCd(double ms);
  void dtor();

  // --- readers ---
  int64_t getPlayerId() const { return playerId; }
  int64_t getLevel() const { return attr("level").asInt(); }
  int64_t getmetemLevel() const { return attr("metemLevel").asInt(); }
  int64_t getVip() const { return attr("vipLevel").asInt(); }
  int64_t getFight() const { return attr("fight").asInt(); }
  int64_t getPkValue() const { return attr("pk").asInt(); }
  // The PK-lowering potions (100 each) that take a PK value below the prison's
  // 1000, or to 0 when it is already below; none at 0 or less.
  static int64_t pkPotionsToClear(int64_t pk) {
    const int64_t over = pk > 1000 ? pk - 1000 : pk;
    return over <= 0 ? 0 : (over + 99) / 100;
  }
  int64_t getMapId() const { return mapId; }
  core::Value getPlayerJob() const { return jobValue; }
  int64_t getAllLevel() const { return core::plusTimes(getLevel(), getmetemLevel(), 1000); }
  // The number of job changes.
  int64_t getTheTurnpostTimes() const { return attr("turnpost_times").asInt(); }
  // Demon-slaying tokens (0 before the first attribute update), and the
  // seconds from server now to the next token (negative when past or unset).
  int64_t getMMLCount() const { return attr("mmlCount").asInt(); }
  double getMMLTime() const;
  double getGold() const { return attr("gold").asNumber() + attr("bindGold").asNumber(); }
  double getBindGold() const { return attr("bindGold").asNumber(); }
  double getMoney() const { return attr("money").asNumber() + attr("moneyBind").asNumber(); }
  double getBindMoney() const { return attr("moneyBind").asNumber(); }
  bool havaJinb2(double amount) const { return getMoney() >= amount; }
  int64_t getScore() const;
  int64_t getPrestige() const;
  // The balance of a currency code; nothing for an unknown code.
  std::optional<double> getPlayerMoneyByType(int64_t code) const;
  core::Value getMagicInfo(int64_t type) const;
  core::Value getSpecialSkill(int64_t type) const;
  bool isPublicCd() const;

  // --- module data ---
  // Module and skill types kept at most: several times the types the client
  // reads; a record of a new type past these is refused with a log line.
  static constexpr size_t kMaxModuleTypes = 1024;
  static constexpr size_t kMaxMagicTypes = 1024;
  void parseModuleInfo(const core::NetMessage& m);
  core::Value getModuleInfo(int64_t type) const;
  core::Value getModuleData(int64_t type) const;
  core::Value getModuleStrData(int64_t type) const;
  // The star-fate essence: key 1 of its module data, 0 when absent.
  int64_t getXMExp() const;
  void setModuleInfoToNil(int64_t type, std::optional<int64_t> key = std::nullopt);
  void setLocalModuleInfo(int64_t type, std::optional<int64_t> key, const core::Value& value);
  void setClienModuleTag(int64_t key, const core::Value& value);
  int64_t getClienModuleTag(int64_t key) const;
  // A feature's own rule for a stale record of its type (true: empty it).
  using ClearPredicate = std::function<bool(const core::Value& record)>;
  static void setClearPredicate(int64_t type, ClearPredicate p);

  bool isfirst = true, isfirstXM = true, isfirstSW = true;
  // Plays a UI sound by id (the audio service installs it).
  std::function<void(int64_t)> playUIEffect;

 private:
  void buildDailyLists();
  void resetFields();

  std::unordered_map<std::string, core::Value> attrs_;
  std::unordered_map<int64_t, std::string> attrList_;
  std::unordered_map<int64_t, core::Value> magicInfo_;
  std::unordered_map<int64_t, core::Value> specialSkill_;
  double publicCD_ = 0;
  std::unordered_map<int64_t, core::Value> module_info_;
  bool listsBuilt_ = false;
  std::unordered_set<int64_t> needClearByDay_;
  std::unordered_map<int64_t, ClearPredicate> needClearBy_;
  std::map<int64_t, std::vector<int64_t>> needReset_;
};

}  // namespace game
