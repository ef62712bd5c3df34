// The daily liveness page: today's daily activities (unfinished above
// finished) with their level, progress and liveness, the chosen one's rules
// and reward items and its way there; today's points on a bar of five
// segments (50, 50, 50, 50 and 100) and five reward boxes, one claim each a day.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class activityDailyView : public BaseView {
  CLIENT_CLASS(activityDailyView, BaseView, "qvgame.activehall.view.activityDailyView")

 public:
  static constexpr int kBoxes = 5;
  static constexpr int64_t kShownMax = 300;
  static constexpr int64_t kSegments[kBoxes] = {50, 50, 50, 50, 100};
  static constexpr int64_t kNoTierItem = 3030090;
  static constexpr double kBuildStep = 0.01;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;

  // The five segments' fills for today's points (capped at kShownMax).
  static std::vector<int64_t> segmentValues(int64_t points);
  // The level column: "80级" below the first rebirth, "2 转" from it.
  static std::string levelText(int64_t levelLimit);

  struct Entry {
    qv::Widget* item = nullptr;
    int64_t livenessId = 0;
    int64_t condtion = 0;
  };
  const std::vector<core::Value>& itemData() const { return itemData_; }
  const std::vector<Entry>& itemTabs() const { return itemTabs_; }
  int selected() const { return selected_; }

  void setProgerssBar();
  void setAwardBoxState();
  void setClickBox();
  void OnClickBox(int box);
  void addBoxEffect();
  void removeEffect(int box);
  void setRewardItem(const core::Value& items);
  void selectItem(int index);
  void onClickJump(int64_t livenessId);
  void setProgerssHYValue();
  void updateModudata();

 private:
  void buildEntry(int index);
  std::vector<core::Value> itemData_;
  std::vector<Entry> itemTabs_;
  std::map<int, core::EffectShows::EffectShow> effectTab_;
  std::vector<core::TimerId> pending_;
  qv::Widget* template_ = nullptr;
  int selected_ = 0;
};

}  // namespace game
