// The special ring page, the second tab of the legend window's ring
// container: the seven rings by name and level, the selected ring's level,
// its magic in effect and the next magic, the next level's material with
// have and need, and the upgrade; the success effect plays when the
// server's answer raises the ring.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/tejie/TeJieController.h"

namespace game {

class TeJieView : public BaseView, public TeJiePageApi {
  CLIENT_CLASS(TeJieView, BaseView, "qvgame.tejie.view.TeJieView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updataInfo() override;
  void show_succ_effect(const std::vector<int64_t>& types, const std::vector<int64_t>& levels) override;

  void selectRing(int64_t ring);
  void onUp();
  int64_t selected() const { return ring_; }
  // What the button says instead of sending ("" when it sends).
  const std::string& refusal() const { return refusal_; }
  int successes() const { return successes_; }

 private:
  void redraw();
  int64_t ring_ = 1;
  int64_t material_ = 0;
  std::string refusal_;
  int successes_ = 0;
};

}  // namespace game
