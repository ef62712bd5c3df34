/*
 * Draws the transform-skin page and the part upgrade window from what HuanHuaController reports at
 * the moment of drawing, so neither view holds levels, ownership or wearing itself. The page keeps
 * the skin list, the selected skin and the page index; selecting a skin leads to refresh, which
 * redraws the look, the parts, the slots and the attributes. Buttons only pass requests to the
 * controller, and the global events each view listens to bring the redraw. The upgrade window
 * learns its skin and part through showPart and splits its drawing so that the material can be
 * redrawn alone.
 */
#include "qvgame/HuanHua/view/HuanHuaView.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/HuanHua/HuanHuaController.h"
#include "core/UIUtil.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.HuanHua.view.HuanHuaView", HuanHuaView);
CLIENT_REGISTER_UI("HuanHuaView", {.filename = "qvgame.HuanHua.view.HuanHuaView", .ctrl = "HuanHuaController"});
CLIENT_REGISTER_VIEW("qvgame.HuanHua.view.HuanHuaUpLevel", HuanHuaUpLevel);
CLIENT_REGISTER_UI("HuanHuaUpLevel", {.filename = "qvgame.HuanHua.view.HuanHuaUpLevel", .ctrl = "HuanHuaController",
                                      .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

void HuanHuaView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/HuanHuaView.ui");
  ViewBindings b = {{"hh_act", bind(&HuanHuaView::onAct)},
                    {"hh_wear", bind(&HuanHuaView::onWear)},
                    {"hh_prev", [](BaseView& view, const qv::EventArgs&) { static_cast<HuanHuaView&>(view).turnPage(-1); }},
                    {"hh_next", [](BaseView& view, const qv::EventArgs&) { static_cast<HuanHuaView&>(view).turnPage(1); }}};
  // Slot and part numbers are captured by value, so each handler keeps its own number after the
  // loop has moved on.
  for (int slot = 1; slot <= kPerPage; ++slot)
    b.push_back({"hh_slot" + num(slot), [slot](BaseView& view, const qv::EventArgs&) {
                   static_cast<HuanHuaView&>(view).onSlot(slot);
                 }});
  for (int64_t pos = 1; pos <= HuanHuaController::kParts; ++pos)
    b.push_back({"hh_part" + num(pos), [pos](BaseView& view, const qv::EventArgs&) {
                   static_cast<HuanHuaView&>(view).onPart(pos);
                 }});
  v.setTyped("EVENT_BINDINGS", b);
}

// The skin list is read again on every opening, and is empty without a controller. The selection
// outlives closing, so a reopened page keeps its skin and page index and only redraws.
void HuanHuaView::active(const ViewArgs& args) {
  BaseView::active(args);
  HuanHuaController* c = HuanHuaController::instance();
  skins_ = c ? c->getAppearSkinDataId() : std::vector<int64_t>{};
  if (skin_ != 0) return refresh();
  // Nothing selected yet: the slots stand, the parts wait; a moment after the
  // slots are made, the first skin with something to do is selected, on its page.
  page_ = 0;
  for (int64_t pos = 1; pos <= HuanHuaController::kParts; ++pos)
    if (qv::Widget* part = widget("hh_part" + num(pos))) part->setVisible(false);
  drawSlots();
  if (firstSelection_) killTimer(firstSelection_);
  firstSelection_ = setTimer(kFirstSelectionDelay, [](BaseView& v, double) {
    auto& page = static_cast<HuanHuaView&>(v);
    // The id is cleared once the timer has fired, so that neither active nor deactive later kills
    // an id that is no longer in use. A slot tapped during the delay has already set skin_, and
    // that choice stands.
    page.killTimer(page.firstSelection_);
    page.firstSelection_ = 0;
    HuanHuaController* hc = HuanHuaController::instance();
    if (!hc || page.skin_ != 0) return;
    const int64_t first = hc->getUplevelSkinIndex();
    const auto at = std::find(page.skins_.begin(), page.skins_.end(), first);
    // The page index counts from 0: the sixth skin has index 5, and 5 / 4 = 1 is the second page.
    // It is set before select, whose redraw of the slots reads it.
    page.page_ = at == page.skins_.end() ? 0 : static_cast<int>((at - page.skins_.begin()) / kPerPage);
    page.select(first);
  });
}

// Leaving the page drops a first selection still to come and a scroll under way.
void HuanHuaView::deactive() {
  if (firstSelection_) killTimer(firstSelection_);
  firstSelection_ = 0;
  slide_.stop(*this);
}

// Mount and wing updates matter because ownership and wearing come from those records, and item
// counts because the red dots depend on the part items held. Until a skin is selected refresh
// returns at once, so an early event draws nothing.
void HuanHuaView::addAllGlobalEventHandler() {
  for (core::EventId e : {core::Event::HuanHua_Data_Change, core::Event::HorseInfoUpdate, core::Event::WingInfoUpdate,
                          core::Event::ItemCountChange})
    addGlobalEventHandler(e, [this](const Value&) { refresh(); });
}

int HuanHuaView::lastPage() const {
  // Counts from 0: four skins give 3 / 4 = 0, five give 4 / 4 = 1. The empty list is handled apart
  // because size() - 1 is unsigned and would wrap to a huge number.
  return skins_.empty() ? 0 : static_cast<int>((skins_.size() - 1) / kPerPage);
}

int64_t HuanHuaView::skinAt(int slot) const {
  // Slots count from 1 and pages from 0: slot 2 of page 1 is index 1 * 4 + 1 = 5. For a slot below
  // 1 the index may wrap, but the range test rejects it before the list is read.
  const size_t i = static_cast<size_t>(page_) * kPerPage + static_cast<size_t>(slot - 1);
  return slot >= 1 && slot <= kPerPage && i < skins_.size() ? skins_[i] : 0;
}

void HuanHuaView::onSlot(int slot) {
  if (const int64_t id = skinAt(slot)) select(id);
}

// The arrows scroll the slots a page on in 0.2 s; the page counts as shown,
// and the arrows follow it, when the scroll ends.
void HuanHuaView::turnPage(int step) {
  // A tap counts from the page the slide is heading for, if it has one: with page_ at 0 and a
  // heading of 1, a step of 1 aims at page 2. At either end the clamp gives back the same page and
  // nothing scrolls.
  const int from = slide_.heading().value_or(page_);
  const int to = std::clamp(from + step, 0, lastPage());
  if (to == from) return;
  std::vector<qv::Widget*> slots;
  for (int slot = 1; slot <= kPerPage; ++slot) slots.push_back(widget("hh_slot" + num(slot)));
  slide_.scroll(*this, slots, page_, to, kScrollSeconds, [](BaseView& v, int page) {
    auto& self = static_cast<HuanHuaView&>(v);
    self.page_ = page;
    self.drawSlots();
  });
}

// Leaves page_ alone, so a caller choosing a skin on another page must set page_ first. Selecting
// the current skin again does nothing, which also makes select(0) harmless while nothing is
// selected.
void HuanHuaView::select(int64_t skinId) {
  if (skinId == skin_) return;
  skin_ = skinId;
  refresh();
}

// The page's four slots: each skin's head and name plate, the worn and
// selected marks, and a red dot while it can be raised; a slot past the last
// skin stands empty. The arrows go no further than the pages there are.
void HuanHuaView::drawSlots() {
  HuanHuaController* c = HuanHuaController::instance();
  if (!c) return;
  if (qv::Widget* w = widget("hh_prev")) setWidgetEnabled(w, page_ > 0);
  if (qv::Widget* w = widget("hh_next")) setWidgetEnabled(w, page_ < lastPage());
  for (int slot = 1; slot <= kPerPage; ++slot) {
    qv::Widget* row = widget("hh_slot" + num(slot));
    if (!row) continue;
    const int64_t id = skinAt(slot);
    row->setText("");
    row->setVisible(id != 0);
    if (id == 0) {
      // The same four slot widgets serve every page, so a dot left by the skin shown here before
      // has to be taken off.
      core::UIUtil::instance().removeRedDot(row);
      continue;
    }
    if (qv::Widget* icon = row->getChild("icon")) icon->setPicture("hh_headIcon_" + num(id) + ".png");
    if (qv::Widget* name = row->getChild("nameImg")) name->setPicture("hh_head_name_" + num(id) + ".png");
    if (qv::Widget* mark = row->getChild("select")) mark->setVisible(id == skin_);
    if (qv::Widget* worn = row->getChild("worn")) worn->setVisible(c->isOnHuanHua(id));
    // The dot also stands for a skin that can be activated, not only for one with a part to raise.
    if (c->checkOneSKinIsCanUp(id))
      core::UIUtil::instance().addRedDot(row, -2, -2);
    else
      core::UIUtil::instance().removeRedDot(row);
  }
}

void HuanHuaView::refresh() {
  HuanHuaController* c = HuanHuaController::instance();
  // With nothing selected the widgets stay untouched, so the parts hidden by active remain hidden.
  if (!c || skin_ == 0) return;
  const Value row = ConfigManager::getConfig("AppearSkinData", Value(skin_));
  if (qv::Widget* n = widget("hh_name")) n->setPicture("hh_head_name_" + num(skin_) + ".png");
  if (qv::Widget* m = widget("hh_model")) {
    // refresh runs on every listened event, so the former show is removed first; otherwise the
    // looks would pile up in the widget.
    m->removeAllChildren();
    const int64_t model = row.get("skin").asInt();
    const auto [x, y] = HuanHuaController::effectPos(model);
    core::EffectShows::addMountShow(m, model, x, y);
  }
  for (int64_t pos = 1; pos <= HuanHuaController::kParts; ++pos)
    if (qv::Widget* p = widget("hh_part" + num(pos))) {
      p->setVisible(true);
      const int64_t level = c->partLevel(skin_, pos);
      p->setText(num(level));
      for (const char* child : {"frag", "icon"})
        if (qv::Widget* pic = p->getChild(child)) {
          // The first letter of the child's name picks the picture family: for skin 3, part 2,
          // "frag" shows a_huanhua_3_2.png and "icon" shows b_huanhua_3_2.png. Both are grey while
          // the part is at level 0.
          pic->setPicture(std::string(child[0] == 'f' ? "a_huanhua_" : "b_huanhua_") + num(skin_) + "_" + num(pos) + ".png");
          pic->setGrey(level <= 0);
        }
      if (c->skinPosIsCanUplevel(skin_, pos))
        core::UIUtil::instance().addRedDot(p, -2, -2);
      else
        core::UIUtil::instance().removeRedDot(p);
    }
  drawSlots();
  const bool owned = c->isActSkinId(skin_);
  // Activation is offered only when it can be made.
  if (qv::Widget* a = widget("hh_act")) a->setVisible(!owned && c->skinIsCanAct(skin_));
  if (qv::Widget* w = widget("hh_wear")) {
    setWidgetEnabled(w, owned);
    // The caption names what a tap will do: a worn skin offers taking it off, any other wearing
    // it. onWear asks for the same opposite state.
    w->setText(c->isOnHuanHua(skin_) ? "取消" : "幻 化");
  }
  drawAttributes();
}

// Before activation what activating adds, greyed; after it everything the skin gives.
void HuanHuaView::drawAttributes() {
  HuanHuaController* c = HuanHuaController::instance();
  qv::Widget* box = widget("hh_attr");
  if (!c || !box) return;
  const bool owned = c->isActSkinId(skin_);
  ConfigManager::AttrFormatParam param;
  std::vector<int64_t> ids;
  if (owned) {
    ids = c->getFightAttrId(skin_);
  } else {
    const int64_t act = HuanHuaController::getSkinActAttrId(skin_);
    // The profession's set lies 10000 per job above the base id: base 501 with job 2 gives 20501.
    // The base is tested before the offset is added, since a missing row's 0 would otherwise turn
    // into a positive id.
    if (act > 0) ids.push_back(act + 10000 * MainPlayData::instance().getPlayerJob().asInt());
    param.colorName = param.colorValue = "#a1a1a1";
  }
  // The fight power of everything the skin gives now.
  if (qv::Widget* fight = widget("hh_fight")) {
    // Taken from getFightAttrId even before activation, so parts already raised count here while
    // the text below lists only what activating adds.
    const std::vector<int64_t> given = c->getFightAttrId(skin_);
    if (given.empty())
      core::UIUtil::instance().updateFight(fight, {}, 0, 0, true, 0.0);
    else
      core::UIUtil::instance().updateFight(fight, given, 0, 0, true);
  }
  // The status, then the attributes dealt into two left-aligned columns.
  const std::string status = owned ? "<font color='#00ff00'>已激活</font>" : "<font color='#ff0000'>未激活</font>";
  const auto [left, right] = ids.empty() ? std::pair<std::string, std::string>{}
                                         : ConfigManager::getTherAttrByAttrIds(ids, param.colorName, param.colorValue);
  box->setText("<font align=left>" + status + "<br/>" + left + "</font>");
  // The status fills the first line of the left column, so the right one starts with an empty line
  // to keep the attribute rows level.
  if (qv::Widget* column = widget("hh_attr2")) column->setText("<font align=left><br/>" + right + "</font>");
}

void HuanHuaView::onPart(int64_t pos) {
  if (HuanHuaController* c = HuanHuaController::instance(); c && skin_ > 0) c->showUpLevel(skin_, pos);
}

// ---------------------------------------------------------------- part upgrade window

void HuanHuaUpLevel::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/HuanHuaUpLevel.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"hhu_up", bind(&HuanHuaUpLevel::onUp)},
                                            {"hhu_close", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

void HuanHuaUpLevel::active(const ViewArgs& args) { BaseView::active(args); }

void HuanHuaUpLevel::addAllGlobalEventHandler() {
  // A changed item count touches only the material lines; a changed level also alters the
  // attributes and fragments and needs the full draw.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value&) { drawMaterial(); });
  addGlobalEventHandler(core::Event::HuanHua_Data_Change, [this](const Value&) { draw(); });
}

void HuanHuaUpLevel::showPart(int64_t skinId, int64_t pos) {
  skin_ = skinId;
  pos_ = pos;
  draw();
}

void HuanHuaUpLevel::draw() {
  HuanHuaController* c = HuanHuaController::instance();
  // Without a config row for the skin the window is left as it stands, which includes the
  // drawMaterial call at the end.
  if (!c || !ConfigManager::getConfig("AppearanceData", Value(skin_)).isTable()) return;
  const int64_t level = c->partLevel(skin_, pos_);
  ConfigManager::AttrFormatParam now;
  // The ids repeat once per level: at level 5 the part's set comes five times here and six times
  // for the next level, while at 99 both lists hold it 99 times. At level 0 this list is empty.
  std::vector<int64_t> cur = c->getPosAttrId(skin_, pos_);
  // Not raised yet: the first level's names with nothing in them.
  if (cur.empty()) {
    cur = c->getPosAttrId(skin_, pos_, true);
    now.noValue = Value(int64_t{0});
  }
  if (qv::Widget* w = widget("hhu_cur")) w->setText("当前属性<br/>" + (cur.empty() ? "" : ConfigManager::getTheAttrFormatStr(cur, now)));
  const std::vector<int64_t> next = c->getPosAttrId(skin_, pos_, true);
  if (qv::Widget* w = widget("hhu_next")) w->setText("下级属性<br/>" + (next.empty() ? "" : ConfigManager::getTheAttrFormatStr(next)));
  // All six fragments are drawn, not just the opened part's, each grey until its own level is
  // above 0.
  for (int64_t p = 1; p <= HuanHuaController::kParts; ++p)
    if (qv::Widget* fragment = widget("hhu_frag" + num(p))) {
      fragment->setPicture("a_huanhua_" + num(skin_) + "_" + num(p) + ".png");
      fragment->setGrey(c->partLevel(skin_, p) <= 0);
    }
  // Only the caption differs at level 0; onUp sends the same request for the first level as for
  // later ones.
  if (qv::Widget* up = widget("hhu_up")) up->setText(level == 0 ? "激 活" : "一键升级");
  drawMaterial();
}

void HuanHuaUpLevel::drawMaterial() {
  HuanHuaController* c = HuanHuaController::instance();
  if (!c) return;
  const int64_t level = c->partLevel(skin_, pos_);
  // At level 99 the material line gives way to the full mark and the button is disabled. Holding
  // no item only turns the count red; the button stays enabled.
  const bool top = level >= HuanHuaController::kPartMaxLevel;
  const int64_t item = HuanHuaController::partItem(skin_, pos_);
  const int64_t held = BagController::countInBag(item);
  const std::string name = ConfigManager::getItemName(Value(item));
  if (qv::Widget* w = widget("hhu_material")) {
    w->setVisible(!top);
    // The name goes into marked-up text, so it is escaped to keep its characters from being read
    // as tags.
    w->setText("需要：<font color='#00ff00'>" + core::UIUtil::escapeMarkup(name) + "</font><br/>拥有：<font color='" +
               (held >= 1 ? "#00ff00" : "#ff0000") + "'>" + num(held) + "</font>");
  }
  if (qv::Widget* w = widget("hhu_name")) w->setText(name + " Lv." + num(level));
  if (qv::Widget* w = widget("hhu_full")) w->setVisible(top);
  if (qv::Widget* up = widget("hhu_up")) setWidgetEnabled(up, !top);
}

void HuanHuaUpLevel::onUp(const qv::EventArgs&) {
  if (HuanHuaController* c = HuanHuaController::instance()) c->requestPartUp(skin_, pos_);
}

void HuanHuaView::onAct(const qv::EventArgs&) {
  if (HuanHuaController* c = HuanHuaController::instance()) c->requestActivate(skin_);
}

void HuanHuaView::onWear(const qv::EventArgs&) {
  // The worn state is read at the moment of the tap, so the request follows the current record and
  // not the caption last drawn.
  if (HuanHuaController* c = HuanHuaController::instance()) c->requestWear(skin_, !c->isOnHuanHua(skin_));
}

}  // namespace game
