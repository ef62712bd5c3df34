// The noble-rank page of the character window: the current and the next
// level's attributes and combat power, the cost of the next level, and the
// rise request (refused on a cross server, which asks to leave it first).
#pragma once

#include <cstdint>
#include <optional>

#include "qvgame/juewei/jueweiController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class jueweiView : public BaseView, public JueweiPage {
  CLIENT_CLASS(jueweiView, BaseView, "qvgame.juewei.view.jueweiView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/juewei.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void close() override;
  void addAllGlobalEventHandler() override;
  void updateAll() override;
  void onUp();
  // The name and value line pairs of each attribute panel.
  static constexpr size_t kLinePairs = 4;
  // The guide layer's rise: sent even on a cross server; the guide is then done.
  void onGuideUp();
  void showGuideLayer(bool shown);
  // The level the popup would start from when the level changed while shown.
  std::optional<int64_t> lastRise() const { return lastRise_; }

 private:
  void drawCost();
  void drawPanel(int panel, int64_t level, bool zero);
  std::optional<int64_t> shown_, lastRise_;
};

}  // namespace game
