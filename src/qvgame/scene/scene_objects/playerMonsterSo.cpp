/*
 * Draws a monster that looks like a player, taking its clothes, weapon, wings, name, guild and
 * camp from its row in HumanoidMonsterData. make() picks this class when such a row exists.
 * createBody() must come first: it stores the row in shapData_, from which the model lookups read,
 * and the texts and camp that onBodyLoaded() puts on the title once the figure has loaded. Touch
 * box and title height start from defaults or the model's data and are settled after that load.
 */
#include "qvgame/scene/scene_objects/playerMonsterSo.h"

#include "config/SceneTables.h"
#include "core/base/Logging.h"
#include "platform/qv/Widget.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/MonsterVo.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;

namespace {
// An empty value comes back for a record that is not a MonsterVo, so callers test isTable() or
// give defaults.
core::Value humanoidRow(const ObjectVo& vo) {
  const auto* m = dynamic_cast<const MonsterVo*>(&vo);
  return m ? ConfigManager::getShippedConfig("HumanoidMonsterData", core::Value(m->getConfigID())) : core::Value();
}
// A model field of the row: 0 or absent is none.
long long lookOf(const core::Value& row, const char* field) { return row.get(field).asInt(0); }
}  // namespace

playerMonsterSo::playerMonsterSo(std::shared_ptr<ObjectVo> vo) : MonsterSo(std::move(vo)) {}

// A null record or one without a row gets a plain MonsterSo. The row is looked up before vo is
// moved away.
std::unique_ptr<MonsterSo> playerMonsterSo::make(std::shared_ptr<ObjectVo> vo) {
  if (vo && humanoidRow(*vo).isTable()) return std::make_unique<playerMonsterSo>(std::move(vo));
  return std::make_unique<MonsterSo>(std::move(vo));
}

std::optional<int> playerMonsterSo::getJob() const {
  const core::Value job = humanoidRow(*vo_).get("job");
  // A row without a numeric job counts as job 1.
  return job.isNumber() ? static_cast<int>(job.asInt()) : 1;
}

// Returns 0 when there are no clothes to draw; the callers treat 0 as no model and skip the body,
// the frame record or the measured box.
long long playerMonsterSo::clothesModel() const {
  const long long look = lookOf(shapData_, "clothes_look");
  if (look <= 0) return 0;
  return drawableModel(look, kStandInBody).value_or(0);
}

core::Value playerMonsterSo::frameRecord() const {
  const long long model = clothesModel();
  return model ? modelFrames().getResFrameConfig(model) : core::Value();
}

TitleRo* playerMonsterSo::createTitleRenderObject() {
  if (!roc_) return nullptr;
  TitleRo* t = title();
  if (!t) {
    t = static_cast<TitleRo*>(roc_->createParts(Parts::Title));
    if (!t) return nullptr;
    const engine::Vec2 p = roc_->getPosition();
    t->setPosition(p.x, p.y);
    // The title is given its own position and visibility, so one made while the root node is
    // hidden has to be hidden here too.
    if (roc_->getNode() && !roc_->getNode()->isVisible()) t->setVisible(false);
  }
  const core::Value row = humanoidRow(*vo_);
  t->updateName("");
  t->updateName(row.get("name").toText());
  t->updateTitle(row.get("title").asInt(0));
  return t;
}

void playerMonsterSo::showWeapon() {
  const long long look = lookOf(shapData_, "weapon_look");
  if (!roc_ || look <= 0) return;
  if (auto id = drawableModel(look, kStandInWeapon)) {
    // Replacing rather than creating lets a repeated call swap the weapon instead of adding a
    // second one.
    roc_->replaceParts(Parts::Weapon, PartArgs{.modelId = *id});
    triggerStateCreateRo();
  }
}

void playerMonsterSo::createWingRenderObject() {
  const long long look = lookOf(shapData_, "wings_look");
  if (!roc_ || look <= 0) return;
  auto id = drawableModel(look, kStandInWing);
  if (!id) return;
  const core::Value record = frameRecord();
  roc_->removeParts(Parts::WingLeft);
  // Placed by the clothes' offsets; the wing's own offset follows its facing.
  if (roc_->createParts(Parts::WingLeft, PartArgs{.modelId = *id}))
    roc_->setPartPosition(Parts::WingLeft, record.get("offsetX").asNumber(0), record.get("offsetY").asNumber(0));
  triggerStateCreateRo();
}

void playerMonsterSo::createBody() {
  if (!roc_) return;
  // Stored before anything else, because the weapon, wings and clothes below all read their models
  // from it.
  shapData_ = humanoidRow(*vo_);
  if (!shapData_.isTable()) {
    core::log_error("no such configId in HumanoidMonsterData  " + std::to_string(monster().getConfigID()));
    return;
  }
  bodyShown_ = true;
  createTitleRenderObject();
  showWeapon();
  createWingRenderObject();
  if (!roc_->getParts(Parts::Body)) {
    const long long clothes = clothesModel();
    if (!clothes) return;
    // The name, camp and guild must be set before watchBodyLoad(), which may call onBodyLoaded()
    // at once for a model already loaded.
    name_ = shapData_.get("name").toText();
    camp_ = shapData_.get("camp").asInt(1);
    guildName_ = shapData_.get("guild_name").toText();
    const core::Value record = frameRecord();
    const double ox = record.get("offsetX").asNumber(0), oy = record.get("offsetY").asNumber(0);
    if (BaseRo* body = roc_->createParts(Parts::Body, PartArgs{.modelId = clothes})) {
      body->setOffset(ox, oy);
      body->setReservedForRemove(true);
    }
    // The default box until the figure has loaded (at once when it already has).
    const double w = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_WIDTH, h = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_HEIGHT;
    // The box is centred on the model's x offset: with a width of 60 and an offset of 10 it starts
    // at -20. It is set before the watch so that it cannot overwrite the measured box.
    roc_->setCheckRect(static_cast<float>(-w / 2 + ox), static_cast<float>(oy), static_cast<float>(w),
                       static_cast<float>(h));
    watchBodyLoad();
  }
  if (!roc_->getParts(Parts::Shadow)) roc_->createParts(Parts::Shadow);
  triggerStateCreateRo();
}

// Weapon and wings are parts that createBody() adds beyond the base monster's, so they are taken
// away here as well.
void playerMonsterSo::removeBody() {
  MonsterSo::removeBody();
  if (!roc_) return;
  roc_->removeParts(Parts::WingLeft);
  roc_->removeParts(Parts::Weapon);
}

void playerMonsterSo::updateCheckRect() {
  if (roc_ && clothesModel()) setCheckRectByFrame(frameRecord());
}

// Prefers the head height known for the clothes model plus a gap. Otherwise the top edge of the
// touch box is used: an origin y of 10 and a height of 120 give 130.
double playerMonsterSo::titleHeight() const {
  if (const long long clothes = clothesModel())
    if (auto head = headHeight(clothes)) return *head + kOverHead;
  if (!roc_) return 0;
  const engine::Rect r = roc_->getCheckRect();
  return r.size.height + r.origin.y;
}

void playerMonsterSo::onBodyLoaded() {
  // The box is refreshed first because titleHeight() may fall back to it below.
  updateCheckRect();
  TitleRo* t = title();
  if (!t) return;
  t->updateName(name_);
  t->updateGuildName(guildName_);
  // Camp 1 is coloured friendly and any other value hostile; a row without a camp was stored as 1,
  // so it is friendly.
  const uint8_t* c = camp_ == 1 ? kFriendly : kHostile;
  const qv::ColourValue colour = qv::ColourValue::fromBytes(c[0], c[1], c[2]);
  for (int row : {TitleRo::Name, TitleRo::Guild})
    if (qv::Widget* w = t->getRow(row)) w->setColour(colour);
  t->setOffset(0, titleHeight());
}

}  // namespace scene
