// The achievements and medals: the controller receives the server's five
// messages, keeps them in its model, refreshes the open achievement and medal
// pages through their typed interfaces, sends the claim and the medal upgrade,
// and answers the pages' questions and the two badges (something to claim,
// the next medal level affordable).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/achieve/model/achieveModel.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of the open achievement page.
class AchievePageApi {
 public:
  virtual ~AchievePageApi() = default;
  virtual void update_achieve_score() = 0;
  virtual void selectPage(std::optional<int64_t> chapter) = 0;
};
// What the controller asks of the open medal page.
class MedalPageApi {
 public:
  virtual ~MedalPageApi() = default;
  virtual void update_base_view(const std::string& mode) = 0;
};

class achieveController : public BaseController {
  CLIENT_CLASS(achieveController, BaseController, "qvgame.achieve.achieveController")

 public:
  static achieveController* instance();
  void ctor(int);
  void dtor() override;
  achieveModel* model() const;

  void achievement_info(const core::NetMessage& m);
  void achieve_plan(const core::NetMessage& m);
  void medal_info(const core::NetMessage& m);
  void achieve_take_info(const core::NetMessage& m);
  void achievement_awared(const core::NetMessage& m);

  void update_achieve_view();
  void req_server_data();
  void take_achieve_award(int64_t id);
  void up_medal_level();

  const std::vector<std::vector<AchieveEntry>>& get_All_Achieve_Data() const;
  // (claimed, finished); nothing for an id that is not configured.
  std::optional<std::pair<bool, bool>> get_achieve_finish_access_by_id(int64_t id) const;
  int64_t get_medal_level() const;
  int64_t get_achieve_score() const;
  std::optional<int64_t> get_next_award_index() const;
  bool get_a_chapter_is_finished(int64_t chapter) const;
  int64_t get_have_done_times(int64_t type, int64_t subType, int64_t condition) const;
  bool get_achieve_check() const;
  std::optional<bool> get_medal_check() const;

  // The medal row of a level for the player's profession (nil when absent).
  static core::Value medalRow(int64_t level);
  // The highest medal level: the main screen's cap, or the table's top.
  static int64_t medalCap();

 private:
  achieveModel* modelOrNull() const;
};

}  // namespace game
