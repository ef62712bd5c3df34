/*
 * Answers the kernel's questions about the game through two adapters that hold no state of their
 * own. GameUIData forwards to the config tables and the game's data singletons, GameModeHost to
 * the published game object. installKernelHooks registers both, together with the view and model
 * makers. As each call looks its source up afresh, the adapters follow a newly published game
 * object without being installed again.
 */
#include "app/KernelHooks.h"

#include <memory>

#include "app/GameMode.h"
#include "app/GameScene.h"
#include "app/StartLogo.h"
#include "app/Main.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/GameHost.h"
#include "core/UI.h"
#include "core/UIGameData.h"
#include "core/managers/ModelManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/ModelMaker.h"
#include "qvgame/mvc/ViewMaker.h"
#include "qvgame/tip/TipController.h"

namespace entry {

namespace {

class GameUIData : public core::UIGameData {
 public:
  core::Value itemRecord(int64_t itemType) const override {
    return ConfigManager::getItemData(core::Value(itemType));
  }
  double itemPrice(int64_t itemType, int moneyType) const override {
    return ConfigManager::getItemPrice(core::Value(itemType), moneyType);
  }
  int64_t fightCapacity(std::optional<int64_t> id, std::optional<int> job, const core::Value& record) const override {
    return config::fightCapacity(id, job, record);
  }
  ServerAge serverAge() const override {
    auto& gd = game::GameData::instance();
    ServerAge age;
    age.startDay = gd.getServerStartDay();
    age.mergeCount = gd.getServerMergetCnt();
    age.mergeDay = gd.getServerMergetDay();
    return age;
  }
  Player player() const override {
    const auto& p = game::MainPlayData::instance();
    // Filled by position, so this order must match the fields of Player.
    return {p.job, p.sex};
  }
  std::optional<double> playerMoney(int64_t currency) const override {
    return game::MainPlayData::instance().getPlayerMoneyByType(currency);
  }
  void showTip(const std::string& text) override { game::TipController::instance().showTip(text); }
  // Reads the scene from the entry's state, which the start-up sets before it creates the game
  // object, so this gives the real scale earlier than GameModeHost does. Without a scene the scale
  // is 1.0.
  double sceneScale() const override {
    const auto& scene = state().G_scene;
    return scene ? scene->scale : 1.0;
  }
  bool isAndroid() const override { return targetPlatform() == TargetPlatform::Android; }
};

// What game code asks of the game object and its root scene: the running
// client's, read on every call.
class GameModeHost : public core::GameHost {
 public:
  // Null before a game object is published and until its init has created Audio. The pointer is
  // borrowed from the game object, so callers should ask again rather than keep it.
  core::Audio* audio() const override {
    GameMode* g = Game();
    return g ? g->Audio.get() : nullptr;
  }
  core::Async* async() const override {
    GameMode* g = Game();
    return g ? g->Async.get() : nullptr;
  }
  engine::Node* runningScene() const override {
    GameMode* g = Game();
    return g ? g->getRunningScene() : nullptr;
  }
  double sceneScale() const override {
    const GameMode* g = Game();
    // Both tests are needed: the game object is published before its Scene is assigned.
    return g && g->Scene ? g->Scene->scale : 1.0;
  }
  void hideStartLogo() override { hideLogo(); }
  void showReviewLogo(engine::Node* node) override { showLogo2(node); }
};

}  // namespace

void installKernelHooks() {
  core::GameHost::install(std::make_shared<GameModeHost>());
  core::UI::installViewMaker(std::make_shared<game::RegistryViewMaker>());
  core::ModelManager::installMaker(std::make_shared<game::ModuleModelMaker>());
  core::UIGameData::install(std::make_shared<GameUIData>());
}

}  // namespace entry
