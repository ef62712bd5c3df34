// The summons window: who calls, from which map, what entering that map
// requires, and how long the summons stays valid; going or refusing answers
// it. It reads the summons of its kind once, when it opens.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/callItem/model/callItemModel.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class callMemberView : public BaseMiniView {
  CLIENT_CLASS(callMemberView, BaseMiniView, "qvgame.callItem.view.callMemberView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void setLeftTime(double seconds);
  int getViewId() const { return viewId_; }
  const CallRecord& record() const { return record_; }

  void on_btn1_click();
  void on_btn2_click();

  // The entry conditions of the caller's map as rich text, and the refusal
  // of the last failing check ("" when every check passes).
  struct Condition {
    std::string text;
    std::string refusal;
  };
  static Condition getReqCondition(int64_t mapId);

 private:
  int viewId_ = 5;
  CallRecord record_;
};

}  // namespace game
