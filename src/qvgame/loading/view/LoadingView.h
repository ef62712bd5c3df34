// The loading view: the bar of a load-step list or of entering the world,
// a random tip line, a backdrop chosen by how often the server was merged,
// and glow animations on the title that appear once the bar is half full.
//
// The bar is drawn from the centre outwards: the fill `pdlod` grows to both
// sides, its head `prop` sits at the right end, and the two lights
// `effectImg1` and `effectImg2` move apart from their rest positions.
//
// The view is opened once and then only shown and hidden for the process;
// its hide empties the bar, which puts the lights back at rest.
#pragma once

#include <array>
#include <string>

#include "core/base/Value.h"
#include "platform/engine/Ref.h"
#include "platform/native/AnimationNode.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class LoadingView : public BaseView {
  CLIENT_CLASS(LoadingView, BaseView, "qvgame.loading.view.LoadingView")

 public:
  static constexpr int kEffectId = 99908;
  // Width of the bar when full, and how far each light travels.
  static constexpr double kBarWidth = 995;
  static constexpr double kLightTravel = 465;
  static constexpr double kEnterMaximum = 1000;
  static constexpr const char* kMergeCountKey = "mergeCnt";

  // The backdrop and the tip lines of a merge count (a count without its own
  // row reads as 0).
  struct MergeLook {
    const char* backdrop;
    const char* tips;
  };
  static MergeLook mergeLook(long long mergeCount);

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/loading.ui"); }
  void dtor();

  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void onShow() override;
  void onHide() override;
  void onUpdate(double dt) override;

  void setMaximumValue(double maxValue);
  void setValue(double value);
  // Shows one random line of the tip list in `lblRate`.
  void setTips();
  // The backdrop and the tip list of a merge count.
  void setBackgroundImage(long long mergeCount);
  // Starts the simulated enter-world progress: the bar fills in one second of frames.
  void enterGame();
  void addEffect(int index);
  void removeEffect(int index);
  // Earlier callers' form: `done` of `total` steps.
  void setProgress(size_t done, size_t total) {
    setMaximumValue(static_cast<double>(total));
    setValue(static_cast<double>(done));
  }

  // --- reading ---
  double maximumValue() const { return maximum_; }
  double value() const { return value_; }
  double simulatedTime() const { return simTime_; }
  // The glow of index 1 to 3, or nullptr while it does not exist.
  AnimationNode* effect(int index) const;
  const core::Value& tipList() const { return tips_; }
  const std::string& tipModule() const { return tipModule_; }
  double restX(int light) const { return light == 1 ? restX1_ : restX2_; }

 private:
  core::Value loadTips(const std::string& module);

  double maximum_ = 100;
  double value_ = 0;
  std::array<engine::RefPtr<AnimationNode>, 3> effects_;
  double restX1_ = 0;
  double restX2_ = 0;
  double simTime_ = 0;
  core::Value tips_;
  std::string tipModule_;
  qv::Widget* underlay_ = nullptr;
};

}  // namespace game
