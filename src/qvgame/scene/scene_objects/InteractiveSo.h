// InteractiveSo: an object on the map the player uses (a chest to gather, a
// flag, a tombstone, the siege throne): its body, its name (or the time it
// has left), the name of the player gathering it, and its two ways of use:
// objects of the approach kinds are used by standing near them for a moment,
// the others by a tap, which walks the player into range first. Either way
// the server is asked with active_mapinteractive once the use rule allows.
//
// InteractiveWKSo is a hired miner on a mine spot, digging the way its spot
// faces: its owner's name, the time left, and no use by the player. Another
// player's miner carries a rob button above it while the main player may
// still rob it; a tap on the miner walks within three cells and robs too.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/managers/TimerManager.h"
#include "qvgame/scene/scene_objects/BaseSo.h"

class InteractiveVo;
namespace engine {
class Label;
class Layer;
}

namespace scene {

class InteractiveSo : public BaseSo {
 public:
  // Seconds the main player stands near an approach-kind object before it is used.
  static constexpr double kDwellTime = 0.4;
  // The client's own mine spots (the mining panel answers their use).
  static constexpr int64_t kClientMineType = 3000005;
  static constexpr int64_t kChampionshipBuffType = 2070002;

  explicit InteractiveSo(std::shared_ptr<ObjectVo> vo, bool watchDwell = true);
  ~InteractiveSo() override;

  InteractiveVo& interactive() const;
  std::vector<int> getCreateIndex() const override;
  void createRenderObject(const SceneLayers& layers) override;
  void destroyRenderObject() override;
  void update(double dt) override;
  bool onTouch(const core::Value& event) override;
  // The use rule: false (after its tip) when the object may not be used now.
  virtual bool judge_is_can_touch();
  // Rewrites the gatherer label.
  void onFlagChange();

  // --- reads ---
  double dwellLeft() const { return playerEnter_; }
  std::optional<double> timeLeft() const { return timeOut_; }
  engine::Label* nameLabelNode() const { return name_; }
  engine::Label* playerLabelNode() const { return player_; }

 protected:
  void onDestroy() override;
  // Asks the server to use the object.
  void sendActive();
  // The use: in range at once, else after a walk into range.
  void useOrWalk(int rangeCells, const std::function<void()>& use);
  engine::Label* makeLabel(int z, double height, uint8_t r, uint8_t g, uint8_t b);
  void showCountdown();
  virtual void releaseLabels();
  // Once the body has loaded: 0.01 s later (a newer wait replacing a pending
  // one) the touch box takes the body's own size, then `then` runs.
  void sizeWhenLoaded(std::function<void()> then = {});
  void sizeByBody();
  core::TimerId loadTimer_ = core::kNoTimer;

  int64_t watcherId_ = 0;
  double playerEnter_ = 0;
  std::optional<double> timeOut_;
  engine::Label* name_ = nullptr;
  engine::Label* player_ = nullptr;
  std::string nameText_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class InteractiveWKSo : public InteractiveSo {
 public:
  // The miner's look when its kind has none, and the pick it digs with.
  static constexpr long long kDefaultMiner = 2010001, kMinerWeapon = 1001001;
  // The rob button: its picture and size, and how far above the miner it stands.
  static constexpr const char* kRobPicture = "ui/other/kqd.png";
  static constexpr float kRobWidth = 81, kRobHeight = 101, kRobAbove = 240;
  // Cells from which a tap on the miner robs it.
  static constexpr int kRobReach = 3;

  explicit InteractiveWKSo(std::shared_ptr<ObjectVo> vo);
  ~InteractiveWKSo() override;

  void createRenderObject(const SceneLayers& layers) override;
  void destroyRenderObject() override;
  void update(double dt) override;
  bool judge_is_can_touch() override { return false; }
  bool onTouch(const core::Value& event) override;
  // The plunder request.
  void doLuoDuo();
  engine::Label* ownerLabelNode() const { return owner_; }
  // Whether it digs yet (it stands until its body has loaded).
  bool digging() const { return digging_; }
  engine::Layer* robButton() const { return rob_; }
  int facing() const { return dir_; }
  // The object whose rob button lies under a screen point, 0 for none.
  static int64_t robButtonAt(double sx, double sy);
  // A touch on the rob button: released on it, it robs.
  void onRobButton(const core::Value& event);

 protected:
  void onDestroy() override;
  void releaseLabels() override;

 private:
  // Whether the main player may still rob this miner.
  bool robbable() const;
  void removeRobButton();
  bool onRobButtonAt(double sx, double sy) const;

  engine::Label* owner_ = nullptr;
  bool digging_ = false;
  engine::Layer* rob_ = nullptr;
  int dir_ = 1;
};

}  // namespace scene
