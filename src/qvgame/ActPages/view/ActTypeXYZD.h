// The lucky eggs: eight golden eggs; smashing one costs luck points and
// reveals the prize the server picks from the prize list. Luck points come
// from the tasks beside the eggs, each paying tier by tier. Requests name
// the family's event and the fixed modules 22 (smash) and 23 (task claim).
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeXYZD : public BaseActView2 {
  CLIENT_CLASS(ActTypeXYZD, BaseActView2, "qvgame.ActPages.view.ActTypeXYZD")

 public:
  static constexpr int kEggs = 8, kTasks = 5, kPrizes = 8;
  static constexpr int64_t kSmashModule = 22, kTaskModule = 23;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXYZD.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  void onEgg(int egg);
  void onTask(int row);
  // The task text with its target in the placeholder ("" without a text).
  static std::string taskText(const std::string& desc, int64_t target);

 private:
  void drawTask(int k);
  core::Value record_;
  bool setUp_ = false;
};

}  // namespace game
