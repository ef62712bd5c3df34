// The treasure-hunt stage pages. Each shows one claim panel that always
// offers the next hunt stage, beside a preview: ActTypeCZXB the preview of
// the event's current stage, ActTypeCZXBLJ a fixed figure with two skills,
// ActTypeCZXBHF two previews and the next daily stage, counted by the family
// that feeds it. A reached stage is claimed through the page base; one not
// reached leads to the treasure-hunt window.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

namespace HuntStages {
// What the claim panel offers: the row shown (position in the rows, 0 when
// there is none), its hunt threshold, the button's state and the module
// index a claim carries.
enum class Button { None, Claimed, Claim, Go };
struct Panel {
  int row = 0;
  int64_t need = 0;
  Button button = Button::None;
  int64_t moduleIndex = 0;
};
// Hunt stages from row 4 on: h hunts made, c stages claimed.
Panel stagePanel(const core::Value& rows, int64_t hunts, int64_t claimed);
// Daily stages from row 3 on: c stages claimed, x hunts made.
Panel dailyPanel(const core::Value& rows, int64_t claimed, int64_t hunts);
// (hunts, claimed stages) a stage page counts for an activity; none for an
// activity that has no hunt stages.
std::optional<std::pair<int64_t, int64_t>> countsFor(int actType);
// Stages claimed in order: the unbroken run of claim flags from flag 1.
int64_t claimedInOrder(int64_t flags);
// The skill line: its name over its description.
std::string skillText(int64_t skillId);
// "剩余…天…时…分结束" up to `end` (seconds), never below zero.
std::string remainText(double end, double now);
// The preview stage of ActTypeCZXB for an activity (none: no stage today).
std::optional<int> previewStage(int actType);
// Days from the opening date that ActTypeCZXB's countdown runs, and its title picture.
std::pair<int64_t, std::string> countdownOf(int actType);
}  // namespace HuntStages

// The shared part of the three: the claim panel and its button.
class HuntStagePage : public BaseActView2 {
  CLIENT_CLASS(HuntStagePage, BaseActView2, "qvgame.ActPages.view.HuntStagePage")

 public:
  void ctor(const ViewOptions& options) { (void)options; }
  const HuntStages::Panel& panel() const { return panel_; }

 protected:
  // Fills the tiles `prefix`1..`count` with a row's prizes (tiles without a prize are left).
  void fillTiles(const core::Value& row, const std::string& prefix, int first, int count);
  void drawButton(const HuntStages::Panel& p);
  void drawSkill(const std::string& widgetName, int64_t skillId, const std::string& icon);
  // The opening of the stage and cumulative pages: the hunt's backdrop, and
  // the open-server event told the page was seen.
  void openHuntPage(const ViewArgs& args);
  // The claim panel of the stage the hunts have reached, and its button.
  void drawStagePanel();
  HuntStages::Panel panel_;
};

class ActTypeCZXB : public HuntStagePage {
  CLIENT_CLASS(ActTypeCZXB, HuntStagePage, "qvgame.ActPages.view.ActTypeCZXB")

 public:
  static constexpr int64_t kSkill = 1000600;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZXB.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;

 private:
  void drawStageViews();
};

class ActTypeCZXBLJ : public HuntStagePage {
  CLIENT_CLASS(ActTypeCZXBLJ, HuntStagePage, "qvgame.ActPages.view.ActTypeCZXBLJ")

 public:
  static constexpr int64_t kDays = 11, kSkill1 = 1000020, kSkill2 = 1000021;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZXBLJ.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;

 private:
  void drawSkills();
};

class ActTypeCZXBHF : public HuntStagePage {
  CLIENT_CLASS(ActTypeCZXBHF, HuntStagePage, "qvgame.ActPages.view.ActTypeCZXBHF")

 public:
  static constexpr int64_t kShownHunts = 500;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZXBHF.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
};

}  // namespace game
