// The dress-up window: a tab window with the fashion skins, the titles, the
// appearance settings and the suit settings.
#pragma once

#include <vector>

#include "qvgame/viewBase/BaseBigView.h"
#include "qvgame/zhuangban/zhuangbanController.h"

namespace game {

class zhuangbanBaseView : public BaseBigView {
  CLIENT_CLASS(zhuangbanBaseView, BaseBigView, "qvgame.zhuangban.view.zhuangbanBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // The page view of the selected tab.
  BaseView* getCurPage();
};

// The fashion page: the skins four to a screen, the selected one's costs,
// attributes and preview, and its one action button.
class zhuangbanView : public BaseView, public SkinPage {
  CLIENT_CLASS(zhuangbanView, BaseView, "qvgame.zhuangban.view.zhuangbanView")
 public:
  static constexpr int kTilesPerPage = 4;
  static constexpr int kStars = 5;
  // The attribute lines of the selected skin and of the total.
  static constexpr size_t kAttrLines = 4;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/zhuangbanView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateSkillInfo() override;

  void selectPosition(int position);
  void onAction();
  void turnPage(int step);
  int selected() const { return selected_; }
  int listPage() const { return page_; }
  int lastPage() const;
  const std::vector<int64_t>& skins() const { return skins_; }

 private:
  void drawTile(int position);
  void drawSelected();
  void drawTotal();
  void drawArrows();
  int64_t skinAt(int position) const;
  std::vector<int64_t> skins_;
  int selected_ = 1;
  int page_ = 0;
};

}  // namespace game
