// The start screen a brand-new character (level 1) sees on entering the
// game. Its button closes it and starts the automatic run of the main-line
// task; a close by the view manager alone starts nothing.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class startGame : public BaseView {
  CLIENT_CLASS(startGame, BaseView, "qvgame.hud.view.startGame")

 public:
  static constexpr const char* kUIName = "startGame";
  static constexpr const char* kBackground = "ui/jpg/startBg.png";

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  // Closes the screen, then sets automatic play to run the main-line task.
  void startTask();

 private:
  void onStart(const qv::EventArgs&) { startTask(); }
};

}  // namespace game
