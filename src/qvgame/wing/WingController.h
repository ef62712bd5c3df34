// The wings, as far as the mount window, the transform skins, the skill
// books and the inventory ask them: the wing record the server reports
// (big level, the look in use, the looks owned), its tier and star by the
// mount's level scheme counted over the wings' own table, the wing page's
// record with its level-up action, and the wing badge.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "qvgame/mvc/BaseController.h"
#include "qvgame/ride/rideController.h"

namespace core {
struct NetMessage;
}

namespace game {

struct WingData {
  int64_t jieLevel = 0;  // tier
  int64_t curLevel = 0;  // star within the tier
  int64_t level = 0;     // big level, 0 without wings
  int64_t wings_id = 0;  // the look in use
  std::vector<int64_t> vecSkins;
};

class WingController : public BaseController {
  CLIENT_CLASS(WingController, BaseController, "qvgame.wing.WingController")

 public:
  using WingData = game::WingData;
  static WingController* instance();

  void ctor(int);
  void dtor() override;
  void wing_info(const core::NetMessage& m);

  // The wing record, set by the wing feature's information.
  static inline WingData data;
  static WingData getWingData() { return data; }
  // (tier, star, big level) of the player's wings.
  static std::tuple<int64_t, int64_t, int64_t> get_wing_level();
  static int64_t getWingLevel() { return data.level; }
  // The wings' combat power: the attribute set of the wing level (0 without wings).
  static int64_t getWingFight();
  static bool hasWingAct() { return data.level > 0; }
  // The highest wing big level: the last row of WingsData.
  static int64_t WING_MAX_LEVEL();
  RideViewData makeWingViewData(std::optional<int64_t> stage = std::nullopt) const;
  // The wing badge: the next level's cost is in the bag.
  bool checkRed() const;
  // A wing gear slot (1-4) can be improved: a better piece for it waits in
  // the bag, or its worn piece can take its next star.
  static bool check_wing_equip(int64_t slot);
};

}  // namespace game
