/*
 * Turns the player's recharge and entry records into what the event window draws and what its
 * button does. The free functions hold the rules and work on the values passed in; the
 * controller's methods read the live records, feed them in and send the two requests. Progress and
 * shown titles switch at the same total of 500 yuan, so the two must change together.
 */
#include "qvgame/velkarnch/velkarnchController.h"

#include <algorithm>

#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::velkarnch, {.dic = "velkarnch", .ctrl = "velkarnchController"});
CLIENT_REGISTER_CONTROLLER("qvgame.velkarnch.velkarnchController", velkarnchController);
CLIENT_RED_DOT_CHECK("checkLegendBossEntry", [] {
  // Kind 2 asks about the day's entry; without a controller the dot stays off.
  velkarnchController* c = velkarnchController::instance();
  return c && c->checkRed(2);
});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace VC = velkarnchConst;
}  // namespace

velkarnchProgress velkarnchProgressOf(double t) {
  velkarnchProgress p;
  const auto& td = VC::TitleData;
  if (t < VC::SecondModeYuan) {
    // The bars cover 0 to 10, 10 to 100 and 100 to 500: a total of 60 gives 10, 50 and 0, with
    // only the first title reached.
    p.bars[0] = std::min(10.0, t);
    p.bars[1] = t <= 10 ? 0 : std::min(90.0, t - 10);
    p.bars[2] = t > 100 ? std::min(400.0, t - 100) : 0;
    for (size_t n = 0; n < 3; ++n) p.reached[n] = t >= static_cast<double>(td[n].day);
  } else {
    p.secondMode = true;
    p.bars[3] = std::min(1000.0, t);
    // The slots shift by one title here: they stand for 100, 500 and 1000, so a total of 500 gives
    // true, true, false.
    for (size_t n = 0; n < 3; ++n) p.reached[n] = t >= static_cast<double>(td[n + 1].day);
  }
  return p;
}

std::array<size_t, 3> velkarnchShownTitles(double totalYuan) {
  if (totalYuan < VC::SecondModeYuan) return {0, 1, 2};
  return {1, 2, 3};
}

velkarnchEntry velkarnchEntryOf(double todayYuan, int64_t used) {
  // allowed tells a missing recharge from a used entry: 5 yuan gives {0, 0}, while 6 yuan with one
  // entry used gives {0, 1}.
  if (todayYuan < VC::EntryYuan) return {};
  return {VC::EntriesPerDay - used, 1};
}

// Without today's recharge the button leads to the recharge page only: an
// entry the server is bound to refuse is not asked for.
velkarnchChallenge velkarnchChallengeOf(const velkarnchEntry& e) {
  if (e.remaining > 0) return velkarnchChallenge::Enter;
  return e.allowed > 0 ? velkarnchChallenge::NotEnough : velkarnchChallenge::Recharge;
}

bool velkarnchRed(int kind, int64_t level, double todayYuan, int64_t used, bool effectTag) {
  if (level < VC::ShowLv) return false;
  const bool charged = todayYuan >= VC::EntryYuan;
  if (kind == 1) return !charged && effectTag;
  return charged && used < VC::EntriesPerDay;
}

Value velkarnchStageRow(const Value& rows, int64_t serverDay) {
  Value last;
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
    // The rows must stand in rising endDay order: with ends 3 and 7, day 5 gives the second row,
    // and so does day 9, through last.
    const Value row = rows.get(static_cast<int64_t>(i));
    if (row.get("endDay").asInt() >= serverDay) return row;
    last = row;
  }
  return last;
}

velkarnchController* velkarnchController::instance() {
  return Globals::instance().as<velkarnchController>("velkarnchController");
}

double velkarnchController::rechargeYuan(int kind) {
  const Value dep = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT);
  // The record counts hundredths of a yuan, so 600 becomes 6.0.
  return static_cast<double>(dep.get(int64_t{kind == 1 ? 1 : 2}).asInt()) / 100.0;
}

int64_t velkarnchController::enteredToday() {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_LEGEND_BOSS).get(VC::Key_Entered).asInt();
}

bool velkarnchController::checkRed(int kind) const {
  return velkarnchRed(kind, MainPlayData::instance().getLevel(), rechargeYuan(2), enteredToday(), effectTag_);
}

Value velkarnchController::getStaticConfig() {
  return velkarnchStageRow(ConfigManager::getConfig("velkarnzhijiaConfig"), GameData::instance().getServerStartDay());
}

void velkarnchController::send_take_title_event_prize(int64_t kind) {
  core::Network::instance().sendMsg("take_title_event_prize", {Value(kind)});
}

void velkarnchController::send_enter_legend_boss_map() { core::Network::instance().sendMsg("enter_legend_boss_map", {}); }

}  // namespace game
