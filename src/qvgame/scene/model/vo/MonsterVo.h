// MonsterVo: one monster on the map: its look, level, size, kind and name
// from its monster row, the player who owns the kill, a second name line,
// boss titles and whether its corpse can be (and was) dug.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "qvgame/scene/model/vo/ActorVo.h"

class RecentRows;

class MonsterVo : public ActorVo {
  CLIENT_CLASS(MonsterVo, ActorVo, "qvgame.scene.model.vo.MonsterVo")

 public:
  // A fresh monster's step time is its own, as init() leaves it. (A
  // constructor of its own also spares create() zeroing the object before
  // its members are set.)
  MonsterVo() { speed = 0.45; }
  void init() override;
  void initByData(const core::Value& data) override;
  void reloadConfig();

  // While one lives, monsters of `type` made on this thread take `row` as
  // their monster row instead of looking it up again (the maker has just
  // looked it up to decide whether to make the monster at all). Made with
  // the table's recent rows too, `row` lies where the table keeps it: the
  // maker's monster, the first made (before any other code runs), takes it;
  // any later one finds it again in `rows`, and a row no longer found there
  // is looked up in the table. The count the first monster holds of its row
  // is taken here, before the monster is made, and handed to it: counted
  // while the new object's memory is still being written, the count would
  // wait for all of those writes to land first.
  class KnownRow {
   public:
    KnownRow(int64_t type, const core::Value& row);
    KnownRow(int64_t type, const core::Value& row, const RecentRows& rows);
    ~KnownRow();
    KnownRow(const KnownRow&) = delete;
    KnownRow& operator=(const KnownRow&) = delete;

   private:
    // Sets `out` to the row a monster made now takes; false: look it up.
    bool take(core::Value& out) const;

    const KnownRow* outer_;
    int64_t type_;
    const core::Value* row_;
    const RecentRows* rows_ = nullptr;
    // The first monster's counted row, until it takes it.
    mutable core::Value counted_;
    mutable bool taken_ = false;
    friend class MonsterVo;
  };

  int64_t getConfigID() const { return configId; }
  const core::Value& getConfig() const { return configData; }
  // Whether the monster id has a row (an unknown id leaves the row empty).
  bool hasConfig() const { return configData.isTable(); }
  int64_t getModelId() const { return configData.get("look").asInt(); }
  int64_t getLevel() const { return configData.get("level").asInt(); }
  int64_t getLevel2() const { return configData.get("level_1").asInt(); }
  int64_t getMonsterId() const { return configData.get("id").asInt(); }
  std::string getName() const { return configData.get("name").toText(); }
  int64_t getType() const { return configData.get("type").asInt(); }
  std::string getName2() const;
  bool isXiaoGuai() const;
  bool isJinyin() const;
  bool isBoss() const override;
  double getBodyScale() const;
  std::string getNameColor() const;
  bool isMonsterOtherType() const;
  void setBelonger(const std::string& name, int64_t ownerId) override;
  std::pair<std::string, int64_t> getBelonger() const {
    return extra_ ? std::pair<std::string, int64_t>(extra_->belonger, extra_->belongerId)
                  : std::pair<std::string, int64_t>();
  }
  int64_t getBelongerId() const { return extra_ ? extra_->belongerId : 0; }
  void setTopName(const std::string& n);
  const std::string& getTopName() const;
  std::string getTitle() const;
  int64_t getMMLNum() const { return configData.get("spend_km_num").asInt(); }
  int64_t getZZZNum() const { return configData.get("kill_curse").asInt(); }
  bool isCanWa() const;
  void setHavaWa();
  bool getHaveWa() const { return extra_ && extra_->havaWa; }
  double changgeLen(double len) const { return len - 100000000.0 * double(getType()); }
  std::string getHeadIcon() const;

  // The row, then the extra block: the two members a monster's destruction
  // reads, side by side.
  core::Value configData;

 private:
  // What few monsters are ever given: the player who owns the kill, a
  // second name line and whether the corpse was dug. Made on the first
  // write (init() keeps it); a monster without it reads none of them set.
  struct Extra {
    std::string belonger;
    int64_t belongerId = 0;
    std::string topName;
    bool havaWa = false;
  };
  std::unique_ptr<Extra> extra_;

 public:
  int64_t configId = 0;

 protected:
  void readRecord(const RecordKeys::KnownFields& fields);
  void initByFields(const RecordKeys::KnownFields& fields) override;
  void onCreated(const core::Value& data) override;
  bool readVolume(double& out) const override;

 private:
  // The grid type the record asks for (read with the monster's type), if any.
  std::optional<uint32_t> recordAoiType_;
  Extra& extra() {
    if (!extra_) extra_ = std::make_unique<Extra>();
    return *extra_;
  }
};
