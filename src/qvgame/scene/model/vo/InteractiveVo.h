// InteractiveVo: an object the player activates or gathers (chests, banners,
// tombstones, mining slots, thrones ...), keyed by its own id space.
#pragma once

#include <utility>

#include "qvgame/scene/model/vo/ObjectVo.h"

class InteractiveVo : public ObjectVo {
  CLIENT_CLASS(InteractiveVo, ObjectVo, "qvgame.scene.model.vo.InteractiveVo")

 public:
  void initByData(const core::Value& data) override;
  int64_t getInteractiveId() const { return mapinteractive_id; }
  int64_t getConfigID() const { return configID; }
  const core::Value& getConfig() const { return typeRecord; }
  // The type's name; the throne (kind 16) answers its holder and guild id.
  std::pair<std::string, int64_t> getName() const;
  int64_t getTimeout() const;
  int64_t getRange() const { return typeRecord.get("range").asInt(); }
  int64_t getBodyModelID() const;
  bool isOnActive() const;
  bool isMubei() const;
  bool isKG() const;
  bool isDrop() const;
  bool isExit() const;
  void add_flag(int64_t playerId, const std::string& name);
  void remove_falg(int64_t playerId, const std::string& name);
  const std::string& getPlayerName() const { return gatherName; }
  int64_t getGathererId() const { return gathererId; }
  const std::string& getNameOwner() const { return nameOwner; }
  int64_t getIdOwner() const { return idOwner; }

  int64_t mapinteractive_id = 0, configID = 0, timeout = 0, ownerType = 0, idOwner = 0;
  // The members an object's removal reads, side by side.
  std::string nameOwner;
  core::Value typeRecord;
  std::string gatherName;
  int realType = 0;
  int64_t look = 0;
  int64_t gathererId = 0;

 protected:
  void onCreated(const core::Value&) override;
};
