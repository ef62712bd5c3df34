// The titles: the main player's owned titles with their expiry times
// (title_info, applied half a second after the last of a burst), the title
// every reported player shows over the head (title_show_info), the switching
// of the main player's shown title (enable_title), and the notice of
// ranking titles gained or lost. The title page of the dress-up window reads
// and changes them here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "qvgame/chengwei/model/chengweiModel.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

class chengweiController : public BaseController {
  CLIENT_CLASS(chengweiController, BaseController, "qvgame.chengwei.chengweiController")

 public:
  // The map where the main player's own title is kept but not shown.
  static constexpr int kHiddenTitleMap = 206;
  static constexpr double kApplyDelay = 0.5;
  // The ranking series announced in the ranking window.
  static constexpr int64_t kWindowSeries = 1;
  static constexpr size_t kCornerTips = 3;

  static chengweiController* instance();
  // The ranking titles gained and lost, for the feature that announces them
  // (filled in its hook block): the few of the player's own job for the
  // corner tip, and the whole table while the ranking window is open.
  static HookList<void(const std::vector<TitleChange>& changes)>& cornerTitleChanges();
  static HookList<void(const TitleChangeTable& table)>& windowTitleChanges();

  void ctor(int);
  void dtor() override;

  void title_info(const core::NetMessage& m);
  void title_show_info(const core::NetMessage& m);

  const std::vector<OwnedTitle>& get_title_info() const { return model_.title_info; }
  // The title a player shows, 0 when none was reported.
  int64_t get_title_show_info(int64_t playerId) const;
  // The title the main player shows; nothing until reported.
  std::optional<int64_t> getCurUseTitleId() const;
  static void send_enable_title(int64_t titleId, bool enable);
  static std::vector<int64_t> getAllTitleIds();
  // Shows the first owned title when the main player shows none (game entry
  // does not ask for it).
  void AutoUseTitle();
  const TitleChangeTable& getShowTitleTab() const { return model_.needShowTitleTab; }
  // Drops the pending ranking-title changes (the leaderboard window, when it goes).
  void clearShowTitleTab() { model_.needShowTitleTab.clear(); }
  // A title's ranking series, nothing for a title that is no ranking title.
  static std::optional<int64_t> rankSeries(int64_t titleId);

 private:
  void apply(std::vector<OwnedTitle> titles);
  chengweiModel model_;
  core::TimerId delayTimer_ = core::kNoTimer;
};

}  // namespace game
