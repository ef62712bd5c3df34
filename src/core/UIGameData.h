// What the kernel's UI helpers read of the game: item records, fight power,
// the server's age, the player, the root scene, and the one-line tip. The game
// installs its answers at start-up (for the process; a restart keeps them).
// Until then the helpers see an empty game: no item records, a new server, a
// default player, and tips that go nowhere.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Value.h"

namespace core {

class UIGameData {
 public:
  virtual ~UIGameData() = default;

  static UIGameData& current();
  static void install(std::shared_ptr<UIGameData> data);

  // The item table's record of an item type (with its defaults), or nil.
  virtual Value itemRecord(int64_t itemType) const;
  // The item's price in a money type, as the item records give it.
  virtual double itemPrice(int64_t itemType, int moneyType) const;
  // The fight power of an attribute set (see the attribute tables).
  virtual int64_t fightCapacity(std::optional<int64_t> id, std::optional<int> job, const Value& record) const;

  struct ServerAge {
    int64_t startDay = 0;    // days since the server opened
    int64_t mergeCount = 0;  // merges so far
    int64_t mergeDay = 0;    // days since the last merge
  };
  virtual ServerAge serverAge() const;

  struct Player {
    int64_t job = 1;
    int64_t sex = 1;
  };
  virtual Player player() const;
  // The player's balance of a currency, or nothing when unknown.
  virtual std::optional<double> playerMoney(int64_t currency) const;

  // The one-line floating tip.
  virtual void showTip(const std::string& text);
  // The root scene's scale (1 before there is one).
  virtual double sceneScale() const;
  virtual bool isAndroid() const;
};

}  // namespace core
