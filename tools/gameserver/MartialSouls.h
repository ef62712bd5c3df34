// Martial souls on the stand-in game server. Each role's soul level, soul
// power, shown artifact and incubation slots are kept here (the artifact
// levels in the server's one ArtifactLevels store);
// the souls themselves are items of the bag (the attack and defence soul
// packages are sent at world entry). puton_wuhun wears a bag soul into an
// open slot of its kind's package (a soul already there goes back to the
// bag), putdown_wuhun takes one off into the bag, up_wuhun_level spends the
// next level's power, up_wuhun_star spends the next star's material of a
// worn soul of quality 6 or 7, recycle_wuhun (at most 100 ids) turns bag
// souls with a recycling row into soul power, up_artifact_level activates or
// raises an artifact by its own rows, puton_shenqi shows one (0: none), and
// take_wuhun moves a ripe soul into the bag. Incubation ends are absolute
// times on the server's clock. Every request is checked against the
// server's own tables and records and refused with the server's refusals.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class ArtifactLevels;
class Bag;
class GameServer;
struct FeatureContext;

class MartialSouls {
 public:
  // Reads the tables under `resRoot`/config (the client's resources when empty).
  MartialSouls(GameServer& server, Bag& bag, ArtifactLevels& artifacts, const std::string& resRoot = "");

  struct Incubation {
    int64_t soulType = 0;
    int64_t endSeconds = 0;  // server seconds
  };
  struct Record {
    int64_t level = 0;
    int64_t power = 0;
    int64_t shownArtifact = 0;
    std::map<int64_t, Incubation> incubation;  // slot -> soul
  };
  // A role's record (made on first use); set before the role enters, or read after.
  Record record(int64_t roleId) const;
  void setRecord(int64_t roleId, const Record& r);
  // The server gives the role a soul stone: it ripens into `soulType` in the
  // first free open incubation slot `seconds` from the server's now, and the
  // client is told (the award notice and the new list). False without a free slot.
  bool startGestation(int64_t roleId, int64_t soulType, int64_t seconds);

 private:
  void onEnter(FeatureContext& ctx);
  void onPutOn(FeatureContext& ctx, const core::NetMessage& m);
  void onPutDown(FeatureContext& ctx, const core::NetMessage& m);
  void onUpLevel(FeatureContext& ctx, const core::NetMessage& m);
  void onUpStar(FeatureContext& ctx, const core::NetMessage& m);
  void onRecycle(FeatureContext& ctx, const core::NetMessage& m);
  void onUpArtifact(FeatureContext& ctx, const core::NetMessage& m);
  void onShowArtifact(FeatureContext& ctx, const core::NetMessage& m);
  void onTake(FeatureContext& ctx, const core::NetMessage& m);
  void refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const;
  void sendAttribute(FeatureContext& ctx, int attr, int64_t value) const;
  void sendIncubation(FeatureContext& ctx, const Record& r) const;
  int64_t quality(int64_t itemType) const;
  // The first free grid of the role's bag, or 0.
  int64_t freeBagGrid(int64_t roleId) const;

  GameServer& server_;
  Bag& bag_;
  ArtifactLevels& artifactLevels_;
  core::Value levels_, stars_, recycling_, artifacts_, items_;
  std::map<int64_t, Record> records_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
