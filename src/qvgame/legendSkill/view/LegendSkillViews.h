// The legend-skill windows: the job-change window (the next job change's
// four conditions, its cost and grants, the change button and the skill
// preview stage) and the talent window (six talents with their levels, the
// points left, a level-up per talent and the reset).
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/legendSkill/view/SkillPreviewStage.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class ChangeJobBaseView : public BaseView, public JobChangePageApi {
  CLIENT_CLASS(ChangeJobBaseView, BaseView, "qvgame.legendSkill.view.ChangeJobBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onUpdate(double dt) override;

  void onJobChanged(int64_t made) override;
  void onProgressChanged() override { refresh(); }

  void onChange(const qv::EventArgs&);
  void onPreview(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }
  void refresh();

  // The step shown and the preview stage, for tests.
  int64_t shownStep() const { return step_; }
  const SkillPreviewStage& stage() const { return stage_; }

 private:
  int64_t step_ = 0;
  int64_t madeAtOpen_ = 0;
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
  void onClose(const qv::EventArgs&) { close(); }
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
