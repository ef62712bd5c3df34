// ActorVo: everything on the map that fights or is fought: hit points, the
// faction and guild, the grid volume, the kind tests and the counter with
// which the target picker cycles through candidates.
#pragma once

#include <memory>
#include <optional>

#include "qvgame/scene/model/vo/MoveableVo.h"

class ActorVo : public MoveableVo {
  CLIENT_CLASS(ActorVo, MoveableVo, "qvgame.scene.model.vo.ActorVo")

 public:
  void init() override;

  int64_t getHp() const { return hp; }
  int64_t getMaxHp() const { return maxHp; }
  void setHp(int64_t v);
  bool isDead() const { return getHp() <= 0; }
  bool isDie() const override { return isDead(); }
  // hp / maxHp; without a known maximum: 1 while alive, 0 when dead.
  double getHpPercent() const;
  int64_t getSp() const { return uncommon().sp; }
  int64_t getMaxSp() const { return uncommon().maxSp; }
  int64_t getPetSkin() const { return uncommon().petSkin; }
  int64_t getOwnerType() const { return uncommon().owner_type; }
  int64_t getOwnerId() const { return uncommon().owner_id; }
  virtual std::optional<int64_t> getGuildId() const { return guildId; }
  virtual void setGuildId(int64_t v);
  int64_t getCamp() const { return camp; }
  void setCamp(int64_t v);
  virtual void setBelonger(const std::string&, int64_t) {}
  void updateOtherAttr(int type, const core::Value& value) override;
  int64_t getSelectTime() const { return uncommon().selectTime; }
  void setSelectTime(int64_t minimum);

  bool isPlayerType() const;
  bool isMainPlayerType() const;
  bool isCollectType() const;
  bool isThingType() const;
  bool isSummon() const;
  bool isMonster() const;
  virtual bool isBoss() const { return false; }
  bool isCarriageCar() const;
  bool isHero() const;

  int64_t maxHp = 0;
  int64_t hp = 1;
  int64_t camp = 0;

 private:
  // What most actors keep at 0: the target picker's counter (set when the
  // actor is picked), the skill points, the pet skin and the owner, in a
  // block of their own made on the first write; init() sets the counter
  // back to 0 and keeps the rest.
  struct Uncommon {
    int64_t selectTime = 0;
    int64_t sp = 0, maxSp = 0, petSkin = 0;
    int64_t owner_type = 0, owner_id = 0;
  };
  std::unique_ptr<Uncommon> uncommon_;

 public:
  std::optional<int64_t> guildId;

 protected:
  bool readVolume(double& out) const override;
  bool readDeclared(const std::string& name, core::Value& out) const override;
  bool writeDeclared(const std::string& name, const core::Value& v) override;

 private:
  // An actor without the block reads it as made.
  const Uncommon& uncommon() const;
  // The block for a write, made on the first one.
  Uncommon& editUncommon();
  // The member of the block behind an attribute name (nullptr: none).
  static int64_t Uncommon::*uncommonNamed(const std::string& name);
};
