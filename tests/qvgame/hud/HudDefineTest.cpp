// The main screen's constants keep the values other parts rely on.
#include "qvgame/hud/model/constData/HudDefine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/UIDefine.h"
#include "core/base/Class.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/TabPages.h"
#include "support/HeadlessHost.h"

namespace {

namespace H = game::HudDefine;

TEST(HudDefine, TaskStatesAreDistinctAndRanked) {
  const int states[] = {H::TASKSTATE_KEJIE, H::TASKSTATE_ING,    H::TASKSTATE_WANCHENG, H::TASKSTATE_BUY,
                        H::TASKSTATE_REACHE, H::TASKSTATE_CANGET, H::TASKSTATE_ING2};
  EXPECT_EQ(std::set<int>(std::begin(states), std::end(states)).size(), 7u);
  EXPECT_EQ(H::TASKSTATE_KEJIE, 0);
  EXPECT_EQ(H::TASKSTATE_ING, 1);
  EXPECT_EQ(H::TASKSTATE_WANCHENG, 2);
  for (int s : states) EXPECT_TRUE(H::TaskSortState().count(s)) << s;
  for (const auto& [kind, label] : H::TaskTypeDest()) EXPECT_TRUE(H::TaskSortType().count(kind)) << kind;
  for (int kind : {14, 17, 18, 19}) EXPECT_TRUE(H::TaskTypeDest().count(kind)) << kind;
  EXPECT_EQ(H::TaskKind(199999), H::TASK_TYPE_ZX);
  EXPECT_EQ(H::TaskLinkType::AskNpc, 111);
  EXPECT_EQ(H::TaskLinkType::Kill, 112);
}

TEST(HudDefine, ButtonAndIconTablesAreConsistent) {
  const auto& one = H::RightTopMenu_ONE();
  ASSERT_LE(one.size(), 12u);
  for (const auto& e : one) {
    EXPECT_GE(e.id, 1);
    EXPECT_LT(e.id, 20);
    EXPECT_EQ(e.u_pos, 1);
    ASSERT_TRUE(H::MOUDLE_TO_INDEX().count(e.id));
    EXPECT_EQ(one[H::MOUDLE_TO_INDEX().at(e.id) - 1].id, e.id);
  }
  std::set<int> ids;
  for (const auto& [name, tip] : H::ChatViewTips()) EXPECT_TRUE(ids.insert(tip.id).second) << name;
  // The strip's own actions on 2, 7 and 8; the activity teleport (11) has no tip entry, and the
  // friend-request tip, which opens its window, does not take its id.
  for (int special : {2, 7, 8}) EXPECT_TRUE(ids.count(special)) << special;
  // Every other tip leads somewhere when tapped: a window or a jump link.
  for (const auto& [name, tip] : H::ChatViewTips())
    if (tip.id != 2 && tip.id != 7 && tip.id != 8)
      EXPECT_FALSE(tip.viewName.empty() && tip.link_info.empty()) << name << " leads nowhere when tapped";
  EXPECT_EQ(H::ChatViewTips().at("pet").link_info, "@use,3,300,1") << "the pet's tip leads to the pet window";
  EXPECT_EQ(H::ChatViewTips().at("HaoYou").viewName, "FriendAddView");
  EXPECT_NE(H::ChatViewTips().at("HaoYou").id, 11);
  EXPECT_GE(H::ROLE_SHORTCUST_NUM, 7);
  EXPECT_LE(H::PRO_SKILL_POS, H::ROLE_SHORTCUST_NUM);
  for (const auto& [button, mode] : H::PkMode()) EXPECT_TRUE(H::PkName().count(mode)) << mode;
}

TEST(HudDefine, SpecialNpcsHaveFunctionsAndTheServerTableComesFirst) {
  for (int64_t npc : {10215, 22601, 22701, 10325, 20301, 10218, 10205, 98008, 14902, 10311})
    EXPECT_NE(H::npcFunction(npc), nullptr) << npc;
  ASSERT_NE(H::npcFunction(10100), nullptr);
  EXPECT_TRUE(H::npcFunction(10100)->client);
  EXPECT_EQ(H::npcFunction(4), nullptr);
}

}  // namespace

// A badge row lights one widget: a main-screen button whose window's tab binds
// the button's own id takes the badge from that tab (the tab's binding is
// refused), so the two never share an id; the button shows through a parent row.
class HudDefineWindows : public testhost::HeadlessTest {};

TEST_F(HudDefineWindows, MainScreenButtonsAndTheTabsOfTheirWindowsNeverShareABadge) {
  struct Button {
    std::string where, viewName;
    int red;
  };
  std::vector<Button> buttons;
  for (const auto& row : H::SystemConfig())
    for (const auto& e : row)
      if (e.red_id) buttons.push_back({"system menu entry " + std::to_string(e.id), e.viewName, e.red_id});
  for (const auto* list : {&H::RightTopMenu_ONE(), static_cast<const std::vector<H::MenuEntry>*>(&H::RightTopMenu_TWO())})
    for (const auto& e : *list)
      for (int red : {e.red_id, e.red_id2})
        if (red) buttons.push_back({"map-corner button " + std::to_string(e.id), e.viewName, red});
  for (const auto& [key, c] : H::RightTopMenuChild())
    if (c.red_id) buttons.push_back({"merged-menu entry " + key, c.viewName, c.red_id});
  int windowsRead = 0;
  for (const Button& b : buttons) {
    if (b.viewName.empty()) continue;
    const core::UIRow* ui = core::UIDefine::instance().row(b.viewName);
    const game::ViewClass* view = ui ? game::ViewRegistry::find(ui->filename) : nullptr;
    ASSERT_TRUE(view && view->cls) << b.where << " opens " << b.viewName << ", which is no registered window";
    const game::PageConfig* pages = core::classTyped<game::PageConfig>(*view->cls, "PAGECONFIG");
    if (!pages) continue;
    ++windowsRead;
    for (size_t i = 0; i < pages->size(); ++i)
      EXPECT_NE(game::tabBadge((*pages)[i]), b.red)
          << b.where << " and tab " << i + 1 << " of " << b.viewName << " both bind badge " << b.red;
  }
  EXPECT_GT(windowsRead, 0);
}
