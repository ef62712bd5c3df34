// The forging window in the headless host: its six tabs carry the forging
// badges (each tab its own row, all under the system menu entry's), and the
// tabs share one page that follows the tab.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "qvgame/ZhuZhao/view/ZhuZhaoBaseView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace T = game::ZhuZhaoTabs;

class ZhuZhaoWindowTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game::MainPlayData::instance().setAttr("level", Value(int64_t{60}));
  }
  void TearDown() override {
    core::UI::instance().close("ZhuZhaoBaseView");
    host.tick(0.1);
  }
  std::shared_ptr<GameMode> game;
};

TEST_F(ZhuZhaoWindowTest, EachTabCarriesItsForgingBadgeAndShowsItsSheetOnTheSharedPage) {
  auto window = std::dynamic_pointer_cast<game::ZhuZhaoBaseView>(core::UI::instance().open("ZhuZhaoBaseView"));
  host.tick(0.1);
  ASSERT_NE(window, nullptr);
  auto& badges = core::RedDotManager::instance();
  for (int tab = 1; tab <= T::COUNT; ++tab) {
    SCOPED_TRACE(tab);
    const core::RedDotManager::Row* row = badges.row(T::kBadge[tab]);
    ASSERT_NE(row, nullptr) << "the tab's badge has a registry row";
    EXPECT_EQ(row->redPot.get(), window->pageBtns()[tab]);
    // Every tab's row lights the forging entry.
    int64_t up = T::kBadge[tab];
    while (up != 500 && badges.row(up) && badges.row(up)->cfg.parent_id) up = *badges.row(up)->cfg.parent_id;
    EXPECT_EQ(up, 500);
  }
  // The forging rows 501 to 522 each sit below one tab's row.
  for (int64_t id = 501; id <= 522; ++id) {
    SCOPED_TRACE(id);
    bool underTab = false;
    for (int64_t up = id; !underTab && badges.row(up);) {
      for (int tab = 1; tab <= T::COUNT; ++tab) underTab = underTab || up == T::kBadge[tab];
      if (!badges.row(up)->cfg.parent_id) break;
      up = *badges.row(up)->cfg.parent_id;
    }
    EXPECT_TRUE(underTab);
  }
  auto* page = dynamic_cast<game::ZhuZhaoPage*>(core::UI::instance().getOpenedUI("ZhuZhaoPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->tab(), T::QIANGHUA);
  ASSERT_TRUE(window->selectPage(T::STONES));
  EXPECT_EQ(page->tab(), T::STONES);
  EXPECT_EQ(page->widget("line1")->getText(), "符石总等级: 0  最低符石等级: 0");
  EXPECT_EQ(page->widget("line2")->getText(), "没有魂石");
  ASSERT_TRUE(window->selectPage(T::JINGLIAN));
  EXPECT_EQ(page->widget("line1")->getText(), "未穿戴装备");
}

}  // namespace
