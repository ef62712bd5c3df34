// The legend pages' badges: one cached flag per page, recomputed when the
// controller is told of an item, count, job-transfer or merge change, and
// read by the badge checks as a lookup.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class LegendEquipModel : public BaseModel {
  CLIENT_CLASS(LegendEquipModel, BaseModel, "qvgame.LegendEquip.model.LegendEquipModel")

 public:
  // The pages by their badge index.
  enum Page {
    SB = 1,     // god weapon
    SJ = 2,     // god armour
    SZ = 3,     // god equipment, positions 3 to 10
    DH = 4,     // exchange
    FZ1 = 5,    // five-element beads
    FZ2 = 6,    // mount god equipment
    TJ = 7,     // special rings
    XY = 8,     // rare pieces
    WING = 9,   // wing god equipment
    TL = 10,    // spirit link
    CL = 11,    // refining
    ZZ = 12,    // supreme hot-blood
  };
  void ctor() { dtor(); }
  void dtor() override;

  bool check_red_dot(int index) const;
  bool getTLZZRed() const { return tlzz_; }

  void check_red_sb();
  void check_red_sj();
  void check_red_sz();
  void check_red_xy();
  void check_red_tj();
  void check_red_dh();
  void check_red_wx();
  void check_red_ride();
  void check_red_wing();
  void check_TLZZ();
  void checkTongLingRed();
  void checkCuiLingRed();
  void check_red_rxzz();

  // One slot's test on the rare (1..4), ring (1..7) and five-element (1..5) pages.
  bool check_red_rare_by_index(int index) const;
  bool check_red_tj_by_index(int index) const;
  bool check_red_wx_by_index(int index) const;

  // The exchange rows offered now: the level-1 pieces of positions 1-16 and
  // 23-25 that have a formula the server's day and merges admit. Positions 6
  // and 8 make the pieces of 5 and 7, so those rows come twice.
  static std::vector<core::Value> offeredExchangeRows();
  // The exchange badge's rows: chosen at the first check after login and
  // kept (only an empty list is chosen again); the page takes its own afresh.
  const std::vector<core::Value>& exchangeRows();
  // Whether a worn piece's next step is affordable: its own upgrade row's
  // first material in its first count (1 when none).
  static bool canUpgrade(const core::Value& worn);
  static bool affordable(const core::Value& row);

 private:
  bool anyUpgradable(const std::vector<int64_t>& positions) const;
  bool subEquipRed(int64_t kind, int64_t package) const;
  std::array<bool, 13> flags_{};
  bool tlzz_ = false;
  std::vector<core::Value> dhConfig_;
};

}  // namespace game
