// Every row of the UI list against the registries: its view class exists and
// keeps the view contract, its controller is registered, every bound widget
// exists in its skin, and every view opens without an error at the design
// size and at a tall phone ratio. Rows added later are covered as they come.
#include <gtest/gtest.h>

#include <set>

#include "app/GameMode.h"
#include "core/base/Runtime.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "support/HeadlessHost.h"
#include "support/MainScreenLayers.h"

namespace {

// Controller names that some registry row publishes.
std::set<std::string> registeredControllers() {
  std::set<std::string> out;
  auto& reg = game::ModuleDefine::instance();
  for (int id : reg.ids())
    if (game::ModuleDefine::controllerFactory(reg.getCtrlPath(id))) out.insert(reg.row(id)->ctrl);
  return out;
}

using testsupport::mainScreenLayers;

class UIListTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override { qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR); }
};

TEST_F(UIListTest, EveryRowResolvesAndBindsWidgetsOfItsSkin) {
  const auto ctrls = registeredControllers();
  const auto& list = core::UIDefine::instance().UI_LIST;
  ASSERT_FALSE(list.empty());
  for (const auto& [name, row] : list) {
    SCOPED_TRACE(name);
    const game::ViewClass* cls = game::ViewRegistry::find(row.filename);
    ASSERT_NE(cls, nullptr) << row.filename << " is not a registered view class";
    EXPECT_TRUE(cls->ownActive && cls->ownDeactive) << row.filename << " must define active and deactive";
    EXPECT_TRUE(ctrls.count(row.ctrl)) << row.ctrl << " is not a registered controller";
    std::string skin = core::ownClassValue(*cls->cls, "UI_FILENAME").asString();
    ASSERT_FALSE(skin.empty()) << row.filename << " declares no UI_FILENAME";
    qv::Widget* tree = nullptr;
    ASSERT_NO_THROW(tree = qv::WidgetManager::getSingleton().buildSkin(skin)) << skin;
    tree->retain();
    if (const auto* bindings = core::ownClassTyped<game::ViewBindings>(*cls->cls, "EVENT_BINDINGS")) {
      for (const auto& b : *bindings) {
        EXPECT_NE(tree->getChild(b.widget), nullptr) << skin << " lacks " << b.widget;
        EXPECT_TRUE(static_cast<bool>(b.method)) << row.filename << " binds " << b.widget << " to nothing";
      }
    }
    tree->release();
  }
}

TEST_F(UIListTest, EveryViewOpensAtTheDesignSizeAndATallPhoneRatio) {
  for (engine::Size screen : {engine::Size(1280, 720), engine::Size(1560, 720)}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height)));
    qv::WidgetManager::getSingleton().setScreenSize(screen);
    auto game = core::create<GameMode>();
    game->init();
    // Every controller the rows name, made from its registry row.
    auto& reg = game::ModuleDefine::instance();
    for (int id : reg.ids())
      if (game::ModuleDefine::controllerFactory(reg.getCtrlPath(id))) game->initController(id);
    for (const auto& [name, row] : core::UIDefine::instance().UI_LIST) {
      SCOPED_TRACE(name);
      size_t failures = host.failures().size();
      std::shared_ptr<game::BaseView> view;
      EXPECT_NO_THROW(view = std::dynamic_pointer_cast<game::BaseView>(game->UI->open(name)));
      ASSERT_TRUE(view);
      EXPECT_TRUE(view->isShow());
      // Every window opens above the main screen: only the main screen's own
      // layers stand at its order, and the names over the world beneath it.
      if (!mainScreenLayers().count(name))
        EXPECT_GT(view->getOrder(), core::UI_ORDER_MAIN) << "drawn beneath the main screen";
      host.tick();
      EXPECT_NO_THROW(game->UI->close(name));
      host.advance(0.05);
      EXPECT_EQ(view->ui(), nullptr) << "the skin outlives its view";
      EXPECT_EQ(host.failures().size(), failures);
    }
    core::Runtime::rebuild();
  }
}

}  // namespace
