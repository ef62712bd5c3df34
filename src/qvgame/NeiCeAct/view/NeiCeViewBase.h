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
