// The sky-book hall's tracking panel: the countdown to the scripture
// keeper's next coming (or the keeper to walk to and fight once it stands),
// the sky-book fragments in the bag, and an exit that leads back to the
// sky-book envoy for the reward.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainTSTaskPanel : public mainBaseView {
  CLIENT_CLASS(mainTSTaskPanel, mainBaseView, "qvgame.fuben.view.mainTSTaskPanel")

 public:
  static constexpr int64_t kFragment = 5023025;
  static constexpr int64_t kEnvoyNpc = 10232;  // the sky-book envoy who pays the fragments
  static constexpr int kKeeperX = 64, kKeeperY = 20, kKeeperReach = 3;
  static constexpr double kLinkSeconds = 3;
  static constexpr const char* kBossName = "藏经使者";
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override;
  void exit() override;

  int64_t secondsToRefresh() const { return seconds_; }

 protected:
  void _setTimeShow(const std::string&) override {}

 private:
  void tick();
  void showCount();
  void onBossLine();

  int64_t seconds_ = 0;
  bool left_ = false;
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
