// The light-up puzzle page: a round picture of seven pieces; a touch on an
// unlit piece spends a light, the server picks one of the listed prizes for
// it, and the page presents the prize when the piece lit last changes.
#pragma once

#include "core/managers/TimerManager.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeHLPT : public BaseActView2 {
  CLIENT_CLASS(ActTypeHLPT, BaseActView2, "qvgame.ActManager.view.ActTypeHLPT")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeHLPT.ui"); }
  void ctor(const ViewOptions&) {}
  void dtor();
  void active(const ViewArgs& a) override;
  void deactive() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  // A touch at a point of the picture area (its own coordinates).
  void touchAt(float x, float y);
  // The piece (1-7) under a point relative to the centre: seven sectors clockwise from twelve o'clock.
  static int pieceAt(double dx, double dy);
  static constexpr float kCentreX = 151, kCentreY = 153;
  int litCount() const { return lit_; }

 private:
  core::Value mix_;
  int64_t select_idx = -1, old_idx = -1;
  int lit_ = 0;
  bool pushed_ = false;
  // The countdown runs once a second while the page lives.
  core::TimerId clock_ = core::kNoTimer;
};

}  // namespace game
