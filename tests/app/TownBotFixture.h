// A road beside the town's scripted warrior: the client booted as main boots
// it, placed two cells from him, the bag's first prompts answered; a tap on
// his figure makes him the target, and his head opens the player menu.
#pragma once

#include <string>

#include "app/ClientBootFixture.h"
#include "platform/native/SceneNode.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/tip/view/PlayerMenuView.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/World.h"

namespace apptest {

inline constexpr int64_t kTownBot = 900000001;

class TownBotFixture : public ClientBootFixture {
 protected:
  using ClientBootFixture::ClientBootFixture;
  // What a road puts on the stand-in before the client boots.
  virtual void seedBeforeBoot() {}

  // Into the world beside the town's scripted warrior.
  void enterBesideTheBot() {
    seedBeforeBoot();
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    server.withWorld([](gameserver::World& w) { gameserver::Bots::populate(w); });
    int x = 0, y = 0;
    server.withWorld([&](gameserver::World& w) {
      if (const auto* bot = w.playerByRole(kTownBot)) x = bot->cell.x, y = bot->cell.y;
    });
    ASSERT_GT(x, 0) << "the town's scripted warrior";
    ASSERT_TRUE(server.placeRole(roadRole, x + 2, y));
    // The bag's prompts for the starting kit lie over the right side of the windows.
    auto prompt = [&] {
      qv::Widget* layer = opened("showSkillAndEquipTip") ? host.find("showSkillAndEquipTip/baseLayer") : nullptr;
      return layer && layer->isVisible() && layer->getParent() && layer->getParent()->isVisible();
    };
    for (int i = 0; i < 3 && until(prompt, 2); ++i) {
      for (const char* part : {"s_skill", "s_equip", "s_item"}) {
        qv::Widget* box = host.find(std::string("showSkillAndEquipTip/") + part);
        if (!box || !box->isVisible()) continue;
        const char* button = part == std::string("s_skill") ? "btn_learn" : part == std::string("s_equip") ? "btn_w" : "btn_use";
        host.click(std::string("showSkillAndEquipTip/") + part + "/" + button);
        break;
      }
      until([&] { return !prompt(); }, 3);
    }
  }
  // A tap on the bot's figure in the scene.
  void tapTheBot() {
    auto* scene = game::SceneController::instance();
    scene::SceneView* view = scene::SceneView::instance();
    ASSERT_TRUE(until([&] { return scene->getPlayer(kTownBot) && view && view->getActor(kTownBot); }, 10))
        << "the scripted player is not drawn";
    for (int attempt = 0; attempt < 5 && view->mainPlayerTargetId() != kTownBot; ++attempt) {
      const core::Point p = scene->getPlayer(kTownBot)->getPosition();
      const engine::Vec2 at =
          view->sceneObjectLayer()->convertToWorldSpace(engine::Vec2(static_cast<float>(p.x), static_cast<float>(p.y + 30)));
      host.touchBeginAt(at);
      host.touchEnd();
      until([] { return false; }, 0.2);
    }
    ASSERT_EQ(view->mainPlayerTargetId(), kTownBot);
  }
  // The player menu of the tapped bot, from his head on the main screen.
  game::PlayerMenuView* openBotMenu() {
    // The last menu is gone first (a closed window is destroyed shortly after).
    until([&] { return !host.find("playMenu"); }, 2);
    EXPECT_TRUE(until([&] {
      qv::Widget* head = host.find("iconBg_playerHead");
      return head && head->isVisible();
    }, 3));
    EXPECT_TRUE(host.click("iconBg_playerHead"));
    EXPECT_TRUE(until([&] { return opened("playMenu"); }, 3));
    return dynamic_cast<game::PlayerMenuView*>(core::UI::instance().getOpenedUI("playMenu"));
  }
};

}  // namespace apptest
