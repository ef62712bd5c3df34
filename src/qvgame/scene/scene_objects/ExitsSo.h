// ExitsSo: a portal (map exit). It shows a looping portal effect with its
// name, and watches the cells around it for the main player: the first time
// the main player comes within one cell of it after entering the watched
// area, the main player is stopped there (the change of map is the server's).
// Static: its drawing goes when it leaves the screen and is built again when
// it comes back; the watcher lives as long as the object.
#pragma once

#include "qvgame/scene/scene_objects/BaseSo.h"

namespace engine {
class Label;
}

namespace scene {

class ExitsSo : public BaseSo {
 public:
  static constexpr int kEffectId = 99999;
  // The watched area's half sizes, in cells, and the stop distance.
  static constexpr int kWatchCells = 3;
  static constexpr int kStopCells = 1;
  static constexpr float kLabelSize = 22, kLabelX = -7, kLabelY = 140;

  explicit ExitsSo(std::shared_ptr<ObjectVo> vo);
  ~ExitsSo() override;

  std::vector<int> getCreateIndex() const override;
  void createRenderObject(const SceneLayers& layers) override;
  void destroyRenderObject() override;
  // Only the stop check: a portal never moves its drawing after creation.
  void update(double dt) override;

  int64_t watcherId() const { return watcherId_; }
  bool playerEnter() const { return playerEnter_; }
  engine::Label* nameLabel() const { return label_; }

 protected:
  void onDestroy() override;

 private:
  void removeWatcher();
  void releaseLabel();

  int64_t watcherId_ = 0;
  bool playerEnter_ = false;
  engine::Label* label_ = nullptr;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace scene
