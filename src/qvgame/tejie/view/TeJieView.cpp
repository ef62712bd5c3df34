/*
 * Draws the ring page from the controller's levels and table rows, and sends the upgrade request.
 * Its working state is the selected ring, the material the next level needs and the reason an
 * upgrade is refused; redraw works out the last two from the first. Opening the page, picking a
 * ring, a change in the material's count and the controller's updataInfo all end in redraw, so the
 * button's answer follows what is shown. Pressing the button sends the ring and changes no level
 * here.
 */
#include "qvgame/tejie/view/TeJieView.h"

#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/tejie/TeJieRules.h"
#include "qvgame/tejie/constData/TeJieConst.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/CellText.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.tejie.view.TeJieView", TeJieView);
CLIENT_REGISTER_UI("TeJieView", {.filename = "qvgame.tejie.view.TeJieView", .ctrl = "TeJieController",
                                 .order = core::UI_ORDER_FRAME + 2});

namespace {
using core::Value;
using cells::num;
using cells::setShown;
using cells::setText;
namespace TC = TeJieConst;
TeJieController* ctrl() { return TeJieController::instance(); }
// One handler per ring is generated at compile time, so each binding carries its ring number
// without reading the event.
template <int Ring>
void pick(BaseView& b, const qv::EventArgs&) {
  static_cast<TeJieView&>(b).selectRing(Ring);
}
}  // namespace

void TeJieView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/TeJieView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"ring_1", &pick<1>},
                                            {"ring_2", &pick<2>},
                                            {"ring_3", &pick<3>},
                                            {"ring_4", &pick<4>},
                                            {"ring_5", &pick<5>},
                                            {"ring_6", &pick<6>},
                                            {"ring_7", &pick<7>},
                                            {"btn_up", [](BaseView& b, const qv::EventArgs&) { static_cast<TeJieView&>(b).onUp(); }}});
}

void TeJieView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The bound is strict because ring 7 carries no badge; ring 1 binds 46501 and ring 6 binds
  // 46506.
  for (int64_t ring = 1; ring < TC::kRings; ++ring)
    if (qv::Widget* w = widget("ring_" + num(ring))) core::NodeBindRedDot(TC::ringBadge(ring), w);
  // The first ring whose next level the bag pays, else ring 1.
  TeJieController* c = ctrl();
  if (c)
    for (int64_t ring = 1; ring <= TC::kRings; ++ring) c->checkRed(ring);
  ring_ = c ? c->getRedItem() : 1;
  redraw();
}

void TeJieView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // At the cap material_ is 0, so bag changes are ignored; otherwise only the shown material's
    // count can alter the need line and the refusal.
    if (material_ != 0 && e.get("item_type").asInt() == material_) redraw();
  });
}

void TeJieView::updataInfo() { redraw(); }

void TeJieView::show_succ_effect(const std::vector<int64_t>& types, const std::vector<int64_t>& levels) {
  // The two lists are read as pairs, and an entry without its partner is skipped. With types 2, 5
  // and levels 3, 8 while ring 5 is selected, only the second pair plays the effect, and the tip
  // says level 8.
  for (size_t i = 0; i < types.size() && i < levels.size(); ++i) {
    if (types[i] != ring_) continue;
    ++successes_;
    TipController::instance().showEffect(TC::kUpEffect);
    TipController::instance().showTip(std::string(TC::name(ring_)) + "戒灵提升到" + num(levels[i]) + "级");
  }
}

void TeJieView::selectRing(int64_t ring) {
  if (ring < 1 || ring > TC::kRings) return;
  ring_ = ring;
  redraw();
}

void TeJieView::redraw() {
  TeJieController* c = ctrl();
  if (!c) return;
  for (int64_t ring = 1; ring <= TC::kRings; ++ring) {
    const int64_t level = c->levelOf(ring);
    setText(*this, "ring_" + num(ring), std::string(TC::name(ring)) + "\n" + (level > 0 ? num(level) + "级" : "未激活"));
    if (auto* box = dynamic_cast<qv::Checkbox*>(widget("ring_" + num(ring)))) box->setChecked(ring == ring_);
  }
  const int64_t level = c->levelOf(ring_), top = TeJieRules::cap(ring_);
  setText(*this, "ringName", std::string(TC::name(ring_)) + "戒灵  " + (level > 0 ? num(level) + "/" + num(top) + "级" : "未激活"));
  const Value magic = c->getCurMagicConfig(ring_);
  const std::string magicText = magic.isTable() ? magic.get("desc").toText() : "";
  setText(*this, "magic", level > 0 ? "当前效果：" + magicText : "激活后：" + magicText);
  // The next magic: the first row that comes into effect above the level.
  std::string nextMagic;
  const Value all = TeJieController::magicRows(ring_);
  for (size_t i = 1; all.isTable() && i <= all.size() && i <= static_cast<size_t>(top); ++i) {
    const Value row = all.get(static_cast<int64_t>(i));
    if (row.get("activate_level").asInt() > level) {
      nextMagic = num(row.get("activate_level").asInt()) + "级：" + row.get("desc").toText();
      break;
    }
  }
  setText(*this, "nextMagic", nextMagic);
  // Both are cleared before being worked out again, since a refusal left from the ring selected
  // earlier would keep onUp from sending for this one.
  refusal_.clear();
  material_ = 0;
  const bool atTop = level >= top;
  if (atTop) {
    refusal_ = "已满级";
    setText(*this, "needLab", "");
  } else {
    // Below the cap the second row is the level about to be bought; for an inactive ring that is
    // the level 1 row, so activation is paid like an upgrade.
    const Value next = c->getCurConfig(ring_).second;
    material_ = next.get("req_item_type").asInt();
    const int64_t need = next.get("req_num").asInt(), have = BagController::countInBag(material_);
    setText(*this, "needLab",
            "<font align=center>需要" + ConfigManager::getItemName(Value(material_)) + "：" + cells::countText(have, need) + "</font>");
    if (have < need) refusal_ = "材料不足";
  }
  setText(*this, "btn_up", level > 0 ? "升 级" : "激 活");
  setShown(*this, "btn_up", !atTop);
  setShown(*this, "s_fullLv", atTop);
}

void TeJieView::onUp() {
  // Uses the refusal of the last redraw, without counting the bag again. A material count equal to
  // the need leaves it empty and the request goes out.
  if (!refusal_.empty()) return TipController::instance().showTip(refusal_);
  core::Network::instance().sendMsg("up_specialring_level", {Value(ring_)});
}

}  // namespace game
