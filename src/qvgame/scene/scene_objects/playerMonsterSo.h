// playerMonsterSo: a monster drawn as a player, from its row of the humanoid
// monster table: a clothes model, a weapon and wings, a player-like name line
// with a second line and a title, the camp's colour on both lines once the
// body has loaded. It walks at the players' fast pace (MonsterSo::doMove) and
// never plays the voice of its appearance.
#pragma once

#include "qvgame/scene/scene_objects/MonsterSo.h"

namespace scene {

class playerMonsterSo : public MonsterSo {
 public:
  // The name lines' colours for a friendly camp (1) and any other.
  static constexpr uint8_t kFriendly[3] = {36, 255, 102}, kHostile[3] = {255, 20, 43};

  explicit playerMonsterSo(std::shared_ptr<ObjectVo> vo);

  // The kind a monster is drawn as: humanoid with a row of the humanoid table.
  static std::unique_ptr<MonsterSo> make(std::shared_ptr<ObjectVo> vo);

  TitleRo* createTitleRenderObject() override;
  // The row's weapon in place of the Weapon part.
  void showWeapon();
  // The row's wings, set off by the clothes model's offsets.
  void createWingRenderObject();
  // The hit box from the clothes model's box, else from its Stand action.
  void updateCheckRect();
  bool getIsRideUp() const override { return false; }
  // The row's profession (a stored 0 stays 0), 1 without one.
  std::optional<int> getJob() const override;
  const core::Value& shapData() const { return shapData_; }

 protected:
  void createBody() override;
  void removeBody() override;
  bool voicesAppearance() const override { return false; }
  double titleHeight() const override;
  void onBodyLoaded() override;

 private:
  long long clothesModel() const;
  core::Value frameRecord() const;
  core::Value shapData_;
  std::string name_, guildName_;
  int64_t camp_ = 1;
};

}  // namespace scene
