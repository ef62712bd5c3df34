// Treasure-map digging. Using a treasure map makes the server assign that
// map's level a dig site (a map and a cell) in the treasure-map record; the
// digging window names the current site, takes the player there and starts
// the dig on arrival, and follows the server's digging state. The library's
// six boxes and their one-key opening are priced here from the same record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

// What the controller tells the open digging window.
class DigWindowApi {
 public:
  virtual ~DigWindowApi() = default;
  virtual void setDigging(bool digging) = 0;
};

class DigTreasureController : public BaseController {
  CLIENT_CLASS(DigTreasureController, BaseController, "qvgame.DigTreasure.DigTreasureController")

 public:
  static DigTreasureController* instance();
  void ctor(int);
  void dtor() override { canShow_ = false; }
  void addAllGlobalEventHandler() override;

  // What the inventory asks before it uses, deposits or deletes a treasure map.
  static int64_t getDigTimeToday();
  static void setDigTag(bool flag);
  static std::pair<bool, std::string> canHandleItem(int64_t itemType);

  static int64_t getMapIdByLevel(int64_t level);
  static std::pair<int64_t, int64_t> getPosBylevel(int64_t level);
  static int64_t getBaoTuItemtype(int64_t level);
  struct Site {
    int64_t mapId = 0, level = 0;
  };
  // The current site: the highest level with a map whose map item the bag holds.
  static std::optional<Site> getIsHasTreasure();
  struct Award {
    int64_t id = 0, num = 0;
  };
  static std::vector<Award> getAwardItemTypes();
  static bool hasGetAward(int64_t index);
  static bool hasGetNoneAward();
  static int64_t getCurLibraryLevel();
  static int64_t getCurLibraryCaiJiCnt();
  static int64_t getCurCaiJiNeedCnt();
  static int64_t getOneKeyNeedCnt();
  // The scene's digging state of the main player (0: not digging).
  void startToDigTreasure(int64_t state);
  void treasure_dig_state(const core::NetMessage& m);
  // Set before a treasure map is used: the record's next change opens or closes the digging window.
  static bool canShow() { return canShow_; }
  // The digging window tells while it is loaded (from its creation to its destruction).
  static void setWindowLoaded(bool loaded) { windowLoaded_ = loaded; }

 private:
  void onModuleChange(const core::Value& args);
  static inline bool canShow_ = false;
  static inline bool windowLoaded_ = false;
};

}  // namespace game
