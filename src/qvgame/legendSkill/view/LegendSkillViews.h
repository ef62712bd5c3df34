// The legend-skill windows and their pages. The legend-skill window has the
// skill page (the profession's legend skills, learnt and raised one level at
// a time) and the talent page (six talents with their levels, the points
// left, a level-up per talent and the reset); the job-change window has the
// job-change page (the next job change's four conditions, its cost and
// grants, the change button and the skill preview stage).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/legendSkill/view/SkillPreviewStage.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

// The legend-skill window: tab 1 skills, tab 2 talents (while they are open).
class LegendSkillBaseView : public BaseBigView4 {
  CLIENT_CLASS(LegendSkillBaseView, BaseBigView4, "qvgame.legendSkill.view.LegendSkillBaseView")

 public:
  static constexpr int kSkillBadge = 2101;
  static constexpr int kAwakenBadge = 2111;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView4::deactive(); }
};

// The job-change window, with its one page.
class ChangeJobBaseView : public BaseBigView4 {
  CLIENT_CLASS(ChangeJobBaseView, BaseBigView4, "qvgame.legendSkill.view.ChangeJobBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView4::deactive(); }
};

class LegendSkillView : public BaseView, public SkillPageApi {
  CLIENT_CLASS(LegendSkillView, BaseView, "qvgame.legendSkill.view.LegendSkillView")

 public:
  static constexpr int kEntries = 6;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void onSkillsChanged(int64_t skill) override;
  void onAttrsChanged() override { drawAttrs(); }
  void select(int index);
  void onButton(const qv::EventArgs&);
  // The button of extra-attribute row `slot` (from 1).
  void onAttr(int slot);
  // Entry `index`'s automatic-cast switch: selects the entry, then toggles it.
  void onAuto(int index);
  void refresh();

  // The skills listed and the one selected (from 1), for tests.
  const std::vector<int64_t>& skills() const { return skills_; }
  int64_t selectedSkill() const;

 private:
  void drawAttrs();
  void drawAuto(int index);
  // Learnt, and either below its last level with the experience of the next,
  // or with an extra attribute to activate now.
  bool raisable(int64_t skill) const;
  // Selects the first raisable skill (the selection stays when none is) and redraws.
  void chooseRaisable();
  std::vector<int64_t> skills_;
  int selected_ = 1;
};

// The awakening page: the awakened levels the profession's job changes teach.
class SkillAwakenView : public BaseView, public SkillPageApi {
  CLIENT_CLASS(SkillAwakenView, BaseView, "qvgame.legendSkill.view.SkillAwakenView")

 public:
  static constexpr int kEntries = 4;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onUpdate(double dt) override;

  void onSkillsChanged(int64_t skill) override;
  void select(int index);
  void onLearn(const qv::EventArgs&);
  void refresh();

  int selected() const { return selected_; }
  const SkillPreviewStage& stage() const { return stage_; }
  int effects() const { return effects_; }

 private:
  core::Value row() const;
  int selected_ = 1;
  double sinceCast_ = 0;
  int effects_ = 0;
  SkillPreviewStage stage_;
};

class ChangeJobView : public BaseView, public JobChangePageApi {
  CLIENT_CLASS(ChangeJobView, BaseView, "qvgame.legendSkill.view.ChangeJobView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onUpdate(double dt) override;

  void onJobChanged(int64_t made) override;
  void onProgressChanged() override;

  void addAllGlobalEventHandler() override;
  void onChange(const qv::EventArgs&);
  // The unlocked skill's tips, at its first level.
  void onSkillTip(const qv::EventArgs&);
  // The go button of an unmet condition c (1 to 4): the job change's jump
  // link for it, and the window closes.
  void onGo(int condition);
  // Looking one job change further ahead (the right arrow), and back.
  void preview(bool on);
  bool previewing() const { return preview_; }
  const std::string& refusal() const { return upTips_; }

 private:
  void drawGrants(const core::Value& row);
  void drawConditions(const core::Value& row);
  void drawMoney();
  void drawSkill();
  // The skill the shown step unlocks for the player's profession (0 when none).
  int64_t unlockedSkill() const;

 public:
  void refresh();

  // The step shown and the preview stage, for tests.
  int64_t shownStep() const { return step_; }
  const SkillPreviewStage& stage() const { return stage_; }

 private:
  int64_t step_ = 0;
  bool preview_ = false;
  // The server-counted progress by step, as last announced since the page opened.
  core::Value progress_;
  // The refusal of the change button while a shown condition is unmet.
  std::string upTips_;
  double sinceCast_ = 0;
  SkillPreviewStage stage_;
};

class PlayerGiftView : public BaseView, public TalentPageApi {
  CLIENT_CLASS(PlayerGiftView, BaseView, "qvgame.legendSkill.view.PlayerGiftView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void onTalentsChanged() override;
  void onTalent(int64_t type);
  void onReset(const qv::EventArgs&);
  void refresh();

  // Whether the page has drawn from a talent record yet, and how often the
  // success effect played.
  bool drawn() const { return drawn_; }
  int effects() const { return effects_; }

 private:
  bool drawn_ = false;
  int effects_ = 0;
};

}  // namespace game
