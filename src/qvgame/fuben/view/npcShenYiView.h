// The healer's window, reached by talking to the healer; the castle's palace
// teleporter and the chest-recovery NPC use it too, each with its own texts.
// Each button sends one of the NPC's dialogue events (by its link, or the
// first by position) and closes; healing the hero first checks that a hero
// is out and hurt, and the recovery checks that a chest is carried.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class npcShenYiView : public BaseEnterView {
  CLIENT_CLASS(npcShenYiView, BaseEnterView, "qvgame.fuben.view.npcShenYiView")

 public:
  static constexpr int64_t kCoinPrice = 50000, kIngotPrice = 50, kPalacePrice = 200;
  static constexpr int64_t kPalaceNpc = 20001, kRecoveryNpc = 22801;
  // The refusal of healing the hero (empty: the heal goes).
  static std::string heroRefusal(bool heroOut, int64_t hp, int64_t maxHp);

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseEnterView::deactive(); }
  void update(int64_t npcId) override;

  void first();
  void second();
  void healHero();
  void recover();
  int64_t npcId() const { return npcId_; }

 private:
  void sendByLink(int64_t link);
  void sendByPosition();

  int64_t npcId_ = 0;
  bool sent_ = false;
};

}  // namespace game
