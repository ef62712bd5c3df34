// The guardians: the levels the server sends (defend_info), the level-up
// badge of each guardian, the worn pieces of a guardian with their summed
// attributes and power, the set state with its heading and set effects, and
// the guardian window, refreshed while it is open when a level or a piece
// changes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/guard/GuardRules.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class GuardModel;

// The guardian window as the controller refreshes it.
struct GuardWindow {
  virtual ~GuardWindow() = default;
  virtual void updateViewByType() = 0;
};

class GuardController : public BaseController {
  CLIENT_CLASS(GuardController, BaseController, "qvgame.guard.GuardController")

 public:
  static GuardController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  void defend_info(const core::NetMessage& m);

  // The level of a guardian type; 0 for a type without a level (or before any is known).
  static int64_t getGuardInfo(int64_t type);
  // Every level received: type -> level.
  static std::map<int64_t, int64_t> getGuardLevels();

  // The level rows of a guardian (nil when the table has none for it) and its last level.
  static core::Value levelRows(int64_t type);
  static int64_t lastLevel(int64_t type) { return GuardRules::lastLevel(levelRows(type)); }
  // True when the guardian's next level row exists and the bag pays for it.
  static bool checkRed(int64_t type);

  // The worn pieces of a guardian by part.
  static std::map<int64_t, core::Value> getTheSelectEquipData(int64_t type);
  struct Summed {
    std::map<std::string, int64_t> attrs;
    std::vector<int64_t> ids;
    int64_t power = 0;
  };
  // The pieces' attributes and power, each scaled by its percentage (extra-data key 7).
  static Summed caculateAllEquipAttr(const std::vector<core::Value>& pieces);
  static GuardRules::SuitState getSuitInfo(int64_t type, std::optional<int64_t> forceLevel = std::nullopt);
  // The current and next set effects: a skill level record each (empty without a suit).
  static std::pair<core::Value, core::Value> getSuitAttr(int64_t type, bool active, int64_t lowestItemType);

  void sendLevelUp(int64_t type);

 private:
  GuardModel* model() const;
  void refreshOpenWindow();
  void onUpdateItem(const core::Value& e);
};

}  // namespace game
