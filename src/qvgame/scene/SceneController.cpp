/*
 * Receives the world messages of the server and turns them into changes of the scene model, calls
 * on the view and global events. The constructor binds the handlers; socketHandler wraps most of
 * them in a gate that runs a message at once or queues it in backlog_, and a map change flushes
 * that queue first. Map entry goes from enter_map through the EnterGameEnd event to
 * onEnterGameEnd, which makes the view and enters the model's scene. user_info sets up the login
 * and starts the data queries, which a timer sends one by one. Movement, combat, teleports, ground
 * items and display settings are left to helper objects that reach the view, the model and the
 * player's id through functions.
 */
#include "qvgame/scene/SceneController.h"

#include "platform/base/Clock.h"

#include "core/Audio.h"
#include "core/GameHost.h"
#include "qvgame/scene/ActorAttributeHooks.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "core/UI.h"
#include "core/RedDot/RedDotManager.h"
#include "core/base/EventBus.h"
#include "core/base/Class.h"
#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "core/base/Runtime.h"
#include "config/WorldData.h"
#include "core/managers/ModelManager.h"
#include "core/net/Network.h"
#include "core/sdk/SdkInfo.h"
#include "core/sdk/SdkUser.h"
#include "core/sdk/SdkUtil.h"
#include "core/utils/WebUtil.h"
#include "platform/engine/UserDefault.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/mvc/RememberedGlobal.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/subcontroller/ActorRecord.h"
#include "qvgame/scene/subcontroller/MessageActor.h"
#include "qvgame/scene/subcontroller/OnHookController.h"
#include "qvgame/tip/TipController.h"

#include <random>
#include <type_traits>

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Scene, {.dic = "scene",
                                         .ctrl = "SceneController",
                                         .model = "SceneModel",
                                         .subCtrls = {"FightSkillController", "OnHookController", "TargetController"}});
CLIENT_REGISTER_CONTROLLER("qvgame.scene.SceneController", SceneController);

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

using scene::withActorFieldsOrRecord;
using scene::withActorRecord;

// Value lists are read with keys 1 to size(). Unlike an integer list, the entries keep a
// fractional part or a size beyond the integer range; status_mask passes its mask on in this form.
std::vector<double> numbers(const Value& list) {
  std::vector<double> out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).asNumber());
  return out;
}

// A handler that is a member of the controller, kept as one so that the
// world messages' gate calls the member itself: `gate` makes that gate with
// the member known where it is compiled, so the gate calls it directly (for
// a burst's messages, with its body inlined), not through a pointer.
struct Member {
  SceneController* self;
  // A plain function pointer, so that Member is one type for all methods. That is what lets
  // socketHandler recognise such a handler with target<Member>().
  void (*run)(SceneController*, const core::NetMessage&);
  // `base` is the bound handler that the gate stores with a message that has to wait; a message
  // that may run at once goes to the member without it.
  SceneController::Handler (*gate)(const SceneController*, const SceneController::Handler* base);
  void operator()(const core::NetMessage& m) const { run(self, m); }
};

// The member handler `Method`, named as an argument: `burst` for the
// messages that come in bursts, whose member is inlined in its gate whole
// (one call from the socket to what the member calls), `member` otherwise.
template <auto Method, bool Burst>
struct MemberTag {};
// The tag holds no data. Passing it as an argument lets the constructor's lambda deduce the method
// and the burst flag from its type.
template <auto Method>
constexpr MemberTag<Method, false> member{};
template <auto Method>
constexpr MemberTag<Method, true> burst{};

// A gate's call of the member `Method`.
template <auto Method>
struct CallMember {
  SceneController* self;
  void operator()(const core::NetMessage& m) const { (self->*Method)(m); }
};
template <auto Method>
struct CallMemberInlined {
  SceneController* self;
  // The flatten attribute asks the compiler to inline the calls made in this body where it can;
  // CallMember leaves that choice to the compiler.
  [[gnu::flatten]] void operator()(const core::NetMessage& m) const { (self->*Method)(m); }
};

}  // namespace

// The services are held by the current runtime and not by a controller object, so lambdas that
// capture no controller can reach them too.
SceneController::Services& SceneController::services() { return core::Runtime::current().get<Services>(); }

SceneController* SceneController::instance() {
  // Asked on every scene object's removal (the target drop).
  thread_local RememberedGlobal<SceneController> found("SceneController");
  return found.get();
}

// The lambdas capture the controller and read the view and the model when they are called. The
// helpers can therefore be built here, before a view exists, and still find the one made at the
// first map entry.
SceneController::SceneController()
    : move_(scene::MoveProtocol::Env{
          .walkClock = [] { return GameData::instance().getWalkTime(); },
          .sendMove =
              [](int dir, int moveType, uint32_t key, int64_t counter) {
                core::Network::instance().sendMsg("move", {L(dir), L(moveType), L(key), L(counter)});
              },
          .view = [this] { return view_.get(); },
          .model = [this] { return model(); },
          .mainPlayerId = [this] { return mainPlayerId(); },
          .footstep =
              [] {
                if (core::Audio* audio = core::GameHost::current().audio()) audio->playWalkEffect();
              },
      }),
      combat_(access()),
      teleport_(access()),
      ground_(access()),
      display_(access()) {
  // The method and the burst flag are deduced from the tag, so the type of the gate's call is
  // settled at compile time. The same name gets an ordinary handler and, beside it, the function
  // that builds its gate.
  auto bindMember = [this]<auto Method, bool Burst>(std::string name, MemberTag<Method, Burst>) {
    using Call = std::conditional_t<Burst, CallMemberInlined<Method>, CallMember<Method>>;
    bindSocketHandler(std::move(name),
                      Handler(Member{this, [](SceneController* self, const core::NetMessage& m) { CallMember<Method>{self}(m); },
                                     [](const SceneController* ctrl, const Handler* base) {
                                       return ctrl->gateThrough(base, Call{const_cast<SceneController*>(ctrl)});
                                     }}));
  };
  bindMember("enter_map", member<&SceneController::enter_map>);
  bindMember("leave_map", member<&SceneController::leave_map>);
  bindMember("user_info", member<&SceneController::user_info>);
  bindMember("move_to", member<&SceneController::move_to>);
  bindMember("kick_back", member<&SceneController::kick_back>);
  bindMember("move", member<&SceneController::move>);
  bindMember("role_info", burst<&SceneController::role_info>);
  bindMember("monster_info", burst<&SceneController::monster_info>);
  bindMember("npc_info", burst<&SceneController::npc_info>);
  bindMember("trap_info", member<&SceneController::trap_info>);
  bindMember("carriage_info", member<&SceneController::carriage_info>);
  bindMember("summon_info", member<&SceneController::summon_info>);
  // Clones are added to the model by the same path as summons.
  bindMember("cloned_info", member<&SceneController::summon_info>);
  bindMember("hero_based_info", member<&SceneController::hero_based_info>);
  // These two messages are accepted and have no effect; a pet enters the model through
  // hero_based_info.
  bindSocketHandler("hero_info", [](const core::NetMessage&) {});
  bindSocketHandler("hero_base_info", [](const core::NetMessage&) {});
  bindMember("grub_info", member<&SceneController::grub_info>);
  bindMember("role_attribute", member<&SceneController::role_attribute>);
  bindMember("role_attributes", member<&SceneController::role_attributes>);
  bindMember("role_attribute_string", member<&SceneController::role_attribute_string>);
  bindMember("role_attributes_string", member<&SceneController::role_attributes_string>);
  bindMember("status_info", member<&SceneController::status_info>);
  bindMember("status_mask", member<&SceneController::status_mask>);
  bindMember("role_belonger", member<&SceneController::role_belonger>);
  bindMember("user_guild_info", member<&SceneController::user_guild_info>);
  bindMember("role_disappear", member<&SceneController::role_disappear>);
  // Combat reports.
  using scene::SceneCombat;
  // The handlers from here on are plain lambdas and not Member objects, so socketHandler gates
  // them in its last branch, with a call through the bound handler.
  bindSocketHandler("attack", [this](const core::NetMessage& m) { combat_.attack(m); });
  bindSocketHandler("show_damage", [this](const core::NetMessage& m) { combat_.show_damage(m); });
  bindSocketHandler("magic_effect", [this](const core::NetMessage& m) { combat_.magic_effect(m); });
  bindSocketHandler("magic_attack", [this](const core::NetMessage& m) { combat_.magic_attack(m); });
  bindSocketHandler("be_kill", [this](const core::NetMessage& m) { combat_.be_kill(m); });
  bindSocketHandler("beatback", [this](const core::NetMessage& m) { combat_.beatback(m); });
  bindSocketHandler("pull", [this](const core::NetMessage& m) { combat_.beatback(m); });
  bindSocketHandler("rush", [this](const core::NetMessage& m) { combat_.rush(m); });
  bindSocketHandler("jump", [this](const core::NetMessage& m) { combat_.jump(m); });
  bindSocketHandler("call_someone", [this](const core::NetMessage& m) { combat_.call_someone(m); });
  // Ground items and gatherable objects.
  bindSocketHandler("mapitem_in_view", [this](const core::NetMessage& m) { ground_.mapitem_in_view(m); });
  bindSocketHandler("mapitem_disappear", [this](const core::NetMessage& m) { ground_.mapitem_disappear(m); });
  bindSocketHandler("fly_item_to_bag", [this](const core::NetMessage& m) { ground_.fly_item_to_bag(m); });
  bindSocketHandler("mapinteractive_in_view", [this](const core::NetMessage& m) { ground_.mapinteractive_in_view(m); });
  bindSocketHandler("mapinteractive_disappear", [this](const core::NetMessage& m) { ground_.mapinteractive_disappear(m); });
  bindSocketHandler("mapinteractive_active", [this](const core::NetMessage& m) { ground_.mapinteractive_active(m); });
  bindSocketHandler("mapinteractive_interrput", [this](const core::NetMessage& m) { ground_.mapinteractive_interrput(m); });
}

// Each function looks up its value anew, so a helper should ask again in each call and not keep a
// pointer: the view is null at first and the model may be missing.
scene::SceneAccess SceneController::access() {
  return scene::SceneAccess{.view = [this] { return view_.get(); },
                            .model = [this] { return model(); },
                            .mainPlayerId = [this] { return mainPlayerId(); }};
}

SceneController::~SceneController() {
  // The query timer's callback uses the controller through a captured pointer without any guard,
  // so the timer must not outlive the controller.
  if (enterTimerId_ != core::kNoTimer) core::TimerManager::instance().removeTimer(enterTimerId_, true);
}

void SceneController::init() {
  BaseController::init();
  GlobalController::registerOwnedMessages(this, "SceneController");
  // The hook lets the model pass actor display changes to the controller. It is set only if the
  // model already exists at this point.
  if (SceneModel* m = model())
    m->actorShowHook = [this](int key, int64_t value) { setActorShow(key, value); };
}

void SceneController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::EnterGameEnd, &SceneController::onEnterGameEnd);
  addGlobalEventHandler(core::Event::BackLogin, &SceneController::onBackLogin);
  addGlobalEventHandler(core::Event::UIOpen, &SceneController::onUIChange);
  addGlobalEventHandler(core::Event::UIClose, &SceneController::refreshSceneLayerVisibleByUI);
  addGlobalEventHandler(core::Event::MainPlayerTargetChange, &SceneController::onMainPlayerTargetChange);
  addGlobalEventHandler(core::Event::MainPlayerTeleport, &SceneController::onMainPlayerTeleport);
  // A new server day asks the login set of records again, before the day's listeners run.
  addGlobalEventHandler(core::Event::MainPlayerCampChange, &SceneController::updateCampName);
  addGlobalEventHandler(core::Event::OtherDayChangeBefore, &SceneController::onNewServerDay);
}

void SceneController::onMainPlayerTargetChange(const Value& id) { combat_.onMainPlayerTargetChange(id.asInt()); }

void SceneController::onMainPlayerTeleport(const Value& args) {
  teleport_.onMainPlayerTeleport(args.get("x").asNumber(), args.get("y").asNumber());
}

void SceneController::onUIChange(const Value&) { refreshSceneLayerVisibleByUI(); }

// On the cross-server battlefield the defence towers' names show their side:
// a tower whose camp changed redraws its name. Nothing on an ordinary map.
void SceneController::updateCampName(const Value& actorId) {
  if (!view_ || !GameData::instance().isCleanScene()) return;
  SceneModel* sm = model();
  auto monster = sm ? sm->getMonster(actorId.asInt()) : nullptr;
  if (!monster) return;
  const int64_t config = monster->getConfigID();
  // Both ends belong to the range: 13000001, 13000002 and 13000003 redraw, while 13000000 and
  // 13000004 return here.
  if (config < 13000001 || config > 13000003) return;
  view_->actorNameColourChanged(actorId.asInt());
}

void SceneController::onNewServerDay(const Value&) { querryModuleData(); }

// The reset at relogin: the listeners, the view, `leave` and the last move
// time stay.
void SceneController::dtor() {
  if (enterTimerId_ != core::kNoTimer) core::TimerManager::instance().removeTimer(enterTimerId_, true);
  // The id is cleared together with the timer, because the destructor and startQueries compare it
  // with kNoTimer to decide whether there is a timer to remove.
  enterTimerId_ = core::kNoTimer;
  requests_.clear();
  // Waiting messages belong to the session that ended, so they are discarded and not run as they
  // are before a map change.
  backlog_.clear();
  // With the flag set again, the next enter_map fires FirstEnterGameEnd once more.
  isLoginEvent_ = true;
  move_.reset();
  combat_.reset();
  teleport_.reset();
  display_.reset();
  DropController::dtor();
  core::RedDotManager::instance().fini();
}

void SceneController::backLogin() {
  // Waiting messages are dropped before the model leaves the scene, so none of them can later add
  // actors to the emptied scene.
  backlog_.clear();
  if (SceneModel* m = model()) m->leaveScene();
}

void SceneController::disconnect() {
  if (OnHookController* hook = OnHookController::instance()) hook->disconnect();
}

int64_t SceneController::mainPlayerId() const {
  // Read for every world message: the player's record is found once per runtime.
  thread_local int generation = 0;
  thread_local MainPlayData* me = nullptr;
  // The cached pointer is renewed when the runtime's generation changes, since the record it
  // points to belongs to the earlier runtime. The first call on a thread takes this branch because
  // the pointer is still null.
  if (!me || generation != core::Runtime::generation()) {
    me = &MainPlayData::instance();
    generation = core::Runtime::generation();
  }
  return me->playerId;
}

const SceneController::Handler* SceneController::socketHandler(std::string_view name) const {
  // The gate is built around this handler at the first request for the name and kept in gated_;
  // later requests return the stored one. The gate keeps the pointer, so the bound handler has to
  // stay in place as long as its gate is in use.
  const Handler* base = SocketListener::socketHandler(name);
  if (!base) return nullptr;
  auto it = gated_.find(std::string(name));
  if (it != gated_.end()) return &it->second;
  Handler gated;
  if (name == "enter_map" || name == "leave_map") {
    // What waits belongs to the map the player is on: it is handled first.
    gated = [this, base](const core::NetMessage& m) {
      backlog_.flush();
      (*base)(m);
    };
  } else if (name == "user_info") {
    // user_info is handed out without a gate, so it runs at once even while other messages wait,
    // and it does not flush them.
    return base;
  } else if (const Member* bound = base->target<Member>()) {
    // One call from the socket to the member that handles the message.
    gated = bound->gate(this, base);
  } else {
    // Handlers that are not Member objects, such as the combat and ground item lambdas, are called
    // through the stored function.
    gated = gateThrough(base, [base](const core::NetMessage& m) { (*base)(m); });
  }
  return &gated_.emplace(std::string(name), std::move(gated)).first->second;
}

template <class Call>
SceneController::Handler SceneController::gateThrough(const Handler* base, Call call) const {
  // socketHandler is const, but running a message changes the controller and its backlog, hence
  // the cast.
  SceneController* self = const_cast<SceneController*>(this);
  // Every gate owns a separate MessageActor, and `mutable` lets the calls on it change it.
  return [self, base, call, actorOf = scene::MessageActor{}](const core::NetMessage& m) mutable {
    // Passed as a function, so the actor is read from the message only if the backlog asks. The
    // test for 0 keeps a message without an actor from counting as the player's own while the
    // player's id is still 0.
    const auto own = [&] {
      const int64_t actor = actorOf.of(m);
      return actor != 0 && actor == self->mainPlayerId();
    };
    // A message that may go now takes the direct call. One that must wait is queued with the bound
    // handler, which leads to the same code when the backlog runs it.
    if (self->backlog_.mayGoNow(own))
      self->backlog_.runNow([&] { call(m); });
    else
      self->backlog_.queue(m, base);
  };
}

// --- map entry ---

void SceneController::enter_map(const core::NetMessage& m) {
  // Both refusals below come before leave_map and before any player data is written, so a refused
  // entry leaves the player on the current map with nothing changed.
  const int64_t templateId = m.get("map_template_id").asInt();
  // A map this client has no table row or layout for is refused whole.
  std::shared_ptr<SceneInfoVo> info;
  try {
    info = SceneInfoVo::create(static_cast<int>(templateId));
  } catch (const std::exception& e) {
    core::log_refused("enter_map: a map that cannot be entered", "enter_map: map", templateId, "cannot be entered:", e.what());
    return;
  }
  // So is an entry at a cell off the map: the player could stand nowhere.
  const int64_t gx = m.get("pos_x").asInt(), gy = m.get("pos_y").asInt();
  if (!info->isOnMap(gx, gy)) {
    core::log_refused("enter_map: a cell off the map", "enter_map: map", templateId, "refused at the cell off the map (", gx, ",", gy, ")");
    return;
  }
  // An entry that was not preceded by leave_map leaves the old map here; after a leave_map the
  // flag is already true and the cleanup is not repeated. leave_map sets the flag itself, so it
  // has to be cleared after the call.
  if (!leave_) leave_map(m);
  leave_ = false;
  core::WebUtil::uploadLoginStep(GameConsts::LOGIN_STEP_ENTER_GAME_FIRST);
  // The cell is converted with the new map's own info. The player record holds pixels from here
  // on, and onEnterGameEnd passes them to the model.
  const core::Point p = info->getPixelByGrid(static_cast<int>(m.get("pos_x").asInt()), static_cast<int>(m.get("pos_y").asInt()));
  auto& player = MainPlayData::instance();
  player.mapId = templateId;
  player.pos_x = p.x;
  player.pos_y = p.y;
  player.map_template_id = m.get("map_id");
  player.autoLogin = false;
  // Only the value 1 in the map's configuration allows hiding everything; an entry without a value
  // reads as 0 and does not.
  display_.setMapAllowsHideAll(
      ConfigManager::getScene(core::Value(static_cast<long long>(templateId))).get("quick_pingbi").asInt(0) == 1);
  move_.onEnterMap();
  // Both events below carry the same record, with the relogin flag as it stood before any listener
  // ran.
  const Value record = Value::table({{"isRelogin", player.isRelogin}});
  // The UI event is fired before the one whose handler makes the view and enters the model's
  // scene, so its listeners cannot count on the new scene.
  fireGlobalEvent(core::Event::EnterGameEndUI, record);
  fireGlobalEvent(core::Event::EnterGameEnd, record);
  if (isLoginEvent_) {
    fireGlobalEvent(core::Event::FirstEnterGameEnd);
    // Clearing the flag limits the first-entry event and the tour to one per login; dtor sets it
    // again.
    isLoginEvent_ = false;
    if (core::sdk::SdkUtil::isShenHe()) startReviewTour();
  }
  if (auto* hud = game::SceneHooks::overlay()()) hud->setShowStateValue(true);
  // An entry is also announced as a teleport to the same pixel position, so onMainPlayerTeleport
  // treats a new map like a jump within one.
  fireGlobalEvent(core::Event::MainPlayerTeleport, Value::table({{"x", p.x}, {"y", p.y}}));
}

// A store-review build's high-level player tours an activity map at random
// and fights there: 0.5 s after the login's first entry the activity teleport
// (forced), 1 s later automatic play kills monsters. The level is judged when
// the tour would start: the player's attributes come after the entry.
void SceneController::startReviewTour() {
  static const int kEvents[] = {8, 9, 10, 11, 12, 1001, 1002, 1003, 1004, 1005, 1006, 1007};
  // The bounds are indices, 0 to 11 for the twelve entries. The event is drawn now and captured,
  // so the later timer uses this same one.
  const int event = kEvents[platform::random().integer(0, static_cast<int64_t>(std::size(kEvents)) - 1)];
  // The timers can fire after the controller is gone. The weak pointer is copied into the
  // callbacks, so they can test it without touching the controller, and that test has to come
  // before any use of it.
  std::weak_ptr<int> alive = alive_;
  core::TimerManager::instance().delayToTime(
      [this, alive, event](double) {
        if (alive.expired() || MainPlayData::instance().getLevel() < kReviewTourLevel) return;
        onActivityTeleport(event, true);
        // The second delay counts from the teleport, so automatic play starts about 1.5 s after
        // the entry. It is not started at all when the level check above fails.
        core::TimerManager::instance().delayToTime(
            [alive](double) {
              if (!alive.expired()) game::SceneHooks::setAutoPlayState(AI_STATA_KILLLMONSTER);
            },
            1.0);
      },
      0.5);
}

void SceneController::onEnterGameEnd(const Value& data) {
  SceneModel* m = model();
  if (!m) return;
  const bool relogin = data.get("isRelogin").asBool();
  // The view is made once and kept for later maps. It stays null when no makeView service is set,
  // which is why the other methods test it.
  if (!relogin && !view_) {
    if (const auto& make = services().makeView) view_ = make();
  }
  if (relogin) m->leaveScene(true);
  auto& player = MainPlayData::instance();
  // A failure to enter is logged and does not leave this method: the hooks below still run and
  // isInScene is still set.
  try {
    m->enterScene(static_cast<int>(player.mapId), player.pos_x, player.pos_y);
  } catch (const std::exception& e) {
    core::log_error("entering map", player.mapId, "failed:", e.what());
  }
  enterSceneHooks();
  MainPlayData::instance().isInScene = true;
  // The announcement waits for the next frame, so its listeners run after the current entry code
  // has finished.
  core::TimerManager::instance().delayToNextFrame([](double) {
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameScene);
  });
}

// The sub-controllers' map entry, in their list's order: the render-part
// queue (held by the view), the ground drops, then the registered ones.
void SceneController::enterSceneHooks() {
  if (view_) view_->createEnterScene();
  DropController::enterScene();
  for (const auto& sub : subControllers()) sub->enterScene();
}

// The message is not read, which is what allows enter_map to pass its own message when it leaves
// the old map.
void SceneController::leave_map(const core::NetMessage&) {
  leave_ = true;
  MainPlayData::instance().isInScene = false;
  // The drops leave the grid before the map does.
  DropController::clearSceneDrop();
  if (SceneModel* m = model()) m->leaveScene();
  if (core::Audio* audio = core::GameHost::current().audio()) audio->stopAllEffects();
  game::SceneHooks::setAutoPlayState(AI_STATA_NONE);
}

void SceneController::user_info(const core::NetMessage& m) {
  TipController::instance().closeWaitView();
  const Value record = m.record();
  const int64_t roleId = record.get("role_id").asInt();
  // The mask is set from the role id and the session's move key as soon as the id is known, ahead
  // of the events and queries that follow a login.
  move_.setMask(roleId, GameData::instance().move_key);
  auto& gd = GameData::instance();
  gd.accountId = std::to_string(roleId);
  gd.playerId = L(roleId);
  gd.playerName = record.get("name");
  SceneModel* sm = model();
  // A main player already in the model means this is not the first user_info. The modules are
  // reset first, before setMainPlayerData puts in the new record.
  if (sm && sm->getMainPlayer()) ModuleDefine::instance().userInfoReset();
  auto* store = engine::UserDefault::getInstance();
  // The key joins the account, the server id and a suffix, so a role id is kept for each account
  // and server: account "abc" on server 3 gives "abc3role_id". The flush writes it out at once.
  store->setStringForKey(gd.account + std::to_string(gd.curServerId) + "role_id", std::to_string(roleId));
  store->flush();
  GlobalController::instance().startHeartBeat();
  if (sm) sm->setMainPlayerData(record);
  querryModuleData();
  fireGlobalEvent(core::Event::InitPlayInfo);
  LoginController::instance().setState(1);
  core::sdk::SdkUser::notifyEnterGame();
  core::RedDotManager::instance().start();
  for (const char* v : {"KFEnterView", "KuaFu3V3EnterView"})
    if (core::UI::instance().isOpened(v)) core::UI::instance().close(v);
  std::string pgid = core::sdk::SdkInfo::getPayPgid().toText();
  // An empty id or "0" becomes "1003", and an empty channel below becomes "1", so the message
  // never carries an empty text for either.
  if (pgid.empty() || pgid == "0") pgid = "1003";
  std::string channel = core::sdk::SdkInfo::getLoginExt().get("pf_channel").toText();
  if (channel.empty()) channel = "1";
  // The last two lists are parallel: number 1 goes with the id and 2 with the channel. With both
  // fallbacks in force they are {1, 2} and {"1003", "1"}.
  core::Network::instance().sendMsg("set_module_data", {L(MT::MODULE_TYPE_PF_GAMEID), Value::array(), Value::array(),
                                                        Value::array({L(1), L(2)}), Value::array({Value(pgid), Value(channel)})});
}

void SceneController::querryModuleData() {
  // The records are asked for in two waves. The first requests leave at once, and the rest are put
  // into requests_ and spaced out by startQueries. This runs after login and again on a new server
  // day.
  auto& global = GlobalController::instance();
  global.querySystemInfo(ST::SYSTEMDATA_TYPE_MERGE_CONUT);
  for (int t : {MT::MODULE_TYPE_TOTAL_FIRST_CHARGE, MT::MODULE_TYPE_DEPOSIT, MT::MODULE_TYPE_GUIDE_TAG,
                MT::MODULE_TYPE_SCENESET, MT::MODULE_TYPE_SEND_LEGED_INFO, MT::MODULE_TYPE_TAKE_ACTIVE_CODE})
    global.queryModuleInfo(t);
  // The name is copied into the request, so it does not depend on the caller's pointer. The
  // service is looked up when the request runs; if none is set then, the request does nothing.
  auto feature = [](const char* what) {
    return Request{what, [w = std::string(what)] {
                     if (const auto& q = services().featureQuery) q(w);
                   }};
  };
  auto mod = [](int t) { return Request{"module " + std::to_string(t), [t] { GlobalController::instance().queryModuleInfo(t); }}; };
  auto sys = [](int t) { return Request{"system " + std::to_string(t), [t] { GlobalController::instance().querySystemInfo(t); }}; };
  // The guild list is built like the queued requests but run right away, so it does not wait for
  // the timer.
  feature("queryGuildList").run();
  // The assignment replaces whatever an earlier call had not sent yet, so a second call starts the
  // list over and does not append duplicates. At one request per 0.05 s the fourteen entries take
  // about 0.7 s.
  requests_ = {mod(MT::MODULE_TYPE_LOGIN_CHARGE), mod(MT::MODULE_TYPE_VERSION), sys(ST::SYSTEMDATA_TYPE_MERGE_CONUT),
               mod(MT::MODULE_TYPE_MARKEXPTASKTAG), mod(MT::MODULE_TYPE_TASK_TARGET), mod(MT::MODULE_TYPE_OVERBALANCE_GIFG),
               mod(MT::MODULE_TYPE_CARRIAGE), mod(MT::MODULE_TYPE_SIGN_IN), feature("req_fubenInfo"),
               feature("send_query_battle_boss"), mod(MT::MODULE_TYPE_LOGIN_DAYS), sys(ST::SYSTEMDATA_TYPE_BETA_TEST_FIRST_GUILD),
               mod(MT::MODULE_TYPE_VIP_PRIVILEGE), mod(MT::MODULE_TYPE_PLAYER_SET)};
  startQueries();
}

void SceneController::startQueries() {
  auto& timers = core::TimerManager::instance();
  // An earlier timer is removed first. Two timers working on the same list would send the requests
  // at twice the intended pace.
  if (enterTimerId_ != core::kNoTimer) timers.removeTimer(enterTimerId_, true);
  enterTimerId_ = timers.addTimer(
      [this](double) {
        // The timer ends itself on the first tick that finds the list empty. Clearing the id keeps
        // dtor and the destructor from removing a timer that no longer exists.
        if (requests_.empty()) {
          core::TimerManager::instance().removeTimer(enterTimerId_);
          enterTimerId_ = core::kNoTimer;
          return;
        }
        // The request is moved out and erased before it runs, so a request that ends up refilling
        // requests_ does not destroy the one being run.
        Request r = std::move(requests_.front());
        requests_.erase(requests_.begin());
        r.run();
      },
      0.05);
}

void SceneController::onBackLogin() {
  backlog_.clear();
  MainPlayData::instance().isInScene = false;
  // The drops are cleared before the model is reset, in the same order as in leave_map. Where
  // backLogin only leaves the scene, this resets the whole model.
  DropController::clearSceneDrop();
  if (SceneModel* m = model()) m->reset();
  if (core::Audio* audio = core::GameHost::current().audio()) audio->stopAllEffects();
}

void SceneController::refreshSceneLayerVisibleByUI() {
  // The visibility is worked out from the windows open at this moment, so opening or closing
  // several windows in any order needs no counter. Without the service nothing is done.
  if (const auto& show = services().setSceneLayerVisible) show(!core::UI::instance().isFullScreenOpened());
}

// --- movement ---

std::optional<double> SceneController::trySendMapPlayermove(int dir, int moveType, const scene::StepPointPtr& target) {
  return move_.trySendMapPlayermove(dir, moveType, target);
}

void SceneController::trySendMapCarmove(int64_t carId, int dir) {
  // A carriage step is sent directly and not through move_, so it takes no part in the player's
  // step counter or echo check; its last field is a fixed 0.
  core::Network::instance().sendMsg("carriage_move", {L(carId), L(dir), L(BattleConsts::ROLE_MOVE_TYPE_RUN), L(0)});
}

void SceneController::stopMove() {
  if (view_) view_->stopMainPlayerMove();
}

void SceneController::keepWalkAcrossTeleport() {
  if (!view_) return;
  const std::optional<scene::SceneViewPort::MainPlayerWalk> walk = view_->mainPlayerWalk();
  // Without a walk under way no link is added, so the player stands still after the teleport.
  if (!walk) return;
  scene::PendingLink link;
  // The walk is rewritten as a movepath link: the link type, the current map, the goal's x and y,
  // and a closing 0. The map id is read now, so this has to be called while the player is still on
  // the map of the walk.
  link.elements = {core::Value(static_cast<int64_t>(TaskLinkType::movepath)),
                   core::Value(static_cast<int64_t>(getCurSceneId())), core::Value(walk->x), core::Value(walk->y),
                   core::Value(int64_t{0})};
  // The walk's completion callback goes with the link, so whoever ordered the walk can still be
  // told when it ends.
  link.callback = walk->done;
  addLinkInfo(std::move(link), 1.0);
}

bool SceneController::getMainPlayerIsMoving() const { return view_ && view_->mainPlayerIsMoving(); }

std::optional<scene::SceneViewPort::WalkPath> SceneController::getMainPlayerPath() const {
  return view_ ? view_->mainPlayerPath() : std::nullopt;
}

void SceneController::playerRockerMove(int dir) {
  const int64_t me = mainPlayerId();
  // The remainder keeps the sign of a negative number in C++, so 8 is added and the remainder
  // taken again to reach 0 to 7: -1 gives 7, 8 gives 0 and 9 gives 1. A player id of 0 means there
  // is no one to move.
  if (view_ && me != 0) view_->actorMoveToOne(me, ((dir % 8) + 8) % 8);
}

void SceneController::clearMove() {
  if (view_) view_->clearCrossMapMove();
}

void SceneController::move_to(const core::NetMessage& m) {
  const int64_t id = m.get("role_id").asInt();
  const int gx = static_cast<int>(m.get("pos_x").asInt()), gy = static_cast<int>(m.get("pos_y").asInt());
  const int dir = static_cast<int>(m.get("direction").asInt());
  const int type = static_cast<int>(m.get("type").asInt());
  const bool me = id == mainPlayerId();
  // A stop is settled completely in this branch and needs only the actor in the view; the steps
  // below also need the model and its map to convert the cell.
  if (type == scene::MoveProtocol::MOVEMODE_STOP) {
    if (!view_ || !view_->hasActor(id)) return;
    // The main player's stop only hands the cell to the drop controller. The view is not told to
    // idle the player, whose walk is driven on this side.
    if (me) {
      DropController::doGetDrop(gx, gy);
      return;
    }
    view_->actorIdle(id);
    // The lookup limits this to players: a monster or pet that stops has no effect on the drops.
    if (SceneModel* sm = model(); sm && sm->getPlayer(id)) DropController::setCantDrop(id, gx, gy);
    return;
  }
  if (!view_) return;
  SceneModel* sm = model();
  if (!sm || !sm->getSceneInfo()) return;
  // The main player passes even without an actor in the model; for anyone else a step cannot be
  // shown before the message that brings the actor into view.
  if (!me && !sm->getActor(id)) {
    core::log_info("move_to for unknown actor", id, "dropped");
    return;
  }
  const core::Point p = sm->getSceneInfo()->getPixelByGrid(gx, gy);
  view_->onServerEntityMove(id, p.x, p.y, dir, type);
  // Only the main player's own running steps are compared with what was sent, using the index the
  // server returned. Other types of movement have no echo to check.
  if (me && type == BattleConsts::ROLE_MOVE_TYPE_RUN) move_.checkEcho(m.get("index").asInt(), gx, gy, dir);
}

void SceneController::kick_back(const core::NetMessage& m) {
  if (!view_) return;
  const int64_t id = m.get("role_id").asInt();
  const int dir = static_cast<int>(m.get("direction").asInt());
  // The walk in the view is stopped before the model takes over the corrected cell, so the old
  // walk does not carry on from the new place.
  view_->stopActor(id, dir);
  if (SceneModel* sm = model())
    sm->kick_back(id, dir, static_cast<int>(m.get("pos_x").asInt()), static_cast<int>(m.get("pos_y").asInt()));
  // Only the main player has outgoing steps, so only then is the move protocol told of the
  // correction and the walk time synchronised.
  if (id == mainPlayerId()) {
    move_.onMainPlayerKickBack();
    GameData::instance().sysnWarkTime();
  }
}

void SceneController::move(const core::NetMessage& m) {
  if (view_) view_->actorMoveToOne(m.get("role_id").asInt(), static_cast<int>(m.get("direction").asInt()));
}

// --- entities and properties ---

// Players, monsters and NPCs are made from their message's fields in place:
// no record is built for them unless the message cannot be read so. They
// enter view in bursts: each is inlined in its gate (bound as `burst`).
void SceneController::role_info(const core::NetMessage& m) {
  // The lambda is generic because `data` has one type when the fields are read in place and
  // another when a record had to be built.
  if (SceneModel* sm = model()) withActorFieldsOrRecord(m, [sm](const auto& data) { sm->addPlayer(data); });
}

void SceneController::monster_info(const core::NetMessage& m) {
  // The minimap hears the new monster from the model's announcement.
  if (SceneModel* sm = model()) withActorFieldsOrRecord(m, [sm](const auto& data) { sm->addMonster(data); });
}

void SceneController::npc_info(const core::NetMessage& m) {
  if (SceneModel* sm = model()) withActorFieldsOrRecord(m, [sm](const auto& data) { sm->initNPC(data); });
}

void SceneController::trap_info(const core::NetMessage& m) {
  // This handler and the next three take a built record, unlike the three above, so the lambda can
  // name Value as its type.
  if (SceneModel* sm = model()) withActorRecord(m, [sm](const Value& record) { sm->addTrap(record); });
}

void SceneController::carriage_info(const core::NetMessage& m) {
  if (SceneModel* sm = model()) withActorRecord(m, [sm](const Value& record) { sm->addCar(record); });
}

void SceneController::summon_info(const core::NetMessage& m) {
  if (SceneModel* sm = model()) withActorRecord(m, [sm](const Value& record) { sm->addSummon(record); });
}

void SceneController::hero_based_info(const core::NetMessage& m) {
  if (SceneModel* sm = model()) withActorRecord(m, [sm](const Value& record) { sm->addPet(record); });
}

void SceneController::grub_info(const core::NetMessage& m) {
  SceneModel* sm = model();
  if (!sm) return;
  const Value ids = m.get("player_ids");
  bool mine = false;
  // One match among the listed ids is enough. For a list without the main player the message has
  // no effect here.
  for (size_t i = 1; i <= ids.size(); ++i) mine = mine || ids.get(static_cast<int64_t>(i)).asInt() == mainPlayerId();
  if (!mine) return;
  const int64_t corpse = m.get("role_id").asInt();
  // The corpse may have left the model already; the hook is told of it in either case.
  if (auto monster = sm->getMonster(corpse)) monster->setHavaWa();
  game::SceneHooks::bossRemoved()(corpse);
}

// An update for an actor not in view (and not the main player) is logged; the
// model drops it.
bool SceneController::inViewOrLog(int64_t id, const char* what) const {
  // A true result also means that a model exists, which is why the callers go on to use model()
  // without a test of their own.
  SceneModel* sm = model();
  if (!sm) return false;
  if (id == mainPlayerId() || sm->getActor(id)) return true;
  core::log_info(what, "for actor", id, "not in view dropped");
  return false;
}

void SceneController::role_attribute(const core::NetMessage& m) {
  if (!inViewOrLog(m.get("role_id").asInt(), "role_attribute")) return;
  model()->updateActorProperty(m.record());
  // The model is updated first, so a listener that reads it finds the new value. The single type
  // and value are wrapped in lists to match what role_attributes passes on: type 4 with value 90
  // becomes {4} and {90}.
  SceneHooks::actorAttributes()(Value::table({{"role_id", m.get("role_id")},
                                              {"type", Value::array({m.get("type")})},
                                              {"value", Value::array({m.get("value")})}}));
}

void SceneController::role_attributes(const core::NetMessage& m) {
  const Value record = m.record();
  // Entry i of one list belongs to entry i of the other. With three types and two values the
  // pairing cannot be trusted, so the whole update is refused before the model is touched.
  if (record.get("type").size() != record.get("value").size()) {
    core::log_refused("role_attributes: lists of unequal length", "role_attributes for", record.get("role_id").asInt(), "with lists of unequal length dropped");
    return;
  }
  if (!inViewOrLog(record.get("role_id").asInt(), "role_attributes")) return;
  model()->updateActorPropertyList(record);
  SceneHooks::actorAttributes()(record);
}

void SceneController::role_attribute_string(const core::NetMessage& m) {
  if (!inViewOrLog(m.get("role_id").asInt(), "role_attribute_string")) return;
  // Text attributes change only the model; unlike the numeric ones they are not passed to the
  // actorAttributes hook.
  model()->updateActorProperty(m.record());
}

void SceneController::role_attributes_string(const core::NetMessage& m) {
  const Value record = m.record();
  // The types and texts are paired by position as in role_attributes, so lists of different length
  // are refused whole here too.
  if (record.get("type").size() != record.get("value").size()) {
    core::log_refused("role_attributes_string: lists of unequal length", "role_attributes_string for",
                      record.get("role_id").asInt(), "with lists of unequal length dropped");
    return;
  }
  if (!inViewOrLog(record.get("role_id").asInt(), "role_attributes_string")) return;
  model()->updateActorPropertyList(record);
}

void SceneController::status_info(const core::NetMessage& m) {
  if (!inViewOrLog(m.get("role_id").asInt(), "status_info")) return;
  model()->status_info(m.record());
}

void SceneController::status_mask(const core::NetMessage& m) {
  if (!inViewOrLog(m.get("role_id").asInt(), "status_mask")) return;
  model()->status_mask(m.get("role_id").asInt(), numbers(m.get("mask")));
}

void SceneController::addEffectDrop(const core::Value& record) {
  if (!view_) return;
  core::Value effect = record;
  // The flag is set before the object is created, so DropVo can see it while it is being built.
  effect.set("effect", true);
  std::shared_ptr<DropVo> drop;
  // Creating the object from the record may throw. The drop is then logged and left out, and the
  // exception does not reach the caller.
  try {
    drop = core::create<DropVo>(effect);
  } catch (const std::exception& e) {
    core::log_refused("effect drop: not made", "effect drop", record.get("mapitem_id").asInt(), "dropped:", e.what());
    return;
  }
  view_->addEffectDrop(drop);
}

void SceneController::role_belonger(const core::NetMessage& m) {
  const int64_t monsterId = m.get("role_id").asInt(), owner = m.get("owner_id").asInt();
  if (SceneModel* sm = model()) {
    if (auto monster = sm->getMonster(monsterId)) monster->setBelonger(m.get("name").toText(), owner);
  }
  // The overlay hears of the new owner even when the monster is not in the model.
  if (auto* hud = game::SceneHooks::overlay()()) hud->onBelongerUpdate(monsterId, owner);
}

void SceneController::user_guild_info(const core::NetMessage& m) {
  SceneModel* sm = model();
  if (!sm) return;
  if (auto p = sm->getPlayer(m.get("user_id").asInt())) {
    // The id first: the name's royal tag is read from it.
    p->setGuildId(m.get("guild_id").asInt());
    p->setGuildName(m.get("guild_name").toText());
  }
}

void SceneController::loadPlayerSceneSet(const Value& record) {
  SceneModel* sm = model();
  if (!sm) return;
  const int64_t roleId = record.get("role_id").asInt();
  std::shared_ptr<PlayerVo> p = sm->getPlayer(roleId);
  if (!p) {
    // The main player is looked up separately when getPlayer does not find the id, so the player's
    // own settings are applied too.
    auto me = sm->getMainPlayer();
    if (me && me->getId() == roleId) p = me;
  }
  if (p) p->loadSceneSet(record);
}

void SceneController::role_disappear(const core::NetMessage& m) {
  // For an actor already gone the message is logged and nothing is removed, so a repeated
  // role_disappear does no more than that.
  if (!inViewOrLog(m.get("role_id").asInt(), "role_disappear")) return;
  model()->removeEntity(m.get("role_id").asInt());
}

}  // namespace game
