#include "app/ClientWiring.h"

#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/DragonBoat/DragonBoatController.h"
#include "qvgame/Follow/FollowController.h"
#include "qvgame/VipService/VipServiceController.h"
#include "qvgame/MergeServerAct/MergeServerActController.h"
#include "qvgame/SecondMergeAct/SecondMergeActController.h"
#include "qvgame/ThirdMergeAct/ThirdMergeActController.h"
#include "qvgame/ThirdMergeSCWeek/ThirdMergeSCWeekController.h"
#include "qvgame/ThirdWeekAct/ThirdWeekActController.h"

#include "app/GameMode.h"
#include "app/GameScene.h"
#include "app/KernelHooks.h"
#include "app/Main.h"
#include "app/StartLogo.h"
#include "config/AttributeConsts.h"
#include "config/EquipGrowthData.h"
#include "config/GameFacts.h"
#include "config/CombatPower.h"
#include "config/MagicData.h"
#include "core/Audio.h"
#include "core/RedDot/RedDotManager.h"
#include "core/base/DebugOverlay.h"
#include "core/base/Logging.h"
#include "core/KeybordManager.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/uiutil/EffectShows.h"
#include "core/base/ErrorHandler.h"
#include "core/managers/Profiler.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUser.h"
#include "core/base/Scene.h"
#include "core/managers/ConfigManager.h"
#include "config/WorldData.h"
#include "core/managers/ResManager.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/HotUpdateLogic.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/WidgetManager.h"
#include "core/update/model/FileMd5Data.h"
#include "core/utils/WebUtil.h"
#include "core/settings/Config.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/AI/AIController.h"
#include "app/AISceneWorld.h"
#include "qvgame/CarAI/CarAIController.h"
#include "qvgame/CarAI/CarAISceneWorld.h"
#include "qvgame/HudTips/HudTipsController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/NoviceGuide/EventBadges.h"
#include "qvgame/global/guide/GuideManager.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hotupdate/ClientUpdateHost.h"
#include "qvgame/hotupdate/HotUpdateController.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/mvc/Globals.h"
#include "config/ItemData.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/ShenZhuang/constData/ShenZhuangConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/down/downController.h"
#include "qvgame/DebugScript.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/changeTip/changeTipController.h"
#include "core/net/NetMessage.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/TaskProgressCounts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/hud/view/HudWorld.h"
#include "qvgame/hud/view/HudMapView.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/model/vo/SceneGraphVo.h"
#include "qvgame/miniMap/MiniMapController.h"
#include "qvgame/task/taskController.h"
#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "core/base/Stage.h"
#include "qvgame/scene/components/render_objects/base/TableRows.h"
#include "qvgame/scene/components/MapRegionComponent.h"
#include "qvgame/scene/init.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/MapConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/components/Footprints.h"
#include "qvgame/scene/scene_objects/BaseSo.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "qvgame/scene/scene_objects/MonsterSo.h"
#include "qvgame/scene/subcontroller/CombatScene.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/zhuangban/zhuangbanController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/view/bossEnter.h"
#include "qvgame/ShenLong/ShenLongController.h"
#include "config/ActivityHallData.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/xunbao/xunbaoController.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/WuHun/WuHunController.h"
#include "qvgame/shenqi/shenqiController.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingController.h"
#include "qvgame/NeiCeAct/NeiCeController.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"
#include "qvgame/CrossServerAct/CrossServerActController.h"
#include "qvgame/OpenServerAct/view/OpenServerWindows.h"
#include "qvgame/SecondWeekAct/SecondWeekActController.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace wiring {

namespace {

// The platform's background and foreground notifications, heard for the
// life of one runtime and handed to that runtime's game object.
struct ApplicationEvents {
  bool listening = false;
  ~ApplicationEvents() {
    if (!listening) return;
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    d->removeCustomEventListeners(engine::EVENT_COME_TO_BACKGROUND);
    d->removeCustomEventListeners(engine::EVENT_COME_TO_FOREGROUND);
  }
};

void listenToApplicationEvents() {
  auto& slot = core::Runtime::current().get<ApplicationEvents>();
  if (slot.listening) return;
  slot.listening = true;
  auto* d = engine::Director::getInstance()->getEventDispatcher();
  d->addCustomEventListener(engine::EVENT_COME_TO_BACKGROUND, [](engine::EventCustom*) {
    if (GameMode* g = Game()) core::pcall([g] { g->applicationDidEnterBackground(); });
  });
  d->addCustomEventListener(engine::EVENT_COME_TO_FOREGROUND, [](engine::EventCustom*) {
    if (GameMode* g = Game()) core::pcall([g] { g->applicationWillEnterForeground(); });
  });
}

entry::TargetPlatform targetOf(core::sdk::Platform p) {
  switch (p) {
    case core::sdk::Platform::Android: return entry::TargetPlatform::Android;
    case core::sdk::Platform::Ios: return entry::TargetPlatform::IPhone;
    default: return entry::TargetPlatform::Desktop;
  }
}

bool isIOS() {
  auto p = entry::targetPlatform();
  return p == entry::TargetPlatform::IPhone || p == entry::TargetPlatform::IPad;
}

// Whether the hot-update feature (module 39) has been created in this run.
bool hotUpdateFeatureExists() {
  const game::ModuleRow* row = game::ModuleDefine::instance().row(game::ModuleId::HotUpdate);
  return row && row->isInit;
}

}  // namespace

void installEntryWiring() {
  // The game's implementations of the kernel's interfaces (views, models, game data).
  entry::installKernelHooks();
  // entry::setUnpackerFactory: the native archive unpacker, not built (the
  // iOS first-run unpacking counts as done).
  // A phone's native host installs its bridge before the entry runs; the
  // root scene's keyboard, opened next, listens for that platform's keys.
  if (!core::sdk::bridge()) return;
  entry::setTargetPlatform(targetOf(core::sdk::Sdk::platform()));
  KeybordManager::setPlatform(core::sdk::Sdk::isAndroid() ? KeybordManager::Platform::Android
                              : core::sdk::Sdk::isIos()   ? KeybordManager::Platform::Ios
                                                          : KeybordManager::Platform::Desktop);
}

void installProductionWiring(GameMode& game) {
  auto& player = game::MainPlayData::instance();
  std::weak_ptr<core::Audio> audio = game.Audio;

  // A picture made by code takes its picture's own size, as a skin's does:
  // what is placed on it is placed from its corner, not from its middle.
  qv::WidgetManager::getSingleton().setPictureSizeProvider(qv::naturalPictureSize);

  // --- the main player's data, read by the kernel and the tables ---
  // The profession (1, 2 or 4) as the role record gives it; tables that key by
  // column take min(profession, 3) themselves.
  ConfigManager::setProfessionSource([] { return static_cast<int>(game::MainPlayData::instance().job); });
  ConfigManager::setSexSource([] { return static_cast<int>(game::MainPlayData::instance().sex); });
  // The server's age and the player's facts as the day-bound tables read them.
  ConfigManager::ServerAge age;
  age.openDay = [] { return game::GameData::instance().getServerStartDay(); };
  age.mergeDay = [] { return game::GameData::instance().getServerMergetDay(); };
  age.mergeCount = [] { return game::GameData::instance().getServerMergetCnt(); };
  age.crossMergeCount = [] { return game::GameData::instance().getKuaFuMergetCnt(); };
  age.crossActivityOpen = [](int64_t act) { return game::GlobalController::instance().getKuafuActivity(act); };
  age.openWindow = [](int64_t ms, int64_t me, int64_t cs, int64_t ce) { return core::UIUtil::checkOpenState(ms, me, cs, ce); };
  ConfigManager::setServerAge(std::move(age));
  ConfigManager::setServerDaysSource([] {
    return ConfigManager::ServerDays{ConfigManager::serverOpenDay(), ConfigManager::serverMergeCount(),
                                     ConfigManager::serverMergeDay()};
  });
  ConfigManager::PlayerFacts facts;
  facts.combinedLevel = [] { return game::MainPlayData::instance().getAllLevel(); };
  facts.ownProfessionEquip = [](int64_t type) { return game::BagController::getMainPlayerEquip(type); };
  ConfigManager::setPlayerFacts(std::move(facts));
  game::GameData::instance().isOpenSys = [](int64_t sysId) {
    return game::TransportUtil::instance().is_open_sys(core::Value(sysId));
  };
  // The god-equipment positions whose upgrade ids carry the sex digit.
  ConfigManager::setGodSlotSexMatchSource([](int64_t slot) { return game::ShenZhuangConst::NEED_SEX_MATCH(slot); });
  // The legend pieces' item types for the player, by the legend rules.
  ConfigManager::setLegendEquipIdSource([](int64_t slot, int64_t level, int64_t family) {
    return core::Value(game::LegendEquipController::getTheLegendEquipIdByRules(slot, level, family));
  });
  // The server's chat lines reach the chat controller, which feeds the main screen's chat strip.
  game::ChatController::instance().listen();
  // Other players' safe-zone changes are tracked while the main screen shows
  // its PK list (the HUD controller's flag, set by the list's window).
  scene::MapRegionComponent::setShowPkHook([] {
    auto* hud = game::HudController::instance();
    return hud && hud->isShowPk();
  });
  config::setPlayerAttributeSource(
      [](const std::string& key) { return game::MainPlayData::instance().attr(key).asNumber(0); });
  core::UIUtil::playerLevelSource() = [] { return game::MainPlayData::instance().getLevel(); };
  // The figures of the player that windows show: the main player's body, weapon and wing on the map.
  core::EffectShows::mainPlayerLookSource() = []() -> std::optional<core::EffectShows::RoleLook> {
    game::SceneController* scene = game::SceneController::instance();
    const auto vo = scene ? scene->getMainPlayerVo() : nullptr;
    if (!vo) return std::nullopt;
    core::EffectShows::RoleLook look;
    look.body = vo->getBodyModelId();
    look.weapon = vo->getWeaponModelId();
    look.wing = vo->getWingModelId();
    return look;
  };
  // Footprints go to the map's effect layer below the actors.
  // (the layer the map view keeps at the back-effect depth of its world node).
  core::EffectShows::backEffectLayerSource() = []() -> engine::Node* {
    game::SceneController* scene = game::SceneController::instance();
    engine::Node* world = scene && scene->view() ? scene->view()->sceneNode() : nullptr;
    if (!world) return nullptr;
    for (engine::Node* layer : world->getChildren())
      if (layer->getLocalZOrder() == RenderObjectConsts::SceneZOrders::BackEffect) return layer;
    return nullptr;
  };
  // The footprint a player leaves is the dragon seal of his display set.
  scene::footprintOf() = [](const scene::ActorHost& actor) -> int64_t {
    const auto* so = dynamic_cast<const scene::BaseSo*>(&actor);
    const auto* player = so ? dynamic_cast<const PlayerVo*>(&so->vo()) : nullptr;
    return player ? player->details().zujiId : 0;
  };
  // Experience awards are multiples of the experience base of the player's level.
  core::UIUtil::awardTypes()[8].count = [](int64_t level) { return GameConsts::AWARD_COUNT_EXP(level); };
  player.setAttributeList({AttributeConsts::ATTR_DATA_LIST.begin(), AttributeConsts::ATTR_DATA_LIST.end()});
  player.playUIEffect = [audio](int64_t id) {
    if (auto a = audio.lock()) a->playUIEffect(static_cast<int>(id));
  };

  // --- the UI toolkit's widget services ---
  auto& widgets = core::UIUtil::widgetServices();
  widgets.skillIcon = [](int64_t skill, int level) {
    return ConfigManager::getMagicByLv(skill, level).get("icon").toText();
  };
  widgets.showUserItemEffect = [](int64_t itemType, int64_t count) {
    game::TipController::instance().showUserItemEffect(itemType, static_cast<double>(count));
  };
  widgets.quickBuyRow = [](int64_t itemType) { return ConfigManager::getQuickBuyItems(core::Value(itemType)); };
  widgets.quickBuyLeft = [](int64_t itemType) {
    return static_cast<double>(game::BagController::getQuickBuyLeftCnt(itemType).first);
  };
  // The item marks read the inventory's item kinds (the martial-soul test keeps the default: the
  // inventory has no such family).
  {
    auto& kinds = core::ItemMarks::itemKinds();
    kinds.isFuZhuangEquip = [](int64_t t) { return game::BagController::judge_is_FuZhuangEquip(t).value_or(false); };
    kinds.fzEquipLevel = [](int64_t t) { return static_cast<int>(game::BagController::getFzEquipLevel(t)); };
    kinds.isShengZhuangEquip = [](int64_t t) {
      return game::BagController::judge_is_shengzhuang_equip(t).value_or(false);
    };
    kinds.szType = [](int64_t t) { return static_cast<int>(game::BagController::get_sz_type(t)); };
    kinds.equipLevel = [](int64_t t) { return static_cast<int>(game::BagController::getEquipLevelByItemType(t)); };
  }
  // The feature gate: the view manager and every feature ask TransportUtil.
  game.UI->isOpenSys = [](int sysId, bool tell) {
    return game::TransportUtil::instance().is_open_sys(core::Value(int64_t{sysId}), tell);
  };
  game::TransportUtil::instance().activityTeleport = [](int64_t id) {
    if (auto* scene = game::SceneController::instance()) scene->onActivityTeleport(id);
  };
  game::TransportUtil::instance().walkToNpc = [](int64_t npcId) {
    if (auto* scene = game::SceneController::instance()) scene->GotoNpcById(npcId);
  };
  // A dragon-hill land's entry counts down to its boss's spawn on the hill's calendar.
  game::bossEnter::dragonRespawn() = [](int64_t monsterType) -> int64_t {
    auto* hill = game::ShenLongController::instance();
    return hill ? hill->getShenLongRefresh(monsterType) : 0;
  };

  // --- sound ---
  core::Audio::setReviewModeSource([] { return isIOS() && core::sdk::SdkUtil::isShenHe(); });
  // The sound settings are the settings controller's (module 67, set).
  core::Audio::setSettingsSource([]() -> const core::SoundSettings* { return game::setController::instance(); });
  game.isPlayMusic = [] {
    const game::setController* set = game::setController::instance();
    return !set || set->isPlayMusic();
  };
  // What a stored setting reaches in features not built yet.
  auto& applied = game::setController::appliers();
  applied.onSetDropChange = [] { game::DropController::onSetDropChange(); };
  applied.setActorShow = [](int64_t key, int64_t value) {
    if (auto* scene = game::SceneController::instance()) scene->setActorShow(static_cast<int>(key), value);
  };
  applied.setShowStateAll = [](int64_t value) {
    if (auto* scene = game::SceneController::instance()) scene->setShowStateAll(value);
  };
  applied.tempZhuanbanTips = [] {
    if (auto* skins = game::zhuangbanController::instance()) skins->tempZhuanbanTips();
  };
  applied.initChatSet = [] { game::ChatController::instance().initChatSet(); };
  applied.hasMainPlayer = [] {
    const auto* scene = game::SceneController::instance();
    return scene && scene->getMainPlayerVo() != nullptr;
  };

  // --- errors, slow sections and the keyboard ---
  core::ErrorReporter::instance().setUploadHook([](const std::string& text) { core::WebUtil::uploadError(text); });
  core::ErrorReporter::instance().setOverlayHook([](const std::string& text) { core::DebugOverlay::show(text); });
  game.Profiler->setMessageHook([](const std::string& title, const std::string& text) {
    if (game::Globals::instance().has("TipController")) game::TipController::instance().showMessage(title, text);
  });
  auto& keys = KeybordManager::instance().tools;
  keys.quit = [] { core::sdk::SdkUser::quit(); };
  // F5 runs the developer script built into the client (F4's completion list: not built).
  keys.reloadModule = [](const std::string& module) {
    if (module == KeybordManager::DEBUG_MODULE) game::DebugScript::run();
  };
  keys.openGmView = [](int page) {
    game::GlobalController::instance().openGmView(page == 0 ? std::nullopt : std::optional<int>(1));
  };
  keys.showMapRect = [] {
    if (auto* view = scene::SceneView::instance()) view->drawMapRect();
  };
  keys.outputPoolNode = [] { NodePool::outputPoolNode(); };
  // The desktop's stand-in for the skill bar's auto-battle button.
  keys.toggleAutoBattle = [] {
    auto* hud = game::HudController::instance();
    if (game::AIController::isNoAI()) {
      if (auto* scene = game::SceneController::instance(); scene && scene->view()) scene->view()->mainPlayerIdle();
      game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
    } else {
      if (hud) hud->setGuaJiStata(0);
      game::AIController::setAIState(game::AI_STATA_NONE);
    }
    if (auto* car = game::CarAIController::instance()) car->stopAutoRoute();
  };

  // --- the root scene, the guide and the resources ---
  core::Scene::setClearHook([] {
    if (GuideManager::exists()) GuideManager::clearAllModuleComponent();
  });
  auto& res = ResManager::sources();
  res.isExt = [] { return Config::instance().flag("IsExt"); };
  res.hasExt = nullptr;         // owner: the split download's package presence, not built
  // Model records and action numbers for the model resource lists.
  res.actionNumbers = BattleConsts::MODEL_RES_ACTION_NAME();
  res.getFrame = [](int64_t id) { return scene::optionalTableRow("ModelFrameData", core::Value(id)); };
  res.hasWorldScene = [] {
    auto* scene = game::SceneController::instance();
    return scene && scene->hasView();
  };
  // The revive points' blocks: the scene record, the cell-to-pixel conversion
  // of the current map (from its top edge) and the block image names the map
  // view draws, loaded ahead each time the main player dies.
  res.getScene = [](const core::Value& id) { return ConfigManager::getScene(id); };
  res.roleToMap = [](double gx, double gy) -> std::pair<double, double> {
    auto* scene = game::SceneController::instance();
    const int mapId = scene ? static_cast<int>(scene->getCurSceneId()) : 0;
    const auto p = MapUtil::getPixelFromTopByGrid(mapId, static_cast<int>(gx), static_cast<int>(gy));
    return p ? std::pair<double, double>{p->x, p->y} : std::pair<double, double>{gx, gy};
  };
  res.blockPath = [](const std::string& mapResId, const std::string& key) { return MapUtil::getMapResUrl(mapResId, key); };
  res.mapBlockWidth = MapConsts::BlockWidth;
  res.mapBlockHeight = MapConsts::BlockHeight;
  res.currentSceneId = []() -> core::Value {
    auto* scene = game::SceneController::instance();
    if (!scene || scene->getCurSceneId() == 0) return core::Value();
    return core::Value(int64_t{scene->getCurSceneId()});
  };

  // --- the game object's start-up steps and application events ---
  // Badges: the registry is read once here; the poller starts with the main
  // player's record (SceneController::user_info) and stops on its reset; the
  // badge effects drawn outside their widgets go on the main screen's layer.
  auto& badges = core::RedDotManager::instance();
  badges.levelSource = [] { return game::MainPlayData::instance().getLevel(); };
  badges.redEffectLayer = []() -> qv::Widget* {
    auto* hud = game::HudController::instance();
    return hud ? hud->getRedEffectNode() : nullptr;
  };
  badges.init();
  game.showUserAgreement = [] { core::sdk::SdkUser::callSdkOther(1); };
  game.sceneInitSteps = ::scene::loadSteps();
  listenToApplicationEvents();

  // --- the update service and the web client's hand-over to the hot update ---
  game::installClientUpdateHost();
  auto& web = core::WebUtil::hooks();
  web.finishWebUpdate = [] {
    if (!hotUpdateFeatureExists()) return false;
    game::HotUpdateController::instance().finishWebUpdate();
    return true;
  };
  web.startVersionCheck = [] {
    auto& logic = core::update::HotUpdateLogic::instance();
    logic.resetCheckVerRetyrTimes();
    logic.checkVersion(nullptr);
  };

  // --- the connection and the login road ---
  // NetworkHost <- GlobalController; WebUtil and SdkUser hooks <- the login road.
  auto& login = game::LoginController::instance();
  login.unpackFinished = [] { return entry::state().g_unpackFinish; };
  login.startUnpack = [](int step) { entry::startUnpack(step); };
  login.startUp();
  login.addLeftDownTips = [](const std::string& kind, const core::Value& params, const std::string& msg) {
    if (auto* hud = game::HudController::instance()) hud->addLeftDownTips(kind, params, msg);
  };
  login.dealRumorMsg = [](const core::Value& rumor, const core::NetMessage& m) {
    std::vector<std::string> args;
    const core::Value list = m.get("args");
    for (size_t i = 1; list.isTable() && i <= list.size(); ++i) args.push_back(list.get(static_cast<int64_t>(i)).toText());
    game::ChatController::instance().dealRumorMsg(rumor, args);
  };
  // DownloadExtLogic's voice handler: set by the chat when it listens.
  // The background download and its gift: every split file recorded counts
  // towards the gift, whoever fetched it.
  auto& down = game::downController::services();
  down.isWifiEnabled = [] { return core::sdk::SdkUtil::isWifiEnabled(); };
  down.removeSysMenu = [] {
    if (auto* hud = game::HudController::instance()) hud->removeSysMenu();
  };
  core::update::FileMd5Data::instance().setSplitArrivalListener([](const std::string& path, int64_t) {
    if (auto* d = game::downController::instance()) d->updateSize(path);
  });
  // The route search between maps reads the maps' exit rows and the cells
  // of other maps from their layouts.
  SceneGraphVo::setExitSource([](int mapId) { return MapUtil::routeExits(mapId); });
  SceneGraphVo::setCellCentre([](int mapId, int gx, int gy) {
    return MapUtil::cellCentreOnMap(mapId, gx, gy).value_or(core::Point{});
  });
  auto& global = game::GlobalController::instance();
  global.restart = [] { entry::restartGame(); };
  // The connection road's moments reach every controller's hook.
  global.connectionLost = [] {
    if (GameMode* g = Game()) g->disconnect();
  };
  global.reconnected = [] {
    if (GameMode* g = Game()) g->reconnect();
  };
  global.backToLogin = [] {
    if (GameMode* g = Game()) g->doBackLogin();
  };
  global.openView = [](const std::string& view, int arg) {
    if (GameMode* g = Game()) g->UI->open(view, nullptr, {core::Value(arg)});
  };
  global.init();

  // --- the world scene ---
  // GameData.accountId, the main player's record and userInfoReset come with
  // SceneController::user_info; a destroyed scene object drops the target.
  ObjectVo::destroyEntityHook() = [](int64_t id) {
    if (auto* scene = game::SceneController::instance()) scene->destroyEntity(id);
  };
  // The ground items the scene announces are kept by the drop controller.
  game::DropController::init();
  game::DropController::listen();
  game::DropController::services().isTeamMember = &game::TeamController::isTeamMember;
  game::AIController::idleMainPlayer() = [] {
    auto* scene = game::SceneController::instance();
    if (auto* view = scene ? scene->view() : nullptr) view->mainPlayerIdle();
  };
  // Automatic play and the escort cart's route act on the scene, the main
  // screen and the skill list; a monster drawn near the screen may be the
  // running quest's.
  game::AIController::setWorld(std::make_shared<game::AISceneWorld>());
  game::CarAIController::setWorld(std::make_shared<game::CarAISceneWorld>());
  ::scene::MonsterSo::drawnHook() = [](int64_t configId) { game::AIController::addMonster(configId); };
  // The tip service's marquee, gains and progress bar go to the main screen's tip zones.
  game::HudTipsController::routeTipService();
  auto& world = game::SceneController::services();
  world.makeView = [] {
    scene::SceneView::Env env;
    env.worldLayer = []() -> engine::Node* {
      auto& scene = entry::state().G_scene;
      return scene && scene->sceneLayer ? scene->sceneLayer->node() : nullptr;
    };
    env.placeWorld = [](double x, double y) {
      if (auto& scene = entry::state().G_scene; scene && scene->sceneLayer) scene->sceneLayer->setPosition(x, y);
    };
    const auto& stage = core::Stage::instance();
    const double scale = entry::state().G_scene && entry::state().G_scene->scale > 0 ? entry::state().G_scene->scale : 1;
    env.stageWidth = stage.width;
    env.stageHeight = stage.height;
    env.halfWidth = stage.width / scale / 2;
    env.halfHeight = stage.height / scale / 2;
    env.autoPlayOn = [] { return !game::AIController::isNoAI(); };
    env.stopAutoPlay = [] {
      if (auto* hud = game::HudController::instance()) hud->setGuaJiStata(0);
      game::AIController::setAIState(game::AI_STATA_NONE);
    };
    env.stopAutoEscort = [] {
      if (auto* car = game::CarAIController::instance()) car->stopAutoRoute();
    };
    env.alwaysSkillCheck = [](double dt) { game::AIController::onAlwaysSkillRelease(dt); };
    return std::make_shared<scene::SceneView>(std::move(env));
  };
  world.setSceneLayerVisible = [](bool visible) {
    if (auto& scene = entry::state().G_scene; scene && scene->sceneLayer) scene->sceneLayer->setVisible(visible);
  };
  // --- the main screen ---
  // A newly learned skill is offered
  // through the gear and skill popup's queue. Guild membership
  // compares guild ids in the scene. Automatic play runs the tracker's tasks.
  auto& hud = game::HudController::services();
  hud.carAutoRouteRunning = [] {
    auto* car = game::CarAIController::instance();
    return car && car->isAutoRuteNow();
  };
  hud.isTeamMember = &game::TeamController::isTeamMember;
  hud.isGuildMember = nullptr;
  hud.statusText = &game::GuildController::haloStatusText;
  hud.aiIdle = [] { return game::AIController::aiState() == game::AI_STATA_NONE; };
  hud.aiRunTask = [](int64_t taskId) {
    game::AIController::setAIState(game::AI_STATA_TASK, core::Value::table({{"task_id", core::Value(taskId)}}));
  };
  hud.aiDropTask = [](int64_t taskId) { game::AIController::deleteTaskId(taskId); };
  auto& taskCounts = game::TaskProgressCounts::instance();
  taskCounts.towerFloor = &game::ActManagerController::getTTTLv;
  taskCounts.trainingStage = &game::ActManagerController::getLianGongLv;
  taskCounts.petTier = &game::ActManagerController::getPetJieLevel;
  taskCounts.jobChangeProgress = [] {
    game::LegendSkillController* legend = game::LegendSkillController::instance();
    return legend ? legend->getZZPro() : int64_t{0};
  };
  hud.offerNewSkill = &game::changeTipController::offerNewSkill;
  hud.deviceSeconds = nullptr;
  hud.sceneScale = [] {
    GameMode* g = Game();
    return g && g->Scene ? g->Scene->scale : 1.0;
  };
  // The map corner's questions to features of their own: the activity hall,
  // recharge, war soul, ingot spirit, dragon treasure, privilege purchase,
  // pet, gift, holiday and treasure-hunt features, none of them built yet.
  auto& corner = game::HudMapView::services();
  // The activity hall announces today's next activity.
  corner.getLatestActiveData = []() -> std::optional<game::HudMapView::Activity> {
    auto* hall = game::activehallController::instance();
    const auto a = hall ? hall->getLatestActiveData() : std::nullopt;
    if (!a) return std::nullopt;
    return game::HudMapView::Activity{a->row.icon, a->row.name, a->row.openStr,
                                      a->status == game::activehallConst::Activity_Status_Begin,
                                      static_cast<double>(a->row.startTamp)};
  };
  // The incubation button's shortest time left, and the phantom icon's ingot and lucky texts.
  corner.getPregnantTime = [] { return game::WuHunController::getPregnantTime(); };
  // The artifact records the martial souls receive are handed on to the artifact feature.
  game::WuHunController::setArtifactRecordReader(&game::shenqiController::recordReader());
  corner.getReleaseYBAndBL = [] { return game::YuanBaoHuanLingController::getReleaseYBAndBL(); };
  // The dragon treasure's end and show picture; the privilege purchase's end is not built.
  corner.countdownEnd = [](int sysId) -> double {
    if (sysId != 1703) return 0;
    const auto [left, end] = game::xunbaoController::getMiBaoLeftTime();
    return left > 0 ? static_cast<double>(end) : 0;
  };
  corner.countdownPicture = [](int sysId) -> std::optional<std::string> {
    const std::string picture = sysId == 1703 ? game::xunbaoController::getMiBaoShowImg() : "";
    if (picture.empty()) return std::nullopt;
    return picture;
  };
  // The named pictures, rules and openings start from the features' own (hud/HudHooks.h,
  // filled in each feature's hook block); a step below may add to them.
  {
    const game::HudMapView::Services own = game::HudMapView::hookServices();
    corner.featurePicture = own.featurePicture;
    corner.predicate = own.predicate;
    corner.openFunc = own.openFunc;
  }
  // The corner buttons of the boss notice, the event windows and the holiday events, and the
  // gameplay preview, are the features' own (HudHooks, in each feature's hook block).
  // A change of server tells the holiday events which server they were on.
  // The follow reward's corner button: shown while the channel offers the reward and it is not taken.
  corner.predicate = [before = corner.predicate](const std::string& name) {
    if (name == "check_follow") return game::FollowController::check_open();
    return before && before(name);
  };
  // The VIP customer service's corner button: shown once the total recharge reaches the channel's level.
  corner.predicate = [before = corner.predicate](const std::string& name) {
    if (name == "check_vipService") return game::VipServiceController::checkServiceOpen();
    return before && before(name);
  };
  // The merged-server event windows' buttons: shown while their events run.
  corner.predicate = [before = corner.predicate](const std::string& name) {
    if (name == "checkThirdWeekAct") {
      auto* week = game::ThirdWeekActController::instance();
      return week && week->checkThirdWeekAct();
    }
    if (name == "checkSecondMergeAct") return game::SecondMergeActController::checkSecondMergeAct();
    if (name == "checkThirdMergeAct") return game::ThirdMergeActController::checkThirdMergeAct();
    if (name == "checkThirdMergeScAct") {
      auto* week = game::ThirdMergeSCWeekController::instance();
      return week && week->checkThirdMergeScAct();
    }
    return before && before(name);
  };
  game::GameData::beforeServerIdChange() = [] {
    if (auto* festival = game::FestivalController::instance()) festival->updateServerId();
  };
  // The event families answer the guidance badges' page questions.
  game::EventBadges::openServer() = [](int64_t page) -> std::optional<bool> {
    auto* c = game::OpenServerActController::instance();
    return c ? std::optional<bool>(c->check_red_dot(static_cast<int>(page))) : std::nullopt;
  };
  game::EventBadges::dailyRecharge() = [](int64_t tier) -> std::optional<bool> {
    auto* c = game::OpenServerActController::instance();
    return c ? std::optional<bool>(c->check_mrcz(static_cast<int>(tier))) : std::nullopt;
  };
  game::EventBadges::secondWeek() = [](int64_t page) -> std::optional<bool> {
    auto* c = game::SecondWeekActController::instance();
    return c ? std::optional<bool>(c->check_red_dot(static_cast<int>(page))) : std::nullopt;
  };
  game::EventBadges::secondWeekRebate() = []() -> std::optional<bool> {
    auto* c = game::SecondWeekActController::instance();
    return c ? std::optional<bool>(c->checkJXFKIsCanLQ()) : std::nullopt;
  };
  game::EventBadges::crossServer() = [](int64_t page) -> std::optional<bool> {
    auto* c = game::CrossServerActController::instance();
    return c ? std::optional<bool>(c->check_red_dot(static_cast<int>(page))) : std::nullopt;
  };
  game::EventBadges::todaysGoal() = [](int64_t page) -> std::optional<bool> {
    auto* c = game::JinRiMuBiaoController::instance();
    return c ? std::optional<bool>(c->check_red_dot(static_cast<int>(page))) : std::nullopt;
  };
  hud.escortTime = [] { return game::yabiaoController::isActivityTime(); };
  hud.escorting = [] { return game::yabiaoController::isCarrigingCar() != 0; };
  hud.escortsLeft = [] { return game::yabiaoController::leftToday(); };
  hud.escortsPerDay = [] { return game::yabiaoConst::Max_YaBiaoCnt; };
  hud.openExpClaim = [](const core::Value& values) { game::fubenController::openGetExpView(values); };
  hud.openNpcWindow = [](const std::string& view, int64_t npcId) {
    if (view.empty() || !core::UIDefine::instance().row(view)) return;
    if (GameMode* g = Game()) g->UI->open(view, nullptr, {core::Value(npcId)});
  };
  // The skill bar, the joystick and the experience bar reach the world
  // through HudWorld; the dead zones scale with the root scene.
  {
    auto hudWorld = std::make_shared<game::HudWorld>();
    hudWorld->scaleOf = [] {
      const auto& scene = entry::state().G_scene;
      return scene ? scene->scale : 1.0;
    };
    game::HudWorld::install(hudWorld);
  }
  // The scene's start-up queries of features of their own: the day's dungeon
  // records, the boss states and, for a player without a guild, the guild list.
  world.featureQuery = [](const std::string& what) {
    if (what == "queryGuildList") {
      if (auto* guild = game::GuildController::instance()) guild->queryGuildList();
    } else if (what == "req_fubenInfo") {
      if (auto* fb = game::fubenController::instance()) fb->req_fubenInfo();
    } else if (what == "send_query_battle_boss") {
      if (auto* boss = game::bossController::instance()) boss->send_query_battle_boss();
    }
  };
  // The combat sub-controllers (skill presentation, target rules) read the
  // scene model and, once the scene view exists (it is the scene::CombatView),
  // its displayed actors. The scene view attaches the effect view when it
  // builds its layers on the first map entry and installs the actors' world
  // (scene::setActorWorld: skill levels, attack sending, cells) when made.
  ::scene::setCombatWorld(std::make_shared<::scene::SceneCombatWorld>());

  // --- the minimap ---
  // The map window walks and teleports through the scene controller; cells
  // are judged by the map utility (area graph across areas, grid search inside).
  auto& mini = game::MiniMapController::scene();
  mini.curMapId = [] {
    auto* scene = game::SceneController::instance();
    return scene ? static_cast<int>(scene->getCurMapId()) : 0;
  };
  mini.isGridAttainable = [](int mapId, int gx, int gy) { return MapUtil::isGridAttainable(mapId, gx, gy); };
  mini.pixelByGrid = [](int mapId, int gx, int gy) { return MapUtil::getPixelByGrid(mapId, gx, gy); };
  mini.addMainCommand = [](std::function<void()> command, double seconds) {
    if (auto* scene = game::SceneController::instance()) scene->addMainCommandFunc(std::move(command), seconds);
  };
  mini.moveTo = [](int mapId, double x, double y) {
    if (auto* scene = game::SceneController::instance()) scene->mainPlayerMoveTo(mapId, x, y, nullptr);
  };
  mini.gotoNpc = [](int mapId, int64_t npcId, core::Point goal) {
    if (auto* scene = game::SceneController::instance()) scene->teleport().playerGotoNpc(mapId, npcId, false, goal);
  };
  mini.activityTeleport = [](int64_t id, bool forced) {
    if (auto* scene = game::SceneController::instance()) scene->onActivityTeleport(id, forced);
  };
  mini.setAnchor = [](double x, double y) { game::AIController::resetDingdian(x, y); };
  mini.mainPlayerPath = []() -> std::optional<game::MiniMapController::Scene::Walk> {
    auto* scene = game::SceneController::instance();
    auto walk = scene ? scene->getMainPlayerPath() : std::nullopt;
    if (!walk) return std::nullopt;
    return game::MiniMapController::Scene::Walk{std::move(walk->points), walk->index};
  };

  // --- the daily tasks ---
  // Their tracker rows read features not built yet; each answers as none
  // until its owner exists: the free-gift event. The bounty's gear task
  // counts the bag's pieces no stronger than what their slot wears. The job
  // change's progress is the legend-skill feature's count of the next
  // change's conditions met.
  auto& daily = game::taskController::services();
  daily.countBagEquipAtLeast = [](int64_t level) -> int64_t {
    game::BagController* bag = game::BagController::instance();
    return bag ? static_cast<int64_t>(bag->getBagEquip_Hight_Level(level).size()) : 0;
  };
  daily.freeGiftProgress = nullptr;
  daily.freeGiftClaimable = nullptr;
  daily.followAccountOffered = nullptr;
  daily.followAccountTaken = nullptr;
  daily.jobChangeProgress = []() -> int64_t {
    game::LegendSkillController* legend = game::LegendSkillController::instance();
    return legend ? legend->getZZPro() : 0;
  };
  daily.reviewBuild = [] { return core::sdk::SdkUtil::isShenHe(); };
  // The official-account row: offered where purchases go through the official
  // account, done once its gift was received.
  daily.followAccountOffered = [] { return game::tequanController::isShowGZH(); };
  daily.followAccountTaken = [] { return game::tequanController::isGetGZHAward(); };

  // Damage numbers float in the scene view's text layer over the actors.
  FlyTextUtil::setHost({
      .textLayer = []() -> engine::Node* {
        auto* view = scene::SceneView::instance();
        return view ? view->textFlyLayer() : nullptr;
      },
      .actorPosition = [](int64_t actorId) -> std::optional<core::Point> {
        auto* scene = game::SceneController::instance();
        if (!scene) return std::nullopt;
        if (auto vo = scene->getActorVo(actorId)) return vo->getPosition();
        if (auto main = scene->getMainPlayerVo(); main && main->getId() == actorId) return main->getPosition();
        return std::nullopt;
      },
      .mainPlayerId = [] { return game::MainPlayData::instance().playerId; },
  });

  // On a phone a text field's first touch opens the main screen's typing
  // overlay, which mirrors the field above the on-screen keyboard. A desktop
  // has no such keyboard: the field is typed into where it stands, and its
  // listener hears each change from the field itself.
  game::BaseView::typingOverlay() = [](qv::EditBox* field, game::BaseView* listener, game::ViewBinding::Callback onChange) {
    if (entry::targetPlatform() == entry::TargetPlatform::Desktop) {
      if (field && listener && onChange) listener->bindEvent(field, "TextChanged", std::move(onChange));
      return;
    }
    if (auto* hud = game::HudController::instance()) hud->noticeTheEditBoxTyping(field, listener, std::move(onChange));
  };

  // Recharges: the recharge prompt and the main screen's recharge button lead
  // to the recharge state and the privileges window; on the desktop the
  // platform's checkout is the order view with its pay button.
  game::TipController::instance().openRecharge = [] { game::tequanController::openTequanView(game::tequanConst::PAGECZ); };
  game::TipController::instance().openVip = [] { game::tequanController::openTequanView(game::tequanConst::PAGETQ); };
  // The web back end's pay switch reaches the privileges feature, which hides the payment entries it bars.
  // The main screen's buttons that follow it (the follow reward) are weighed again.
  core::WebUtil::hooks().onPaySwitch = [](bool mayPay, int64_t black) {
    game::tequanController::setIsPlayPlayer(mayPay);
    game::tequanController::setblack(black);
    if (auto* hud = game::HudController::instance()) hud->checkOpen();
  };
  game::HudMapView::services().getChongZhiState = [] {
    auto* c = game::chongzhiController::instance();
    return c ? c->getChongZhiState() : game::chongzhiConst::STATE_RECHARGE;
  };
  core::sdk::SdkUser::hooks().desktopCheckout = [](const core::Value& orderId, const core::Value& goldInfo) {
    if (auto* t = game::tequanController::instance()) t->showOrder(orderId.toText(), goldInfo);
  };
  // --- the castle siege ---
  // Starting and losing the throne's capture gather marks the player's own touch.
  hud.touchThrone = [](bool touching) {
    if (auto* siege = game::shachengController::instance()) siege->touchHuangZuo(touching);
  };
  // --- quick buys ---
  // The quick-buy window buys through the bag's one quick-buy path (the offer of the item, paid in diamonds),
  // then shows the sold-out tip or the bought item's use effect.
  game::TipController::instance().quickBuy = [](int64_t itemType, int count) {
    game::BagController::autoBuyToQuick(itemType, count, 0, [itemType] { core::UIUtil::buyAndUserShow(itemType); });
  };
  // The purchase-count window names the player's own VIP level.
  game::TipController::instance().vipLevel = [] { return game::MainPlayData::instance().getVip(); };
  // The stack-splitting window's confirmation asks the server to split the bag record.
  game::TipController::instance().splitItem = [](const core::Value& item, int count) {
    core::Network::instance().sendMsg("split_item", {core::Value(item.get("item_id").asInt()),
                                                     core::Value(static_cast<long long>(count))});
  };
}

game::StartUpPlatform startUpPlatform() {
  game::StartUpPlatform up;
  up.desktop = entry::targetPlatform() == entry::TargetPlatform::Desktop;
  up.ios = isIOS();
  up.unpackFinished = [] { return entry::state().g_unpackFinishAll; };
  up.startUnpack = [](int step) { entry::startUnpack(step); };
  up.restart = [] { entry::restartGame(); };
  up.resetPath = [paths = engine::FileUtils::getInstance()->getSearchPaths()] {
    engine::FileUtils::getInstance()->setSearchPaths(paths);
  };
  up.createController = [] {
    if (GameMode* g = Game()) g->initController(game::ModuleId::HotUpdate);
  };
  up.hideLogo = [] { entry::hideLogo(); };
  up.webStartedVersionCheck = [] { return core::WebUtil::g_ischeck; };
  return up;
}

}  // namespace wiring
