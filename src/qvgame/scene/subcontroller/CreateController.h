// CreateController: the render-part creation queue. Scene objects that came
// near the screen queue their creation steps by index; every frame the steps
// run in index order until one of them really built something, so no frame
// builds more than one part. In the low-numbered (town and field) maps it
// watches the frame rate: while it is low the later steps wait as long as a
// first-priority step waits, and now and then the player is told that the
// display was eased.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "qvgame/scene/scene_objects/BaseSo.h"

namespace scene {

// The creation steps, in building order (a lower index is built earlier).
namespace CreateIndex {
inline constexpr int PlayerBody = 1;
inline constexpr int MonsterAll = 2;
inline constexpr int NpcAll = 3;
inline constexpr int ExitsAll = 4;
inline constexpr int PlayerName = 5;
inline constexpr int PlayerWeap = 6;
inline constexpr int PlayerWing = 7;
inline constexpr int OtherAll = 8;
inline constexpr int CarAll = 9;
inline constexpr int PetName = 10;
inline constexpr int PetHP = 11;
inline constexpr int InteractiveAll = 12;
inline constexpr int SceneEffectAll = 13;
inline constexpr int TrapAll = 14;
// The companions' bodies and the heads of players.
inline constexpr int PetBody = 15;
inline constexpr int PlayerHPSP = 16;
inline constexpr int PlayerGuild = 17;
inline constexpr int PlayerTitle = 18;
inline constexpr int PlayerJW = 19;
inline constexpr int PlayerZZ = 20;
inline constexpr int PlayerGZ = 21;
inline constexpr int PlayerGZZH = 22;
inline constexpr int PlayerHL = 23;
inline constexpr int PlayerShenQi = 24;
inline constexpr int PlayerLongZhu = 25;
inline constexpr int Max = 50;
}  // namespace CreateIndex

class CreateController {
 public:
  // Maps whose id is below this watch the frame rate.
  static constexpr int kGuardedMapsBelow = 200;
  static constexpr double kTipFps = 45, kFirstOnlyFps = 40;
  static constexpr double kTipAfter = 10, kTipPause = 300, kFirstTipDelay = 20;

  struct Env {
    // The object and value object under an area-of-interest id (none when gone).
    std::function<BaseSo*(int64_t aoiId)> soByAoi;
    std::function<bool(int64_t aoiId)> voExists;
    std::function<int()> mapId;
    std::function<double()> fps;
    std::function<double()> serverTime;
    std::function<void(const std::string&)> showTip;
  };

  explicit CreateController(Env env) : env_(std::move(env)) {}

  void enterScene();
  void clearSceneCreate() { queue_.clear(); }
  void addCreateSo(BaseSo* so);
  void updateCreatePart(int64_t aoiId, int index) { queue_[index].push_back(aoiId); }
  void removeCreatePart(BaseSo*) {}
  void update(double dt, const SceneLayers& layers);

  size_t queued() const;
  double tipTime() const { return tipTime_; }
  double startTip() const { return startTip_; }

 private:
  Env env_;
  std::map<int, std::vector<int64_t>> queue_;
  double tipTime_ = 0;
  double startTip_ = 0;
};

}  // namespace scene
