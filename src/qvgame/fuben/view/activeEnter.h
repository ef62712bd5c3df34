// The entry window of an activity NPC: the NPC's name, the activity's title
// picture, its description, its awards and what entering costs, from the
// NPC's row of the entry table, and the button that takes the NPC's first
// offer (its dialogue event), greyed while the NPC offers nothing. The costs
// are shown for information; the server decides. The demon realm's envoy and
// its floor guides show the realm's prizes away from its floors and the
// fireworks the floor asks on one. The cross server's way-home characters
// always offer the way back to the home server.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class activeEnter : public BaseView {
  CLIENT_CLASS(activeEnter, BaseView, "qvgame.fuben.view.activeEnter")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void onUpdate(double dt) override;

  // The sun-chasing temple's NPC, whose entry costs gold coins and whose
  // awards are those of its timed activity.
  static constexpr int64_t kGoldNpc = 10332, kGoldActivity = 11;
  static constexpr int64_t kFirework = 5022005;
  // The demon realm's envoy and the characters of its floors.
  static bool isDemonRealmNpc(int64_t npcId);

  // What the window shows for an NPC.
  struct Player {
    int64_t mapId = 0, coins = 0, fireworks = 0;
  };
  struct Shown {
    std::string dest1, dest2, titlePicture, need;
    std::vector<std::pair<int64_t, int64_t>> awards;  // item type, count
  };
  // `floors` are today's demon-realm floors keyed by map id.
  static Shown shownFor(int64_t npcId, const Player& p, const core::Value& floors);

 private:
  bool takesHome() const;
  void onEnterPress(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }
  int64_t npcId_ = 0;
};

}  // namespace game
