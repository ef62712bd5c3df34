// The base of the instances' tracking panels under the task panel: the map's
// name, the countdown to the activity's end, the exit and the activity's
// rules (where it has a rules text), and the tab pair beside the frame that
// switches the task area between the instance's panel (the default on
// entering) and the ordinary task list. The countdown counts whole seconds
// down from the time left when it is set, one at once and one a second; its
// callback runs on every tick from zero on. Leaving with less than 30 seconds
// left (or none ever set) runs onEnd. The exit asks the controller to leave
// the map (one request however often it is pressed).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class mainBaseView : public BaseView {
  CLIENT_CLASS(mainBaseView, BaseView, "qvgame.fuben.view.mainBaseView")

 public:
  static constexpr const char* kTimeFormat = "剩余时间：%02d:%02d";

  void active(const ViewArgs& args) override;
  void deactive() override;

  // --- from the controller ---
  virtual void onEnter(int64_t activityId, int64_t mapId);
  virtual void onExit();
  // The activity's end, as the panel takes it; nothing in the base.
  virtual void onEnd() {}
  static constexpr int64_t kEndWindow = 30;
  virtual void updataInfo() {}
  virtual void updateTask(int64_t /*taskId*/) {}
  // A task reached its goal (the current panel) or was handed in (the dungeon panel).
  virtual void finishTask(int64_t /*taskId*/) {}
  virtual void be_kill(int64_t /*actorId*/, int64_t /*killerId*/) {}
  // The map window's top-right menu closed (true) or expanded (false).
  virtual void showGoldIcon(bool /*show*/) {}
  // A temporary pick-up record of any player on the map (the sun temple's panel shows them).
  virtual void updateZRSDPlayerData(const core::Value& /*record*/) {}
  // The values of another map than the player's (the ancient battlefield's hub follows its beast maps).
  virtual void updataOtherMap(int64_t /*mapId*/) {}

  // Counts down to the server stamp `endTime`: one tick at once, then every
  // second; `onZero` runs at every tick once the time is up.
  void setTime(int64_t endTime, std::function<void()> onZero = nullptr);
  virtual void exit();
  // The exit button: shown or hidden, moved (nothing for an absent
  // coordinate), its caption ("退出" for none), and a panel's own action in
  // place of exit (an empty function changes nothing).
  void showExitBtn(bool show);
  void setExitBtnPosX(std::optional<float> x);
  void setExitBtnPosY(std::optional<float> y);
  void setExitBtnText(std::optional<std::string> text = std::nullopt);
  void setExitBtnFunc(std::function<void()> func);
  // Shown on the task panel's first tab only; slides out of sight with the task panel.
  void setSelect(int page);
  void openView(bool open);

  // The tab pair: the instance tab shows the panel's frame over a task
  // panel in instance mode; the task tab hides the frame and gives the task
  // panel its list back. The tabs stay, so the player can switch again.
  void selectFunc1();
  void selectFunc2();
  // 1 while the instance tab is chosen, 2 while the task tab is.
  int tab() const { return tab_; }
  static constexpr const char* kTabInstanceOn = "btn_txt21_fuben.png";
  static constexpr const char* kTabInstanceOff = "btn_txt21_fube2.png";
  static constexpr const char* kTabTaskOn = "btn_txt11_fuben.png";
  static constexpr const char* kTabTaskOff = "btn_txt12_fuben.png";
  static constexpr float kTabWidth = 52, kTabHeight = 34, kTabGap = 2;
  static constexpr double kSlideTime = 0.2;

  int64_t activityId() const { return activityId_; }
  // Seconds left on the countdown (0 without one, never below 0).
  int64_t countdownLeft() const;
  // The rules text of an activity ("" when it has none); the rules button
  // shows it and stands only on a panel whose activity has one.
  static std::string rulesOf(int64_t activityId);
  static constexpr float kRulesButtonSize = 30;
  int64_t mapId() const { return mapId_; }
  // The countdown's text as last drawn.
  std::string timeText() const;

 protected:
  void onExitBtn(const qv::EventArgs&) { exit(); }
  // Shows the first `shown` of the widgets <prefix>1 to <prefix><count>, each
  // filled by `fill` with its 0-based place, and hides the others.
  void showNumbered(const std::string& prefix, int count, size_t shown,
                    const std::function<void(qv::Widget&, size_t)>& fill);
  // The tile layout of the boss lists: the countdown text blank, the
  // widgets <prefix>1 to <prefix><count> hidden, a tap on tile i calling `onTap` with i.
  void bindTiles(const std::string& prefix, int count, const std::function<void(BaseView&, int)>& onTap);
  // Fills the list `listName` with one rich-text line per text, each a copy
  // of the hidden row `rowName` named <prefix>1, <prefix>2 ...; tapping a
  // link whose value is an NPC id walks the player to that NPC and talks to it.
  void showNpcLinks(const std::string& listName, const std::string& rowName, const std::string& prefix,
                    const std::vector<std::string>& lines);
  // Once the main player is free: automatic play stops, the player walks to
  // a cell of the map (within `radius` cells) and fights there.
  static void walkAndFight(int mapId, int gx, int gy, int radius);
  // Writes the countdown's text; a panel whose countdown runs unseen writes nothing.
  virtual void _setTimeShow(const std::string& text);
  // Runs on every tick of the countdown, after its text is written.
  virtual void onTimer() {}
  static int64_t now();

 private:
  void tick();
  void showRulesButton();
  void makeTabs();
  void markTab(int tab);
  void showFrame();
  int64_t activityId_ = 0, mapId_ = 0;
  int64_t fbtimes_ = 0;  // seconds left on the countdown, below 0 past its end
  std::function<void()> onZero_;
  std::function<void()> exitFunc_;
  core::TimerId timer_ = core::kNoTimer;
  std::optional<float> homeX_, tabsHomeX_;
  int tab_ = 1;   // the instance/task tab
  int page_ = 1;  // the task panel's tab
};

}  // namespace game
