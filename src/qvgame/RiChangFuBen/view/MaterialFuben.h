// The material dungeons' grade page, the material tab of the daily-dungeon
// window: a tab per material dungeon; the grade shown (the player's own, or
// one chosen with the arrows) with its rewards; the entry level and the
// attempts left; one button that challenges the dungeon (the day's first use
// below five reincarnations) or sweeps it, with the sweep's price from the
// second use, asked before it is spent. Every press first tells the server
// the grade chosen.
//
// A grade row opens at its `req_zs` (the combined level, reincarnations x
// 1000 + level); the player's grade is the last row his combined level
// reaches, the grade the server pays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "qvgame/RiChangFuBen/view/BaseFubenDetailView.h"

namespace game {

class MaterialFuben : public BaseFubenDetailView {
  CLIENT_CLASS(MaterialFuben, BaseFubenDetailView, "qvgame.RiChangFuBen.view.MaterialFuben")

 public:
  static constexpr int kMaxGrade = 10;
  // Reincarnations from which the day's first use sweeps instead of challenging.
  static constexpr int64_t kSweepRebirths = 5;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseFubenDetailView::deactive(); }

  void updateDetailShow() override { show(std::nullopt); }
  void onEnterCallBack(const qv::EventArgs& args) override;
  void onLeftBtnCallBack() override;
  void onRightBtnCallBack() override;
  // Selects the tab of the dungeon at a place (from 1) of the list.
  void checkLastCanDo(int index) { initBaseSelect(index); }

  // The grade rows of the selected dungeon's task.
  core::Value gradeRows() const;
  // The grade a combined level reaches among rows (1 when none).
  static int gradeOf(const core::Value& rows, int64_t allLevel);
  // The reincarnations from which a grade row opens (0 for the first
  // grade): what the entry request names.
  static int64_t rebirthsOf(const core::Value& row);
  int grade() const { return grade_; }
  int64_t mapId() const;
  bool sweepOpen() const;

 private:
  void show(std::optional<int> grade);
  int grade_ = 1;
};

}  // namespace game
