/*
 * Draws an NPC, keeps its name, touch box and quest mark up to date, and turns a finished tap into
 * a visit. createRenderObject builds the parts and starts with a default touch box, which
 * sizeByBody replaces once the pictures have loaded. Quest marks run from the HUD's task list
 * through markFor to upadteQuestionMarkImg, which makes the title part on demand. Most methods
 * here need the drawing (roc_) and do little or nothing before it exists.
 */
#include "qvgame/scene/scene_objects/NpcSo.h"

#include "core/base/Event.h"
#include "core/base/Logging.h"
#include "core/base/Shader.h"
#include "core/utils/Color.h"
#include <cmath>
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/view/SceneView.h"
#include "config/TaskDungeonBossData.h"
#include "core/Audio.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/model/SceneModel.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;

NpcSo::NpcSo(std::shared_ptr<ObjectVo> vo) : BaseSo(std::move(vo)) {
  initActorComponents();
}

NPCVo& NpcSo::npc() const { return static_cast<NPCVo&>(*vo_); }

std::vector<int> NpcSo::getCreateIndex() const { return {CreateIndex::NpcAll}; }

// The base call comes first because everything after it works on roc_. An effect model gets no
// ordinary body, and a model with nothing drawable gets none either: the shadow and name are still
// shown, the name then at kNameY.
void NpcSo::createRenderObject(const SceneLayers& layers) {
  BaseSo::createRenderObject(layers);
  if (!roc_) return;
  roc_->createParts(Parts::Shadow);
  const long long model = npc().getModelId();
  // A model id from 10000 to 100000 is an effect drawn as the body.
  const bool effect = isEffectModel(model);
  const std::optional<long long> body = effect ? std::nullopt : drawableModel(model, kStandInNpc);
  if (effect)
    roc_->createParts(Parts::EffectBody, PartArgs{.effectId = static_cast<int>(model)});
  else if (body)
    roc_->createParts(Parts::Body, PartArgs{.modelId = *body});
  if (npc().getWeaponModelId() > 0)
    if (auto id = drawableModel(npc().getWeaponModelId(), kStandInWeapon)) roc_->createParts(Parts::Weapon, PartArgs{.modelId = *id});
  // Set before the load callbacks are registered, so the NPC can be tapped while its pictures load
  // and a body size that arrives later is not overwritten by the default.
  setDefCheckBox();
  // Once the body's pictures are in, the touch box takes the body's size.
  std::weak_ptr<int> life = life_;
  // The callback may run after this object is gone. life_ dies with the object, so the weak
  // pointer is tested before anything is reached through this.
  const auto sized = [this, life] {
    if (!life.expired() && roc_) sizeByBody();
  };
  if (auto* b = roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body))
    b->addLoadedCallback(sized, StateConsts::Actions::Stand);
  else if (auto* e = roc_->getPartsAs<EffectAnimationRo>(Parts::EffectBody))
    e->setLoadCallback(sized);
  const std::optional<double> head = body ? headHeight(*body) : std::nullopt;
  shownName_ = npc().getName();
  const engine::Color3B c = nameColour();
  // Height of the name: the effect table for an effect body, else the model's head height plus
  // kOverHead, else 62.
  showName(shownName_, effect ? titleHeight(model) : head ? *head + kOverHead : kNameY, c.r, c.g, c.b);
  core::log_info("scene view: drew NPC", npc().getName());
  if (states) states->onCreateRo();
  // Runs after showName because a title part made for the mark takes its offset from the name's
  // height.
  seek_is_have_task();
}

engine::Color3B NpcSo::nameColour() {
  // Parsed once, on the first call, and shared by all NPCs. Channels go from 0..1 to 0..255 with
  // rounding, so 0.5 becomes 127.5 and then 128.
  static const engine::Color3B c = [] {
    const auto v = core::Color::parseStr(BattleConsts::NPC_NAME_COLOR);
    const auto byte = [](float f) { return static_cast<uint8_t>(std::lround(f * 255)); };
    return engine::Color3B(byte(v.r), byte(v.g), byte(v.b));
  }();
  return c;
}

// A model's box from its frame record when it has one with a width, else its
// standing picture facing down, lifted 10 px into the body; an effect half
// its own box (200 x 260 before it has one), a quarter of it to each side.
void NpcSo::sizeByBody() {
  if (auto* body = roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body)) {
    const core::Value box = modelFrames().getResFrameConfig(body->getRealConfigId()).get("boundingbox");
    if (box.isTable() && box.get("width").asNumber(0) > 0) {
      const double w = box.get("width").asNumber(), h = box.get("height").asNumber(0);
      // The record's x is the middle of the box, while the touch box wants its left edge: x 0 with
      // width 80 starts at -40.
      roc_->setCheckRect(static_cast<float>(box.get("x").asNumber(0) - w / 2), static_cast<float>(box.get("y").asNumber(0)),
                         static_cast<float>(w), static_cast<float>(h));
      return;
    }
    const AnimationData* stand = body->getAnimationByActionAndDir(StateConsts::Actions::Stand, StateConsts::Directions::Down);
    // Without a standing picture or a node the box set earlier stays.
    if (!stand || !body->getNode()) return;
    const engine::Vec2 at = body->getNode()->getPosition();
    const double w = stand->boundingBox.size.width, h = stand->boundingBox.size.height;
    roc_->setCheckRect(static_cast<float>(-w / 2 + at.x), at.y - 10, static_cast<float>(w), static_cast<float>(h));
  } else if (auto* effect = roc_->getPartsAs<EffectAnimationRo>(Parts::EffectBody)) {
    const std::optional<engine::Rect> box = effect->getBoundingBox();
    const double w = box ? box->size.width : 200, h = box ? box->size.height : 260;
    const engine::Vec2 at = effect->getNode() ? effect->getNode()->getPosition() : engine::Vec2();
    // An effect without a box counts as 200 x 260, which gives a touch box 100 wide and 130 high,
    // starting 50 left of the node.
    roc_->setCheckRect(static_cast<float>(-w / 4 + at.x), at.y, static_cast<float>(w / 2), static_cast<float>(h / 2));
  }
}

// Both ends belong to the range: 10000 and 100000 are effects, 9999 and 100001 are ordinary
// models.
bool NpcSo::isEffectModel(long long modelId) { return modelId >= 10000 && modelId <= 100000; }

double NpcSo::titleHeight(long long modelId) {
  switch (modelId) {
    case 99847: return 200;
    case 99846: return 210;
    case 99845: return 240;
    case 99844: return 210;
    case 99843: return 230;
    case 99842: return 200;
    default: return 130;
  }
}

namespace {
// The lead-in quests, whose giver shows the quest's own state.
bool leadIn(int64_t taskId) { return taskId == 200000 || taskId == 300000 || taskId == 400000 || taskId == 500000; }
// Lies outside the 0..2 that upadteQuestionMarkImg shows, so passing it on clears the mark.
constexpr int kNoMark = 4;
}  // namespace

// The NPC that takes the quest in is tested first, so one that both gives and takes it gets the
// plain state. Say NPC 7 gives a quest, NPC 9 takes it in and the state is 1: NPC 9 gets 1, and
// NPC 7 gets 4, or 1 if it is a lead-in quest. At state 0 both get 0.
std::optional<int> NpcSo::markFor(int64_t npcId, int64_t taskId, int state) {
  const core::Value cfg = ConfigManager::getTask(core::Value(taskId));
  if (!cfg.isTable()) return std::nullopt;
  const int64_t pub = cfg.get("pubNpc").asInt(), sub = cfg.get("subNpc").asInt();
  if (sub == npcId || (leadIn(taskId) && pub == npcId)) return state;
  if (pub == npcId) return state == 0 ? 0 : kNoMark;
  return std::nullopt;
}

// An entry for which markFor answers nothing is skipped, so an unrelated quest does not clear a
// mark set by an earlier entry. Without a HUD the mark stays as it is.
void NpcSo::seek_is_have_task() {
  game::SceneOverlay* hud = game::SceneHooks::overlay()();
  if (!hud) return;
  const int64_t id = npc().getConfigId();
  for (const game::SceneOverlay::TaskState& task : hud->taskStates())
    if (std::optional<int> status = markFor(id, task.taskid, task.state)) upadteQuestionMarkImg(*status);
}

void NpcSo::upadteQuestionMarkImg(std::optional<int> status) {
  if (!roc_) return;
  auto* title = roc_->getPartsAs<TitleRo>(Parts::Title);
  const bool shows = status && *status >= 0 && *status <= 2;
  // Clearing a mark must not build a title part just to leave it empty.
  if (!title && !shows) return;
  if (!title) {
    title = static_cast<TitleRo*>(roc_->createParts(Parts::Title));
    if (!title) return;
    // The mark stands over the name.
    title->setOffset(0, static_cast<float>(nameHeight() + kMarkOverName));
    // The title may be made long after the NPC was placed, so it is put at the NPC's present
    // position here.
    const engine::Vec2 p = roc_->getPosition();
    title->setPosition(p.x, p.y);
  }
  // A status outside 0..2 is stored as nothing, which keeps hasState and questMark in step with
  // what is drawn.
  mark_ = shows ? status : std::nullopt;
  title->updateNpcQuestionMarkImg(mark_);
}

void NpcSo::say() { playNpcAudioEffect(); }

std::string NpcSo::playNpcAudioEffect() {
  const core::Value scene = ConfigManager::getConfig("scene", core::Value(game::MainPlayData::instance().mapId));
  const core::Value entry = scene.get("npc_list").get(core::Key(npc().getConfigId()));
  const core::Value sounds = entry.get("talkaudios");
  if (!sounds.isTable() || sounds.size() == 0) return {};
  // The list counts from 1, so this is its first entry.
  const std::string name = sounds.get(int64_t{1}).toText();
  if (name.empty()) return {};
  if (auto* audio = core::Audio::current()) audio->playEffect(2, name);
  // The name is answered even when there is no audio object to play it.
  return name;
}

std::optional<bool> NpcSo::hasState() const {
  if (!roc_) return std::nullopt;
  return mark_.has_value();
}

// Goes from the configuration id to the value object, then by its scene id to the drawn object.
// The cast gives null if that id belongs to another kind of object, so callers must test the
// result.
NpcSo* NpcSo::find(int64_t configId) {
  SceneView* view = SceneView::instance();
  SceneModel* m = SceneModel::current();
  if (!view || !m) return nullptr;
  auto vo = m->getNpc(configId);
  return vo ? dynamic_cast<NpcSo*>(view->getSoByAoiid(vo->getAoiObjID())) : nullptr;
}

void NpcSo::upateNpcName(const std::string& text) {
  // Before a name label exists nothing is remembered either; createRenderObject later takes the
  // name from the value object.
  if (text == shownName_ || !nameLabel_) return;
  shownName_ = text;
  const engine::Color3B c = nameColour();
  showName(text, nameHeight_, c.r, c.g, c.b);
}

// A finger on the NPC lights its body; the visit starts when the finger is
// lifted on it (the scene view sends a cancel when it is lifted elsewhere).
bool NpcSo::onTouch(const core::Value& event) {
  if (!roc_) return true;
  const int64_t phase = event.get("etype").asInt();
  auto* body = roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body);
  if (phase == core::Event::Touch_began) {
    if (body) body->setEffect(core::Shader::SHADER_EFFECT_TYPE_HIGHLIGHT);
    return true;
  }
  // Every phase but the first puts the highlight out, a cancel included, so the body cannot stay
  // lit. Only a lift on the NPC goes on to the visit.
  if (body) body->setEffect(std::nullopt);
  if (phase != core::Event::Touch_ended) return true;
  if (SceneView* view = SceneView::instance()) view->visitNpc(npc().getConfigId());
  return true;
}

}  // namespace scene
