// The novice siege's tracking panel (map 423): the four defenders, each
// marked once the server names it as just killed (value 1, which the panel
// then forgets, so a later message marks nothing again). It fights on the
// map and walks the player to the map's exit once nothing is left; leaving
// hands automatic play to the main quest after the teleport.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainXSLCSC : public mainBaseView {
  CLIENT_CLASS(mainXSLCSC, mainBaseView, "qvgame.fuben.view.mainXSLCSC")

 public:
  static constexpr std::array<int64_t, 4> kDefenders = {4230051, 4230052, 4230053, 4230054};
  static constexpr int64_t kValueKilled = 1;
  static constexpr double kTickSeconds = 1.0, kLinkSeconds = 3.0;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onExit() override;
  void updataInfo() override;

  bool marked(int64_t defender) const;
  // One walk-to-exit tick (public for tests).
  void tick();

 protected:
  void _setTimeShow(const std::string&) override {}

 private:
  void show(size_t i, bool killed);
  std::array<bool, 4> killed_{};
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
