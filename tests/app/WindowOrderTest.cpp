// Every registered window opens above the main screen: only the main
// screen's own layers stand at its order or beneath it, and a window that
// names no order of its own takes the feature windows' order.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/UIDefine.h"
#include "core/UIOrder.h"
#include "support/MainScreenLayers.h"

namespace {

using testsupport::mainScreenLayers;

TEST(WindowOrderTest, EveryRegisteredWindowOpensAboveTheMainScreen) {
  const auto& list = core::UIDefine::instance().UI_LIST;
  ASSERT_GT(list.size(), 100u) << "the game's windows are not registered here";
  std::set<std::string> beneath;
  for (const auto& [name, row] : list)
    if (core::openingOrder(row, nullptr) <= core::UI_ORDER_MAIN) beneath.insert(name);
  EXPECT_EQ(beneath, mainScreenLayers()) << "a window opens at or beneath the main screen";
}

TEST(WindowOrderTest, AWindowWithoutAnOrderStandsWithTheFeatureWindows) {
  core::UIRow plain;
  EXPECT_EQ(core::openingOrder(plain, nullptr), core::UI_ORDER_FRAME);
  EXPECT_GT(core::UI_ORDER_FRAME, core::UI_ORDER_MAIN);
  core::UIRow dialog;
  dialog.order = core::UI_ORDER_DIALOG;
  EXPECT_EQ(core::openingOrder(dialog, nullptr), core::UI_ORDER_DIALOG) << "a row's own order stands";
}

}  // namespace
