// The entry window of a temple NPC: the temple's floors, the one the
// player's reincarnations reach marked (the server places the player there;
// the player does not choose), the awards of the player's profession and the
// entry item with a quick purchase. The enter button sends the NPC's first
// dialogue event and closes; with too few entry items it offers the purchase,
// says what is short and sends nothing. One press is one request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class bossEnterMaYa : public BaseEnterView {
  CLIENT_CLASS(bossEnterMaYa, BaseEnterView, "qvgame.boss.view.bossEnterMaYa")

 public:
  static constexpr int kAwards = 3;
  static constexpr int64_t kWsNpc = 90002;
  struct Floor {
    std::string label;
    int64_t minRebirths = 0;
  };
  // The floors of the temples: WS_NPC for NPC 90002, MY_NPC for the others.
  static const std::vector<Floor>& MY_NPC();
  static const std::vector<Floor>& WS_NPC();
  static const std::vector<Floor>& floorsOf(int64_t npcId) { return npcId == kWsNpc ? WS_NPC() : MY_NPC(); }
  // The floor (from 1) marked for a reincarnation level: the last it reaches, else 1.
  static int markedFloor(const std::vector<Floor>& floors, int64_t rebirths);
  // The cost line and the refusal for a held count of the entry item.
  struct Cost {
    std::string line, refusal;
  };
  static Cost costOf(const std::string& colouredName, int64_t held, int64_t need);

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseEnterView::deactive(); }
  void update(int64_t npcId) override;

  void enter();
  int64_t npcId() const { return npcId_; }
  int64_t buyItem() const { return buyItme_; }
  const std::string& refusal() const { return tipsText_; }
  int marked() const { return marked_; }

 private:
  int64_t npcId_ = 0, buyItme_ = 0;
  std::string tipsText_;
  int marked_ = 0;
  bool sent_ = false;
};

}  // namespace game
