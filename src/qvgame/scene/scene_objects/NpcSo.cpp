#include "qvgame/scene/scene_objects/NpcSo.h"

#include "core/base/Event.h"
#include "core/base/Logging.h"
#include "core/base/Shader.h"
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
  setDefCheckBox();
  const std::optional<double> head = body ? headHeight(*body) : std::nullopt;
  shownName_ = npc().getName();
  showName(shownName_, effect ? titleHeight(model) : head ? *head + kOverHead : kNameY, 120, 230, 255);
  core::log_info("scene view: drew NPC", npc().getName());
  if (states) states->onCreateRo();
  seek_is_have_task();
}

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
constexpr int kNoMark = 4;
}  // namespace

std::optional<int> NpcSo::markFor(int64_t npcId, int64_t taskId, int state) {
  const core::Value cfg = ConfigManager::getTask(core::Value(taskId));
  if (!cfg.isTable()) return std::nullopt;
  const int64_t pub = cfg.get("pubNpc").asInt(), sub = cfg.get("subNpc").asInt();
  if (sub == npcId || (leadIn(taskId) && pub == npcId)) return state;
  if (pub == npcId) return state == 0 ? 0 : kNoMark;
  return std::nullopt;
}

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
  if (!title && !shows) return;
  if (!title) {
    title = static_cast<TitleRo*>(roc_->createParts(Parts::Title));
    if (!title) return;
    // The mark stands over the name.
    title->setOffset(0, static_cast<float>(nameHeight() + kMarkOverName));
    const engine::Vec2 p = roc_->getPosition();
    title->setPosition(p.x, p.y);
  }
  mark_ = shows ? status : std::nullopt;
  title->updateNpcQuestionMarkImg(mark_);
}

void NpcSo::say() { playNpcAudioEffect(); }

std::string NpcSo::playNpcAudioEffect() {
  const core::Value scene = ConfigManager::getConfig("scene", core::Value(game::MainPlayData::instance().mapId));
  const core::Value entry = scene.get("npc_list").get(core::Key(npc().getConfigId()));
  const core::Value sounds = entry.get("talkaudios");
  if (!sounds.isTable() || sounds.size() == 0) return {};
  const std::string name = sounds.get(int64_t{1}).toText();
  if (name.empty()) return {};
  if (auto* audio = core::Audio::current()) audio->playEffect(2, name);
  return name;
}

std::optional<bool> NpcSo::hasState() const {
  if (!roc_) return std::nullopt;
  return mark_.has_value();
}

NpcSo* NpcSo::find(int64_t configId) {
  SceneView* view = SceneView::instance();
  SceneModel* m = SceneModel::current();
  if (!view || !m) return nullptr;
  auto vo = m->getNpc(configId);
  return vo ? dynamic_cast<NpcSo*>(view->getSoByAoiid(vo->getAoiObjID())) : nullptr;
}

void NpcSo::upateNpcName(const std::string& text) {
  if (text == shownName_ || !nameLabel_) return;
  shownName_ = text;
  showName(text, nameHeight_, 120, 230, 255);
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
  if (body) body->setEffect(std::nullopt);
  if (phase != core::Event::Touch_ended) return true;
  if (SceneView* view = SceneView::instance()) view->visitNpc(npc().getConfigId());
  return true;
}

}  // namespace scene
