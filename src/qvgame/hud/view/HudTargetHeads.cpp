/*
 * Fills and clears the two target heads, one for monsters and carts, one for other players.
 * Showing a target looks its object up in the current scene, draws it into widgets found by name
 * and registers listeners on the object itself. The monster head then redraws when those listeners
 * fire, while the player head rereads HP and MP in onUpdate. Both keep an object id and resolve it
 * again through the scene at each use, so an object that has left simply comes back as null.
 * Listeners are keyed by the view's address and must be removed before the view dies or turns to
 * another object.
 */
#include "qvgame/hud/view/HudTargetHeads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/TaskDungeonBossData.h"
#include "core/utils/Arith.h"
#include "platform/engine/Layer.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudStatusIcons.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/StatusVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace E = ObjectConsts::Events;
namespace ST = ObjectConsts::STATUS_TYPE;
using namespace GameConsts::PK_MODE;

// unfollow() removes exactly these events, so the list has to match the listeners that follow()
// adds. An event added there but not here would keep a handler that points at a closed head.
constexpr core::EventId kFollowed[] = {E::BossShield, E::HpChange, E::BelongerChange, E::UnRegisterToAoi};

// Id 0 stands for no object, and the result is also null without a current scene, so callers test
// one pointer for all these cases.
std::shared_ptr<ObjectVo> actor(int64_t id) {
  SceneModel* scene = SceneModel::current();
  return scene && id != 0 ? scene->getActor(id) : nullptr;
}

// The head's own widget wins over the wider tree, so a name that occurs in both resolves to the
// head's copy.
qv::Widget* lookup(const qv::Widget* ui, const qv::Widget* all, const std::string& name) {
  qv::Widget* found = ui ? ui->getChild(name) : nullptr;
  if (!found && all) found = all->getChild(name);
  return found;
}

// A missing widget or one that is not a progress bar is skipped, which lets callers pass lookup
// results unchecked.
void setBar(qv::Widget* w, double value, double maximum) {
  auto* bar = dynamic_cast<qv::ProgressBar*>(w);
  if (!bar) return;
  bar->setMaxValue(maximum);
  bar->setValue(value);
}

std::string ratio(int64_t a, int64_t b) { return std::to_string(a) + "/" + std::to_string(b); }

// The target is cancelled only while it is still this object. If the player has already picked
// another target, closing the old head leaves the new choice alone.
void clearTarget(int64_t id) {
  auto* scene = SceneController::instance();
  if (scene && id != 0 && scene->getMainPlayerTargetId() == id) scene->cancelMainPlayerTargetId(id);
}

// The status list of a head: a fresh item count, or none when the object is gone.
void resetList(qv::Widget* w, std::vector<int64_t>& shown, const std::shared_ptr<ObjectVo>& vo) {
  // The vector is replaced before the list is refreshed, because the ItemAdd handlers read it by
  // item index.
  shown = vo ? HudStatusIcons::shown(*vo) : std::vector<int64_t>{};
  if (auto* list = dynamic_cast<qv::ListView*>(w)) {
    list->setItemCount(static_cast<int>(shown.size()));
    list->refreshItems();
  }
}
}  // namespace

// ============================================================ monster head

void HudMonsterHeadView::declareClassValues(core::ClassValues& v) {
  v.setTyped("EVENT_BINDINGS", HudBindings{
                                   {"close_monster", bind(&HudMonsterHeadView::onClose)},
                                   {"awardBtn_monster", bind(&HudMonsterHeadView::onAward)},
                                   {"grab_monster", bind(&HudMonsterHeadView::onGrab)},
                                   {"monster_buff_list", bind(&HudMonsterHeadView::onStatusItem), "ItemAdd"},
                               });
}

qv::Widget* HudMonsterHeadView::w(const std::string& name) const { return lookup(ui_, allui_, name); }

void HudMonsterHeadView::initUI(HudController& ctrl, qv::Widget* widget) {
  HudMainNewBase::initUI(ctrl, widget);
  // Labels that lie outside the head's own widget are found through the wider tree and noted in
  // otherUIs_. One that the head's widget contains is not added.
  for (const char* name : {"level_monster", "nameRLab_monster", "hpValue_monster", "hpBarCount_monster", "hdValue_monster"})
    if (qv::Widget* l = w(name); l && (!ui_ || !ui_->getChild(name))) otherUIs_.push_back(l);
}

void HudMonsterHeadView::dtor() {
  // The listeners capture this, so they have to go before the view does.
  unfollow();
  vo_ = nullptr;
}

// Looks the object up anew at each call, so a target that has left the scene yields null. vo_ is
// no substitute: it serves for comparison and is not dereferenced.
std::shared_ptr<ObjectVo> HudMonsterHeadView::known() const { return actor(id_); }

void HudMonsterHeadView::unfollow() {
  // The lookup uses followed_, not id_, because it names the object that really carries the
  // listeners. If the scene no longer has that object there is nothing to detach from, and the id
  // is just forgotten.
  if (auto old = actor(followed_))
    for (core::EventId e : kFollowed) old->removeEventListener(e, core::HandlerKey::token(this));
  followed_ = 0;
}

// Dropping the old object first means the head listens to one object at a time. id_ is set here,
// so whatever depends on the shown id, such as refreshStatus(), has to run after this call.
void HudMonsterHeadView::follow(ObjectVo* vo) {
  unfollow();
  id_ = vo->getId();
  followed_ = id_;
  vo->addEventListener(E::BossShield, core::HandlerKey::token(this), [this] { updateShield(); });
  vo->addEventListener(E::HpChange, core::HandlerKey::token(this), [this] {
    if (auto* a = dynamic_cast<ActorVo*>(known().get())) updateHp(a->getHp(), a->getMaxHp());
  });
  // Value 1 of the event is the belonger's name and value 2 his player id. A name that is not a
  // string is passed on as empty, which updateBelonger() takes as no belonger.
  vo->addEventListener(E::BelongerChange, core::HandlerKey::token(this), [this](const Value& e) {
    updateBelonger(e.get(1).isString() ? e.get(1).asString() : "", e.get(2).asInt());
  });
  vo->addEventListener(E::UnRegisterToAoi, core::HandlerKey::token(this), [this] { close(); });
}

void HudMonsterHeadView::hideShield() {
  if (qv::Widget* bar = w("hdBar")) {
    bar->setVisible(false);
    setBar(bar, 0, 0);
  }
  if (qv::Widget* label = w("hdValue_monster")) {
    label->setVisible(false);
    label->setText("");
  }
}

void HudMonsterHeadView::showMonsterHead(const ObjectVo& given) {
  // The scene's own object is preferred to the one passed in, since the listeners must sit on the
  // object that later changes. The given one serves only when the scene does not hold that id.
  auto held = actor(given.getId());
  ObjectVo* vo = held ? held.get() : const_cast<ObjectVo*>(&given);
  auto* monster = dynamic_cast<MonsterVo*>(vo);
  auto* car = dynamic_cast<CarVo*>(vo);
  auto* act = dynamic_cast<ActorVo*>(vo);
  // An object that is not an actor has no HP to show, so the head is left as it was.
  if (!act) return;
  hideShield();
  if (qv::Widget* award = w("awardBtn_monster")) {
    const int64_t monsterId = monster ? monster->getMonsterId() : 0;
    // A row of the drop table shows the button, also one whose records leave this job an empty list.
    award->setVisible(!car && ConfigManager::getConfig("DropShowData", Value(static_cast<long long>(monsterId))).isTable());
  }
  show();
  // Showing the same object again stops here, which keeps its portrait, listeners and texts. The
  // id is compared as well as the pointer, because a new object may lie at the address of an old
  // one.
  if (vo_ == vo && id_ == vo->getId()) return;
  vo_ = vo;
  const int64_t level = monster ? monster->getLevel() : car ? car->getLevel() : 0;
  const int64_t level2 = monster ? monster->getLevel2() : 0;
  const std::string name = monster ? monster->getName() : car ? car->getName() : "";
  // name_ is markup, so the raw name is escaped first. It is kept because updateBelonger() builds
  // the whole label from it again, and it must therefore be set before that call below.
  name_ = "<font font-size = '18' color='#ffff00'>Lv." + std::to_string(level) + " </font>" +
          core::UIUtil::escapeMarkup(name);
  // A positive second level replaces the plain one: level 80 with second level 0 shows "80", with
  // second level 3 it shows "3转".
  if (qv::Widget* l = w("level_monster")) l->setText(level2 > 0 ? std::to_string(level2) + "转" : std::to_string(level));
  if (qv::Widget* l = w("nameRLab_monster")) l->setText(name_);
  drawPortrait(monster ? monster->getHeadIcon() : car ? car->getHeadIcon() : "");
  if (monster) {
    auto [owner, ownerId] = monster->getBelonger();
    updateBelonger(owner, ownerId);
  } else if (qv::Widget* grab = w("grab_monster")) {
    grab->setVisible(false);
  }
  updateHp(act->getHp(), act->getMaxHp());
  // For an actor without HP, updateHp() has already closed the head. Following it now would set
  // the id and listeners again on a closed head.
  if (act->getHp() <= 0) return;
  follow(vo);
  // The flag makes the view subscribe once, at the first living target. Without it each further
  // monster would add another pair of global handlers, and one status event would refresh the list
  // several times.
  if (!statusEvents_) {
    statusEvents_ = true;
    auto onStatus = [this](const Value& e) {
      auto s = e.as<StatusVo>();
      if (s && id_ != 0 && s->isNeedID(id_)) refreshStatus();
    };
    addGlobalEventHandler(core::Event::AddStatus, onStatus);
    addGlobalEventHandler(core::Event::RemoveStatus, onStatus);
  }
  // Runs after follow(), since it does nothing while id_ is 0.
  refreshStatus();
}

// The portrait inside a round mask of the frame: the frame's own picture (the
// skin's, until the first monster) gives way to it.
void HudMonsterHeadView::drawPortrait(const std::string& picture) {
  qv::Widget* icon = w("icon");
  if (!icon) return;
  // The previous portrait is detached before a new one is added, otherwise the pictures would pile
  // up in the frame.
  if (portrait_) portrait_->removeFromParent();
  portrait_.reset();
  icon->setPicture("");
  auto* stencil = engine::DrawNode::create();
  std::vector<engine::Vec2> outline;
  // The mask is a polygon with one point per degree. With radius 50, k = 90 gives about (0, 50)
  // and k = 180 about (-50, 0).
  for (int k = 1; k <= 360; ++k) {
    const double rad = k * M_PI / 180.0;
    outline.emplace_back(static_cast<float>(std::cos(rad) * kPortraitRadius), static_cast<float>(std::sin(rad) * kPortraitRadius));
  }
  stencil->drawPolygon(outline, engine::Color4F(0, 1, 0, 1), 1);
  auto* clip = qv::ClippingNode::create(stencil);
  clip->setPosition(kPortraitCentre, kPortraitCentre);
  auto* pic = qv::Picturebox::create();
  pic->setPicture(picture);
  pic->sizeToPicture();
  pic->setScale(kPortraitScale);
  clip->addChild(pic);
  icon->addChild(clip);
  portrait_ = clip;
}

// Splits the HP over three stacked bars, of which hpBar1 empties first and hpBar3 last. With 700
// of 900 the share is 300: bar 1 gets 700 - 600 = 100, bars 2 and 3 are capped at 300, and the
// count is "X3". With 250 left, bars 1 and 2 are 0, bar 3 holds 250 and the count is "X1". The
// count is capped at three because the share is rounded down: 1000 HP gives 333 a bar, and 1000
// would need a fourth.
void HudMonsterHeadView::updateHp(int64_t current, int64_t maximum) {
  const int64_t share = maximum / kBars;
  for (int k = 1; k <= kBars; ++k) {
    const int64_t value = std::clamp<int64_t>(current - (kBars - k) * share, 0, share);
    setBar(w("hpBar" + std::to_string(k)), static_cast<double>(value), static_cast<double>(share));
  }
  if (qv::Widget* l = w("hpValue_monster")) l->setText(ratio(current, maximum));
  // A maximum below three shares nothing out: the count shows one bar while alive.
  const int64_t count = share > 0 ? std::min<int64_t>(kBars, core::divUp(current, share)) : (current > 0 ? 1 : 0);
  if (qv::Widget* l = w("hpBarCount_monster")) l->setText("X" + std::to_string(std::max<int64_t>(0, count)));
  // Comes last, because close() forgets the target and detaches the listeners.
  if (current <= 0) close();
}

// Without the shield status the widgets stay as they are. A shield that has run down to 0 is drawn
// and then hidden again at the end.
void HudMonsterHeadView::updateShield() {
  auto vo = known();
  StatusPtr shield = vo ? vo->getStatusInfo(ST::STATUS_BOSS_SHIELD) : nullptr;
  if (!shield) return;
  qv::Widget* bar = w("hdBar");
  qv::Widget* label = w("hdValue_monster");
  if (bar) bar->setVisible(true);
  if (label) label->setVisible(true);
  const int64_t current = shield->getHDHp(), maximum = shield->getHDMaxHp();
  if (label) label->setText(ratio(current, maximum));
  setBar(bar, static_cast<double>(current), static_cast<double>(maximum));
  if (current <= 0) hideShield();
}

// An empty name means that nobody owns the monster, which hides the button. The button is also
// hidden when the owner is the main player himself. The label is set from name_ each time, so a
// new belonger replaces the old one instead of being appended.
void HudMonsterHeadView::updateBelonger(const std::string& name, int64_t playerId) {
  std::string belong;
  qv::Widget* grab = w("grab_monster");
  if (!name.empty()) {
    belong = "(" + core::UIUtil::escapeMarkup(name) + ")";
    if (grab) grab->setVisible(playerId != MainPlayData::instance().playerId);
  } else if (grab) {
    grab->setVisible(false);
  }
  if (qv::Widget* l = w("nameRLab_monster"))
    l->setText(name_ + " <font font-size = '16' color='#00ff00'>" + belong + "</font>");
}

void HudMonsterHeadView::close() {
  HudMainNewBase::close();
  unfollow();
  // Needs id_, so it runs before the id is reset. Clearing vo_ afterwards lets the same monster be
  // drawn afresh when it is shown again.
  clearTarget(id_);
  id_ = 0;
  vo_ = nullptr;
  HudHooks::monsterHeadClosed()();
}

// Calls just the base close: id, listeners and the player's target all stay, unlike in close().
// The hidden head thus keeps its values current, and showing the same monster again needs no
// redraw.
void HudMonsterHeadView::hide() { HudMainNewBase::close(); }

int64_t HudMonsterHeadView::getBelongVo() const {
  auto* monster = dynamic_cast<MonsterVo*>(known().get());
  return monster ? monster->getBelongerId() : 0;
}

// Does more than its name says: unless the PK mode refuses, it makes the belonger the main
// player's target and starts the attack on him. Peace mode gives the tip even if there is no
// belonger.
void HudMonsterHeadView::canAttack() {
  const int mode = MainPlayData::instance().pkMode;
  if (mode == PKSAFE_PEACE) {
    TipController::instance().showTip(kSwitchTip);
    return;
  }
  const int64_t owner = getBelongVo();
  if (owner == 0) return;
  SceneModel* scene = SceneModel::current();
  auto belonger = scene ? scene->getPlayer(owner) : nullptr;
  // Each mode protects its own group: good-evil mode players with none of the three status bits,
  // team mode team members, guild mode guild members. Any other mode refuses nobody here.
  bool refused = false;
  if (mode == PKSAFE_GOOD_EVIL)
    refused = belonger && !belonger->HavaStatuBit(ST::STATUS_CRIME) && !belonger->HavaStatuBit(ST::STATUS_YELLOWNAME) &&
              !belonger->HavaStatuBit(ST::STATUS_REDNAME);
  else if (mode == PKSAFE_TEAM)
    refused = HudController::isTeamMember(owner);
  else if (mode == PKSAFE_GUILD)
    refused = HudController::isGuildMember(owner);
  if (refused) {
    TipController::instance().showTip(kSwitchTip);
    return;
  }
  if (auto* sc = SceneController::instance()) sc->setMainPlayerTargetId(owner);
  AIController::setAIState(AI_STATA_KILLLTARGET, Value::table({{"targetId", Value(static_cast<long long>(owner))}}));
}

void HudMonsterHeadView::refreshStatus() {
  if (id_ == 0) return;
  resetList(w("monster_buff_list"), statusInfo_, known());
}

void HudMonsterHeadView::onStatusItem(const qv::EventArgs& a) {
  // The index comes from the list widget, so it is checked against the vector before use.
  if (a.index < 0 || static_cast<size_t>(a.index) >= statusInfo_.size()) return;
  if (!HudStatusIcons::fill(a.item, statusInfo_[a.index])) return;
  // The click reads shownId() when it happens, so it opens the statuses of whichever target the
  // head shows by then.
  bindEvent(a.item, "Clicked", [](HudMainNewBase& v, const qv::EventArgs&) {
    HudStatusIcons::openStatusBar(static_cast<HudMonsterHeadView&>(v).shownId());
  });
}

void HudMonsterHeadView::onAward(const qv::EventArgs&) { HudHooks::showBossAward()(id_); }

// ============================================================ other-player head

void HudOtherHeadView::declareClassValues(core::ClassValues& v) {
  v.setTyped("EVENT_BINDINGS", HudBindings{
                                   {"close_playerhead", bind(&HudOtherHeadView::onClose)},
                                   {"iconBg_playerHead", bind(&HudOtherHeadView::onPortrait)},
                                   {"player_buff_list", bind(&HudOtherHeadView::onStatusItem), "ItemAdd"},
                               });
}

qv::Widget* HudOtherHeadView::w(const std::string& name) const { return lookup(ui_, allui_, name); }

void HudOtherHeadView::initUI(HudController& ctrl, qv::Widget* widget) {
  HudMainNewBase::initUI(ctrl, widget);
  for (const char* name : {"name_player", "value_hp_player", "value_mp_player", "level_plyer"})
    if (qv::Widget* l = w(name); l && (!ui_ || !ui_->getChild(name))) otherUIs_.push_back(l);
}

void HudOtherHeadView::addAllGlobalEventHandler() {
  // Status events are global, so those that do not concern the shown id are dropped before the
  // list is rebuilt.
  auto onStatus = [this](const Value& e) {
    auto s = e.as<StatusVo>();
    if (s && id_ != 0 && s->isNeedID(id_)) refreshStatus();
  };
  addGlobalEventHandler(core::Event::AddStatus, onStatus);
  addGlobalEventHandler(core::Event::RemoveStatus, onStatus);
}

void HudOtherHeadView::dtor() {
  // The listener captures this and would otherwise outlive the view on the player's object.
  if (auto old = actor(followed_)) old->removeEventListener(E::UnRegisterToAoi, core::HandlerKey::token(this));
  followed_ = 0;
}

std::shared_ptr<ObjectVo> HudOtherHeadView::known() const { return actor(id_); }

void HudOtherHeadView::ShowOtherHead(const ObjectVo& given) {
  // The old player is released first, or his leaving would close the head that by then shows
  // someone else.
  if (auto old = actor(followed_)) old->removeEventListener(E::UnRegisterToAoi, core::HandlerKey::token(this));
  followed_ = 0;
  auto held = actor(given.getId());
  auto* player = dynamic_cast<PlayerVo*>(held ? held.get() : const_cast<ObjectVo*>(&given));
  if (!player) return;
  show();
  id_ = player->getId();
  // Either hide flag is enough to replace the real name with the hide name.
  const bool hidden = player->sceneHide() || player->sceneHideName();
  if (qv::Widget* l = w("name_player")) l->setText(hidden ? player->getHideName() : player->getName());
  char pic[48];
  // The two digits are written apart, so a single-digit look gets a leading zero: 12 gives
  // "head_a12.png" and 7 gives "head_a07.png".
  std::snprintf(pic, sizeof pic, "head_a%lld%lld.png", static_cast<long long>(player->look / 10),
                static_cast<long long>(player->look % 10));
  if (qv::Widget* icon = w("icon")) icon->setPicture(pic);
  drawValues(*player);
  // HP and MP have no listener here; onUpdate() reads them, so updates must be on while the head
  // is open.
  enableUpdate(true);
  player->addEventListener(E::UnRegisterToAoi, core::HandlerKey::token(this), [this] { close(); });
  followed_ = id_;
  refreshStatus();
}

// HP is capped at its maximum, and a maximum of 0 or less counts as 1. So 1200 of 1000 shows
// "1000/1000", and 0 of 0 shows "0/1".
void HudOtherHeadView::drawValues(const ActorVo& vo) {
  auto pair = [](const ActorVo& a, const char* v, const char* m) {
    const double value = a.field(v).asNumber(1), maximum = a.field(m).asNumber(1);
    return std::pair<int64_t, int64_t>(static_cast<int64_t>(std::min(value, maximum)), static_cast<int64_t>(maximum));
  };
  const auto [hp, maxHp] = std::pair<int64_t, int64_t>(std::min(vo.getHp(), vo.getMaxHp() > 0 ? vo.getMaxHp() : 1),
                                                       vo.getMaxHp() > 0 ? vo.getMaxHp() : 1);
  const auto [mp, maxMp] = pair(vo, "mp", "maxMp");
  setBar(w("hpBar"), static_cast<double>(hp), static_cast<double>(maxHp));
  setBar(w("mpBar"), static_cast<double>(mp), static_cast<double>(maxMp));
  if (qv::Widget* l = w("value_hp_player")) l->setText(ratio(hp, maxHp));
  if (qv::Widget* l = w("value_mp_player")) l->setText(ratio(mp, maxMp));
  const auto* player = dynamic_cast<const PlayerVo*>(&vo);
  if (qv::Widget* l = w("level_plyer")) l->setText(std::to_string(player ? player->getLevel() : 0));
}

void HudOtherHeadView::onUpdate(double) {
  // After hide() updates are still enabled, so the visible state is checked here too.
  if (!showState() || id_ == 0) return;
  if (auto* a = dynamic_cast<ActorVo*>(known().get())) drawValues(*a);
}

// Keeps id_ and the listener, unlike the monster head. The next ShowOtherHead() or dtor() detaches
// it through followed_.
void HudOtherHeadView::close() {
  HudMainNewBase::close();
  enableUpdate(false);
  clearTarget(id_);
}

void HudOtherHeadView::hide() { HudMainNewBase::close(); }

void HudOtherHeadView::refreshStatus() {
  if (id_ == 0) return;
  resetList(w("player_buff_list"), statusInfo_, known());
}

void HudOtherHeadView::onStatusItem(const qv::EventArgs& a) {
  if (a.index < 0 || static_cast<size_t>(a.index) >= statusInfo_.size()) return;
  if (!HudStatusIcons::fill(a.item, statusInfo_[a.index])) return;
  bindEvent(a.item, "Clicked", [](HudMainNewBase& v, const qv::EventArgs&) {
    HudStatusIcons::openStatusBar(static_cast<HudOtherHeadView&>(v).shownId());
  });
}

void HudOtherHeadView::onPortrait(const qv::EventArgs&) {
  // On the maps of the hide set the portrait opens no menu. Elsewhere the player must still be in
  // the scene.
  if (ObjectConsts::HIDE_SCENE().count(MainPlayData::instance().mapId)) return;
  if (auto vo = known()) TipController::instance().showPlayMenu(vo->getId());
}

CLIENT_REGISTER_HUD_SUBVIEW("HudMonsterHeadView", HudMonsterHeadView);
CLIENT_REGISTER_HUD_SUBVIEW("HudOtherHeadView", HudOtherHeadView);

}  // namespace game
