// The team window: a left list of five pages (my team, nearby teams, nearby
// players, team requests, friends), each page opened at its first selection
// and then only hidden and shown while the window stays open, and the three
// join-mode buttons. It reads and changes the team only through the team
// controller and the team messages.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Weak.h"

#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class TeamBaseView : public BaseBigView2 {
  CLIENT_CLASS(TeamBaseView, BaseBigView2, "qvgame.team.view.TeamBaseView")

 public:
  static constexpr int kPages = 5;
  static constexpr int kRequestBadge = 951;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;

  // Selects `page` (1 when 0) one frame later, also when it is the current one.
  void showViewPage(int page = 1);
  void onClose() { close(); }
  // A click on a page entry: nothing for the current page.
  void selectPage(int page);
  int currentPage() const { return current_; }
  BaseView* pageView(int page) const;
  static const char* pageTitle(int page);
  static const char* pageUiName(int page);

 private:
  void switchTo(int page);
  void markEntries();
  void onModeClick(int mode);
  void markChosenMode(int mode);
  void bindModeButtons();

  int current_ = 0;
  std::map<int, std::weak_ptr<BaseView>> pages_;
  std::vector<engine::Weak<qv::Widget>> entries_;
};

}  // namespace game
