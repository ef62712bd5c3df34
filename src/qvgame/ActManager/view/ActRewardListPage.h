// The engine's reward-list page: a tab page of an event window that lists
// the rows a family prepared (title, rewards, progress, claim state) with a
// claim button each, and the tab's countdown. The family puts the rows in
// its tab data under `rowsView`, one record per row:
//   title (rich text), items (text), progress (rich text),
//   state (0 claimable, 1 claimed, 2 not reached), index (the claim index sent)
//   and optionally label (the button's caption in the claimable state) and
//   request (a message of the row's own, sent with its index instead of the claim,
//   or with the numbers of args when the row gives them), event (the claim id
//   of a sub-activity, sent in place of the activity type's) and text (the
//   claim's text argument);
// and the page's description under `desc` (rich text).
// A claim sends executeSpecialEvent with the activity type's event id, the
// manager's current module id and the row's index.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActRewardListPage : public BaseActView2 {
  CLIENT_CLASS(ActRewardListPage, BaseActView2, "qvgame.ActManager.view.ActRewardListPage")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The claim of row `index` (as the row gives it): what the button sends.
  // A row's `event` (when not 0) replaces the activity type's claim id and its `text` the empty text.
  void claim(int64_t index, int64_t event = 0, const std::string& text = "");
  // The rows shown, in order.
  const core::Value& rows() const { return rows_; }

  // A row of `rowsView`, and the reward text of a prize row's items.
  static core::Value row(const std::string& title, const core::Value& prizeRow, int64_t state, int64_t index,
                         const std::string& progress = "");
  static std::string itemsText(const core::Value& prizeRow);
  // "(have/need)" in green when reached, red otherwise (have capped at need).
  static std::string progressText(int64_t have, int64_t need);

 private:
  void draw();
  core::Value rows_;
};

}  // namespace game
