// The generic ladder page: the rows a family hands over, each with the
// player's value towards its threshold, its prizes and one button whose text
// and state follow the row's claim state. The family's record gives the
// values and claim flags by row id and, as data, what its buttons do: the
// claim's event (`enoughEvent`), the claim index rule (`enoughIndexMod`: the
// row id modulo it, 0 read as it) and the links of unreached rows by list
// position (`notEnoughLinks`).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeCZHL : public BaseActView2 {
  CLIENT_CLASS(ActTypeCZHL, BaseActView2, "qvgame.ActManager.view.ActTypeCZHL")

 public:
  static constexpr int kTiles = 6;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZHL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;

  // The row's value: valueTab[id] with more than one entry, else valueTab[1] (0 when missing).
  static int64_t valueOf(const core::Value& record, const core::Value& row);
  // State 1 reached and unclaimed, 2 below the threshold (claimed or not), 3 reached and claimed;
  // with the button's text for the row at list position `index`.
  static std::pair<int, std::string> judge_is_can_get(const core::Value& record, int index, const core::Value& row);
  // The index a claim of the row sends.
  static int64_t claimIndex(const core::Value& record, const core::Value& row);
  void req_get_award(int index);

 private:
  void drawRow(qv::Widget* item, int index, const core::Value& row);
  core::Value record_;
};

}  // namespace game
