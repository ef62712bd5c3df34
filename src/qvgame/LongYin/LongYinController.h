// The dragon seals: a seal's item type by position and tier, the exchange
// offers (a level-1 seal of positions 1 to 5 for the exchange material),
// the spare seals the decompose page offers, the exchange and decompose
// badges, and the footprint a worn seal of a high enough tier leaves.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/LongYin/LongYinRules.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class LongYinModel;

// A dragon-seal page, redrawn by the controller when the seals change.
struct LongYinPage {
  virtual ~LongYinPage() = default;
  virtual void refresh() = 0;
};

class LongYinController : public BaseController {
  CLIENT_CLASS(LongYinController, BaseController, "qvgame.LongYin.LongYinController")

 public:
  static LongYinController* instance();
  void ctor(int) {}
  void dtor() override;
  void addAllGlobalEventHandler() override;

  static int64_t getLongYinEquipIdByRules(int64_t position, std::optional<int64_t> tier = std::nullopt) {
    return LongYinRules::itemTypeFor(position, tier);
  }
  // The tier (level) a seal's item type carries.
  static int64_t getLongYinLevel(int64_t itemType);
  static bool checkEquipActiveZJ(int64_t itemType);
  static bool checkLongYinOpen();
  // The decompose filter: the tier limit the setting chooses (its index into the tiers, 1 when unset).
  static int64_t tierLimit();
  static std::vector<core::Value> getCanRecycleItems();
  const std::vector<core::Value>& getDHConfig();
  bool getExchangeRed() const;
  bool getFenJieRed() const;
  void checkExchangeRed();
  void checkFenJieRed();
  void checkZuJi(const core::Value& record);
  void refreshPages();

 private:
  LongYinModel* model() const;
  void onUpdateItem(const core::Value& e);
  void onEnterGameEnd(const core::Value& e);
  void onCountChange(const core::Value& e);
  void onModuleChange(const core::Value& e);
  core::TimerId fenjieTimer_ = core::kNoTimer;
};

}  // namespace game
