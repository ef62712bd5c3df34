#include "qvgame/boss/bossController.h"

#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::boss,
                       {.dic = "boss", .ctrl = "bossController", .protocol = std::vector<int64_t>{17002}});
CLIENT_REGISTER_CONTROLLER("qvgame.boss.bossController", bossController);

namespace {
struct States {
  std::map<int64_t, int64_t> byMonster;
};
}  // namespace

std::map<int64_t, int64_t>& bossController::states() { return core::Runtime::current().get<States>().byMonster; }

bossController* bossController::instance() { return Globals::instance().as<bossController>("bossController"); }

int64_t bossController::now() { return static_cast<int64_t>(GameData::instance().getServerTime()); }

int64_t bossController::getCanNotKillBossById(int64_t monsterId) {
  auto [it, fresh] = states().try_emplace(monsterId, kNeverReported);
  if (fresh) return kNeverReported;
  // A respawn stamp that has passed: the boss stands again.
  if (it->second > kNeverReported && now() > it->second) it->second = 0;
  return it->second;
}

void bossController::setBossState(int64_t monsterId, int64_t state) { states()[monsterId] = state; }
void bossController::clear() { states().clear(); }

void bossController::openView() { core::log_info("the boss window was asked for"); }

void bossController::showAwardWin(int64_t monsterActorId) {
  auto& ui = core::UI::instance();
  if (!core::UIDefine::instance().row("bossAward") || ui.isOpened("bossAward")) return;
  ui.open("bossAward", nullptr, core::ViewArgs{core::Value(static_cast<long long>(monsterActorId))});
}

void bossController::closeAwardWin() {
  if (core::UI::instance().isOpened("bossAward")) core::UI::instance().close("bossAward");
}

void bossController::ctor(int) { bindSocketHandler("battle_boss_flush", &bossController::battle_boss_flush); }

void bossController::battle_boss_flush(const core::NetMessage& m) {
  const auto ids = m.intList("monsterid"), times = m.intList("time");
  // Lists of unequal length: the entries both give.
  for (size_t i = 0; i < ids.size() && i < times.size(); ++i) setBossState(ids[i], times[i] <= 0 ? 0 : times[i]);
  core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, core::Value());
}

void bossController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &bossController::onModuleInfo);
}

void bossController::onModuleInfo(const core::Value& e) {
  if (e.get("type").asInt() != GameConsts::MODULE_TYPE::MODULE_TYPE_PERSSON_BOSS) return;
  const core::Value rec = e.get("IntValues");
  const bool entered = !rec.get(core::Key(int64_t(0))).isNil();
  const core::Value list = ConfigManager::getBossSuoyinData(core::Value(int64_t(kPersonalBossList)));
  for (size_t i = 1; i <= list.size(); ++i) {
    const int64_t id = list.get(static_cast<int64_t>(i)).get("bossid").asInt();
    setBossState(id, entered ? rec.get(core::Key(static_cast<int64_t>(i))).asInt() : 0);
  }
  core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, core::Value());
}

void bossController::send_query_battle_boss() { core::Network::instance().sendMsg("query_battle_boss", {}); }

}  // namespace game
