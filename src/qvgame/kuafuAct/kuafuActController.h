// The cross-server 3v3 arena ("巅峰对决"): teams of three formed on the home
// server (or a quick match alone), matched by the server, fought on a cross
// server, with a rank ladder of six dans, five fights a day, daily tasks and
// dan prizes. The controller turns the server's messages into the model's
// state and bus events, opens the waiting and result windows, and answers
// the page's, the prize windows' and the badges' questions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/kuafuAct/model/kuafuActModel.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

class kuafuActController : public BaseController {
  CLIENT_CLASS(kuafuActController, BaseController, "qvgame.kuafuAct.kuafuActController")
 public:
  static kuafuActController* instance();
  void ctor(int);
  void dtor() override {}
  void addAllGlobalEventHandler() override;
  kuafuActModel& model();

  // --- queries ---
  const ArenaRecord& get_arena_info();
  const std::vector<ArenaTeamEntry>& get_arena_team_list();
  const ArenaTeamEntry* get_arena_team(int64_t teamId);
  const ArenaTeam* get_myteam();
  bool hasMyteam() { return get_myteam() != nullptr; }
  bool is_matching() { return model().matching; }
  static ArenaLevel get_arena_levels(int64_t smallLevel) { return kuafuActModel::levels(smallLevel); }
  int64_t get_task_pro(int64_t ttype);
  static std::string get_task_pro_msg(int64_t ttype, int64_t pro, int64_t maxPro);
  static bool open_3V3();
  static int64_t req_zs_level_3V3();
  static int64_t create_zs_level_3V3();
  static int64_t quick_match_zs_level_3V3();
  // The arena settings (row 1 of the assorted settings).
  static core::Value settings();
  bool get_times_red();
  bool get_dan_red();
  bool get_task_red();

  // --- actions ---
  void query_arena_team();
  void open_dan_view();
  void open_task_view();
  void showKFEnterEffect(bool show);

  // --- server messages ---
  void role_arena_info(const core::NetMessage& m);
  void arena_team_info(const core::NetMessage& m);
  void arena_team_user_join(const core::NetMessage& m);
  void arena_team_user_leave(const core::NetMessage& m);
  void arena_team_dissolve(const core::NetMessage& m);
  void arena_team_con_change(const core::NetMessage& m);
  void arena_team_change(const core::NetMessage& m);
  void arena_team_start_match(const core::NetMessage& m);
  void arena_team_cancel_match(const core::NetMessage& m);
  void arena_team_list(const core::NetMessage& m);
  void cross_arena_result(const core::NetMessage& m);
  void arena_team_match_info(const core::NetMessage& m);

 private:
  void onDisconnect();
};

}  // namespace game
