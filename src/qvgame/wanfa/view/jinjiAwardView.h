// The reward preview: a title picture, a description and the rewards as
// item tiles (name and count beside each; a tapped icon shows its tip).
// Opened with one record: `awards` (a list of {item_type, item_num}),
// `title` (the title picture), `dest` (rich text).
#pragma once

#include <cstdint>

#include "qvgame/mvc/BaseView.h"

namespace game {

class jinjiAwardView : public BaseView {
  CLIENT_CLASS(jinjiAwardView, BaseView, "qvgame.wanfa.view.jinjiAwardView")

 public:
  static constexpr int kTiles = 6;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  // Fills the window from a preview record.
  void show(const core::Value& record);
};

}  // namespace game
