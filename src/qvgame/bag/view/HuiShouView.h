// The recycle page: six level buttons that each recycle one level group of
// equipment at once, a button that recycles every group opened by server day
// with a preview of its reward, the automatic-recycling choice (a check box
// and five thresholds, from a VIP level on), the strengthening condition of
// automatic recycling and a help button. It works on the normal bag (beside
// the bag window that opened it) or on the treasure-hunt storage. The page
// does not wait for the server: results come back as item updates and
// RecycleEquipResult, which refresh the labels and the preview.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/bag/model/BagGrid.h"
#include "qvgame/bag/view/BagSideHost.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class HuiShouView : public BaseView {
  CLIENT_CLASS(HuiShouView, BaseView, "qvgame.bag.view.HuiShouView")

 public:
  static constexpr int kButtons = 6;
  static constexpr int kOptions = 5;
  static constexpr double kItemDelay = 0.3;
  static constexpr int64_t kPreviewItem = 4010101;

  struct LevelButton {
    int64_t code;
    std::optional<int64_t> extra;
    const char* text;
    int64_t leastDay;
    bool lowerRule;
  };
  struct AutoOption {
    const char* text;
    int64_t code;
    int64_t leastDay;
  };
  static const LevelButton kLevelButtons[kButtons];
  static const AutoOption kAutoOptions[kOptions];

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/huishouView.ui"); }
  // Nothing, a boolean, or a record {viewTag, viewObj (the bag window)}.
  void active(const ViewArgs& args) override;
  void deactive() override;

  // Whether the player meets a level code (rebirth × 1000 + level).
  static bool codeMet(int64_t code);
  using Records = BagGrid;  // grid -> record
  // The item ids of button n's group (1 to 6) among the records, its extra
  // group included.
  static std::vector<int64_t> groupIn(const Records& records, int n);
  // The recycle-all list: the groups of every button whose server day has
  // come, shown or not.
  static std::vector<int64_t> allGroupsIn(const Records& records, int64_t day);
  // The sum of the first reward counts over the recycle-all list.
  static int64_t previewSumIn(const Records& records, int64_t day);
  static bool buttonShown(int n, int64_t day);

  // The same over the page's source.
  std::vector<int64_t> group(int n) const;
  std::vector<int64_t> allGroups() const;
  int64_t previewSum() const;

  // Button n (1 to 6); nothing acts as button 1.
  void onLevelButton(std::optional<int> n);
  void onRecycleAll();
  void onToggleList();
  void onPickOption(int n);
  void onAuto();
  void onSelBox();
  void onSet();
  void onTip();
  // The strengthening level chosen in the condition window (nothing: the default).
  void onCondition(std::optional<int64_t> level);

  int64_t sourceTag() const { return tag_; }
  int64_t packageType() const;
  bool checkFlag() const { return checkFlag_; }
  int shownOption() const { return shown_; }
  bool listShown() const { return listShown_; }
  int64_t condition() const { return condition_; }
  int64_t serverDay() const { return day_; }

 private:
  const Records& source() const;
  static std::vector<int64_t> sameLevel(const Records& records, int64_t code);
  static std::vector<int64_t> lowerLevel(const Records& records);
  void refreshPage();
  void refreshLabels();
  void refreshPreview();
  void applyList();
  void applyCheck();
  void storeChoice(int64_t choice);
  void tidyTreasure();
  void recycle(const std::vector<int64_t>& ids);
  void readCondition();
  void placeBeside();
  void putBagBack();

  int64_t tag_ = 1;
  std::weak_ptr<BaseView> bag_;
  BagSideWindow side_;
  int64_t day_ = 0;
  int64_t condition_ = 0;
  bool checkFlag_ = false;
  int shown_ = 0;  // 0 until an option is shown
  bool listShown_ = false;
  core::TimerId itemTimer_ = core::kNoTimer;
};

}  // namespace game
