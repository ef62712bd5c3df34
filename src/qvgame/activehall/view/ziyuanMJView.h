// The resource secret realm page of the activity hall: four realms side by
// side, each with its awards, open day, required level and the entries left today
// (one free, one more after a recharge today), and the way in through the
// dungeon controller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class ziyuanMJView : public BaseView {
  CLIENT_CLASS(ziyuanMJView, BaseView, "qvgame.activehall.view.ziyuanMJView")

 public:
  static constexpr int kRealms = 4;
  static constexpr int kAwardSlots = 4;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  // Redraws realm i's state from the open day, the level and today's entries.
  void updateTime(int i);
  // Fills realm i's award slots for the player's job.
  void showAwards(int i);

  // Realm i's award preview for a job: {item type, count} pairs of the
  // settings' "mijin" record.
  struct Award {
    int64_t item = 0, count = 0;
  };
  static std::vector<Award> awardsOf(int realm, int64_t job);
  // A slot's count text: none below 2.
  static std::string countText(int64_t count);

  // Entries left today with `used` entries spent and whether the player recharged today.
  static int64_t entriesLeft(int64_t used, bool recharged);

 private:
  void onEnter(const qv::EventArgs& e);
};

}  // namespace game
