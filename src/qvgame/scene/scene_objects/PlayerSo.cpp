/*
 * Draws a player in the scene and keeps that drawing in step with its value object. Events on the
 * value object, the state set and the global bus either queue a creation step by its index,
 * carried out by runCreateStep, or change an existing part at once. The creation steps make sure
 * the render object exists, then fill in body parts, companion figures or the lines of the title
 * over the head. What may be seen is settled by the hiding rules, which weigh the map, the
 * settings and whose player it is. The remembered model ids let a step skip a look that is already
 * drawn, so they have to be reset whenever their parts are removed.
 */
#include "qvgame/scene/scene_objects/PlayerSo.h"

#include "config/SceneTables.h"
#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/actor_states/ActorStates.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/BubbleRo.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/model/SkillVo.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/subcontroller/TargetController.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;
namespace E = ObjectConsts::Events;
namespace CI = CreateIndex;

namespace {

// The player events this object follows, removed again on destruction.
constexpr core::EventId kVoEvents[] = {
    E::HpChange,     E::MaxHpChange,  E::SpChange,      E::NameChange,  E::NameColorChange, E::TeamUpdate,
    E::GuildInfoChange, E::GuildIDChange, E::TitleChange, E::JueWeiChange, E::ZhuanZhiChange, E::GuanZhiChange,
    E::RankChange,   E::CampChange,   E::AwardChange,   E::ArmsChange,  E::DressIDChange,  E::WingChange,
    E::RideChange,   E::ReXueZhiZunChange, E::DieStateChange, E::HuanLing, E::ShenQiChange, E::Wajue,
    E::DamageDec,    E::AddBuff,  E::Unatkable,     E::MoShenFuTi, E::CaiJi};

// The settings switch that stands behind each rule.
int switchOf(int rule) {
  // A result of 0 means the rule has no settings switch. ShenQi ends up there, so getTheSetValue
  // reads its class-wide flag instead.
  switch (rule) {
    case PlayerSo::AllPlayers: return 1;
    case PlayerSo::GuildMembers: return 2;
    case PlayerSo::WeaponCloth: return 4;
    case PlayerSo::Wing: return 5;
    case PlayerSo::Title: return 6;
    case PlayerSo::HuanLing: return 10;
    default: return 0;
  }
}

// Maps whose players may show a picture title by camp.
bool campTitleMap(int64_t mapId) { return mapId == 206 || mapId == 981; }

// The controller's model comes first and the current model serves when there is no controller. The
// result may be null, and the pointer is only borrowed from the model.
SceneInfoVo* sceneInfo() {
  auto* c = game::SceneController::instance();
  SceneModel* m = c ? c->model() : SceneModel::current();
  return m ? m->getSceneInfo().get() : nullptr;
}

}  // namespace

// One set of flags is shared by all players. A setter called on one player changes the rule for
// the others too, but redraws only the player it was called on.
PlayerSo::DisplayFlags& PlayerSo::flags() {
  static DisplayFlags f;
  return f;
}

// Handlers are registered under a key made from this object's address and capture the bare
// pointer. An event added here through on() must also be added to kVoEvents, or the destructor
// leaves its handler behind.
PlayerSo::PlayerSo(std::shared_ptr<ObjectVo> vo) : ActorSo(std::move(vo)) {
  const auto key = core::HandlerKey::token(this);
  auto on = [this, key](core::EventId e, std::function<void(const core::Value&)> fn) {
    vo_->addEventListener(e, key, std::move(fn));
  };
  // Life and death follow from the HP, so the death check runs here as well as on DieStateChange.
  on(E::HpChange, [this](const core::Value&) {
    updateHpBar();
    onDieChange();
  });
  on(E::MaxHpChange, [this](const core::Value&) { updateHpBar(); });
  on(E::SpChange, [this](const core::Value&) {
    if (TitleRo* t = title()) t->updateSpBar(static_cast<double>(player().getSp()), static_cast<double>(player().getMaxSp()));
  });
  on(E::NameChange, [this](const core::Value&) { queueCreatePart(CI::PlayerName); });
  on(E::NameColorChange, [this](const core::Value&) { queueCreatePart(CI::PlayerName); });
  on(E::TeamUpdate, [this](const core::Value&) { updateNameTeamTag(); });
  on(E::GuildInfoChange, [this](const core::Value&) { onGuildInfoChange(); });
  on(E::GuildIDChange, [this](const core::Value&) { onGuildIDChange(); });
  on(E::TitleChange, [this](const core::Value&) { queueCreatePart(CI::PlayerTitle); });
  on(E::JueWeiChange, [this](const core::Value&) { queueCreatePart(CI::PlayerJW); });
  on(E::ZhuanZhiChange, [this](const core::Value&) { queueCreatePart(CI::PlayerZZ); });
  // Queued and applied: the queued steps can build a title that does not exist yet, while the
  // direct calls bring an existing one up to date without waiting.
  on(E::GuanZhiChange, [this](const core::Value&) {
    queueCreatePart(CI::PlayerGZ);
    queueCreatePart(CI::PlayerGZZH);
    applyGuanZhi();
    applyGuanZhiZH();
  });
  // Places up to 3 get a mark and 4 or later loses it. An event without a usable number reads as
  // 99 in the test and so also removes the mark.
  on(E::RankChange, [this](const core::Value& place) {
    TitleRo* t = title();
    if (!t) return;
    if (place.asInt(99) <= 3)
      t->updateRankName(static_cast<int>(place.asInt()));
    else
      t->removeRankName();
  });
  on(E::CampChange, [this](const core::Value& e) { onCampChange(e); });
  on(E::AwardChange, [this](const core::Value&) { onAwardChange(); });
  on(E::ArmsChange, [this](const core::Value&) { queueCreatePart(CI::PlayerWeap); });
  on(E::DressIDChange, [this](const core::Value&) {
    if (roc_) queueCreatePart(CI::PlayerBody);
  });
  on(E::WingChange, [this](const core::Value&) {
    if (roc_ && !hides(AllPlayers)) queueCreatePart(CI::PlayerWing);
  });
  // Forced, because a change from one horse to another leaves the riding state true and
  // rideToHorse would otherwise return early.
  on(E::RideChange, [this](const core::Value&) {
    if (roc_) rideToHorse(player().getRide() > 0, true);
  });
  on(E::ReXueZhiZunChange, [this](const core::Value&) {
    queueCreatePart(CI::PlayerWeap);
    if (roc_) queueCreatePart(CI::PlayerBody);
  });
  on(E::DieStateChange, [this](const core::Value&) { onDieChange(); });
  on(E::DamageDec, [this](const core::Value& v) { onShield(v.asInt(0) == 1); });
  on(E::Unatkable, [this](const core::Value& v) { onUnatkable(v.asInt(0) == 1); });
  on(E::CaiJi, [this](const core::Value& v) { onCaiJi(v.asInt(0)); });
  // The figure follows the value in both directions, but the flying text appears only when the
  // state begins.
  on(E::MoShenFuTi, [this](const core::Value& v) {
    const bool on = v.asInt(0) == 1;
    setShowKillerGodState(on);
    if (on) FlyTextUtil::createFlyPassiveText(getId(), BattleConsts::DAMAGE_MOSHEN);
  });
  // Other buffs are ignored here. The matching removal arrives over the global bus as
  // RemoveStatus.
  on(E::AddBuff, [this](const core::Value& id) {
    if (id.asInt(0) == kGuildChestStatus) applyGuildBox();
  });
  on(E::Wajue, [this](const core::Value& v) { onWajueChange(v.asInt(0)); });
  on(E::HuanLing, [this](const core::Value&) { queueCreatePart(CI::PlayerHL); });
  // A type of 0 or less means no artifact. The remembered look is dropped with the part, so that
  // the same artifact is drawn again if it returns.
  on(E::ShenQiChange, [this](const core::Value&) {
    if (player().getShenQiType() <= 0) {
      if (roc_) roc_->removeParts(Parts::ShenQi);
      shenQiEffect_.reset();
    } else if (roc_) {
      updateShenQi();
    }
  });
  // Attacking, dying, digging or gathering show the rider on foot until the next ride change.
  if (states)
    states->addEventListener(core::StateSet::Events::StateChanged, key, [this](const core::Value&) {
      if (StateConsts::OtherShowState().count(getStatesConsts())) changeMountState();
    });
  // Whether the guild name may be shown depends on the map, so it is decided again after each map
  // change.
  core::EventBus::instance().addEventListener(core::Event::MapChange, key, [this](const core::Value&) { applyGuildName(); });
  // The royal guild's prefix and the dragon city's mark follow the server's records of them.
  core::EventBus::instance().addEventListener(core::Event::SystemInfoChange, key, [this](const core::Value& e) {
    const int64_t type = e.get("type").asInt();
    if (type == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_KING_WORLD) applyGuildName();
    if (type == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_CROSS_DRAGON_CITY) {
      queueCreatePart(CI::PlayerLongZhu);
      applyLongZhu();
    }
  });
  // The guild gathering's chests are carried while their status lasts.
  core::EventBus::instance().addEventListener(core::Event::RemoveStatus, key, [this](const core::Value& e) {
    // The bus carries the statuses of other actors too, hence the comparison with this player's
    // id.
    auto gone = e.as<StatusVo>();
    if (!gone || gone->role_id != getId()) return;
    if (gone->id == kGuildChestStatus) applyGuildBox();
    // The flag is cleared before onKillerGod runs, since that method draws the figure again while
    // the flag is set.
    if (gone->id == ObjectConsts::STATUS_TYPE::STATUS_MS_APPEND && isHideKillerGod_) {
      isHideKillerGod_ = false;
      onKillerGod();
    }
  });
}

// The state listener is taken off here, before the base class tears down; the destructor deals
// with the value object and the bus.
void PlayerSo::onDestroy() {
  if (states) states->removeEventListener(core::StateSet::Events::StateChanged, core::HandlerKey::token(this));
  ActorSo::onDestroy();
}

// The handlers hold a bare pointer to this object, so one left registered would be called on freed
// memory. The value object and the bus both outlive a single drawing, which is why each
// registration is undone here.
PlayerSo::~PlayerSo() {
  const auto key = core::HandlerKey::token(this);
  for (core::EventId e : kVoEvents) vo_->removeEventListener(e, key);
  core::EventBus::instance().removeEventListener(core::Event::MapChange, key);
  core::EventBus::instance().removeEventListener(core::Event::RemoveStatus, key);
  core::EventBus::instance().removeEventListener(core::Event::SystemInfoChange, key);
}

// An unchecked downcast: this class must be constructed with a PlayerVo.
PlayerVo& PlayerSo::player() const { return static_cast<PlayerVo&>(*vo_); }
int64_t PlayerSo::bodyModel() const { return player().getBodyModelId(); }
int64_t PlayerSo::weaponModel() const { return player().getWeaponModelId(); }
int64_t PlayerSo::wingModel() const { return player().getWingModelId(); }

std::optional<int> PlayerSo::getJob() const { return static_cast<int>(player().getJob()); }

// PlayerLongZhu is not in this list. It is queued by applyGuildName, which the PlayerGuild step
// calls once there is a title.
std::vector<int> PlayerSo::getCreateIndex() const {
  return {CI::PlayerBody, CI::PlayerName, CI::PlayerWeap, CI::PlayerWing, CI::PlayerHPSP, CI::PlayerGuild, CI::PlayerTitle,
          CI::PlayerJW, CI::PlayerZZ, CI::PlayerGZ, CI::PlayerGZZH, CI::PlayerHL, CI::PlayerShenQi};
}

// The result tells whether the step built or showed something new. An unknown index does nothing
// and gives false.
bool PlayerSo::runCreateStep(int index, const SceneLayers& layers) {
  switch (index) {
    case CI::PlayerBody: return createBody(layers);
    case CI::PlayerName: return createName(layers);
    case CI::PlayerWeap: return createWeap(layers);
    case CI::PlayerWing: return createWing(layers);
    case CI::PlayerHPSP: return createHPSP(layers);
    case CI::PlayerGuild: return createGuild(layers);
    case CI::PlayerTitle: return createTitle(layers);
    case CI::PlayerJW: return createJW(layers);
    case CI::PlayerZZ: return createZZ(layers);
    case CI::PlayerGZ: return createGZ(layers);
    case CI::PlayerGZZH: return createGZZH(layers);
    case CI::PlayerHL: return createHL(layers);
    case CI::PlayerShenQi: return createShenQi(layers);
    case CI::PlayerLongZhu: return createLongZhu(layers);
    default: return false;
  }
}

// Runs its body once per drawing, so the creation steps can call it freely. The flag is raised
// before the base class does its work, which keeps a nested call from building twice.
void PlayerSo::createRenderObject(const SceneLayers& layers) {
  if (createRender_) return;
  createRender_ = true;
  ActorSo::createRenderObject(layers);
  if (!roc_) return;
  if (layers.front) roc_->setFrontParent(layers.front);
  // The shield, death and invulnerability may have begun before there was anything to draw on,
  // when their events found no render object. Their present state is therefore replayed here.
  if (vo_->HavaStatuBit(ObjectConsts::STATUS_TYPE::STATUS_DAMAGE_DEC)) onShield(true);
  onDieChange();
  if (vo_->HavaStatuBit(ObjectConsts::STATUS_TYPE::STATUS_UNATKABLE)) onUnatkable(true);
}

// Repeated calls with the same value change nothing: a glow already there is kept, and the flying
// text appears only when the glow was missing.
void PlayerSo::onUnatkable(bool on) {
  if (!roc_) return;
  if (roc_->getParts(Parts::Unatkable)) {
    if (!on) roc_->removeParts(Parts::Unatkable);
    return;
  }
  if (!on) return;
  PartArgs glow;
  glow.effectId = ObjectConsts::UNATKABLE_EFEECT_ID;
  if (auto* u = dynamic_cast<UnatkableRo*>(roc_->createParts(Parts::Unatkable, glow))) {
    u->setMyPositionY(35);
    u->setZOrder(RenderObjectConsts::ZOrders::Effect);
  }
  FlyTextUtil::createFlyPassiveText(getId(), BattleConsts::DAMAGE_WUDI);
}

// Read the flag by its use, not its name: true means the figure is shown, and false takes it away.
void PlayerSo::setShowKillerGodState(bool on) {
  isHideKillerGod_ = on;
  onKillerGod();
}

// The value 0 ends the gathering. The end looks up the last status, and the title's flag is
// removed even if none is found. A start without a status changes neither the scene nor the title.
void PlayerSo::onCaiJi(int64_t value) {
  const StatusPtr s = vo_->getLastStatusInfo(ObjectConsts::STATUS_TYPE::STATUS_INTERACTIVE);
  auto* scene = game::SceneController::instance();
  TitleRo* t = title();
  if (value == 0) {
    if (s && scene) scene->mapinteractive_remove_falg(s->state, getId(), player().getName());
    if (t) t->removeCaiJiFalg();
    return;
  }
  if (!s) return;
  if (scene) scene->mapinteractive_add_flag(s->state, getId(), player().getName());
  if (t) t->updateCaiJiFalg();
}

// The old figure is removed first in either case, so a repeated call cannot stack two of them.
// With the flag down, the method ends after that removal.
void PlayerSo::onKillerGod() {
  if (!roc_) return;
  roc_->removeParts(Parts::Killler);
  if (!isHideKillerGod_) return;
  const auto drawable = drawableModel(kKillerGodFigure, 0);
  if (!drawable) return;
  if (BaseRo* figure = roc_->createParts(Parts::Killler, PartArgs{.modelId = *drawable})) {
    figure->setPosition(0, 180);
    figure->setOpacity(180);
  }
}

// The magic shield stands around the player while its damage reduction
// lasts; a breakthrough of the shield skill shows its own look.
void PlayerSo::onShield(bool on) {
  // A shield already standing is kept as it is, so a changed skill level shows only after the
  // shield has gone and come back.
  if (!roc_) return;
  if (roc_->getParts(Parts::EffectBody)) {
    if (!on) roc_->removeParts(Parts::EffectBody);
    return;
  }
  if (!on) return;
  // The level stays 0 unless break information is known for this player. For the main player, the
  // level of its own skill fills in when there is none.
  int64_t level = 0;
  if (auto* skills = game::SkillController::instance()) {
    if (auto broken = skills->getPlayerBreakInfo(getId(), kShieldSkill))
      level = *broken;
    else if (isMainPlayerType())
      if (game::SkillVo* own = skills->getSkillInfo(kShieldSkill)) level = own->getLevel();
  }
  PartArgs shield;
  // Each level moves the effect id by 1000: level 0 uses the base id itself and level 2 the base
  // id plus 2000.
  shield.effectId = static_cast<int>(ObjectConsts::HUDUN_EFEECT_ID + 1000 * level);
  if (auto* e = dynamic_cast<EffectBodyRo*>(roc_->createParts(Parts::EffectBody, shield)))
    e->setZOrder(RenderObjectConsts::ZOrders::Effect);
}

// True only for the call that really built the render object. When it was already asked for, the
// answer is false even though it may exist.
bool PlayerSo::ensureRenderObject(const SceneLayers& layers) {
  if (createRender_) return false;
  createRenderObject(layers);
  return roc_ != nullptr;
}

// The remembered ids must go with the parts. If weaponId_ survived, showWeapon would take the same
// weapon for already drawn and the next render object would stay without it.
void PlayerSo::destroyRenderObject() {
  ActorSo::destroyRenderObject();
  bodyId_.reset();
  weaponId_.reset();
  wingId_.reset();
  hlEffect_.reset();
  shenQiEffect_.reset();
  curHorseModelID_ = 0;
}

// --------------------------------------------------------------- hiding rules

bool PlayerSo::getTheSetValue(int rule) const {
  // Hiding all players outranks the single rules, so it is asked first and makes any rule true.
  // For example, with AllPlayers set, asking about Wing gives true even if wings are switched to
  // be shown.
  const DisplayFlags& f = flags();
  auto* c = game::SceneController::instance();
  // The scene controller keeps the switches (also for players who come into
  // view later); without one the class-wide flags decide.
  auto set = [&](int r, bool own) {
    const int n = switchOf(r);
    return c && n ? c->display().switchHides(n) : own;
  };
  if (set(AllPlayers, f.isHideAllPlayer)) return true;
  switch (rule) {
    case AllPlayers: return false;
    case GuildMembers: {
      if (!set(GuildMembers, f.isHideGuildMembers)) return false;
      // A guild id of 0 means no guild. Without that test, a main player and another player who
      // both have none would count as members of the same guild.
      const int64_t mine = game::SceneHooks::ownGuild()();
      const int64_t guild = player().getGuildId().value_or(0);
      return guild != 0 && guild == mine;
    }
    case WeaponCloth: return set(WeaponCloth, f.isHideWeaponCloth);
    case Wing: return set(Wing, f.isHideWing);
    case Title: return set(Title, f.isHideTitle);
    case HuanLing: return set(HuanLing, f.isHideHuanLing);
    case ShenQi: return f.isHideShenQi;
    default: return false;
  }
}

// The order of the tests sets their priority. The main player is never hidden by these rules, then
// come the maps that show everything, then the hide-all state, then the bans of the current scene
// and last the settings.
bool PlayerSo::judgeIsNotShowTheParts(int rule) const {
  if (isMainPlayerType()) return false;
  if (game::FeatureConsts::fullDisplayMaps().count(game::MainPlayData::instance().mapId)) return false;
  // The base class version is named on purpose, so an override is not consulted. While all is
  // hidden, a player who can be attacked keeps a body, because the two whole-player rules give
  // false for it; the other rules still hide their parts.
  if (BaseSo::isHideAll()) {
    if (rule == AllPlayers || rule == GuildMembers) return !game::TargetController::checkHeroIsCanAttack(vo_.get());
    return true;
  }
  if (SceneInfoVo* info = sceneInfo()) {
    if (rule == WeaponCloth && info->noWeaponAndCloth) return true;
    if (rule == Wing && info->noWing) return true;
    if (rule == Title && info->noTitle) return true;
  }
  return getTheSetValue(rule);
}

// ------------------------------------------------------- body, weapon, wing

// Each creator counts the render object it had to build as something new.
bool PlayerSo::createBody(const SceneLayers& layers) {
  // The drawing call stands left of the || in this and the next two creators. Turned round, a
  // freshly made render object would cut the expression short and the part would not be drawn.
  const bool made = ensureRenderObject(layers);
  return createBodyRenderObject() || made;
}

bool PlayerSo::createWeap(const SceneLayers& layers) {
  const bool made = ensureRenderObject(layers);
  return showWeapon() || made;
}

bool PlayerSo::createWing(const SceneLayers& layers) {
  const bool made = ensureRenderObject(layers);
  return createWingRenderObject() || made;
}

// Gives true only when the body part was replaced. A hidden player is left alone here; the setters
// remove its parts through destroyBodyRenderObject.
bool PlayerSo::createBodyRenderObject() {
  if (!roc_ || hides(AllPlayers) || hides(GuildMembers)) return false;
  // With weapon and clothes hidden, the body is still drawn, but in the player's default look.
  const int64_t model = hides(WeaponCloth) ? player().getDefBodyId() : bodyModel();
  bool made = false;
  if (!roc_->getParts(Parts::Body) || bodyId_ != model) {
    if (auto id = drawableModel(model, kStandInBody)) {
      const core::Value record = modelFrames().getResFrameConfig(*id);
      // A model without a frame record, or without offsets in it, is placed at 0, 0.
      const double ox = record.get("offsetX").asNumber(0), oy = record.get("offsetY").asNumber(0);
      if (BaseRo* body = roc_->replaceParts(Parts::Body, PartArgs{.modelId = *id})) {
        body->setOffset(ox, oy);
        body->setReservedForRemove(true);
      }
      // A provisional touch box from the default size, centred sideways on the body's offset: a
      // width of 100 and an offset of 10 would run from -40 to 60. watchBodyLoad arranges for a
      // better one.
      const double w = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_WIDTH, h = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_HEIGHT;
      roc_->setCheckRect(static_cast<float>(-w / 2 + ox), static_cast<float>(oy), static_cast<float>(w),
                         static_cast<float>(h));
      bodyId_ = model;
      made = true;
      if (TitleRo* t = title()) t->setOffset(0, titleY());
      watchBodyLoad();
    }
  }
  if (!roc_->getParts(Parts::ShadowBody))
    if (auto id = drawableModel(player().getShadowBodyModelID(), 0)) roc_->createParts(Parts::ShadowBody, PartArgs{.modelId = *id});
  roc_->removeParts(Parts::Shadow);
  triggerStateCreateRo();
  // Comes last, since parts just built must take their visibility from the riding state: on a
  // horse, the walking body has to be hidden again.
  reSetHorse();
  return made;
}

// Loading can finish after the player has gone. The callback therefore holds only a weak token and
// checks it before touching this object.
void PlayerSo::watchBodyLoad() {
  auto* body = roc_ ? roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body) : nullptr;
  if (!body) return;
  std::weak_ptr<int> life = loadLife_;
  body->addLoadedCallback(
      [this, life] {
        if (!life.expired()) updateCheckRect();
      },
      StateConsts::Actions::Stand);
}

// The touch box once the standing body has loaded: the real look's frame box
// when its record gives one, else the standing frame's size and a margin.
void PlayerSo::updateCheckRect() {
  if (roc_) setCheckRectByFrame(modelFrames().getResFrameConfig(bodyModel()));
}

// Picks the weapon in rising priority: the player's own, then the default one if weapons are
// hidden, then none if the whole player is hidden. True is returned only when a different weapon
// was put in place.
bool PlayerSo::showWeapon() {
  if (!roc_) return false;
  int64_t model = std::max<int64_t>(0, weaponModel());
  if (hides(WeaponCloth)) model = std::max<int64_t>(0, player().getDefWeaponId());
  if (hides(AllPlayers) || hides(GuildMembers)) model = 0;
  std::optional<long long> drawable = model > 0 ? drawableModel(model, kStandInWeapon) : std::nullopt;
  // The same weapon again skips the replacement and only has its visibility refreshed below.
  if (drawable && weaponId_ != model) {
    roc_->replaceParts(Parts::Weapon, PartArgs{.modelId = *drawable});
    triggerStateCreateRo();
    weaponId_ = model;
    showHorseState();
    return true;
  }
  if (!drawable) {
    roc_->removeParts(Parts::Weapon);
    weaponId_ = 0;
  }
  showHorseState();
  return false;
}

// A whole-player hide ends the step before anything is touched. Hiding only the wings goes on as
// model 0 and so reaches the removal further down.
bool PlayerSo::createWingRenderObject() {
  if (!roc_ || hides(AllPlayers) || hides(GuildMembers)) return false;
  int64_t model = wingModel();
  // Ids below 100 count as no wing: 99 removes the part, 100 is looked up.
  if (hides(Wing) || model < 100) model = 0;
  std::optional<long long> drawable = model ? drawableModel(model, kStandInWing) : std::nullopt;
  if (drawable && wingId_ != model) {
    roc_->replaceParts(Parts::WingLeft, PartArgs{.modelId = *drawable});
    triggerStateCreateRo();
    wingId_ = model;
    return true;
  }
  if (!drawable) {
    roc_->removeParts(Parts::WingLeft);
    wingId_ = 0;
  }
  return false;
}

// Strips the figure but keeps the render object, the title and the effects, so a hidden player can
// still have a name over its place. Clearing the ids lets queueBodyParts bring back the same looks
// later.
void PlayerSo::destroyBodyRenderObject() {
  if (!roc_) return;
  for (int p : {Parts::Body, Parts::ShadowBody, Parts::WingLeft, Parts::Weapon, Parts::HorseStand, Parts::HorseFront,
                Parts::BodyHorse})
    roc_->removeParts(p);
  bodyId_.reset();
  weaponId_.reset();
  wingId_.reset();
  curHorseModelID_ = 0;
}

void PlayerSo::destroyWingRenderObject() {
  if (!roc_) return;
  roc_->removeParts(Parts::WingLeft);
  wingId_.reset();
}

// The horse needs no step of its own: the body step ends in reSetHorse, which builds it again if
// the player is riding.
void PlayerSo::queueBodyParts() {
  queueCreatePart(CI::PlayerBody);
  queueCreatePart(CI::PlayerWeap);
  queueCreatePart(CI::PlayerWing);
}

// ------------------------------------------------------- spirit and artifact

bool PlayerSo::showFigure(int part, int64_t model, double x, double y, std::optional<int64_t>& remembered) {
  // Shared by the spirit and the artifact. The remembered id is set only after a figure was really
  // made, so a model that cannot be drawn is tried again at the next call. The old figure is gone
  // by then either way.
  if (!roc_ || remembered == model) return false;
  roc_->removeParts(part);
  remembered.reset();
  const auto drawable = drawableModel(model, 0);
  if (!drawable) return false;
  roc_->createParts(part, PartArgs{.modelId = *drawable});
  roc_->setPartPosition(part, x, y);
  remembered = model;
  return true;
}

// Without a spirit level there is nothing to draw, and the result tells only whether the render
// object was new.
bool PlayerSo::createHL(const SceneLayers& layers) {
  const bool made = ensureRenderObject(layers);
  if (player().getHuanLingLv() <= 0) return made;
  return updateHuanLing() || made;
}

bool PlayerSo::updateHuanLing() {
  if (!roc_) return false;
  if (hides(HuanLing)) {
    roc_->removeParts(Parts::HuanLing);
    hlEffect_.reset();
    return false;
  }
  // A chosen skin wins. Without one, the look comes from the table row of the spirit's level, and
  // a missing look draws nothing.
  int64_t look = player().getHuanLingSkin();
  if (look <= 0) look = ConfigManager::getShippedConfig("GoldghostData", player().getHuanLingLv()).get("lookID").asInt();
  if (look <= 0) return false;
  // The spirit floats at 85 to one side and the artifact at -85 to the other, both at height 130,
  // so they do not overlap the player or each other's place.
  return showFigure(Parts::HuanLing, look, 85, 130, hlEffect_);
}

bool PlayerSo::createShenQi(const SceneLayers& layers) {
  const bool made = ensureRenderObject(layers);
  return updateShenQi() || made;
}

bool PlayerSo::updateShenQi() {
  if (!roc_) return false;
  const int64_t type = player().getShenQiType();
  if (hides(ShenQi) || type <= 0) {
    roc_->removeParts(Parts::ShenQi);
    shenQiEffect_.reset();
    return false;
  }
  // The table is keyed by artifact type and then by a second number; the look is taken from that
  // type's entry 1.
  const int64_t look = ConfigManager::getShippedConfig("ArtifactData", type).get(1).get("look").asInt();
  if (look <= 0) return false;
  const bool made = showFigure(Parts::ShenQi, look, -85, 130, shenQiEffect_);
  if (made) triggerStateCreateRo();
  return made;
}

// For showing the figure inside an interface: the one parent serves as all four layers, and only
// body, weapon and wings are built, with no title. The hiding rules still apply.
void PlayerSo::createByUI(engine::Node* parent) {
  const SceneLayers l{parent, parent, parent, parent};
  createBody(l);
  createWeap(l);
  createWing(l);
}

// --------------------------------------------------------------------- mount

void PlayerSo::rideToHorse(bool state, bool force) {
  // The riding state is stored even while nothing is drawn, because titleY and showHorseState read
  // it later. Without force, a call that changes nothing ends here.
  if (!force && state == rideState_) return;
  rideState_ = state;
  if (!roc_) return;
  TitleRo* t = title();
  if (state) {
    const int64_t horse = player().getHorseModelId();
    // Mounting the same horse again reuses its parts, which dismounting only hid. Just a different
    // id, or one reset to 0, builds them anew.
    if (horse != curHorseModelID_) {
      createHorseRenderObject(horse);
      createHorseBodyRenderObject();
      triggerStateCreateRo();
    }
    // Each horse has its own seat. Wings and rider are shifted by the numbers in its row, and a
    // missing number counts as 0.
    const core::Value row = ConfigManager::getShippedConfig("HorseRoleData", horse);
    const double wx = row.get("wing_X").asNumber(0), wy = row.get("wing_Y").asNumber(0),
                 hy = row.get("horse_Y").asNumber(0);
    roc_->setPartPosition(Parts::WingLeft, wx, wy);
    roc_->setPartPosition(Parts::BodyHorse, wx, hy);
    roc_->setPartPosition(Parts::EffectBody, 0, 20);
    if (t) t->setOffset(0, titleY());
  } else {
    // Wings and shield go back to the figure's origin. The horse itself is kept and showHorseState
    // hides it.
    roc_->setPartPosition(Parts::WingLeft, 0, 0);
    roc_->setPartPosition(Parts::EffectBody, 0, 0);
    if (t) t->setOffset(0, titleY());
  }
  showHorseState();
}

// Takes the riding state from the value object and forces it through, so a rebuilt figure matches
// even when the state did not change.
bool PlayerSo::reSetHorse() {
  if (!roc_) return false;
  const bool mounted = player().getRide() > 0;
  rideToHorse(mounted, true);
  return mounted;
}

// A horse id without a row shows no horse.
void PlayerSo::createHorseRenderObject(int64_t horseId) {
  if (!roc_) return;
  // Made before the hiding test, so a hidden rider keeps a shadow though no horse is drawn.
  if (!roc_->getParts(Parts::Shadow)) roc_->createParts(Parts::Shadow);
  if (hides(AllPlayers) || hides(GuildMembers)) return;
  const core::Value row = ConfigManager::getShippedConfig("HorseRoleData", horseId);
  auto horse = row.isTable() ? drawableModel(horseId, 0) : std::nullopt;
  if (!horse) {
    roc_->removeParts(Parts::HorseStand);
    roc_->removeParts(Parts::HorseFront);
    // With the id back at 0, the next ride update tries the horse again instead of taking it for
    // drawn.
    curHorseModelID_ = 0;
    return;
  }
  roc_->replaceParts(Parts::HorseStand, PartArgs{.modelId = *horse});
  // The front layer is optional. A horse without one must also drop the layer left by the horse
  // before it.
  const int64_t front = player().getHorseFrontModelId();
  auto frontModel = front > 0 ? drawableModel(front, 0) : std::nullopt;
  if (frontModel)
    roc_->replaceParts(Parts::HorseFront, PartArgs{.modelId = *frontModel});
  else
    roc_->removeParts(Parts::HorseFront);
  curHorseModelID_ = horseId;
}

void PlayerSo::createHorseBodyRenderObject() {
  if (!roc_ || hides(AllPlayers) || hides(GuildMembers)) return;
  const std::optional<int64_t> model = player().getHorseBodyModelId();
  if (auto id = model ? drawableModel(*model, kStandInBody) : std::nullopt)
    roc_->replaceParts(Parts::BodyHorse, PartArgs{.modelId = *id});
  showHorseState();
}

// Riding and walking use two sets of parts, of which one is visible at a time. It must run after
// any of these parts is built, or the new part would show in the wrong state. Wings belong to
// neither set; rideToHorse moves them instead.
void PlayerSo::showHorseState() {
  if (!roc_) return;
  for (int p : {Parts::Shadow, Parts::HorseFront, Parts::HorseStand, Parts::BodyHorse}) roc_->setPartVisible(p, rideState_);
  for (int p : {Parts::Body, Parts::Weapon, Parts::ShadowBody}) roc_->setPartVisible(p, !rideState_);
}

// ---------------------------------------------------------------------- head

double PlayerSo::titleY() const {
  const int64_t model = bodyId_ ? *bodyId_ : bodyModel();
  const std::optional<long long> drawn = drawableModel(model, kStandInBody);
  const std::optional<double> head = drawn ? headHeight(*drawn) : std::nullopt;
  if (!head) return rideState_ ? kTitleRideY : kTitleY;
  return *head + kOverHead + (rideState_ ? kTitleRideY - kTitleY : 0);
}

// Two degrees of hiding: a map that hides identity also hides the name, while one that hides only
// the name leaves guild, rank lines and titles alone.
bool PlayerSo::mapHidesIdentity() const { return player().sceneHide(); }
bool PlayerSo::mapHidesName() const { return player().sceneHide() || player().sceneHideName(); }

// Null until a creation step has made the title, so the direct updates test it and do nothing
// before then.
TitleRo* PlayerSo::title() const { return roc_ ? roc_->getPartsAs<TitleRo>(Parts::Title) : nullptr; }

// Gives back the existing title or builds one, so the head steps can come in any order. A null
// result means there is no render object or the part could not be made.
TitleRo* PlayerSo::createTitleBase() {
  if (!roc_) return nullptr;
  if (TitleRo* t = title()) return t;
  auto* t = static_cast<TitleRo*>(roc_->createParts(Parts::Title));
  if (!t) return nullptr;
  t->setOffset(0, titleY());
  const engine::Vec2 p = roc_->getPosition();
  t->setPosition(p.x, p.y);
  // A title built while the player's node is invisible must start invisible too, or it would float
  // over nothing.
  if (roc_->getNode() && !roc_->getNode()->isVisible()) t->setVisible(false);
  return t;
}

std::string PlayerSo::shownName() const { return mapHidesName() ? player().getHideName() : player().getName(); }

bool PlayerSo::createName(const SceneLayers& layers) {
  createRenderObject(layers);
  TitleRo* t = createTitleBase();
  if (!t) return false;
  // Named with its class so that an override does not run. The empty value is no table, so the
  // camp message cannot appear.
  PlayerSo::onCampChange(core::Value());  // the camp title only
  applyGuildBox();
  t->updateName(shownName());
  updateNameTeamTag();
  // The gathering may have begun before the title existed, when onCaiJi had no title to mark.
  if (vo_->HavaStatuBit(ObjectConsts::STATUS_TYPE::STATUS_INTERACTIVE)) onCaiJi(1);
  // A player who walks in after the ranking came carries its mark from the start.
  if (const std::optional<int64_t> place = game::SceneHooks::rankMark()(getId())) {
    // The place is also written to the value object; only the first three are shown on the title.
    player().setRank(*place);
    if (*place <= 3) t->updateRankName(static_cast<int>(*place));
  }
  if (!roc_->getParts(Parts::Shadow)) {
    roc_->createParts(Parts::Shadow);
    const engine::Vec2 p = roc_->getPosition();
    roc_->setPartPosition(Parts::Shadow, p.x, p.y);
    // The new shadow belongs to the riding set, so its visibility has to be settled at once: on
    // foot it is hidden.
    showHorseState();
  }
  return true;
}

// Serves both the arrival and the removal of the status. One that is still listed but has run out
// counts as gone.
void PlayerSo::applyGuildBox() {
  TitleRo* t = title();
  if (!t) return;
  const StatusPtr chests = vo_->getStatusInfo(static_cast<int>(kGuildChestStatus));
  if (chests && !chests->isOverTime())
    t->updateBox();
  else
    t->removeBox();
}

// The main player carries no team tag itself, and a map that hides identity must not give
// team-mates away.
void PlayerSo::updateNameTeamTag() {
  TitleRo* t = title();
  if (!t) return;
  t->updateTeamTag(!isMainPlayerType() && !mapHidesIdentity() && game::SceneHooks::teamMember()(getId()));
}

void PlayerSo::onNameChange() {
  if (TitleRo* t = title()) {
    t->updateName(shownName());
    updateNameTeamTag();
  }
}

void PlayerSo::applyLongZhu() {
  TitleRo* t = title();
  if (!t) return;
  if (!player().checkisLongZhu() || mapHidesIdentity() || hides(AllPlayers) || hides(Title))
    t->removeLongZhu();
  else
    t->updateLongZhu();
}

// Queues the dragon mark and also applies it at once. This cannot go round in circles, because the
// queued step calls applyLongZhu and not this method. A player without a guild has the name line
// removed.
bool PlayerSo::applyGuildName() {
  TitleRo* t = title();
  if (!t) return false;
  queueCreatePart(CI::PlayerLongZhu);
  applyLongZhu();
  if (player().getGuildId().value_or(0) > 0 && !mapHidesIdentity()) return t->updateGuildName(player().getGuildName());
  t->removeGuildName();
  return false;
}

// Reports nothing new in either case, even when the mark was put on.
bool PlayerSo::createLongZhu(const SceneLayers& layers) {
  createRenderObject(layers);
  if (!createTitleBase()) return false;
  applyLongZhu();
  return false;
}

bool PlayerSo::createGuild(const SceneLayers& layers) {
  createRenderObject(layers);
  if (!createTitleBase()) return false;
  return applyGuildName();
}

void PlayerSo::onGuildInfoChange() {
  queueCreatePart(CI::PlayerGuild);
  applyGuildName();
}

// For another player, the change only decides whether that player now falls under the guild rule,
// so its own parts are removed or queued again.
void PlayerSo::onGuildIDChange() {
  if (!roc_) return;
  onGuildInfoChange();
  if (isMainPlayerType()) {
    // Rule 2 depends on the main player's guild: every player re-applies it.
    auto* c = game::SceneController::instance();
    // Passing the switch its present value changes no setting; it only makes the rule run again.
    if (c) c->display().showState(2, c->display().switchHides(2));
    return;
  }
  if (hides(GuildMembers))
    destroyBodyRenderObject();
  else
    queueBodyParts();
}

// The main player's bar uses a different picture from that of other players, which tells them
// apart in a crowd.
void PlayerSo::updateHpBar() {
  TitleRo* t = title();
  if (!t) return;
  t->updateHpBar(static_cast<double>(player().getHp()), static_cast<double>(player().getMaxHp()),
                 std::string(isMainPlayerType() ? BattleConsts::HP_BAR_IMG_GREED : BattleConsts::HP_BAR_IMG_RED));
}

// The death state is checked again once the title exists. The result is that of the SP bar alone.
bool PlayerSo::createHPSP(const SceneLayers& layers) {
  createRenderObject(layers);
  TitleRo* t = createTitleBase();
  if (!t) return false;
  updateHpBar();
  onDieChange();
  return t->updateSpBar(static_cast<double>(player().getSp()), static_cast<double>(player().getMaxSp()));
}

bool PlayerSo::applyTitle() {
  TitleRo* t = title();
  if (!t) return false;
  // Negative ids count as no title. One particular title passes by all hiding rules, so it stays
  // visible even on a map that hides identity.
  int64_t id = std::max<int64_t>(0, player().getTitleId());
  if (id != kAlwaysShownTitle && (hides(AllPlayers) || hides(GuildMembers) || hides(Title) || mapHidesIdentity())) id = 0;
  if (id > 0) {
    t->updateTitle(id);
    return true;
  }
  t->removeTitle();
  return false;
}

bool PlayerSo::createTitle(const SceneLayers& layers) {
  createRenderObject(layers);
  if (!createTitleBase()) return false;
  return applyTitle();
}

// Queued and not applied directly, because the creation step also builds the title if it is
// missing.
void PlayerSo::checkTitleVisible() { queueCreatePart(CI::PlayerTitle); }

bool PlayerSo::createJW(const SceneLayers& layers) {
  createRenderObject(layers);
  TitleRo* t = createTitleBase();
  if (!t) return false;
  // Hiding is handled as level 0, so the same path that clears a lost rank also clears a hidden
  // one.
  const int64_t level = mapHidesIdentity() ? 0 : player().getJueWeiLevel();
  if (level > 0) return t->updateJueWeiName(static_cast<int>(level));
  t->removeJueWeiName();
  return false;
}

bool PlayerSo::createZZ(const SceneLayers& layers) {
  createRenderObject(layers);
  TitleRo* t = createTitleBase();
  if (!t) return false;
  // The line depends on the job as well as the level, so both are passed on.
  const int64_t level = player().getZhuanZhiLevel();
  if (level <= 0) return false;
  return t->updateZZName(static_cast<int>(player().getJob()), static_cast<int>(level));
}

bool PlayerSo::applyGuanZhi() {
  TitleRo* t = title();
  if (!t) return false;
  if (mapHidesIdentity() || hides(AllPlayers) || hides(Title)) {
    t->removegzName();
    return false;
  }
  return t->updateGuanZhiName(static_cast<int>(player().getGuanZhiShowId()));
}

// Unlike applyGuanZhi, this also needs a level above 0, which is read from the player's details.
bool PlayerSo::applyGuanZhiZH() {
  TitleRo* t = title();
  if (!t) return false;
  const int64_t level = player().details().official_title_level;
  if (level <= 0 || mapHidesIdentity() || hides(AllPlayers) || hides(Title)) {
    t->removeGZZH();
    return false;
  }
  return t->updateGZZH(static_cast<int>(level));
}

bool PlayerSo::createGZ(const SceneLayers& layers) {
  createRenderObject(layers);
  if (!createTitleBase()) return false;
  return applyGuanZhi();
}

bool PlayerSo::createGZZH(const SceneLayers& layers) {
  createRenderObject(layers);
  if (!createTitleBase()) return false;
  return applyGuanZhiZH();
}

// Has an effect only on the two maps that campTitleMap accepts. There it builds the title if
// needed, so the picture does not depend on an earlier name step.
void PlayerSo::onCampChange(const core::Value& event) {
  if (!roc_ || !campTitleMap(game::MainPlayData::instance().mapId)) return;
  TitleRo* t = createTitleBase();
  if (!t) return;
  if (player().getCamp() == 2) {
    t->updateMonsterTitle("player_title_scene1.png");
    return;
  }
  t->updateMonsterTitle("");
  // The message is for the main player alone and only for a real change: a table with oldCamp 1,
  // arriving when the camp is no longer 2. Other players and the call from createName stay silent.
  if (isMainPlayerType() && event.isTable() && event.get("oldCamp").asInt() == 1)
    game::TipController::instance().showTip("您已转化为平民阵营");
}

void PlayerSo::onAwardChange() {
  TitleRo* t = title();
  if (!t) return;
  const core::Value data = player().getZRSDAwardData();
  if (!data.isTable() || data.size() == 0) {
    t->removeAwardShow();
    return;
  }
  std::vector<TitleRo::Award> awards;
  // The table counts from 1. An entry without a number for a field keeps that field's default and
  // is still added, so the awards stay in order and none is dropped.
  for (size_t i = 1; i <= data.size(); ++i) {
    const core::Value a = data.get(static_cast<int64_t>(i));
    TitleRo::Award award;
    if (a.get("itemType").isNumber()) award.itemType = a.get("itemType").asInt();
    if (a.get("time").isNumber()) award.start = a.get("time").asNumber();
    awards.push_back(award);
  }
  t->updateAwardShow(awards);
}

// The state machine may call back after this object has gone, so the callback checks a weak token
// first. With no callback given, the player returns to idle.
void PlayerSo::doReady(Callback cb) {
  if (!states) return;
  std::weak_ptr<int> life = life_;
  Callback done = [this, life, cb] {
    if (life.expired()) return;
    if (cb)
      cb();
    else
      doIdle();
  };
  states->changeState(StateConsts::States::Ready, {callbackValue(std::move(done))});
}

void PlayerSo::showWajueWeapon() { showWeapon(); }

namespace {
// Null unless the strike is the state running now, so callers can use the result as the test
// itself. The pointer is borrowed from the state component.
DoubleHitState* strikeOf(ActorStatesComponent* states) {
  if (!states || states->getCurStateID() != StateConsts::States::DoubleHit) return nullptr;
  return dynamic_cast<DoubleHitState*>(states->getState(StateConsts::States::DoubleHit).get());
}
}  // namespace

void PlayerSo::doDoubleHit(int gridX, int gridY, int64_t targetId, int skillId) {
  if (!states) return;
  // During a running strike, only the skill is handed on; the new cell and target are not used,
  // and the state is not entered again.
  if (DoubleHitState* strike = strikeOf(states)) {
    strike->updatAction(skillId);
    return;
  }
  // A combo model without frames is not drawn; the strike still runs.
  if (roc_ && !roc_->getParts(Parts::DoubleHit))
    if (auto model = drawableModel(player().getDoubleHitModelId(), 0))
      roc_->createParts(Parts::DoubleHit, PartArgs{.modelId = *model});
  std::weak_ptr<int> life = life_;
  Callback done = [this, life] {
    if (!life.expired()) doIdle();
  };
  // The state receives its values by position: callback, cell x, cell y, target, skill. The order
  // here has to match what the state reads.
  states->changeStateForce(StateConsts::States::DoubleHit,
                           {callbackValue(std::move(done)), core::Value(static_cast<long long>(gridX)),
                            core::Value(static_cast<long long>(gridY)), core::Value(static_cast<long long>(targetId)),
                            core::Value(static_cast<long long>(skillId))});
}

void PlayerSo::stopDoubleHit() {
  if (states) states->changeStateForce(StateConsts::States::Idle);
}

// A rush without a running strike is dropped.
void PlayerSo::doDoubleHitMove(core::Point target) {
  if (DoubleHitState* strike = strikeOf(states)) strike->addRush(target);
}

// The server's digging status: the player digs at the corpse it names
// until the status ends.
void PlayerSo::onWajueChange(int64_t value) {
  if (!states) return;
  if (value == 0) {
    states->changeStateForce(StateConsts::States::Idle);
    return;
  }
  // The corpse is named by the status record, not by the event's value. Without the record, the
  // player stays in its present state.
  StatusPtr grub = vo_->getStatusInfo(ObjectConsts::STATUS_TYPE::STATUS_BUFF_GRUB);
  if (!grub) return;
  std::weak_ptr<int> life = life_;
  Callback done = [this, life] {
    if (!life.expired()) doIdle();
  };
  states->changeStateForce(StateConsts::States::WaJue,
                           {callbackValue(std::move(done)), core::Value(static_cast<long long>(grub->state))});
}

// Decided by HP alone, so the DieStateChange event's own value is not read. This also runs on each
// HP change of a living player, so doRelive is called again and again for one who never died.
void PlayerSo::onDieChange() {
  if (player().getHp() <= 0)
    doDied();
  else
    doRelive();
}

// One bubble is kept and reused: new words replace the old ones. It is placed at the player's
// position only when first made.
void PlayerSo::say(const std::string& content) {
  if (!roc_) return;
  auto* bubble = roc_->getPartsAs<BubbleRo>(Parts::Bubble);
  if (!bubble) {
    bubble = static_cast<BubbleRo*>(roc_->createParts(Parts::Bubble));
    if (!bubble) return;
    const engine::Vec2 p = roc_->getPosition();
    bubble->setPosition(p.x, p.y);
  }
  bubble->setVisible(true);
  bubble->updateContent(content);
}

// The result is true on both paths, so the touch is taken even when the main player or a dead one
// ignores it.
bool PlayerSo::onTouch(const core::Value& event) {
  if (isMainPlayerType() || player().getHp() <= 0) return true;
  const int64_t phase = event.get("etype").asInt();
  // The highlight lasts from the first contact until any other phase. Only a touch that ends on
  // the body selects the player.
  if (phase == core::Event::Touch_began) {
    setBodyHighlight(true);
  } else {
    // A touch that ended elsewhere only puts the body back.
    setBodyHighlight(false);
    if (phase == core::Event::Touch_ended) selectAsTarget();
  }
  return true;
}

// ------------------------------------------------------------ display setters

void PlayerSo::setShowState(bool flag) {
  flags().isHideAllPlayer = flag;
  // The rule is asked again instead of trusting the flag just set, because a settings switch, the
  // map or being the main player can decide otherwise.
  if (hides(AllPlayers))
    destroyBodyRenderObject();
  else
    queueBodyParts();
  checkTitleVisible();
}

void PlayerSo::setShowStateGuild(bool flag) {
  flags().isHideGuildMembers = flag;
  if (hides(GuildMembers))
    destroyBodyRenderObject();
  else
    queueBodyParts();
  checkTitleVisible();
}

void PlayerSo::setShowWeaponState(bool flag) {
  flags().isHideWeaponCloth = flag;
  // A player hidden as a whole needs no change of weapon, so its figure is only stripped.
  if (hides(AllPlayers) || hides(GuildMembers)) {
    destroyBodyRenderObject();
    return;
  }
  // Both are queued because this rule governs the weapon and the look of the body alike.
  queueCreatePart(CI::PlayerWeap);
  if (roc_) queueCreatePart(CI::PlayerBody);
}

void PlayerSo::setShowWingState(bool flag) {
  flags().isHideWing = flag;
  if (hides(Wing))
    destroyWingRenderObject();
  else
    queueCreatePart(CI::PlayerWing);
}

void PlayerSo::setShowTitleState(bool flag) {
  flags().isHideTitle = flag;
  // The title, both office lines and the dragon mark obey the same rule. They are queued for a
  // title still to be built, and the last three are also applied at once to an existing one.
  checkTitleVisible();
  queueCreatePart(CI::PlayerGZ);
  queueCreatePart(CI::PlayerGZZH);
  queueCreatePart(CI::PlayerLongZhu);
  applyGuanZhi();
  applyGuanZhiZH();
  applyLongZhu();
}

void PlayerSo::setShowHuanLingState(bool flag) {
  flags().isHideHuanLing = flag;
  // The queued step ends in updateHuanLing, which removes the spirit if the rule now hides it.
  queueCreatePart(CI::PlayerHL);
}

void PlayerSo::setShowShenQiState(bool flag) {
  flags().isHideShenQi = flag;
  if (player().getShenQiType() <= 0) {
    if (roc_) roc_->removeParts(Parts::ShenQi);
    shenQiEffect_.reset();
  } else if (roc_) {
    updateShenQi();
  }
}

// The argument is not used. Each setter gets the flag it already has, so no setting changes, but
// all the rules are applied to this player afresh.
void PlayerSo::setShowStateAll(bool) {
  const DisplayFlags f = flags();
  setShowState(f.isHideAllPlayer);
  setShowWeaponState(f.isHideWeaponCloth);
  setShowWingState(f.isHideWing);
  setShowTitleState(f.isHideTitle);
  setShowHuanLingState(f.isHideHuanLing);
  setShowKillerGodState(isHideKillerGod_);
  setShowShenQiState(f.isHideShenQi);
}

}  // namespace scene
