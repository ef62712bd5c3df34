// PlayerVo: a player character on the map (other players, preview copies of
// the local player, and through MainPlayerVo the local player): name, level,
// guild, titles and ranks, equipment and appearance ids, the scene display
// set, and the model ids the displayed player draws (the look resolution).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/managers/TimerManager.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/BlockPtr.h"

class PlayerVo : public ActorVo {
  CLIENT_CLASS(PlayerVo, ActorVo, "qvgame.scene.model.vo.PlayerVo")

 public:
  // A fresh player's guild id is 0, as init() leaves it. (A constructor of
  // its own also spares create() zeroing the object before its members are
  // set.)
  PlayerVo() { guildId = 0; }
  void dtor();
  // A fresh object has nothing to set at any level (see initialised()):
  // inline at the maker, whose every new player is fresh.
  void init() override {
    if (initialised()) reinit();
  }
  void initByData(const core::Value& data) override;

  // --- setters (fire only on a change unless noted) ---
  void setName(const std::string& name);
  void setRank(int64_t place);  // fires also when no place was ever set
  void setLevel(int64_t v);
  void setWing(int64_t v);
  void setWeapon(int64_t itemType, std::optional<int> packageType = std::nullopt);
  void setDressId(int64_t itemType, std::optional<int> packageType = std::nullopt);
  void setGuildName(const std::optional<std::string>& name);
  void setGuanZhiLevel(std::optional<int64_t> level, bool force = false);
  void setJueWeiLevel(int64_t v);
  void setPlayerChengWei(int64_t titleId);  // fires always
  void setPlayerTeamTag();                  // fires always
  void onHuanLingSkin(int64_t look);
  void setZRSDAwardData(const core::Value& awards);  // fires always
  void updateAwardShow();                            // fires always
  // One switch of the display set changed by the local player: stored, sent, announced.
  void setSceneSet(int64_t key, int64_t value);
  // The same change kept and drawn here only: the server is not told.
  void changeSceneSet(int64_t key, int64_t value);
  // The display set as the server keeps it for this player.
  void loadSceneSet(const core::Value& moduleData);
  void setAttPlayer();

  // --- readers ---
  virtual std::string getName() const;
  std::string getKuaFuName() const;
  virtual std::string getHideName() const;
  bool sceneHide() const;
  bool sceneHideName() const;
  std::optional<int64_t> getGuildId() const override { return guildId.value_or(0); }
  std::string getGuildName() const;
  // The guild name as the server sent it (getGuildName adds the royal mark);
  // the setter stores it without an announcement.
  const std::string& getPlainGuildName() const;
  void setPlainGuildName(std::string_view name);
  std::string checkisHz() const;
  bool checkisLongZhu() const;
  int64_t getGuanZhiLevel() const { return details().gz_level; }
  int64_t getGuanZhiShowId() const;
  int64_t getTitleId() const { return sceneHide() ? 0 : details().titleId; }
  int64_t getLevel() const { return details().level; }
  int64_t getJob() const { return job; }
  int64_t getAvatar() const { return details().avatar; }
  const std::string& getPetId() const;
  void setPetId(const std::string& id);
  int64_t getJueWeiLevel() const { return details().jueweiLevel; }
  int64_t getZhuanZhiLevel() const { return details().turnpost_times; }
  int64_t getHuanLingLv() const { return details().ghost_level; }
  int64_t getHuanLingSkin() const { return details().ghost_skin; }
  int64_t getShenQiType() const { return details().ShenQiType; }
  const core::Value& getZRSDAwardData() const;
  const std::map<int64_t, int64_t>& getSceneSet() const { return getSceneSetRecord().IntValues; }
  // Whether scene setting `key` leaves its piece shown (unset: shown).
  bool sceneKeyShown(int64_t key) const { return sceneKey(key, 0) == 0; }
  bool getIsShowSZWeapon() const { return sceneKey(1, 0) == 0; }
  bool getIsShowSZCloth() const { return sceneKey(2, 0) == 0; }
  bool getIsShowWing() const { return sceneKey(3, 0) == 0; }
  bool getIsShowRXWeapon() const;
  bool getIsShowShengJia() const;

  // --- look resolution: model ids, 0 for none ---
  bool judge_is_show_sj() const;
  int64_t getWeapon() const;
  int64_t getDressId() const;
  int64_t getBodyModelId(bool skipSkins = false) const;
  int64_t getWeaponModelId(bool skipSkins = false) const;
  virtual int64_t getWingModelId() const;
  int64_t getRide() const;
  virtual int64_t getHorseModelId() const { return getRide(); }
  int64_t getHorseFrontModelId() const;
  std::optional<int64_t> getHorseBodyModelId() const;
  int64_t getDoubleHitModelId() const;
  int64_t getWaJueModelId() const { return 2019990 + sex; }
  int64_t getShadowBodyModelID() const { return 2010990 + sex; }
  int64_t getDefBodyId() const;
  int64_t getDefWeaponId() const;

  struct SceneSet {
    int64_t type = 0;
    std::map<int64_t, int64_t> IntValues;
    std::map<int64_t, std::string> StrValues;
  };
  // The display set as stored (a player never given one: an empty set); the
  // writable one is stored as it is changed, without an announcement.
  const SceneSet& getSceneSetRecord() const;
  SceneSet& editSceneSet();

  // What a player shows beyond its name and look: level, worn equipment,
  // titles, ranks and mounts. A player's record brings none of them; most
  // players on a map keep them all at 0.
  struct Details {
    // init() sets these back to 0.
    int64_t level = 0, wing = 0, weapon = 0, weaponSB = 0, dress = 0, dressSB = 0;
    int64_t gz_level = 0, avatar = 0;
    int64_t ghost_skin = 0, ghost_level = 0, zujiId = 0, titleId = 0, jueweiLevel = 0, ShenQiType = 0;
    // These keep their values through init().
    std::optional<int64_t> rank;
    int64_t ride = 0, turnpost_times = 0, official_title_level = 0;
    bool attPlayer = false;
  };
  // The details as stored (a player never given any: all at 0, no rank);
  // the writable ones are stored as they are changed, without an
  // announcement.
  const Details& details() const;
  Details& editDetails();

 private:
  // What most players are never given, or keep at its first value: the
  // details, a guild name, a pet, the award list, a display set and the
  // attack mark's timer. Made on the first write; init() resets it in place
  // (an armed attack mark keeps its timer). A reader of a player without it
  // reads the values a fresh player has.
  struct Extra {
    Details details;
    std::string guildName;
    std::string petId = "0";
    core::Value zrsdAwardTab;
    SceneSet sceneSet;
    VoTimer attTimer;
  };
  friend void dropBlock(Extra* block);
  // Beside the name: the two members a player's destruction reads.
  BlockPtr<Extra> extra_;

 public:
  std::string name;
  int64_t sex = 0, server_id = 0;
  int64_t look = 0, job = 0;

 protected:
  void readRecord(const RecordKeys::KnownFields& fields);
  void initByFields(const RecordKeys::KnownFields& fields) override;
  // Inline at the maker: the registration is the whole of it.
  void onCreated(const core::Value&) override { registerToAoi(ObjectConsts::ObjectType::Player); }
  bool readDeclared(const std::string& name, core::Value& out) const override;
  bool writeDeclared(const std::string& name, const core::Value& v) override;
  int64_t sceneKey(int64_t key, int64_t fallback) const;
  // A look id replaced by its appearance-skin row's `skin`, when it has one.
  static int64_t appearSkin(int64_t look);
  // The item's animation, plus the sex for an item that fits both sexes.
  int64_t bodyOfItem(int64_t itemType, int64_t fallback) const;

 private:
  // init() of a player made before: every level set back.
  void reinit();
  Extra& extra() {
    if (!extra_) extra_ = makeBlock<Extra>();
    return *extra_;
  }
};
