// The reincarnation window: one tab, the six-paths page, where the path that
// levels next is shown with its stars, its attributes now and after the
// level-up and its cost in six-path power; the level-up asks the server,
// which raises the path, and the page follows the record it sends back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "qvgame/lunhui/lunhuiController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class lunhuiBaseView : public BaseBigView {
  CLIENT_CLASS(lunhuiBaseView, BaseBigView, "qvgame.lunhui.view.lunhuiBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  void onChangePage(int, BaseView*) override {}
};

class lunhuiView : public BaseView, public LiuDaoPageApi {
  CLIENT_CLASS(lunhuiView, BaseView, "qvgame.lunhui.view.lunhuiView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateInfo() override;
  void onLevelUp(const qv::EventArgs&);
  // The path shown (the one that levels next) and the refusal the button holds.
  int64_t curIndex() const { return curIndex_; }
  const std::optional<std::string>& refusal() const { return uptips_; }
  // Level-up effects played since the page opened.
  int levelUps() const { return levelUps_; }

 private:
  void drawPaths();
  void drawCurrent();
  void drawCost();
  // The links to where six-path power is found.
  void drawWays();
  void drawMoney();
  int64_t curIndex_ = 1;
  std::array<int64_t, 6> oldLevel_{};
  std::optional<std::string> uptips_;
  int levelUps_ = 0;
};

}  // namespace game
