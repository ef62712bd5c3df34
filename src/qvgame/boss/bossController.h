// The bosses' kill states and the boss requests. The state table (per
// monster id: 0 killable, 1 killed, 2 never reported, otherwise the respawn
// stamp) follows battle_boss_flush, which the server sends in answer to
// query_battle_boss and again on every boss death and respawn; a stamp read
// after it has passed reads, and stays, 0. The personal bosses' states come
// from the role's personal-boss record. The map window and the boss pages
// read the table through the static members. The map corner's boss button
// asks for the boss window (not built yet, so the request is only logged).
#pragma once

#include <cstdint>
#include <map>

#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

class bossController : public BaseController {
  CLIENT_CLASS(bossController, BaseController, "qvgame.boss.bossController")

 public:
  // A state read of an id never reported stores 2.
  static constexpr int64_t kNeverReported = 2;
  // The boss list page of the personal bosses.
  static constexpr int64_t kPersonalBossList = 100;

  static bossController* instance();

  // --- what the map window, the HUD and the boss pages read ---
  static int64_t getCanNotKillBossById(int64_t monsterId);
  static void setBossState(int64_t monsterId, int64_t state);
  static void clear();
  static void openView();
  // The boss award window of a monster (its drops and belonger); it opens
  // once the boss feature gives it a row.
  static void showAwardWin(int64_t monsterActorId);
  static void closeAwardWin();

  void ctor(int);
  void dtor() override { clear(); }
  void addAllGlobalEventHandler() override;
  // The day's personal-boss record (key i: the boss at place i of the
  // personal-boss list, 1 once killed; no key 0: a record of no entry yet,
  // every boss standing) read into the state table.
  void onModuleInfo(const core::Value& e);

  // --- server messages and requests ---
  void battle_boss_flush(const core::NetMessage& m);
  // The start-up query of the boss states.
  void send_query_battle_boss();
  // The server clock the stamps are compared with (tests may set it).
  static int64_t now();

 private:
  static std::map<int64_t, int64_t>& states();
};

}  // namespace game
