/*
 * Lists the players the HUD has gathered for fighting, with their health bars, and starts an
 * attack on the one tapped. The ids and their states come from HudPkList, while names, jobs and
 * bars come from the current scene's player objects. List events fill and drop entries of rows_, a
 * timer refreshes the bars between fills, and a tap goes through onRowTap to attackRow. Row
 * numbers start at 1 throughout, one above the index in the id list.
 */
#include "qvgame/hud/view/pkListView.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/subcontroller/TargetController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
using namespace GameConsts::PK_MODE;

// Maps whose players show no names in the list.
bool hidesNames(int64_t mapId) { return mapId == 981 || mapId == 206; }

// Null without a HUD controller; the callers then treat the list as empty or leave the bars alone.
HudPkList* list() {
  auto* hud = HudController::instance();
  return hud ? &hud->pkList() : nullptr;
}

// Sets a bar to value / maximum, capped at 100: 450 of 600 gives 75. A widget that is no progress
// bar, or a maximum of 0, leaves things as they are.
void setPercent(qv::Widget* w, double value, double maximum) {
  auto* bar = dynamic_cast<qv::ProgressBar*>(w);
  if (bar && maximum > 0) bar->setPercent(std::min(100.0, value / maximum * 100));
}
}  // namespace

void pkListView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/pkListView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{
                                   {"pklist", bind(&pkListView::onItemAdd), "ItemAdd"},
                                   {"pklist", bind(&pkListView::onItemRemove), "ItemRemove"},
                                   {"pklist", bind(&pkListView::onScrolling), "Scrolling"},
                                   {"pklist", bind(&pkListView::onAutoScrollEnded), "AutoScrollEnded"},
                                   {"gjBtn", bind(&pkListView::onGuaJi)},
                                   {"closeBtn", bind(&pkListView::onClose)},
                               });
}

void pkListView::ctor(const ViewOptions&) {}

void pkListView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The HUD is told that the list is up; dtor takes this back, so the flag follows the life of the
  // view and not its deactivation.
  if (auto* hud = HudController::instance()) hud->setShowPk(true);
  if (qv::Widget* more = widget("s_moreImg")) more->setVisible(false);
  // The tick moves the bars of rows already filled; names, badges and the order of rows wait for
  // updateAllPkItems.
  setTimer(kBarTick, [](BaseView& v, double) { static_cast<pkListView&>(v).updateBars(); });
  updateAllPkItems();
}

void pkListView::dtor() {
  if (auto* hud = HudController::instance()) hud->setShowPk(false);
  rows_.clear();
}

size_t pkListView::players() const {
  HudPkList* pk = list();
  return pk ? pk->getPkListPlayer().size() : 0;
}

void pkListView::updateAllPkItems() {
  auto* view = dynamic_cast<qv::ListView*>(widget("pklist"));
  if (!view) return;
  const size_t n = players();
  // An empty list still gets one row, which fillRow turns into the placeholder text.
  const int count = static_cast<int>(std::max<size_t>(n, 1));
  // The row records hold pointers to item widgets, so they are dropped before the list is rebuilt.
  // The count goes through 0 so that the items are made anew even if the number of players is the
  // same.
  rows_.clear();
  view->setItemCount(0);
  view->setItemCount(count);
  view->jumpToTop();
  view->refreshItems();
  if (qv::Widget* more = widget("s_moreImg")) more->setVisible(count >= kMarkerRows);
  // The button that starts startGuaJi is offered while there is nobody to fight.
  if (qv::Widget* gj = widget("gjBtn")) gj->setVisible(n == 0);
}

void pkListView::onItemAdd(const qv::EventArgs& a) {
  // The event counts items from 0, rows_ from 1.
  if (a.item) fillRow(a.index + 1, a.item);
}

void pkListView::onItemRemove(const qv::EventArgs& a) { rows_.erase(a.index + 1); }

void pkListView::onScrolling(const qv::EventArgs&) {
  if (qv::Widget* more = widget("s_moreImg")) more->setVisible(false);
}

void pkListView::onAutoScrollEnded(const qv::EventArgs& a) {
  const size_t n = players();
  // The first test also guards the subtraction, which is unsigned and would wrap with fewer
  // players. With two players more than kMarkerRows, the marker comes back while the position is
  // at most two strides plus 30.
  const bool more = n > static_cast<size_t>(kMarkerRows) && a.position.y <= kRowStride * (n - kMarkerRows) + 30;
  if (qv::Widget* marker = widget("s_moreImg")) marker->setVisible(more);
}

// Fills one item and records it in rows_. The player is shown if the row has an id, HudPkList has
// a state for it and the scene knows the player; if any of these fails, the row becomes the
// placeholder.
void pkListView::fillRow(int row, qv::Widget* node) {
  HudPkList* pk = list();
  const auto& ids = pk ? pk->getPkListPlayer() : std::vector<int64_t>{};
  std::optional<HudPkList::Entry> state;
  if (pk && row >= 1 && static_cast<size_t>(row) <= ids.size()) state = pk->getOnePKState(ids[row - 1]);
  SceneModel* scene = SceneModel::current();
  auto vo = state && scene ? scene->getPlayer(state->id) : nullptr;
  // A pid of 0 marks a row that cannot be attacked, and it stays so for the placeholder.
  Row r{node, 0, false};
  qv::Widget* belong = node->getChild("belong");
  qv::Widget* name = node->getChild("name");
  qv::Widget* icon = node->getChild("icon");
  if (vo) {
    if (belong) {
      // The badge shows for either state; when both hold, the attack picture wins.
      belong->setVisible(state->attack || state->belong);
      if (state->attack)
        belong->setPicture("btn1_pk.png");
      else if (state->belong)
        belong->setPicture("btn2_pk.png");
    }
    r.attack = state->attack;
    if (name) {
      // Orange marks a player who can be attacked now, green one who cannot.
      name->setTextColour(TargetController::checkIsTargetCanAttack(vo.get()) ? core::Color::ORANGE : core::Color::GREEN);
      name->setText(hidesNames(MainPlayData::instance().mapId) ? "勇士" : vo->getName());
    }
    if (icon) {
      icon->setPicture("job_icon_pk" + std::to_string(vo->getJob()) + ".png");
      icon->setVisible(true);
    }
    r.pid = vo->getId();
    // The badge gets the same index and handler as the row, so a tap on either reaches the same
    // player.
    for (qv::Widget* target : {node, belong}) {
      if (!target) continue;
      target->setIntParam("index", row);
      target->setTouchEnabled(true);
      bindEvent(target, "Clicked", bind(&pkListView::onRowTap));
    }
    setPercent(node->getChild("hp"), static_cast<double>(vo->getHp()), static_cast<double>(vo->getMaxHp()));
    setPercent(node->getChild("sp"), static_cast<double>(vo->getSp()), static_cast<double>(vo->getMaxSp()));
  } else {
    // The placeholder clears what a player may have left in the item. A tap on it does nothing,
    // because attackRow turns away a pid of 0.
    if (belong) belong->setVisible(false);
    if (name) {
      name->setTextColour(core::Color::GREEN);
      name->setText(kEmptyRow);
    }
    if (icon) icon->setVisible(false);
    for (const char* bar : {"hp", "sp"})
      if (auto* b = dynamic_cast<qv::ProgressBar*>(node->getChild(bar))) b->setPercent(0);
  }
  rows_[row] = r;
}

void pkListView::updateBars() {
  HudPkList* pk = list();
  SceneModel* scene = SceneModel::current();
  if (!pk || !scene) return;
  const auto& ids = pk->getPkListPlayer();
  for (auto& [row, r] : rows_) {
    // The id list may have become shorter since the row was filled.
    if (static_cast<size_t>(row) > ids.size() || !r.node) continue;
    auto vo = scene->getPlayer(ids[row - 1]);
    // A player who is not in the scene keeps the last values shown.
    if (!vo) continue;
    setPercent(r.node->getChild("hp"), static_cast<double>(vo->getHp()), static_cast<double>(vo->getMaxHp()));
    setPercent(r.node->getChild("sp"), static_cast<double>(vo->getSp()), static_cast<double>(vo->getMaxSp()));
  }
}

void pkListView::onRowTap(const qv::EventArgs& a) {
  if (a.sender) attackRow(static_cast<int>(a.sender->getIntParam("index")));
}

// Three outcomes: a player who can be attacked is attacked at once, one marked as attacking is
// struck back after a request to change the mode, and for anyone else a tip is shown.
void pkListView::attackRow(int row) {
  auto it = rows_.find(row);
  if (it == rows_.end() || it->second.pid == 0) return;
  const int64_t pid = it->second.pid;
  SceneModel* scene = SceneModel::current();
  auto vo = scene ? scene->getPlayer(pid) : nullptr;
  // Makes the player the main player's target, then hands the same id to the AI state that pursues
  // it. The id is captured by value, so the closure does not depend on the row.
  auto strike = [pid] {
    if (auto* sc = SceneController::instance()) sc->setMainPlayerTargetId(pid);
    AIController::setAIState(AI_STATA_KILLLTARGET, Value::table({{"targetId", Value(static_cast<long long>(pid))}}));
  };
  if (vo && TargetController::checkIsTargetCanAttack(vo.get())) return strike();
  // The flag dates from the last fill of the row. This branch needs no player object, so it also
  // runs for an attacker the scene no longer has.
  if (it->second.attack) {
    // Strike back: a mode that allows it is asked for, the attack starts at once.
    const int mode = HudController::isGuildMember(pid) ? PKSAFE_GOOD_EVIL : PKSAFE_GUILD;
    core::Network::instance().sendMsg("pk_mode", {Value(mode)});
    return strike();
  }
  TipController::instance().showTip(kSwitchTip);
}

void pkListView::onGuaJi(const qv::EventArgs&) {
  if (auto* hud = HudController::instance()) hud->startGuaJi();
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.pkListView", pkListView);
CLIENT_REGISTER_UI("pkListView", {.filename = "qvgame.hud.view.pkListView", .ctrl = "HudController",
                                  .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::NONE, .sys_id = std::nullopt});

}  // namespace game
