// The Dragon City's tracking panel on the city's two maps: the guild that
// holds the city ("虚位以待" while none), and on the outer map one action
// that leads to the statue while it stands and to the inner hall once it
// has fallen; on the inner hall a tip in its place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainLongChengPanel : public mainBaseView {
  CLIENT_CLASS(mainLongChengPanel, mainBaseView, "qvgame.kuafu.view.mainLongChengPanel")
 public:
  // Map values: 3 the statue's life (1 standing, 0 fallen; absent: standing); text 1 the holder.
  static constexpr int64_t kValueStatue = 3, kTextHolder = 1;
  static constexpr int kHallGx = 82, kHallGy = 19, kStatueGx = 60, kStatueGy = 51;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainLongChengView.ui"); }
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void updataInfo() override;
  // One update of the city's map values ({InitValues, StrValues}); nothing without a record.
  void _updataInfo(const core::Value& record);
  // The outer map's action text (none on other maps).
  static std::optional<std::string> btnText(int64_t mapId, bool statueDown);
  void onTxtBtnClick();
  bool statueDown() const { return statueDown_; }

 private:
  void setBtn();
  bool statueDown_ = false;
  int64_t btnMap_ = 0;
};

}  // namespace game
