// The title page of the dress-up window: the owned titles with their use
// buttons and the remaining time of the selected one (tab "已有称号"), or
// every title (tab "全部称号"); the selected title's attributes and line.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class chengweiBaseView : public BaseView {
  CLIENT_CLASS(chengweiBaseView, BaseView, "qvgame.chengwei.view.chengweiBaseView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/chenghaoview.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void selectTab(int tab);
  // Fills the list with the ids (expiry times by id on tab 1).
  void showViewItem(const std::vector<int64_t>& ids, const std::map<int64_t, int64_t>& expiry, int tab);
  void selectTitle(int64_t id);
  void pressUse(int64_t id);
  int tab() const { return tab_; }
  int64_t selectedTitle() const { return selected_; }
  const std::vector<int64_t>& ids() const { return ids_; }

 private:
  void refill();
  void mark(int64_t shownTitle);
  void drawAttributes();
  void tick();
  int tab_ = 1;
  std::vector<int64_t> ids_;
  std::map<int64_t, int64_t> expiry_;
  int64_t selected_ = 0;
  int64_t countdownUntil_ = 0;
};

}  // namespace game
