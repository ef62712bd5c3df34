/*
 * Counts kills toward hidden bosses and brings each one out when its count is full. The
 * constructor places the boss monsters at once but marks them dead with a respawn time that does
 * not come; onKill counts, bring makes the respawn due, and killing the boss hides its copies
 * again. Progress, standing and the actors' respawn times must change together. Each kill and each
 * accepted change of progress is followed by tellAll, which sends the whole record.
 */
#include "tools/gameserver/ChanceBosses.h"

#include <cstdlib>
#include <limits>

#include "platform/base/Log.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// A respawn time no clock reaches: a boss with this stamp waits until bring overwrites it.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
}  // namespace

ChanceBosses::ChanceBosses(GameServer& server)
    : back_(server, [this](int mapId) { return isChanceMap(mapId); }, "chance boss map") {
  server.withWorld([&](World& w) {
    const std::string root = w.resRoot();
    // The needs are read before the positions because they decide which monster types are chance
    // bosses; a position of another type finds no entry and is dropped.
    const Value needs = tables::read(root + "/config/BossConfig.txt", "BossConfig").get("jiyu");
    tables::eachRow(needs, [&](const core::Key& k, const Value& row) {
      if (k.isInt()) bosses_[k.asInt()].need = row.get("max").asInt();
    });
    tables::eachRow(tables::read(root + "/config/BossPosition.txt", "BossPosition"), [&](const core::Key&, const Value& marks) {
      // The table's lists count from 1, so the last index is size() itself.
      for (size_t i = 1; i <= marks.size(); ++i) {
        const Value m = marks.get(static_cast<int64_t>(i));
        auto it = bosses_.find(m.get("monsterId").asInt());
        if (it == bosses_.end()) continue;
        it->second.places.push_back({static_cast<int>(m.get("mapid").asInt()),
                                     {static_cast<int>(m.get("x").asInt()), static_cast<int>(m.get("y").asInt())}});
      }
    });
    // Each boss is placed on its maps and lies there unseen until its progress is full.
    for (auto& [type, b] : bosses_)
      for (const auto& [mapId, cell] : b.places)
        if (const int64_t actor = w.placeStayingMonster(mapId, type, cell); actor != 0) {
          b.actors.push_back({mapId, actor});
          if (World::Monster* mo = w.monster(mapId, actor)) {
            mo->alive = false;
            mo->hp = 0;
            mo->goneAtMs = 0;
            mo->respawnAtMs = kNever;
          }
        }
    // The kill watcher is not handed the world, so its address is captured here for onKill.
    World* world = &w;
    w.killWatchers.push_back(registrations_.guard([this, world](World::Player&, const World::Monster& m, int64_t) { onKill(*world, m); }));
  });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { ctx.send("systemdata_info", record()); });
}

void ChanceBosses::installGmCommand(const std::shared_ptr<Gm>& gm) {
  // The second word picks the action, the third is a map for "enter" and a monster type for
  // "progress", which needs the new count as a fourth. With too few words nothing happens.
  gm->addCommand("jiyu", [this](FeatureContext& ctx, const std::vector<std::string>& words) {
    const long long a = words.size() > 2 ? std::atoll(words[2].c_str()) : 0;
    if (words.size() > 2 && words[1] == "enter") lockedEnter(ctx.world, ctx.roleId, static_cast<int>(a));
    if (words.size() > 3 && words[1] == "progress") lockedSetProgress(ctx.world, a, std::atoll(words[3].c_str()));
  });
}

bool ChanceBosses::isChanceMap(int mapId) const {
  for (const auto& [type, b] : bosses_)
    for (const auto& place : b.places)
      if (place.first == mapId) return true;
  return false;
}

Refusal ChanceBosses::lockedEnter(World& w, int64_t roleId, int mapId) { return back_.lockedTake(w, roleId, mapId); }

// A chance boss's own death resets it and adds nothing to the others; another monster's death adds
// one to each boss not standing. With a need of 2, the first kill gives 1, the second gives 2 and
// calls bring, and a third is not counted while the boss stands. A need of 0 or less is left out,
// so such a boss does not come by kills.
void ChanceBosses::onKill(World& w, const World::Monster& m) {
  auto killed = bosses_.find(m.monsterType);
  if (killed != bosses_.end()) {
    Boss& b = killed->second;
    b.standing = false;
    b.progress = 0;
    // The others of its kind go with it; it comes again with a full progress.
    for (const auto& [mapId, actor] : b.actors)
      if (World::Monster* mo = w.monster(mapId, actor)) {
        // A copy that is already dead keeps the time at which it went.
        if (mo->alive) mo->goneAtMs = w.lastTick();
        mo->alive = false;
        mo->hp = 0;
        // The killed copy is among these actors, so it too waits for bring and not for an ordinary
        // respawn time.
        mo->respawnAtMs = kNever;
      }
    log("chance boss " + std::to_string(m.monsterType) + " killed");
  } else {
    for (auto& [type, b] : bosses_)
      if (!b.standing && b.need > 0) {
        ++b.progress;
        if (b.progress >= b.need) bring(w, b, w.lastTick());
      }
  }
  tellAll(w);
}

// Makes the respawn due but does not set alive, so standing can be true while lockedActors still
// finds no one. Progress is cut to the need: 50 set on a need of 30 is told as 30.
void ChanceBosses::bring(World& w, Boss& b, int64_t nowMs) {
  b.progress = b.need;
  b.standing = true;
  for (const auto& [mapId, actor] : b.actors)
    if (World::Monster* mo = w.monster(mapId, actor)) mo->respawnAtMs = nowMs;
}

// Ignored for an unknown boss and for one that stands, whose progress has to stay full until it is
// killed. A negative count becomes 0.
void ChanceBosses::lockedSetProgress(World& w, int64_t bossType, int64_t progress) {
  auto it = bosses_.find(bossType);
  if (it == bosses_.end() || it->second.standing) return;
  it->second.progress = std::max<int64_t>(0, progress);
  if (it->second.need > 0 && it->second.progress >= it->second.need) bring(w, it->second, w.lastTick());
  tellAll(w);
}

int64_t ChanceBosses::lockedProgress(int64_t bossType) const {
  auto it = bosses_.find(bossType);
  return it == bosses_.end() ? 0 : it->second.progress;
}

int64_t ChanceBosses::lockedNeed(int64_t bossType) const {
  auto it = bosses_.find(bossType);
  return it == bosses_.end() ? 0 : it->second.need;
}

bool ChanceBosses::lockedStanding(int64_t bossType) const {
  auto it = bosses_.find(bossType);
  return it != bosses_.end() && it->second.standing;
}

std::vector<int64_t> ChanceBosses::lockedActors(World& w, int64_t bossType) const {
  std::vector<int64_t> out;
  auto it = bosses_.find(bossType);
  if (it == bosses_.end()) return out;
  for (const auto& [mapId, actor] : it->second.actors)
    if (World::Monster* mo = w.monster(mapId, actor); mo && mo->alive) out.push_back(actor);
  return out;
}

// Keys and values are parallel lists, both in the order of the monster types, so the nth value
// belongs to the nth key.
std::vector<Value> ChanceBosses::record() const {
  std::vector<int64_t> keys, values;
  for (const auto& [type, b] : bosses_) {
    keys.push_back(type);
    values.push_back(b.progress);
  }
  return {L(kRecord), wire::uints(keys), wire::uints(values), Value::array(), Value::array()};
}

// The record is built once and the same arguments go to each player; bots are left out.
void ChanceBosses::tellAll(World& w) const {
  const std::vector<Value> args = record();
  for (const auto& [conn, p] : w.players())
    if (p.send && !p.scripted) p.send("systemdata_info", args);
}

}  // namespace gameserver
