// The titles, as far as the scene asks them so far: which title each player
// shows. The server reports it per player (title_show_info); a player in view
// shows it over the head at once (none on the hidden-identity map 206 for
// the main player).
#pragma once

#include <cstdint>
#include <map>

#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class chengweiController : public BaseController {
  CLIENT_CLASS(chengweiController, BaseController, "qvgame.chengwei.chengweiController")

 public:
  // The map where the main player's own title is kept but not shown.
  static constexpr int kHiddenTitleMap = 206;

  static chengweiController* instance();

  void ctor(int);
  void dtor() override { shown_.clear(); }

  void title_show_info(const core::NetMessage& m);
  // The title a player shows, 0 when none was reported.
  int64_t get_title_show_info(int64_t playerId) const;

 private:
  std::map<int64_t, int64_t> shown_;
};

}  // namespace game
