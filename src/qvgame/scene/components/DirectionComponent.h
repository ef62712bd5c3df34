// An actor's facing among eight directions and the facing it is drawn in:
// five are drawn as stored, the three left-hand ones as mirror images.
#pragma once

#include "qvgame/scene/components/base/BaseComponent.h"
#include "qvgame/scene/model/consts/StateConsts.h"

namespace scene {

class DirectionComponent : public BaseComponent {
  CLIENT_CLASS(DirectionComponent, BaseComponent, "qvgame.scene.components.DirectionComponent")

 public:
  struct Events {
    static constexpr core::EventId DirectionChanged = 1;
  };

  // The second argument has no effect.
  void setState(int dir, bool isDirect = false) {
    (void)isDirect;
    setStateDirect(dir);
  }
  void setStateDirect(int dir);
  int getDir() const { return dir_; }
  int getViewDir() const { return viewDir_; }
  bool getViewFlipX() const { return viewFlipX_; }
  bool getCanFlipX() const { return canFlipX_; }
  void setCanFlipX(bool enable);
  void setLock(bool enable) { lock_ = enable; }
  void onUpdate() {}

  // The drawn facing and mirror flag of a logical facing.
  static int viewDirOf(int dir);
  static bool flipOf(int dir) {
    return dir == StateConsts::Directions::LeftDown || dir == StateConsts::Directions::Left ||
           dir == StateConsts::Directions::LeftUp;
  }

 private:
  void recompute();
  int dir_ = StateConsts::Directions::RightDown;
  int viewDir_ = StateConsts::Directions::RightDown;
  bool viewFlipX_ = false;
  bool canFlipX_ = true;
  bool lock_ = false;
};

}  // namespace scene
