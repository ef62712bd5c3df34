// The daily-dungeon window, opened by the dungeon NPC: a tabbed frame titled
// "日常副本" whose one page is the material dungeons (MaterialFuben, its tab
// carrying badge 1600). A frame after opening it selects the first page whose
// tab badge is lit, else the first. A dungeon's place handed over before the
// page exists waits for the next page switch.
#pragma once

#include <cstdint>
#include <memory>

#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class RCFubenBaseView : public BaseBigView4 {
  CLIENT_CLASS(RCFubenBaseView, BaseBigView4, "qvgame.RiChangFuBen.view.RCFubenBaseView")

 public:
  static constexpr int64_t kMaterialBadge = 1600;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onChangePage(int index, BaseView* page) override;

  // Hands a dungeon's place (from 1) to the current page, or keeps it for
  // the page selected next when no page is open yet.
  void checkLastCanDo(int index);
  int lastIndex() const { return lastIndex_; }
  // The page a fresh window selects: the first whose tab badge is lit, else 1.
  int firstLitPage();

 private:
  int lastIndex_ = 0;
  std::shared_ptr<bool> alive_;
};

}  // namespace game
