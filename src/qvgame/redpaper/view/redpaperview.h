// The red-packet windows: the main window with the pool, the grab button
// and its cool-down and the latest sends and grabs; and the offer that asks
// a player who has not recharged enough to recharge before grabbing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

// A record's line: the player's name (as plain text) and the amount.
std::string redpaperLine(const core::Value& record, bool arrived);
// The cool-down label for the seconds left, or "" when none are.
std::string redpaperCoolDown(int64_t grabsToday, int64_t secondsLeft);

class redpaperview : public BaseView {
  CLIENT_CLASS(redpaperview, BaseView, "qvgame.redpaper.view.redpaperview")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void onGrab();
  // The lines shown, top first.
  std::vector<std::string> lines() const;

 private:
  void addLine(const core::Value& record, bool arrived);
  void armTimer();
  void tick();
  void drawFirstLayer();
  void drawPool();
  void openOffer(int tag, int64_t rmbNum);
  core::TimerId cd_ = core::kNoTimer, opening_ = core::kNoTimer;
  int64_t nextTime_ = 0;
};

class redpapertips : public BaseView {
  CLIENT_CLASS(redpapertips, BaseView, "qvgame.redpaper.view.redpapertips")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void udateView(int64_t num, std::function<void()> callFunc, int tag, int64_t rmbNum);

 private:
  std::function<void()> callFunc_;
};

// The reward detail of a place in the red-packet ranking: its place and tip
// texts, the attributes it grants and its title effect.
class redpaperattrview : public BaseView {
  CLIENT_CLASS(redpaperattrview, BaseView, "qvgame.redpaper.view.redpaperattrview")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  int64_t place() const { return place_; }
  // The lines of an attribute set as the detail lists them: each attribute
  // above 0, "name  value" (or "name  low-high" with a second value above 0).
  static std::vector<std::string> attributeLines(const core::Value& attrs);

 private:
  int64_t place_ = 1;
};

}  // namespace game
