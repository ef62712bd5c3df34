// The guild recommendation: a player without a guild is offered two guilds of
// the finder's list (never the largest while there are three or more) and may
// apply to one of them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "qvgame/guild/model/GuildModel.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class guide_recommend_guild : public BaseView {
  CLIENT_CLASS(guide_recommend_guild, BaseView, "qvgame.NoviceGuide.view.guide_recommend_guild")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_recommend_guild.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onApply(int64_t guildid);

  // The guilds shown: sorted by members, largest first; with three or more
  // the largest is left out and two of the others are drawn, none twice.
  // `draw(n)` gives a number in [0, n).
  static std::vector<GuildFinderRow> pick(std::vector<GuildFinderRow> rows, const std::function<size_t(size_t)>& draw);
  static constexpr int64_t kApplyLevel = 50;

 private:
  std::vector<GuildFinderRow> shown_;
};

}  // namespace game
