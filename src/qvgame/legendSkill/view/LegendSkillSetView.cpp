/*
 * Builds the shortcut-bar page and turns touches on it into requests to HudController. active()
 * fills both lists and binds the same three touch handlers to every entry and slot it finds; a
 * slot differs from a list entry only by its non-zero slot number. One touch runs onBegan, onMoved
 * and onEnded in that order, sharing drag_, and onEnded hands a finished drag to drop(). Nothing
 * is drawn as a result of a drop: slots are painted from me().shortCuts when the page opens and
 * afterwards from ShortCutsInfo events.
 */
#include "qvgame/legendSkill/view/LegendSkillSetView.h"

#include <cmath>

#include "config/ItemData.h"
#include "config/MagicData.h"
#include "config/SceneTables.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/model/SkillVo.h"

namespace game {

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
using HudDefine::ROLE_SHORTCUST_NUM;
constexpr int64_t kSkillBox = core::UIUtil::SKILL_BOX;
constexpr int64_t kBagBox = core::UIUtil::BAG_BOX;
// A drag shows once the finger is this far from where it landed (an entry's width).
constexpr float kDragStart = 96.0f;
}  // namespace

CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.LegendSkillSetView", LegendSkillSetView);
CLIENT_REGISTER_UI("LegendSkillSetView", {.filename = "qvgame.legendSkill.view.LegendSkillSetView",
                                          .ctrl = "LegendSkillController", .order = core::UI_ORDER_FRAME + 2});

void LegendSkillSetView::active(const ViewArgs& args) {
  BaseView::active(args);
  drag_.reset();
  skills_.clear();
  items_.clear();
  if (SkillController* sc = SkillController::instance())
    for (const SkillVo* vo : sc->getSetSkillList()) skills_.push_back(vo->getId());
  const Value list = ConfigManager::getShippedConfig("ShortCutData", Value("item"));
  // The shipped table counts from 1, so the loop does too, while items_ is an ordinary vector from
  // 0.
  for (int64_t i = 1; i <= static_cast<int64_t>(list.size()); ++i) items_.push_back(list.get(i).asInt());
  for (int k = 1; k <= kSkillEntries; ++k) {
    qv::Widget* w = widget("skill_" + num(k));
    if (!w) continue;
    const bool shown = k <= static_cast<int>(skills_.size());
    w->setVisible(shown);
    if (!shown) continue;
    const int64_t id = skills_[static_cast<size_t>(k - 1)];
    SkillController* sc = SkillController::instance();
    const SkillVo* vo = sc ? sc->getSkillInfo(id) : nullptr;
    // A skill without a record, or still at level 0, is looked up at level 1, so the table is
    // never asked for level 0.
    const Value rec = ConfigManager::getSkillData(id, vo ? std::max<int64_t>(1, vo->getLevel()) : 1);
    if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(rec.get("icon").toText());
    if (qv::Widget* name = w->getChild("name")) name->setText(rec.get("name").toText());
    bindSource(w, 0, kSkillBox, id);
  }
  for (int k = 1; k <= kItemEntries; ++k) {
    qv::Widget* w = widget("item_" + num(k));
    if (!w) continue;
    const bool shown = k <= static_cast<int>(items_.size());
    w->setVisible(shown);
    if (!shown) continue;
    const int64_t type = items_[static_cast<size_t>(k - 1)];
    if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(core::UIUtil::getItemIcon(type));
    if (qv::Widget* name = w->getChild("name")) name->setText(ConfigManager::getItemName(Value(type)));
    bindSource(w, 0, kBagBox, type);
  }
  // Hiding the slot also closes it as a drop target, because slotAt() skips widgets that are not
  // visible.
  if (qv::Widget* w = widget("slot_5")) w->setVisible(me().getLevel() >= kAdvancedSlotLevel);
  for (int slot = 1; slot <= ROLE_SHORTCUST_NUM; ++slot) {
    qv::Widget* w = widget("slot_" + num(slot));
    if (!w) continue;
    if (qv::Widget* n = w->getChild("num")) n->setText(num(slot));
    // A slot drags what the server last reported in it.
    bindSource(w, slot, 0, 0);
    const auto it = me().shortCuts.find(slot);
    if (it != me().shortCuts.end() && it->second.second > 0) drawSlot(slot, it->second.first, it->second.second);
  }
  bindEvent(widget("btn_reset"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    if (HudController* h = HudController::instance()) h->resetShortCustSkill();
  });
}

void LegendSkillSetView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ShortCutsInfo, [this](const Value& e) {
    // The slot number comes from the event and becomes part of a widget name, so numbers outside
    // the bar are dropped here.
    const int slot = static_cast<int>(e.get("index").asInt());
    if (slot < 1 || slot > ROLE_SHORTCUST_NUM) return;
    drawSlot(slot, e.get("type").asInt(), e.get("value").asInt());
  });
}

void LegendSkillSetView::drawSlot(int slot, int64_t type, int64_t value) {
  qv::Widget* icon = widgetAt("slot_" + num(slot) + "/icon");
  if (!icon) return;
  // A value of 0 means an empty slot whatever the type says; it gets the plus picture.
  if (value == 0) return icon->setPicture("a_hud_add.png");
  core::UIUtil::setShortCutPic(icon, {type, value});
}

void LegendSkillSetView::bindSource(qv::Widget* w, int fromSlot, int64_t type, int64_t value) {
  if (!w) return;
  bindEvent(w, "TouchBegan", [fromSlot, type, value](BaseView& v, const qv::EventArgs& e) {
    static_cast<LegendSkillSetView&>(v).onBegan(fromSlot, type, value, e);
  });
  bindEvent(w, "TouchMoved", [](BaseView& v, const qv::EventArgs& e) { static_cast<LegendSkillSetView&>(v).onMoved(e); });
  bindEvent(w, "TouchEnded", [](BaseView& v, const qv::EventArgs& e) { static_cast<LegendSkillSetView&>(v).onEnded(e); });
  // The finger is followed past the widget's edge, to the slot it is released over.
  w->setTracksTouchOutside(true);
}

void LegendSkillSetView::onBegan(int fromSlot, int64_t type, int64_t value, const qv::EventArgs& e) {
  drag_.reset();
  // The type and value bound to a slot are placeholders. They are replaced at touch time, so a
  // slot changed since the page opened still drags its present content.
  if (fromSlot > 0) {
    // A slot gives what it holds; an empty one starts nothing.
    const auto it = me().shortCuts.find(fromSlot);
    if (it == me().shortCuts.end() || it->second.second == 0) return;
    type = it->second.first;
    value = it->second.second;
  }
  drag_ = Drag{e.position, fromSlot, type, value, false};
}

void LegendSkillSetView::onMoved(const qv::EventArgs& e) {
  if (!drag_) return;
  qv::Widget* image = widget("dragIcon");
  if (!drag_->moving) {
    const float dx = e.position.x - drag_->start.x, dy = e.position.y - drag_->start.y;
    // The distance is measured in a straight line: moves of 60 and 80 give 100 and start the drag,
    // while exactly 96 does not.
    if (std::sqrt(dx * dx + dy * dy) <= kDragStart) return;
    drag_->moving = true;
    if (image) {
      if (drag_->type == kBagBox) image->setPicture(core::UIUtil::getItemIcon(drag_->value));
      else image->setPicture(ConfigManager::getSkillData(drag_->value, 1).get("icon").toText());
      image->setOrder(999);
      image->setVisible(true);
    }
  }
  // The touch position is converted because a widget is placed in the coordinates of its parent.
  if (image && image->getParent()) image->setPosition(image->getParent()->convertToNodeSpace(e.position));
}

void LegendSkillSetView::onEnded(const qv::EventArgs& e) {
  if (!drag_) return;
  // The drag is copied and cleared before anything else, so no early return below can leave a
  // stale one behind.
  const Drag d = *drag_;
  drag_.reset();
  if (qv::Widget* image = widget("dragIcon")) image->setVisible(false);
  // A tap assigns nothing. The finger's moves reach the page only over the
  // touched widget, so a release far enough away is a drag as well.
  const float dx = e.position.x - d.start.x, dy = e.position.y - d.start.y;
  if (!d.moving && std::sqrt(dx * dx + dy * dy) <= kDragStart) return;
  drop(d.fromSlot, d.type, d.value, e.position);
}

// Gives the visible slot under the point, or 0 for none; slots count from 1, so 0 is free for
// that. The const_cast is there because widget() is not a const method.
int LegendSkillSetView::slotAt(const engine::Vec2& at) const {
  for (int slot = 1; slot <= ROLE_SHORTCUST_NUM; ++slot) {
    qv::Widget* w = const_cast<LegendSkillSetView*>(this)->widget("slot_" + num(slot));
    if (w && w->isVisible() && w->getWorldRect().containsPoint(at)) return slot;
  }
  return 0;
}

void LegendSkillSetView::drop(int fromSlot, int64_t type, int64_t value, const engine::Vec2& at) {
  HudController* hud = HudController::instance();
  if (!hud) return;
  const int target = slotAt(at);
  // A list entry released off the bar changes nothing. Below this branch fromSlot is a real slot,
  // which is why a target of 0 can mean emptying it.
  if (fromSlot == 0) {
    if (target > 0) hud->setOneShortCustSkill(target, type, value);
    return;
  }
  // Off the bar: the slot is emptied, kind and value both 0.
  if (target == 0) return hud->setOneShortCustSkill(fromSlot, 0, 0);
  if (target == fromSlot) return;
  // Onto a slot the server never reported: the content moves there.
  if (me().shortCuts.find(target) == me().shortCuts.end()) return hud->setOneShortCustSkill(target, type, value);
  hud->exchangeShortCuts(fromSlot, target);
}

}  // namespace game
