/*
 * Draws monsters and runs their speech, voices, hit boxes and the digging of boss corpses. Events
 * of the monster's data object drive most of it: the constructor subscribes to them, and
 * createRenderObject catches up on a shield or death that came before there was anything to draw.
 * A boss's death leads through doDied to digDeathStep, which puts up the mark and the panel; a
 * touch then goes to doWaJue, which sends the dig or walks there first, and onWajueFinish clears
 * up. Voice cooldowns are shared by monsters of one model. onDestroy has to undo the
 * subscriptions, because the handlers hold a raw pointer.
 */
#include "qvgame/scene/scene_objects/MonsterSo.h"


#include "core/base/Event.h"
#include "core/base/Runtime.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/components/render_objects/BubbleRo.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "platform/base/Clock.h"
#include "core/utils/Color.h"
#include "config/SceneTables.h"
#include "core/Audio.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "platform/qv/Widget.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/subcontroller/TargetController.h"
#include "qvgame/scene/view/SceneView.h"
#include "core/uiutil/AwardFormats.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;

namespace E = ObjectConsts::Events;

namespace {
// The ids of a table's array part.
std::vector<int64_t> idList(const core::Value& list) {
  std::vector<int64_t> ids;
  // Script tables count from 1, hence the start at 1 and the inclusive end.
  for (size_t i = 1; i <= list.size(); ++i) ids.push_back(list.get(static_cast<int64_t>(i)).asInt());
  return ids;
}
}  // namespace

MonsterSo::MonsterSo(std::shared_ptr<ObjectVo> vo) : ActorSo(std::move(vo)) {
  // One key serves all the listeners, and onDestroy removes them by the same key.
  const core::HandlerKey key = core::HandlerKey::token(this);
  vo_->addEventListener(E::HpChange, key, [this](const core::Value&) { onHpChange(); });
  vo_->addEventListener(E::DieStateChange, key, [this](const core::Value&) {
    // A death before the figure is drawn is left to createRenderObject, which checks for it
    // itself.
    if (roc_ && vo_->isDie()) doDied();
  });
  vo_->addEventListener(E::onTopNameChange, key, [this](const core::Value&) { onTopNameChange(); });
  vo_->addEventListener(E::BossShield, key, [this](const core::Value&) { onBossShield(); });
  sayConf_ = ConfigManager::getShippedConfig("monsterSay", core::Value("monsters")).get(monster().getConfigID());
  // Called for its side effect: the lookup creates the model's entry in the shared cooldown table.
  voices(monster().getModelId());
  // Having a row in this table is what marks the monster as humanoid; doMove then overrides its
  // speed.
  humanoid_ = ConfigManager::getShippedConfig("HumanoidMonsterData", core::Value(monster().getConfigID())).isTable();
}

// The cast is unchecked, so this class may only be built with a MonsterVo.
MonsterVo& MonsterSo::monster() const { return static_cast<MonsterVo&>(*vo_); }

std::optional<qv::ColourValue> MonsterSo::getNameColor() const { return core::Color::parseStr(monster().getNameColor()); }

// ------------------------------------------------------------------ the title

TitleRo* MonsterSo::title() const { return roc_ ? roc_->getPartsAs<TitleRo>(Parts::Title) : nullptr; }

// Tries three sources in turn: a height from the configuration, the head height of the model
// actually drawn plus a margin, and last the height of the hit box. The result can change once the
// body has loaded, which is why callers set the title's offset again.
double MonsterSo::titleHeight() const {
  const core::Value row = ConfigManager::getShippedConfig("modelHeightDate", monster().getModelId());
  if (row.get("height").isNumber()) return row.get("height").asNumber();
  if (auto drawn = drawableModel(monster().getModelId(), kStandInMonster))
    if (auto head = headHeight(*drawn, monster().getBodyScale())) return *head + kOverHead;
  return roc_ ? roc_->getCheckRect().size.height : 0;
}

// Returns the existing title if there is one, so handlers can call it freely to be sure of having
// a title.
TitleRo* MonsterSo::createTitleRenderObject() {
  if (!roc_) return nullptr;
  if (TitleRo* t = title()) return t;
  auto* t = static_cast<TitleRo*>(roc_->createParts(Parts::Title));
  if (!t) return nullptr;
  MonsterVo& m = monster();
  // Small monsters get a bare title: no rebirth line, no picture, no counters and an empty name
  // until they are selected.
  const bool small = m.isXiaoGuai();
  if (!small) {
    // A second level of 3 gives the line 【3转BOSS】; at 0 the line is left out.
    if (const int64_t rebirth = m.getLevel2(); rebirth > 0)
      t->updateGuildName("【" + std::to_string(rebirth) + "转BOSS】");
    if (const std::string pic = m.getTitle(); !pic.empty()) t->updateMonsterTitle(pic);
    if (const int64_t tokens = m.getMMLNum(); tokens > 0) t->updateMMLNum(tokens, "mmlBase");
    if (const int64_t curses = m.getZZZNum(); curses > 0) t->updateMMLNum(curses, "zzzBase");
  }
  const engine::Vec2 p = roc_->getPosition();
  t->setPosition(p.x, p.y);
  t->updateName(small ? std::string() : m.getName2());
  // This calls back into the present method, which ends at once because the title part already
  // exists. It comes after the rebirth line since both write the guild name, and a top name is
  // meant to win.
  onTopNameChange();
  t->setOffset(0, titleHeight());
  // A title made while the figure is hidden must start hidden too, or it would float alone.
  if (roc_->getNode() && !roc_->getNode()->isVisible()) t->setVisible(false);
  return t;
}

void MonsterSo::updateName(const std::string& name) {
  if (TitleRo* t = createTitleRenderObject()) t->updateName(name);
}

void MonsterSo::onTopNameChange() {
  const std::string& top = monster().getTopName();
  // An empty top name changes nothing, so whatever the line showed before remains.
  if (top.empty() || !roc_) return;
  TitleRo* t = createTitleRenderObject();
  if (!t) return;
  auto* c = game::SceneController::instance();
  SceneModel* sm = c && c->model() ? c->model() : SceneModel::current();
  auto me = sm ? sm->getMainPlayer() : nullptr;
  const int64_t mine = me ? me->getGuildId().value_or(0) : 0;
  // A missing guild counts as 0 on both sides, so a player and a monster that both have none
  // compare as equal and the name is green.
  const bool ours = monster().getGuildId().value_or(0) == mine;
  t->updateGuildName(top, ours ? core::Color::GREEN : core::Color::RED);
}

void MonsterSo::onSelected() {
  if (roc_) updateName(monster().getName2());
}

void MonsterSo::onUnSelected() {
  // A small monster shows its name only while it is selected; the others keep theirs.
  if (roc_) updateName(monster().isXiaoGuai() ? std::string() : monster().getName2());
}

void MonsterSo::onHpChange() {
  MonsterVo& m = monster();
  if (roc_) {
    // The title is created on demand, since the first HP change may come before anything else
    // needed one.
    TitleRo* t = createTitleRenderObject();
    // A bar at full HP keeps what it last showed.
    if (t && m.getHp() != m.getMaxHp())
      t->updateHpBar(static_cast<double>(m.getHp()), static_cast<double>(m.getMaxHp()),
                     std::string(BattleConsts::HP_BAR_IMG_RED));
  }
  // The line spoken at low HP needs a speech row and a known maximum, without which no share of HP
  // can be formed.
  if (!sayConf_.isTable() || m.getMaxHp() <= 0) return;
  const double f = m.getHpPercent();
  // Zero is excluded so that a dying monster does not speak; the threshold itself does not trigger
  // the line either.
  if (f > 0 && f < sayConf_.get("hp").asNumber(0)) sayWithChance(sayConf_.get("hpRate").asInt(0));
}

void MonsterSo::onBossShield() {
  if (!roc_) return;
  StatusPtr shield = vo_->getStatusInfo(ObjectConsts::STATUS_TYPE::STATUS_BOSS_SHIELD);
  if (!shield) return;
  // A used-up shield and a dead boss both lose the effect. While the shield holds, later changes
  // leave the running effect as it is instead of starting it anew.
  if (shield->getHDHp() <= 0 || vo_->isDie()) {
    roc_->removeParts(Parts::EffectBody);
  } else if (!roc_->getParts(Parts::EffectBody)) {
    PartArgs shieldArgs;
    shieldArgs.effectId = kShieldEffect;
    if (auto* e = dynamic_cast<EffectBodyRo*>(roc_->createParts(Parts::EffectBody, shieldArgs))) e->setZOrder(0);
  }
}

// ------------------------------------------------------------ speech and voices

void MonsterSo::say(const std::vector<int64_t>& messages) {
  std::vector<int64_t> ids = messages;
  // Callers with lines of their own, such as a skill's, pass them in; without any, the monster's
  // general lines are used.
  if (ids.empty()) ids = idList(sayConf_.get("msg"));
  if (ids.empty()) return;
  // Both bounds are inclusive, so three lines draw an index from 0 to 2. The empty list has to be
  // ruled out first, as its upper bound would be -1.
  const int64_t id = ids[static_cast<size_t>(platform::random().integer(0, static_cast<int64_t>(ids.size()) - 1))];
  const std::string text = ConfigManager::getShippedConfig("monsterSay", core::Value("massage")).get(id).toText();
  if (!roc_ || text.empty()) return;
  auto* bubble = roc_->getPartsAs<BubbleRo>(Parts::Bubble);
  // One bubble is created at the first line and reused, so a new line replaces the text of the
  // previous one.
  if (!bubble) {
    bubble = static_cast<BubbleRo*>(roc_->createParts(Parts::Bubble));
    if (!bubble) return;
    const engine::Vec2 p = roc_->getPosition();
    bubble->setOffset(0, kBubbleY);
    bubble->setPosition(p.x, p.y);
  }
  bubble->setVisible(true);
  bubble->updateContent(text);
}

void MonsterSo::sayWithChance(int64_t rate, const std::vector<int64_t>& messages) {
  // The rate is in ten-thousandths with a strict comparison: a rate of 5000 speaks on draws of 1
  // to 4999, and a rate of 0 does not speak.
  if (platform::random().integer(1, 10000) < rate) say(messages);
}

namespace {
// Seconds each voice of a model still cools down, shared by its monsters.
struct MonsterVoices {
  std::map<int64_t, std::map<int, double>> byModel;
};
}  // namespace

std::map<int, double>& MonsterSo::voices(int64_t modelId) {
  // Creates the model's entry when it is missing. The reference stays valid while other models are
  // added, because std::map does not move its elements.
  return core::Runtime::current().get<MonsterVoices>().byModel[modelId];
}

double MonsterSo::voiceCooldown(Voice v) {
  switch (v) {
    case Appear: return 8;
    case AttackMainPlayer: return 7;
    case Hurt: return 3;
    case Die: return 5;
  }
  return 0;
}

double MonsterSo::voiceLeft(int64_t modelId, Voice v) {
  // Searching with find keeps a mere question about a voice from adding an entry for it.
  const auto& left = voices(modelId);
  auto it = left.find(v);
  return it == left.end() ? 0 : it->second;
}

void MonsterSo::playVoice(Voice v) {
  const int64_t model = monster().getModelId();
  // A voice not played before is created with 0 and is therefore free at once.
  double& left = voices(model)[v];
  if (left > 0) return;
  // The cooldown starts even when no audio is available, so the timing does not depend on sound
  // being on.
  left = voiceCooldown(v);
  if (core::Audio* audio = core::Audio::current()) audio->playMonsterMusic(std::to_string(model), std::to_string(v));
}

// Every monster of a model counts the model's shared cooldowns down.
void MonsterSo::countDownVoices(double dt) {
  // The time passes faster the more monsters of the model are updated: with four of them, a
  // cooldown of 8 seconds is over after about 2. A value that slips below zero is set back to 0 on
  // the next pass.
  for (auto& [voice, left] : voices(monster().getModelId())) left = left <= 0 ? 0 : left - dt;
}

void MonsterSo::doHurt() {
  ActorSo::doHurt();
  playVoice(Hurt);
  if (sayConf_.isTable()) sayWithChance(sayConf_.get("hurRate").asInt(0));
}

bool MonsterSo::doAttack(int skillId, int64_t targetId, core::Point target, Callback cb) {
  // The voice depends only on the target being the local player and plays whether or not the
  // attack then starts.
  if (targetId == game::MainPlayData::instance().playerId) playVoice(AttackMainPlayer);
  const bool started = ActorSo::doAttack(skillId, targetId, target, std::move(cb));
  const core::Value lines = ConfigManager::getShippedConfig("monsterSay", core::Value("skill")).get(static_cast<int64_t>(skillId));
  // Speaking needs both lines for this skill and a skill rate in the monster's own row; a monster
  // without the rate attacks silently.
  if (sayConf_.isTable() && lines.isTable() && sayConf_.get("skillRate").isNumber()) {
    sayWithChance(sayConf_.get("skillRate").asInt(), idList(lines));
  }
  return started;
}

bool MonsterSo::doMove(core::Point target, Callback cb, std::optional<double> speed, std::optional<int> moveType) {
  // Humanoid monsters run at the fast role speed whatever speed the caller passed.
  if (humanoid_) speed = BattleConsts::ROLE_FAST_MOVE_SPEED;
  const bool moved = ActorSo::doMove(target, std::move(cb), speed, moveType);
  // The hook is called even if the step was refused, so its receivers must not take the call as
  // proof of movement.
  game::SceneHooks::monsterMoved()(std::static_pointer_cast<MonsterVo>(vo_));
  return moved;
}

std::vector<int> MonsterSo::getCreateIndex() const { return {CreateIndex::MonsterAll}; }

bool MonsterSo::isBoss() const { return monster().isBoss(); }

// The order matters: title and default hit box first, then the body, then the title's offset
// again, and the shield and death last because they alter parts that must already exist.
void MonsterSo::createRenderObject(const SceneLayers& layers) {
  ActorSo::createRenderObject(layers);
  frontLayer_ = layers.front;
  // The figure may be created more than once for the same object, and the flag keeps the dig
  // listener from being added a second time.
  if (!listening_) {
    listening_ = true;
    vo_->addEventListener(ObjectConsts::Events::WajueFinish, core::HandlerKey::token(this),
                          [this](const core::Value&) { onWajueFinish(); });
  }
  if (!roc_) {
    // A boss that died before it was drawn still gets its dig mark.
    if (vo_->isDie()) doDied();
    return;
  }
  if (!monster().isXiaoGuai()) createTitleRenderObject();
  setDefCheckBox();
  // The display settings apply to ordinary monsters only; a boss gets its body regardless.
  if ((isShow() && !isHideMonster()) || isBoss()) createBody();
  if (TitleRo* t = title()) t->setOffset(0, titleHeight());
  if (states) states->onCreateRo();
  core::EventBus::instance().dispatchEvent(core::Event::BossMonsterCreate, core::Value(std::shared_ptr<ObjectVo>(vo_)));
  // The hook may be empty, so it is tested before the call.
  if (const auto& drawn = drawnHook()) drawn(monster().getConfigID());
  // A shield that was set before drawing found no figure to attach to, so its state is applied
  // now.
  onBossShield();
  // Goes last so that a monster already dead has its title hidden and its shield effect removed
  // after both could have been made.
  if (vo_->isDie()) doDied();
}

std::function<void(int64_t)>& MonsterSo::drawnHook() {
  // The hook is one static shared by all monsters and stays empty until someone assigns it.
  static std::function<void(int64_t)> hook;
  return hook;
}

// Serves only as a fallback: isShow reads it when there is no scene controller to ask.
bool& MonsterSo::showFlag() {
  static bool shown = true;
  return shown;
}

bool MonsterSo::isShow() {
  // The scene controller keeps the setting (also for monsters that come into view later).
  if (auto* c = game::SceneController::instance()) return c->display().kindShown(SceneDisplay::Kind::Monster);
  return showFlag();
}

bool MonsterSo::isHideMonster() const { return !isBoss() && isHideAll(); }

bool MonsterSo::isShowBody() const { return roc_ && bodyShown_; }

// May be called repeatedly: parts that exist are kept, and the shadow is restored separately from
// the body. If no model can be drawn the method stops with the shadow alone, although the body
// still counts as shown.
void MonsterSo::createBody() {
  if (!roc_) return;
  bodyShown_ = true;
  if (!roc_->getParts(Parts::Shadow)) roc_->createParts(Parts::Shadow);
  if (roc_->getParts(Parts::Body)) return;
  // Gives the monster a hit box until the body's frames have loaded and the real size is known.
  setDefCheckBox();
  auto id = drawableModel(monster().getModelId(), kStandInMonster);
  if (!id) return;
  PartArgs args;
  args.modelId = *id;
  roc_->createParts(Parts::Body, args);
  // Every part that mirrors takes the body's scale (elite monsters stand taller).
  const double scale = monster().getBodyScale();
  roc_->setOffsetScale(scale, scale);
  roc_->setPartPosition(Parts::Body, 0, 0);
  // Has to follow the creation of the body part, since it attaches its callbacks to that part.
  watchBodyLoad();
  if (!vo_->isDie() && voicesAppearance()) playVoice(Appear);
}

void MonsterSo::watchBodyLoad() {
  auto* body = roc_ ? roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body) : nullptr;
  if (!body) return;
  // This token is replaced when the body is removed or the monster destroyed, so callbacks given
  // to an older body find it expired and do nothing.
  std::weak_ptr<int> life = loadLife_;
  // A boss is hit where its body is drawn: its box follows every frame shown,
  // whatever changed it (its own update, an action from the server, a turn).
  if (isBoss())
    body->setFrameListener([this, life] {
      if (!life.expired()) updateBossCheckRect();
    });
  // Loading can finish much later, so besides the token the callback checks that a figure with a
  // body is still there.
  body->addLoadedCallback(
      [this, life] {
        if (life.expired() || !roc_ || !roc_->getParts(Parts::Body)) return;
        onBodyLoaded();
      },
      StateConsts::Actions::Stand);
}

// Sizes the hit box by the standing frame that faces down and then places the title anew, since
// its height may come from that box.
void MonsterSo::onBodyLoaded() {
  auto* body = roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body);
  if (body && body->getNode()) {
    const double w0 = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_WIDTH, h0 = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_HEIGHT;
    const AnimationData* stand = body->getAnimationByActionAndDir(StateConsts::Actions::Stand, StateConsts::Directions::Down);
    // A missing or empty bounding box falls back to twice the default width and height.
    const bool sized = stand && stand->boundingBox.size.width > 0;
    const double w = sized ? stand->boundingBox.size.width : 2 * w0, h = sized ? stand->boundingBox.size.height : 2 * h0;
    engine::Vec2 frameOffset;
    if (const auto f = body->getCurrentFrame()) frameOffset = f->offset;
    const engine::Vec2 at = body->getNode()->getPosition();
    // The box is centred sideways and reaches 20 below the node: with a width of 100 and no
    // offsets it runs from -50 to 50 and starts at y -20.
    roc_->setCheckRect(static_cast<float>(-w / 2 + at.x + frameOffset.x), static_cast<float>(at.y - 20 + frameOffset.y),
                       static_cast<float>(w), static_cast<float>(h));
  }
  if (TitleRo* t = title()) t->setOffset(0, titleHeight());
}

// Fits the box to the trimmed picture of the current frame, so it follows every pose. Without a
// body or a current frame the last box stays.
void MonsterSo::updateBossCheckRect() {
  auto* body = roc_ ? roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body) : nullptr;
  const auto f = body ? body->getCurrentFrame() : std::nullopt;
  if (!f) return;
  const double ow = f->original.width, oh = f->original.height, rw = f->rect.size.width, rh = f->rect.size.height;
  // Undoes the trimming around the centre of the full frame: with an original width of 200, a
  // trimmed width of 80 and an offset of 10, x is 10 + 60 - 100 = -30.
  double x = f->offset.x + (ow - rw) / 2 - ow / 2;
  const double y = f->offset.y + (oh - rh) / 2 - oh / 2;
  // A mirrored body mirrors its box as well: the span from -30 to 50 becomes -50 to 30, so x turns
  // from -30 into -50.
  if (body->getFlipScale() < 0) x = -(rw + x);
  roc_->setCheckRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(rw), static_cast<float>(rh));
}

void MonsterSo::removeBody() {
  bodyShown_ = false;
  // Expires the callbacks of the body being removed, so a late load cannot resize the hit box for
  // a body that is gone.
  loadLife_ = std::make_shared<int>(0);
  if (!roc_) return;
  roc_->removeParts(Parts::Body);
  roc_->removeParts(Parts::Shadow);
}

void MonsterSo::setShowState(bool hide) {
  // The argument says hide while the flag says shown, hence the negation.
  showFlag() = !hide;
  setShowStateAll(false);
}

void MonsterSo::setShowStateAll(bool) {
  // Bosses are exempt from the setting, and an undrawn monster takes it into account when it is
  // created.
  if (isBoss() || !roc_) return;
  if (isShow() && !isHideMonster()) {
    const bool had = isShowBody();
    createBody();
    // The states are told of a new body only when there was none before; doing so for a body
    // already shown would disturb its running action.
    if (!had && isShowBody() && states) states->onCreateRo();
  } else {
    removeBody();
  }
}

// The finger lights the body up; the release acts: a diggable corpse is
// dug, a living monster that may be attacked becomes the target (which
// starts automatic attacking of it). A drag that began on the monster ends
// elsewhere and so never reaches here as a release on it.
bool MonsterSo::onTouch(const core::Value& event) {
  // A dead monster reacts to touch only if it is a boss whose corpse can be dug.
  const bool diggable = isBoss() && monster().isCanWa();
  if (!roc_ || (vo_->isDie() && !diggable)) return true;
  const int64_t phase = event.get("etype").asInt();
  if (phase == core::Event::Touch_began) {
    setBodyHighlight(true);
    return true;
  }
  // Every phase other than the beginning ends the highlight, so a cancelled touch does not leave
  // the body lit.
  setBodyHighlight(false);
  if (phase != core::Event::Touch_ended) return true;
  if (vo_->isDie()) {
    doWaJue();
    return true;
  }
  // A monster that may not be attacked is not selected, but the touch still returns true.
  if (game::TargetController::checkIsTargetCanAttack(vo_.get(), true)) selectAsTarget();
  return true;
}

}  // namespace scene

namespace scene {

namespace {

// The items the dig panel previews, in order.
constexpr int64_t kDigAwards[3] = {0, 4080101, 4100203};

SceneModel* sceneModel() {
  auto* c = game::SceneController::instance();
  // The controller's model comes first; the current one stands in while there is no controller or
  // it has no model.
  return c && c->model() ? c->model() : SceneModel::current();
}

}  // namespace

int64_t MonsterSo::digsUsed() {
  return game::MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_GRUB_MONSTER).get(1).asInt(0);
}

// The daily base is raised by whatever the hook grants, so the limit is asked for afresh at each
// dig.
int64_t MonsterSo::digLimit() { return kDailyDigs + game::SceneHooks::extraDigs()(); }

void MonsterSo::update(double dt) {
  ActorSo::update(dt);
  if (sayConf_.isTable() && !vo_->isDie()) {
    sayTime_ += dt;
    // The clock restarts whether or not the chance then lets the monster speak, so each interval
    // gives one draw.
    if (sayTime_ > sayConf_.get("time").asNumber(0)) {
      sayTime_ = 0;
      sayWithChance(sayConf_.get("timeRate").asInt(0));
    }
  }
  countDownVoices(dt);
  if (isBoss()) updateBossCheckRect();
  // All that follows concerns the dig panel, so monsters without one are done here.
  if (!sceneUI_) return;
  const core::Point p = vo_->getPosition();
  sceneUI_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
  uiTime_ -= dt;
  if (uiTime_ < 0) {
    removeDigPanel();
    // The title was hidden to make room for the panel and returns with the panel's end, unless the
    // whole figure is hidden.
    if (TitleRo* t = title()) t->setVisible(roc_->getNode()->isVisible());
  }
}

void MonsterSo::doDied(Callback cb) {
  ActorSo::doDied(std::move(cb));
  // The rest runs whatever the HP says: the kill message may come first.
  playVoice(Die);
  // Area queries must not count the corpse; a boss's corpse the player may
  // still dig stays, so that the screen watcher can draw it with its dig mark.
  if (!(isBoss() && monster().isCanWa() && !monster().getHaveWa())) vo_->dieRemoveFromAoi();
  if (roc_) {
    // Only hidden, not removed, because update may show it again once the dig panel has closed.
    if (BaseRo* t = roc_->getParts(Parts::Title)) t->setVisible(false);
    roc_->removeParts(Parts::EffectBody);
  }
  // Ordinary monsters are finished here; the death event and the digging belong to bosses.
  if (!isBoss()) return;
  core::EventBus::instance().dispatchEvent(core::Event::BOSSDIE, core::Value(std::shared_ptr<ObjectVo>(vo_)));
  digDeathStep();
}

// Puts up the mark and the timed panel for a corpse that can still be dug. It can be reached more
// than once for one death, so each part is guarded against being made twice.
void MonsterSo::digDeathStep() {
  MonsterVo& m = monster();
  if (!m.isCanWa() || m.getHaveWa()) return;
  game::SceneHooks::bossAdded()(getId());
  // An existing layer means the mark is already up; running on would also restart the panel's
  // time.
  if (touchLayer_) return;
  const core::Point p = m.getPosition();
  if (frontLayer_) {
    touchLayer_ = NodePool::allocNode();
    // The mark sits 80 above the corpse's position, in the layer in front of the figures.
    touchLayer_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y + 80));
    frontLayer_->addChild(touchLayer_.get());
    if (!bossEffect_) {
      bossEffect_ = std::make_shared<EffectAnimationRo>(kDigEffect);
      bossEffect_->setParent(touchLayer_.get(), 1);
      bossEffect_->playAnimation(std::optional<int>(1), true);
    }
  }
  // Without a front layer no touch layer is made, so a repeated call gets this far and must clear
  // the earlier panel first.
  removeDigPanel();
  if (auto* hud = game::SceneHooks::overlay()())
    if (auto made = hud->createSceneUI("wajueBase")) {
      sceneUI_ = made.ui;
      if (qv::Widget* bg = made.ui->getChild("bg")) bg->setPositionY(100);
      for (int i = 0; i < 3; ++i) {
        qv::Widget* item = made.ui->getChild("item" + std::to_string(i + 1));
        qv::Widget* icon = item ? item->getChild("icon") : nullptr;
        const std::string pic = core::AwardFormats::getItemIcon(kDigAwards[i]);
        // An item without an icon leaves the panel's own picture in place.
        if (icon && !pic.empty()) icon->setPicture(pic);
      }
      sceneUI_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
      // Started only when a panel was really created; update counts it down and removes the panel
      // below zero.
      uiTime_ = kDigPanelSeconds;
    }
  if (TitleRo* t = title()) t->setVisible(false);
}

void MonsterSo::doWaJue(bool) {
  MonsterVo& m = monster();
  // Checked before the daily limit, so a corpse already dug gives its own tip even when no digs
  // are left.
  if (m.getHaveWa()) {
    game::TipController::instance().showTip("你已经挖过该BOOS");
    return;
  }
  // Reaching the limit is enough for refusal: with a limit of 5, the sixth attempt is turned away.
  // The boss is also reported as removed, since it can no longer be dug today.
  if (digsUsed() >= digLimit()) {
    game::TipController::instance().showTip("今日挖掘次数已用完，提升vip获得更多次数");
    game::SceneHooks::bossRemoved()(getId());
    return;
  }
  SceneModel* sm = sceneModel();
  auto me = sm ? sm->getMainPlayer() : nullptr;
  if (!me || !sm->getSceneInfo()) return;
  const SceneInfoVo& info = *sm->getSceneInfo();
  const core::Point here = me->getPosition(), there = m.getPosition();
  const core::GridPos a = info.getGridByPixel(here.x, here.y), b = info.getGridByPixel(there.x, there.y);
  SceneView* view = SceneView::instance();
  // The distance is measured in cells on each axis separately, so the reach is a square and a
  // diagonal neighbour is as near as a straight one.
  if (std::abs(a.x - b.x) <= kDigCells && std::abs(a.y - b.y) <= kDigCells) {
    if (view) view->stopMainPlayerMove();
    sendDig(getId());
    return;
  }
  // Copied because the monster may be destroyed while the player walks; the arrival callback
  // therefore uses the id and not this object.
  const int64_t id = getId();
  auto arrive = [id] {
    if (SceneView* v = SceneView::instance()) v->stopMainPlayerMove();
    sendDig(id);
  };
  // The digging reach is passed as the walk's range, so the player stops as soon as he is near
  // enough instead of stepping onto the corpse.
  if (view) view->playerSnapMapMoveTo(0, there.x, there.y, arrive, kDigCells);
}

void MonsterSo::sendDig(int64_t corpseId) {
  core::Network::instance().sendMsg(std::string_view("grub"), {core::Value(static_cast<long long>(corpseId))});
}

void MonsterSo::onWajueFinish() {
  removeDigObjects();
  // doDied left a diggable boss corpse in the area lookup; once the digging is over it has to be
  // taken out here.
  if (vo_->isDie()) vo_->dieRemoveFromAoi();
}

void MonsterSo::removeDigPanel() {
  if (!sceneUI_) return;
  // The member is emptied before the overlay is called, so a nested call finds no panel, while the
  // local reference keeps the widget alive until it is detached.
  engine::RefPtr<qv::Widget> panel = std::move(sceneUI_);
  sceneUI_.reset();
  if (auto* hud = game::SceneHooks::overlay()())
    hud->removeSceneUI(panel.get());
  else
    panel->removeFromParent();
  uiTime_ = 0;
}

void MonsterSo::removeDigObjects() {
  // The effect hangs under the touch layer and must be destroyed before that layer goes back to
  // the pool.
  if (bossEffect_) bossEffect_->destroy();
  bossEffect_.reset();
  removeDigPanel();
  if (touchLayer_) {
    // Only a layer still attached to a parent is handed back; one already detached is simply
    // released.
    if (touchLayer_->getParent()) NodePool::free(touchLayer_.get());
    touchLayer_.reset();
  }
}

void MonsterSo::onDestroy() {
  // Body callbacks still pending must find their token expired before the parts disappear.
  loadLife_ = std::make_shared<int>(0);
  game::SceneHooks::bossRemoved()(getId());
  removeDigObjects();
  // These handlers have no lifetime check of their own, so leaving one registered would let a
  // later event call into a destroyed monster.
  for (core::EventId e : {E::HpChange, E::DieStateChange, E::onTopNameChange, E::BossShield})
    vo_->removeEventListener(e, core::HandlerKey::token(this));
  if (listening_) vo_->removeEventListener(ObjectConsts::Events::WajueFinish, core::HandlerKey::token(this));
  listening_ = false;
  // The base teardown comes last, while everything above can still use the data object and the id.
  ActorSo::onDestroy();
}

}  // namespace scene
