// The treasure-hunt gift list of today's and of the daily goal: one row per
// stage of the current block, each claimed by its place in the block once the
// hunts reach it; an unreached row leads to the treasure hunt.
#pragma once

#include <optional>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeCZXBList : public BaseActView2 {
  CLIENT_CLASS(ActTypeCZXBList, BaseActView2, "qvgame.ActPages.view.ActTypeCZXBList")

 public:
  // The most rows a stage block holds (today's goal's first block).
  static constexpr int64_t kBlockRows = 20;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZXBList.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // A row's place in its stage block, as the server counts it (0: outside any block).
  static int64_t serverIndex(int64_t rowId, std::optional<int> stage);
  // 2 claimed, 1 reached, 0 short of its hunts.
  static int stateOf(const core::Value& moudleData, const core::Value& row, int64_t index);
  void onClaim(int row);

 private:
  void drawRow(int i, qv::Widget* w);
};

}  // namespace game
