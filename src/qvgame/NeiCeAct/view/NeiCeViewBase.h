// The closed-beta window "内测盛宴": nine tabs in three layouts (a list of
// rows with claim buttons, a horizontal list of the siege's rewards, a big
// panel), each drawn from the tab's prize rows and the player's record; a
// claim goes to the server, and the window redraws its tab when the record
// of that tab changes.
#pragma once

#include <vector>

#include "core/base/Value.h"
#include "qvgame/NeiCeAct/NeiCeController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class NeiCeViewBase : public BaseView, public NeiCeViewApi {
  CLIENT_CLASS(NeiCeViewBase, BaseView, "qvgame.NeiCeAct.view.NeiCeViewBase")

 public:
  static constexpr int kRows = 7;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/NeiCeActView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;

  void selectPage(int tab);
  void update_view_info(int tab = 0) override;
  int currentTab() const override { return tab_; }
  // The shown rows, in their order on the page.
  const std::vector<core::Value>& rows() const { return rows_; }
  void req_get_award(int row);
  void onLabelClicked();
  // The list tabs' order: by the record's value at each row's place in the
  // table, then by id.
  static void sortRows(std::vector<core::Value>& rows, const core::Value& record);
  // A row's button opens: the player's values reach it (the daily gifts are
  // always on sale); a daily-login row also once the login record is of an
  // earlier day than `now` (server seconds).
  static bool claimable(int tab, const core::Value& row, double now);
  // More than a day has passed since the local midnight of the day stamp (yyyymmdd; 0: none).
  static bool loginOfEarlierDay(int64_t stamp, double now);
  // The day's four packs of the daily gifts, by the server day.
  static std::vector<core::Value> dayGifts(const core::Value& rows, int64_t serverDay);

 private:
  void drawListRow(int i, const core::Value& row);
  void drawBigPanel();
  void drawSiege();
  int tab_ = 0;
  std::vector<core::Value> rows_;
  core::Value record_;
};

}  // namespace game
