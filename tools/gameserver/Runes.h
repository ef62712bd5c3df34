// The stand-in server's divine runes: the rune store (package 17) and the
// worn runes (package 16), rune essence in module record 269 key 1. It
// inlays a stored rune into its own slot once the kill-god stage (and, for
// the late slots, a merge) opens it; levels a worn rune for the next row's
// essence and coins; decomposes stored runes named once each into their
// essence; replaces one premium attribute of a rune with one of a second
// rune of the same type (named by their places in the attribute lists,
// checked to be a same-key pair or a key the first lacks), consuming the
// second; and composes runes by the formula of a menu entry from the bag's
// materials (and lucky charms, one a compose), refusing when the store has
// no room. Refusals come with the server's texts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
class KillGod;
struct FeatureContext;

class Runes {
 public:
  static constexpr int64_t kStoreSize = 200;
  static constexpr int64_t kReplaceEssence = 100, kReplaceCoins = 50000;
  static constexpr int64_t kCharm = 5025002;

  Runes(GameServer& server, Bag& bag, KillGod& killGod, const std::string& resRoot = "");

  int64_t essence(int64_t roleId) const;
  void setEssence(int64_t roleId, int64_t essence);
  // The server's merges (told to the clients as the merge-count record) and
  // the days since the last one: slots open only after a merge, and after
  // a single merge only once its days reach the slot's.
  void setMerges(int64_t count, int64_t days);

 private:
  void onInlay(FeatureContext& ctx, const core::NetMessage& m);
  void onLevel(FeatureContext& ctx, const core::NetMessage& m);
  void onResolve(FeatureContext& ctx, const core::NetMessage& m);
  void onReset(FeatureContext& ctx, const core::NetMessage& m);
  void onCompose(FeatureContext& ctx, const core::NetMessage& m);
  void refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const;

  GameServer& server_;
  Bag& bag_;
  KillGod& killGod_;
  core::Value textures_, open_, formulas_;
  mutable std::mutex mu_;
  int64_t merges_ = 0, mergeDays_ = 0;
  std::map<int64_t, int64_t> composed_;  // composes made per role, to pick the next rune
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
