// The cross-server hub window: the camp overview with the way onto and off
// the cross server, the cross-server activities, and the Dragon City page;
// and the tracking panel of the cross server's main city.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/fuben/view/mainBaseView.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class kuafuBaseView : public BaseBigView {
  CLIENT_CLASS(kuafuBaseView, BaseBigView, "qvgame.kuafu.view.kuafuBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  void changePage(int index1, int index2);
};

class kuafuView : public BaseView {
  CLIENT_CLASS(kuafuView, BaseView, "qvgame.kuafu.view.kuafuView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/kuafuView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // The camp labels: other servers' camps first, the home server's third.
  static std::vector<std::string> campLabels(const std::map<int64_t, int64_t>& camps, int64_t home);
};

class kuafuAct : public BaseView {
  CLIENT_CLASS(kuafuAct, BaseView, "qvgame.kuafu.view.kuafuAct")
 public:
  struct Row {
    int64_t activity = 0, timeText = 0;
    bool guildBattle = false;
  };
  static const std::vector<Row>& rows();
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/kuafuAct.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

class mainKFZCPanel : public mainBaseView {
  CLIENT_CLASS(mainKFZCPanel, mainBaseView, "qvgame.kuafu.view.mainKFZCPanel")
 public:
  struct Link {
    std::string text;
    int64_t npc = 0;
  };
  // The rows shown, in table order, by whether the gated areas are open.
  static std::vector<Link> links(bool godDomainOpen, bool dragonHillOpen);
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainKFZCPanel.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void exit() override;
};

}  // namespace game
