// Job changes, talents and the combo strike on the stand-in game server.
// turn_post makes the next job change when the server's own counts meet its
// four conditions and the role holds the coins: the coins are taken, the
// count attribute and the step's progress record are sent, the step's skill
// is learnt and its talent points granted. gift_up_level raises a talent by
// its table row (job changes and points), reset_gift refunds every point
// spent for the reset's ingots. up_doublehit raises the combo one level when
// the crystals and the character level meet the next level's row.
// learn_magic learns or raises a skill of the profession one level when the
// character level, the job changes and the skill's experience (which the
// level takes) meet the level's row. active_turn_post_attr activates an
// extra attribute of a learnt legend skill whose level it has reached,
// after a first job change, and keeps its bit in the legend-magic record;
// legend_magic_addtion activates a paid addition of the legend skill for its
// VIP level and its ingots. Every
// answer comes from the server's own tables and records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
class ItemShop;
struct FeatureContext;

class LegendSkills {
 public:
  static constexpr int64_t kResetPrice = 200;
  // Reads the tables under `resRoot`/config (the client's resources when
  // empty); the server and the shop (ingots) outlive it.
  LegendSkills(GameServer& server, ItemShop& shop, const std::string& resRoot = "");

  struct Record {
    int64_t jobChanges = 0;
    int64_t points = 0;
    std::array<int64_t, 6> talents{};
    int64_t comboLevel = 0;
    int64_t comboExp = 0;
    std::map<int64_t, int64_t> skillExp;  // skill id -> experience held toward its next level
  };
  // A role's record (made empty on first use); set before the role enters.
  Record& record(int64_t roleId) { return records_[roleId]; }
  // The server's count of the progress of job change `step`.
  void setProgress(int64_t roleId, int64_t step, int64_t count);
  // A role's VIP level (0 when unset), for the legend skill's paid additions.
  std::function<int64_t(int64_t roleId)> vipOf;

 private:
  void onEnter(FeatureContext& ctx);
  void onTurnPost(FeatureContext& ctx, const core::NetMessage& m);
  void onGiftUp(FeatureContext& ctx, const core::NetMessage& m);
  void onResetGift(FeatureContext& ctx, const core::NetMessage& m);
  void onUpDoubleHit(FeatureContext& ctx, const core::NetMessage& m);
  void onLearnMagic(FeatureContext& ctx, const core::NetMessage& m);
  void onActiveAttr(FeatureContext& ctx, const core::NetMessage& m);
  void onMagicAddition(FeatureContext& ctx, const core::NetMessage& m);
  // The level rows (level -> row) of a skill of a profession.
  core::Value skillRows(int64_t job, int64_t skill) const;
  void refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const;
  void sendTalents(FeatureContext& ctx, const Record& r) const;
  void sendCombo(FeatureContext& ctx, const Record& r) const;

  GameServer& server_;
  ItemShop& shop_;
  core::Value jobSteps_, talents_, combo_, skillLevels_, skillAttrs_, features_;
  std::map<int64_t, Record> records_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
