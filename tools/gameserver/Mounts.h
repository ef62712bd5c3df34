// Mounts, wings, their transform skins and skill books on the stand-in game
// server: each role's mount (big level, activation, the look in use, the
// looks owned, riding), wings (big level, look, looks owned), the part
// levels of every transform skin, the books in the five slots of mount
// and wings, and the stars of the deputy gear both wear. Every step is
// priced from the server's own tables (HorseData, WingsData, AppearanceData,
// HWMagicData, HWMagicUnlockData, deputyUplevelData) and paid with bag items
// or, for replacing and removing a book, with ingots at the server's own
// price by the book's quality; riding is shown to those who see the rider.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class Mounts {
 public:
  struct Book {
    int64_t itemType = 0;
    int64_t level = 0;
  };
  struct Record {
    int64_t horseLevel = 0, horseStatus = 0, horseId = 0;
    std::vector<int64_t> vecSkin;
    bool riding = false;
    int64_t wingLevel = 0, wingsId = 0;
    std::vector<int64_t> vecSkins;
    std::map<int64_t, std::map<int64_t, int64_t>> parts;  // skin -> part -> level
    std::map<int64_t, std::map<int64_t, Book>> books;     // type -> slot -> book
    int64_t gold = 0;  // ingots the book removals are paid with
  };
  static constexpr int64_t kPartMax = 99;
  static constexpr int64_t kBookTop = 10;
  static constexpr int64_t kStarTop = 10;
  // Ingots a replacement or a removal costs by the socketed book's quality.
  static int64_t removalPrice(int64_t quality);

  Mounts(GameServer& server, Bag& bag, const std::string& resRoot = "");

  std::optional<Record> record(int64_t roleId) const;
  void setHorse(int64_t roleId, int64_t level);
  void setWing(int64_t roleId, int64_t level);
  void setGold(int64_t roleId, int64_t gold);
  // A role's rebirths, kept by the character's growth: the deputy star-up
  // asks the combined level (rebirths x 1000 + level). None when not given.
  std::function<int64_t(int64_t roleId)> rebirthsOf;

 private:
  Record& of(int64_t roleId) { return records_[roleId]; }
  int64_t maxLevel(const core::Value& table) const;
  // The look of the mount's level, or the transform skin worn.
  int64_t horseLook(const Record& r) const;
  void sendHorse(FeatureContext& ctx, const Record& r, bool levelUp) const;
  void sendWing(FeatureContext& ctx, const Record& r) const;
  void sendBooks(FeatureContext& ctx, const Record& r, int64_t type) const;
  void sendParts(FeatureContext& ctx, const Record& r, int64_t skin) const;
  void sendRide(FeatureContext& ctx, const Record& r) const;
  core::Value bookRow(int64_t itemType, int64_t level, int64_t prof) const;
  int64_t quality(int64_t itemType) const;
  // Copies of a book a slot gives back: what its levels cost.
  int64_t spentCopies(int64_t itemType, int64_t level, int64_t prof) const;
  bool isBookOf(int64_t itemType, int64_t type) const { return itemType / 1000 == 5100 + type; }
  // Wearing a deputy or divine piece of the mount or the wing; any other
  // package goes on to the handler before.
  void onWear(FeatureContext& ctx, const core::NetMessage& m);

  Bag& bag_;
  std::function<void(FeatureContext&, const core::NetMessage&)> nextWear_;
  core::Value horses_, wings_, skins_, parts_, books_, unlocks_, items_, stars_;
  mutable std::mutex mu_;
  std::map<int64_t, Record> records_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
