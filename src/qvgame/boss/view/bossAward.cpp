/*
 * Shows the drops, participation rewards, description and current owner of one boss, looked up in
 * the scene by actor id. Opening the window with a number calls showInfo, which moves the
 * owner-change listener to that boss and fills the widgets. Later owner changes redraw the owner
 * line and the attack button alone. The window keeps ids and no monster pointers, so each use
 * looks the actor up again and copes with one that has gone.
 */
#include "qvgame/boss/view/bossAward.h"

#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/utils/Common.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossAward", bossAward);
CLIENT_REGISTER_UI("bossAward", {.filename = "qvgame.boss.view.bossAward", .ctrl = "bossController",
                                 .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// Gives null without a scene, without the actor, or when the actor is no monster. The raw pointer
// owns nothing, so use it at once and do not store it.
MonsterVo* monsterOf(int64_t actorId) {
  SceneController* scene = SceneController::instance();
  auto vo = scene ? scene->getActorVo(actorId) : nullptr;
  return dynamic_cast<MonsterVo*>(vo.get());
}
}  // namespace

void bossAward::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossAward.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"s_pkBtn", [](BaseView&, const qv::EventArgs&) {
                             // No target is passed; the button is merely enabled or disabled here,
                             // by showBelonger.
                             if (HudController* hud = HudController::instance()) hud->attackBelonge();
                           }}});
}

void bossAward::active(const ViewArgs& args) {
  BaseView::active(args);
  if (!args.empty() && args[0].isNumber()) showInfo(args[0].asInt());
}

// The listener captures this and deactive does nothing, so it must be removed here at the latest.
bossAward::~bossAward() { unfollow(); }

void bossAward::unfollow() {
  if (MonsterVo* old = monsterOf(followed_))
    old->removeEventListener(ObjectConsts::Events::BelongerChange, core::HandlerKey::token(this));
  followed_ = 0;
}

void bossAward::showInfo(int64_t actorId) {
  // Has to come first, while followed_ still holds the previous boss; otherwise that boss would
  // keep its listener.
  unfollow();
  actorId_ = actorId;
  MonsterVo* m = monsterOf(actorId);
  if (!m) return;
  followed_ = actorId;
  m->addEventListener(ObjectConsts::Events::BelongerChange, core::HandlerKey::token(this), [this] { showBelonger(); });
  // The event reports later changes only, so the present owner is drawn once by hand.
  showBelonger();
  const Value drop = ConfigManager::getDropShowData(L(m->getMonsterId()));
  if (!drop.isTable()) return;
  const Value items = drop.get("drop_show_item"), canyu = drop.get("drop_show_canyu");
  for (int k = 1; k <= kTiles; ++k) {
    const int64_t t = items.get(static_cast<int64_t>(k)).asInt();
    // A slot without an item type is drawn with a nil value, which replaces what an earlier boss
    // left in the tile.
    ItemTiles::draw(widget("drop" + std::to_string(k)), t > 0 ? Value::table({{"item_type", L(t)}}) : Value());
  }
  // The first entry decides for the whole group: when it is 0, the group is hidden and its tiles
  // are not drawn.
  const bool gives = canyu.get(1).asInt() != 0;
  if (qv::Widget* g = widget("canyuGroup")) g->setVisible(gives);
  for (int k = 1; gives && k <= kTiles; ++k) {
    const int64_t t = canyu.get(static_cast<int64_t>(k)).asInt();
    ItemTiles::draw(widget("canyu" + std::to_string(k)), t > 0 ? Value::table({{"item_type", L(t)}}) : Value());
  }
  if (qv::Widget* d = widget("desc")) d->setText(core::Common::lang(drop.get("desc_type").asInt()));
}

void bossAward::showBelonger() {
  MonsterVo* m = monsterOf(actorId_);
  if (!m) return;
  const auto [name, id] = m->getBelonger();
  // The attack is offered for a named owner other than the player, so an unowned boss and one's
  // own both disable the button.
  const bool other = !name.empty() && id != MainPlayData::instance().getPlayerId();
  if (qv::Widget* b = widget("s_pkBtn")) setWidgetEnabled(b, other);
  if (qv::Widget* n = widget("belonger")) n->setText(name.empty() ? "无主" : name);
}

}  // namespace game
