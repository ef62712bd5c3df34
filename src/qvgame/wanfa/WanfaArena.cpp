// The play features' controller as the registry makes it, and the training
// ground's arena: its record, its challenge list, its badges and its scene.
#include <algorithm>

#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "config/AttributeConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::wanfa, {.dic = "wanfa", .ctrl = "wanfaController", .protocol = std::vector<int64_t>{44510, 44511}});
CLIENT_REGISTER_CONTROLLER("qvgame.wanfa.wanfaController", wanfaController);
CLIENT_RED_DOT_CHECK("checkJinji", [] { return wanfaController::checkJinji(); });
CLIENT_RED_DOT_CHECK("checkJinji1", [] { return wanfaController::checkJinji1(); });
CLIENT_RED_DOT_CHECK("checkJinji2", [] { return wanfaController::checkJinji2(); });
CLIENT_RED_DOT_CHECK("checkJinji3", [] { return wanfaController::checkJinji3(); });

namespace {
using core::Value;
// The arena's teleport; its level is the arena's.
constexpr int64_t kArenaTeleport = 2016;
// Fetched anew by each caller, so the badges and the rank info follow the record as it stands now.
core::Value arenaRecord() { return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_ARENA); }
int64_t arenaKey(int64_t key) { return arenaRecord().get(core::Key(key)).asInt(0); }
bool arenaOpen() {
  const int64_t level = ConfigManager::getConfig("ActiveTeleport", Value(kArenaTeleport)).get("level_req").asInt(0);
  return MainPlayData::instance().getLevel() >= level;
}
// These fields are static and outlive a controller instance, so both teardown and a user reset
// have to empty them.
void clearArena() {
  wanfaController::arenaOpponents.clear();
  wanfaController::arenaListRank = 0;
  wanfaController::arenaResult.clear();
}
}  // namespace

wanfaController* wanfaController::instance() { return Globals::instance().as<wanfaController>("wanfaController"); }

void wanfaController::ctor(int) {
  bindSocketHandler("arena_ladder", &wanfaController::arena_ladder);
  bindSocketHandler("arena_challenge_result", &wanfaController::arena_challenge_result);
}

void wanfaController::dtor() {
  clearArena();
  closeJinjiScene();
}

void wanfaController::userInfoReset() {
  clearArena();
  inspected.clear();
}

// Ranks below 0 are shown as 0. The challenges left stay between 0 and the daily limit: with a
// limit of 5, a used count of 7 gives 0, not -2.
core::Value wanfaController::get_user_arena_rank_info() {
  return Value::table({
      {"rank", Value(static_cast<long long>(std::max<int64_t>(0, arenaKey(kArenaRankKey))))},
      {"best", Value(static_cast<long long>(std::max<int64_t>(0, arenaKey(kArenaBestKey))))},
      {"left", Value(static_cast<long long>(std::clamp<int64_t>(kArenaChallengesADay - arenaKey(kArenaUsedKey), 0, kArenaChallengesADay)))},
  });
}

// Lit while the player's level reaches the arena teleport's and the day's used challenges are
// below the limit.
bool wanfaController::checkJinji() {
  return arenaOpen() && arenaKey(kArenaUsedKey) < kArenaChallengesADay;
}

// Lit from a recorded win until the first-win reward is marked as taken.
bool wanfaController::checkJinji1() { return arenaKey(kArenaWonKey) != 0 && arenaKey(kArenaFirstWinTakenKey) == 0; }

// The daily reward needs a rank above 0, so a player without one gets no badge.
bool wanfaController::checkJinji2() { return arenaKey(kArenaRankKey) > 0 && arenaKey(kArenaDailyTakenKey) == 0; }

// Finds the career prize row whose rank range, both ends included, holds the rank, and returns its
// id; 0 means no rank or no matching row.
int64_t wanfaController::careerBand(int64_t rank) {
  if (rank <= 0) return 0;
  int64_t band = 0;
  if (auto t = ConfigManager::getConfig("ArenaCareerPrizeData").asTable())
    t->forEach([&](const core::Key&, const Value& row) {
      // The walk goes on after a match, so the test for 0 keeps the first band found.
      if (band == 0 && rank >= row.get("begin_rank").asInt() && rank <= row.get("end_rank").asInt()) band = row.get("id").asInt();
    });
  return band;
}

// A smaller band id counts as the better one. With band 5 taken, a best rank in band 3 lights the
// badge and one in band 5 does not; a taken value of 0 means nothing was claimed yet, so any band
// lights it.
bool wanfaController::checkJinji3() {
  const int64_t band = careerBand(arenaKey(kArenaBestKey));
  const int64_t taken = arenaKey(kArenaCareerTakenKey);
  return band > 0 && (taken == 0 || band < taken);
}

void wanfaController::queryArena() { core::Network::instance().sendMsg("query_arena_ladder"); }

// The ladder is asked for even when the view is already open, so showing the scene again refreshes
// the list.
void wanfaController::showJinjiScene() {
  jinjiSceneShown = true;
  auto& ui = core::UI::instance();
  if (!ui.isOpened("jinjiSceneView")) ui.open("jinjiSceneView");
  queryArena();
}

void wanfaController::closeJinjiScene() {
  jinjiSceneShown = false;
  auto& ui = core::UI::instance();
  if (ui.isOpened("jinjiSceneView")) ui.close("jinjiSceneView");
}

// Replaces the whole opponent list with the one received. The reply holds parallel lists, one
// entry per opponent, and the shortest of them sets the count, so no opponent is built from a
// missing field.
void wanfaController::arena_ladder(const core::NetMessage& m) {
  const Value r = m.record();
  const Value ranks = r.get("ranks"), ids = r.get("ids"), names = r.get("names"), combats = r.get("combats"), looks = r.get("looks");
  // The list is the few places around the player's: more than that is not the arena's list.
  const size_t n = std::min({ranks.size(), ids.size(), names.size(), combats.size(), looks.size(), static_cast<size_t>(kArenaListMax)});
  arenaOpponents.clear();
  arenaListRank = r.get("rank").asInt(0);
  for (size_t i = 1; i <= n; ++i) {
    // The lists in the message count from 1.
    const auto at = static_cast<int64_t>(i);
    arenaOpponents.push_back({ranks.get(at).asInt(), ids.get(at).asInt(), names.get(at).toText(), combats.get(at).asInt(),
                              looks.get(at).asInt()});
  }
  // Sent last, so that listeners reading the opponents or the list rank find the new ones.
  fireGlobalEvent(core::Event::ModuleInfoChange, Value::table({{"type", Value(static_cast<long long>(GameConsts::MODULE_TYPE::MODULE_TYPE_ARENA))}}));
}

// Only stores the result text, without firing an event. A smaller rank is better: a win from 8 to
// 5 names the new rank 5, while a win that leaves the rank at 5 reports just the victory.
void wanfaController::arena_challenge_result(const core::NetMessage& m) {
  const Value r = m.record();
  const std::string name = r.get("name").toText();
  const int64_t before = r.get("old_rank").asInt(), after = r.get("new_rank").asInt();
  if (!r.get("win").asBool())
    arenaResult = "挑战" + name + "失败，排名不变";
  else if (after < before)
    arenaResult = "挑战" + name + "胜利，排名升至第" + std::to_string(after) + "名";
  else
    arenaResult = "挑战" + name + "胜利";
}

// Updates the combat power of a listed opponent in place. Records without a role id, or for a role
// not on the list, are ignored, and no event is fired.
void wanfaController::updateTargetPlayer(const core::Value& record) {
  const int64_t roleId = record.get("role_id").asInt(0);
  if (roleId == 0) return;
  auto it = std::find_if(arenaOpponents.begin(), arenaOpponents.end(), [&](const ArenaOpponent& o) { return o.roleId == roleId; });
  if (it == arenaOpponents.end()) return;
  const Value types = record.get("type"), values = record.get("value");
  // Types and values pair up by position, so the loop ends with the shorter list; if the combat
  // type came twice, the later value would stay.
  for (size_t i = 1; i <= types.size() && i <= values.size(); ++i)
    if (types.get(static_cast<int64_t>(i)).asInt() == AttributeConsts::_ROLEATTRIB_COMBAT_POWER)
      it->combat = values.get(static_cast<int64_t>(i)).asInt();
}

}  // namespace game
