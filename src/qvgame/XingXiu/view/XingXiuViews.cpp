/*
 * Draws the star lodge window with its three pages (lodge levels, piece upgrade, decomposition)
 * and the separate essence exchange window. The pages read levels and rules from
 * XingXiuController's static methods and costs from the config rows, and a click sends a request
 * to the server after local checks. Nothing here changes levels or items itself: the outcome comes
 * back as a global event, whose handler redraws the page from fresh data. What the player has
 * picked (type_, group_ with chosenId_, deselected_) lives in the page between redraws.
 */
#include "qvgame/XingXiu/view/XingXiuViews.h"

#include <algorithm>
#include <map>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "platform/qv/Widgets.h"
#include "qvgame/viewBase/CellText.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "config/AttributeConsts.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
using cells::num;
using cells::firstOf;
using cells::typeOf;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace XC = XingXiuConst;
using XX = XingXiuController;

// A nil record gives 0, and the upgrade page relies on that: chosenId_ 0 stands for the
// placeholder of a group without worn pieces.
int64_t idOf(const Value& record) { return record.isTable() ? record.get("item_id").asInt() : 0; }
TipController& tips() { return TipController::instance(); }
MainPlayData& me() { return MainPlayData::instance(); }
int64_t essence() { return me().attr("xxJingHua").asInt(); }
constexpr int64_t kProgressEffect = 79985;
Value starsRow(int64_t type, int64_t level) { return ConfigManager::getXingXiuCfg(Value(type), Value(level)); }
std::string formatNum(double v) { return core::UIUtil::getFormatNum(v).toText(); }
}  // namespace

CLIENT_REGISTER_VIEW("qvgame.XingXiu.view.XingXiuBaseView", XingXiuBaseView);
CLIENT_REGISTER_VIEW("qvgame.XingXiu.view.XingXiu", XingXiu);
CLIENT_REGISTER_VIEW("qvgame.XingXiu.view.XingXiuUp", XingXiuUp);
CLIENT_REGISTER_VIEW("qvgame.XingXiu.view.XingXiuFJ", XingXiuFJ);
CLIENT_REGISTER_VIEW("qvgame.XingXiu.view.XingXiuExchange", XingXiuExchange);
// The bare name becomes both the key the window is opened by and the last part of its class path,
// so it has to match the CLIENT_REGISTER_VIEW entries above. The lodge page's exchange button
// opens "XingXiuExchange" by this key.
#define LODGE_UI(name, layer) \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.XingXiu.view." #name, .ctrl = "XingXiuController", .order = layer})
// The lodge window opens over the character window that leads to it, the exchange over both.
LODGE_UI(XingXiuBaseView, core::UI_ORDER_FRAME + 2);
LODGE_UI(XingXiu, core::UI_ORDER_FRAME + 2);
LODGE_UI(XingXiuUp, core::UI_ORDER_FRAME + 2);
LODGE_UI(XingXiuFJ, core::UI_ORDER_FRAME + 2);
LODGE_UI(XingXiuExchange, core::UI_ORDER_FRAME + 3);
#undef LODGE_UI

// ---------------------------------------------------------------- the window

void XingXiuBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossBasePage.ui");
  v.set("TITLE_NAME", "星    宿");
  PageConfig rows(3);
  const char* titles[] = {"星宿升级", "星装升级", "星装分解"};
  const char* pages[] = {"XingXiu", "XingXiuUp", "XingXiuFJ"};
  const int reds[] = {3401, 3404, 3405};
  // The three arrays are read in step, so a new page needs an entry at the same position in
  // titles, pages and reds, and a larger PageConfig.
  for (size_t i = 0; i < 3; ++i) {
    rows[i].tilte = titles[i];
    rows[i].uiName = pages[i];
    rows[i].group = 102;
    rows[i].red_dot = reds[i];
  }
  v.setTyped("PAGECONFIG", rows);
}

void XingXiuBaseView::active(const ViewArgs& args) {
  BaseBigView3::active(args);
  if (XingXiuController* c = XingXiuController::instance()) c->checkStarEquipRed();
  // The first argument picks the page, counted from 1; a missing or non-numeric one opens the
  // lodge upgrade page.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  selectPage(page);
}

void XingXiuBaseView::onShow() {
  BaseBigView3::onShow();
  if (XingXiuController* c = XingXiuController::instance()) c->checkStarEquipRed();
}

// ---------------------------------------------------------------- the lodge page

void XingXiu::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_left"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingXiu&>(v).onLeft(); });
  bindEvent(widget("btn_right"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingXiu&>(v).onRight(); });
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingXiu&>(v).onLevelUp(); });
  bindEvent(widget("btn_exchange"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("XingXiuExchange"); });
  if (qv::Widget* w = widget("btn_exchange")) core::NodeBindRedDot(3402, w);
  onShow();
}

void XingXiu::onShow() {
  BaseView::onShow();
  // Showing the page starts at the first lodge again, whichever one was open before. active()
  // comes through here too, so type_ is set before the first draw.
  type_ = 1;
  refresh();
}

void XingXiu::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (BagController::checkIsXingXiuEquip(e.get("item_type").asInt())) refresh();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // A change of essence moves the bar and the red dots but no level, slot or attribute, so these
    // parts are redrawn alone instead of running the whole refresh(). drawProgress() covers the
    // current lodge's dot, the two lines after it the neighbours' dots.
    if (e.get("key").asInt() != AttributeConsts::_ROLEATTRIB_STARS_EXP) return;
    drawProgress();
    cells::setShown(*this, "btn_left/redPot", type_ > 1 && XX::checkXingXiuTypeRed(type_ - 1));
    cells::setShown(*this, "btn_right/redPot", type_ < 4 && XX::checkXingXiuTypeRed(type_ + 1));
  });
  addGlobalEventHandler(core::Event::UpdateXingXiuInfo, [this](const Value&) { refresh(); });
}

// Redraws the whole page for type_. The arrows and their dots test the range of type_ first, so
// the rule check is not asked about lodge 0 or 5. The essence part is left to drawProgress(),
// which the essence event also calls by itself.
void XingXiu::refresh() {
  cells::setShown(*this, "btn_left", type_ > 1);
  cells::setShown(*this, "btn_right", type_ < 4);
  cells::setShown(*this, "btn_left/redPot", type_ > 1 && XX::checkXingXiuTypeRed(type_ - 1));
  cells::setShown(*this, "btn_right/redPot", type_ < 4 && XX::checkXingXiuTypeRed(type_ + 1));
  cells::setText(*this, "title", XC::typeName(type_));
  for (int i = 1; i <= kCells; ++i) drawCell(i);
  // The god slot of this lodge type.
  if (XX::checkLockState(type_, 1).first) {
    cells::setText(*this, "god/lockText", "");
    cells::showItem(*this, "god", typeOf(XX::getXingXiuEquip(PT::PACKAGE_TYPE_GOD_STARS, type_)), false);
  } else {
    cells::showItem(*this, "god", 0);
    cells::setText(*this, "god/lockText", "<font align=center>" + XX::getLockStr(type_, 1) + "<br/>可解锁</font>");
  }
  const auto [level, stage, star] = XX::getXingXiuLv(type_);
  // The row of the next level holds the price of reaching it. No such row means the lodge is at
  // its top level, and the full mark then takes the place of the progress panel.
  const Value next = starsRow(type_, level + 1);
  cells::setShown(*this, "fullMark", !next.isTable());
  cells::setShown(*this, "progress", next.isTable());
  if (next.isTable()) {
    const int64_t need = next.get("req_zs_lv").asInt();
    // getAllLevel() is compared in thousands: a req_zs_lv of 3 turns green once it reaches 3000.
    cells::setText(*this, "progress/reqZs", cells::colored(num(need), me().getAllLevel() >= need * 1000));
  }
  cells::setText(*this, "stage", stage > 0 ? num(stage) + "阶" : "");
  cells::setShown(*this, "stage", stage > 0);
  // A completed stage lights all ten stars instead of starting over at none: level 20 shows stage
  // 2 with ten stars.
  for (int i = 1; i <= 10; ++i)
    if (qv::Widget* w = widget("star_" + num(i))) w->setPicture(i <= star ? "star1.png" : "star0.png");
  // The attributes of this level, or of level 1 before the first.
  const Value row = starsRow(type_, std::max<int64_t>(level, 1));
  // The row's id is a base that is shifted by 10000 per job, so job 2 reads the attributes at base
  // + 20000. With no row the id stays 0, and the names, values and combat power below are drawn
  // empty.
  const int64_t attr = row.isTable() ? row.get("attribute_id").asInt() + me().job * 10000 : 0;
  const auto [names, values] = attr ? ConfigManager::getTheNameAndTheValue(attr, "#a57e59", "#e2cfbd")
                                    : std::pair<std::string, std::string>{};
  cells::setText(*this, "attr/names", names);
  cells::setText(*this, "attr/values", "<font align=center>" + values + "</font>");
  cells::setText(*this, "fight", attr ? "战力 " + num(config::fightCapacity(attr)) : "");
  drawProgress();
}

// Updates what depends on essence: the upgrade button's dot, the bar, the count and the glow. At
// the top level it stops after the dot and leaves the bar and glow as they were; refresh() has
// hidden the panel around them by then.
void XingXiu::drawProgress() {
  cells::setShown(*this, "btn_up/redPot", XX::checkXingXiuTypeRed(type_));
  const Value next = starsRow(type_, XX::getXingXiuLevel(type_) + 1);
  if (!next.isTable()) return;
  const int64_t need = next.get("req_exp").asInt(), have = essence();
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widgetAt("progress/bar"))) {
    // The maximum is kept at 1 or more even for a free level, and the value is capped at the cost,
    // while the text shows the real amount: 150 essence against a cost of 100 fills the bar at 100
    // and reads 150/100.
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(need, 1)));
    bar->setValue(static_cast<double>(std::min(have, need)));
  }
  cells::setText(*this, "progress/count", num(have) + "/" + num(need));
  cells::setShown(*this, "progress/full", have >= need);
  qv::Widget* barWidget = widgetAt("progress/bar");
  // The effect is created the first time the essence suffices and kept in glow_. Later draws just
  // show or hide it, so repeated events do not stack effects on the bar.
  if (have >= need && !glow_ && barWidget) {
    glow_ = core::UIUtil::addEffect2(barWidget, kProgressEffect).first;
    if (glow_) glow_->setScale(0.85f);
  }
  if (glow_) glow_->setVisible(have >= need);
}

bool XingXiu::progressGlows() const {
  const qv::Widget* panel = widget("progress");
  // The glow's own flag can stay set at the top level, where drawProgress() returns early, so the
  // panel's visibility has to be checked as well.
  return glow_ && glow_->isVisible() && panel && panel->isVisible();
}

void XingXiu::drawCell(int i) {
  // Slots are numbered through the lodge types, seven to a type: cell 2 of type 3 is slot 7 * 2 +
  // 2 = 16.
  const int64_t slot = XC::kSlotsPerType * (type_ - 1) + i;
  const std::string cell = "cell_" + num(i);
  const bool locked = !XX::checkLockState(slot, 2).first;
  cells::setShown(*this, cell + "/lock", locked);
  cells::setText(*this, cell + "/lockText", "");
  const Value worn = XX::getXingXiuEquip(PT::PACKAGE_TYPE_STARS, slot);
  cells::showItem(*this, cell, typeOf(worn), false);
  // The requirement text is for empty locked slots. A piece worn in a slot that reads locked keeps
  // the lock state set above and gets no text.
  if (worn.isTable() || !locked) return;
  // Only the first locked slot after the open ones names its requirement.
  if (i == 1 || XX::checkLockState(slot - 1, 2).first) {
    // With the first three cells open, cell 4 shows this text in place of its lock icon and cells
    // 5 to 7 keep the icon. Cell 1 has no earlier cell in its lodge, so it names its requirement
    // whenever it is locked and empty.
    cells::setText(*this, cell + "/lockText", "<font align=center>" + XX::getLockStr(slot) + "<br/>可解锁</font>");
    cells::setShown(*this, cell + "/lock", false);
  }
}

void XingXiu::onLeft() {
  if (type_ <= 1) return;
  --type_;
  refresh();
}

void XingXiu::onRight() {
  if (type_ >= 4) return;
  // The check above keeps type_ + 1 within 2 to 4, which are valid indexes of TypeConfig. The gate
  // compares the current lodge's level with the next one's frontLv; at 20 the tip names stage 2.
  // Going left has no such gate.
  const int64_t front = XC::TypeConfig()[static_cast<size_t>(type_ + 1)].frontLv;
  if (XX::getXingXiuLevel(type_) < front) return tips().showTip(cells::fill("当前星宿%s阶后解锁", {num(XX::stageOf(front))}));
  ++type_;
  refresh();
}

// The refusals are tested in order and the first one that applies is shown: top level, essence,
// then rebirth level. A passed check just sends the request; the page changes when
// UpdateXingXiuInfo arrives and calls refresh().
void XingXiu::onLevelUp() {
  const Value next = starsRow(type_, XX::getXingXiuLevel(type_) + 1);
  if (!next.isTable()) return tips().showTip("已满级");
  if (essence() < next.get("req_exp").asInt()) return tips().showTip("星宿精华不足,无法升级");
  if (me().getmetemLevel() < next.get("req_zs_lv").asInt()) return tips().showTip("转生等级不足");
  core::Network::instance().sendMsg("up_stars_level", {Value(int64_t{type_})});
}

// ---------------------------------------------------------------- the upgrade page

void XingXiuUp::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int g = 1; g <= kGroups; ++g)
    bindEvent(widget("group_" + num(g)), "Clicked", [g](BaseView& v, const qv::EventArgs&) { static_cast<XingXiuUp&>(v).chooseGroup(g); });
  for (int r = 1; r <= kRows; ++r)
    bindEvent(widget("row_" + num(r)), "Clicked", [r](BaseView& v, const qv::EventArgs&) { static_cast<XingXiuUp&>(v).chooseRow(r); });
  bindEvent(widget("btn_compose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingXiuUp&>(v).onCompose(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) { tips().showTextTips(core::Common::lang(202)); });
  cells::setText(*this, "getWay", "<font underline=1 touch=true>材料获取</font>");
  bindEvent(widget("getWay"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getWay");
    j.offx = 50;
    j.offy = 70;
    j.id = 127;
    tips().showTipJumpView(j);
  });
  onShow();
}

void XingXiuUp::onShow() {
  BaseView::onShow();
  // The menu has to be filled before chooseGroup(), which indexes it without a size check. A group
  // picked earlier is kept when the page is shown again; a group_ below 1 becomes group 1.
  menu_ = XX::getEquipEquipItems();
  chooseGroup(group_ < 1 ? 1 : group_);
}

void XingXiuUp::addAllGlobalEventHandler() {
  // Gathers a burst of item events into one redraw. The menu is fetched at once, so chosen() works
  // on current records, while the drawing waits until 0.2 seconds have passed without another
  // event, because each event replaces the pending timer.
  auto later = [this] {
    menu_ = XX::getEquipEquipItems();
    if (refresh_ != core::kNoTimer) killTimer(refresh_);
    refresh_ = setTimer(0.2, [](BaseView& v, double) {
      auto& page = static_cast<XingXiuUp&>(v);
      // The callback ends its own timer and clears the id, so a burst gives one rebuild() and the
      // next event does not try to kill a timer that is gone.
      page.killTimer(page.refresh_);
      page.refresh_ = core::kNoTimer;
      page.rebuild();
    });
  };
  addGlobalEventHandler(core::Event::ItemCountChange, [later](const Value& e) {
    if (XC::isUpgradeMaterial(e.get("item_type").asInt())) later();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [later](const Value& e) {
    if (BagController::checkIsXingXiuEquip(e.get("item_type").asInt())) later();
  });
}

// Looks the piece up by id, since records are replaced whenever the menu is fetched again. The
// result points into menu_ and must not be kept across an assignment to it. Placeholders are
// skipped, so a group without worn pieces gives nullptr.
const XingXiuController::MenuEntry* XingXiuUp::chosen() const {
  if (group_ < 1 || group_ > static_cast<int>(menu_.size())) return nullptr;
  for (const auto& e : menu_[static_cast<size_t>(group_ - 1)])
    if (e.record.isTable() && idOf(e.record) == chosenId_) return &e;
  return nullptr;
}

void XingXiuUp::chooseGroup(int group) {
  if (group < 1 || group > kGroups) return;
  group_ = group;
  const auto& entries = menu_[static_cast<size_t>(group_ - 1)];
  // Changing the group drops the former choice and takes the first entry. For a placeholder that
  // is id 0, which leaves the detail area empty.
  chosenId_ = entries.empty() ? 0 : idOf(entries.front().record);
  drawRows();
  drawDetail();
}

void XingXiuUp::chooseRow(int row) {
  const auto& entries = menu_[static_cast<size_t>(group_ - 1)];
  if (row < 1 || row > static_cast<int>(entries.size())) return;
  chosenId_ = idOf(entries[static_cast<size_t>(row - 1)].record);
  drawRows();
  drawDetail();
}

void XingXiuUp::rebuild() {
  menu_ = XX::getEquipEquipItems();
  // The chosen piece stays chosen while it is worn; a piece taken off leaves the group's first entry.
  if (!chosen()) {
    const auto& entries = menu_[static_cast<size_t>(group_ - 1)];
    // This is also how a formerly empty group picks up its first piece: with chosenId_ 0 nothing
    // is found, and the newly worn piece becomes the choice.
    chosenId_ = entries.empty() ? 0 : idOf(entries.front().record);
  }
  drawRows();
  drawDetail();
}

void XingXiuUp::drawRows() {
  const char* labels[] = {"东方青龙星宿", "南方朱雀星宿", "西方白虎星宿", "北方玄武星宿", "四象星宫神装"};
  for (int g = 1; g <= kGroups; ++g) {
    cells::setText(*this, "group_" + num(g) + "/title", labels[g - 1]);
    cells::setShown(*this, "group_" + num(g) + "/redPot", XX::checkEquipPageRed(g));
    cells::setShown(*this, "group_" + num(g) + "/select", g == group_);
  }
  const auto& entries = menu_[static_cast<size_t>(group_ - 1)];
  for (int r = 1; r <= kRows; ++r) {
    const bool used = r <= static_cast<int>(entries.size());
    cells::setShown(*this, "row_" + num(r), used);
    if (!used) continue;
    const Value& rec = entries[static_cast<size_t>(r - 1)].record;
    cells::setText(*this, "row_" + num(r) + "/title",
                  rec.isTable() ? ConfigManager::getItemName(Value(typeOf(rec))) : "未穿戴相应的装备");
    cells::setShown(*this, "row_" + num(r) + "/redPot", XX::entryRed(rec));
    // A placeholder has no id to compare, so its row is marked as selected when nothing is chosen.
    cells::setShown(*this, "row_" + num(r) + "/select", rec.isTable() ? idOf(rec) == chosenId_ : chosenId_ == 0);
  }
}

// Draws the chosen piece's recipe and at the same time works out refusal_, the text onCompose()
// shows instead of sending. It therefore has to run after a change of choice, materials or lodge
// level for the button to act on the right answer. The slots and the refusal are cleared first, so
// an early return leaves nothing from the previous piece.
void XingXiuUp::drawDetail() {
  for (const char* c : {"piece", "material", "target"}) cells::showItem(*this, c, 0);
  refusal_.clear();
  cells::setText(*this, "need", "");
  const XingXiuController::MenuEntry* e = chosen();
  if (!e) return;
  const int64_t t = typeOf(e->record);
  cells::showItem(*this, "piece", t);
  const Value row = ConfigManager::getItemUpgradeData(Value(t));
  if (!row.isTable()) {
    refusal_ = "已满级";
    return;
  }
  cells::setText(*this, "btn_compose", "合成");
  const bool same = row.get("itemtype").asInt() == t;
  cells::setText(*this, "piece/count", cells::colored(same ? "1/1" : "0/1", same));
  const int64_t m = firstOf(row.get("req_id"), 0), need = firstOf(row.get("req_num"), 1);
  const int64_t have = BagController::countInBag(m);
  cells::showItem(*this, "material", m, true, cells::countText(have, need));
  if (have < need) refusal_ = "道具不足";
  const int64_t target = row.get("target_itemtype").asInt();
  cells::showItem(*this, "target", target);
  const auto [type, level] = XX::requirementOf(target);
  // The comparison is by stage, not by exact level. A target asking for level 15 needs stage 2,
  // which a lodge has from level 11 on, because stageOf() rounds up.
  const bool reached = XX::stageOf(XX::getXingXiuLevel(type)) >= XX::stageOf(level);
  // This runs after the material check and overwrites its text, so when both are missing the lodge
  // level is the reason given.
  if (!reached) refusal_ = "星宿等级不足";
  cells::setText(*this, "need", "<font align='center'>需要星宿：<font color=" + std::string(reached ? "#00ff00" : "#ff0000") + ">" +
                                   XC::typeName(type) + num(XX::stageOf(level)) + "阶</font></font>");
}

void XingXiuUp::onCompose() {
  const XingXiuController::MenuEntry* e = chosen();
  if (!e) return;
  // An empty refusal_ also tells that drawDetail() found an upgrade row, since a missing row sets
  // the top-level text. The request names the piece by package and id, together with the
  // material's type.
  if (!refusal_.empty()) return tips().showTip(refusal_);
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(e->record)));
  const int64_t m = firstOf(row.get("req_id"), 0);
  core::Network::instance().sendMsg("item_upgrade", {Value(e->package), Value(idOf(e->record)), cells::idList(m)});
}

// ---------------------------------------------------------------- the decompose page

void XingXiuFJ::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= kCandidates; ++i)
    bindEvent(widget("cand_" + num(i)), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<XingXiuFJ&>(v).toggle(i); });
  bindEvent(widget("btn_decompose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingXiuFJ&>(v).onDecompose(); });
  bindEvent(widget("btn_stage"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingXiuFJ&>(v).onStage(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) { tips().showTextTips(core::Common::lang(203)); });
  onShow();
}

void XingXiuFJ::onShow() {
  BaseView::onShow();
  // Forgetting the picks taken back means that the page opens with every candidate selected for
  // decomposition.
  deselected_.clear();
  threshold_ = XX::recycleThreshold();
  cells::setText(*this, "btn_stage", num(threshold_) + "阶");
  rebuild();
}

void XingXiuFJ::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (BagController::checkIsXingXiuEquip(e.get("item_type").asInt())) rebuild();
  });
}

void XingXiuFJ::rebuild() {
  candidates_ = XX::getCanRecycleItems();
  // Ordering by id keeps the tiles in a steady order across rebuilds, whatever order the list is
  // delivered in. toggle() finds its piece by tile position, so the order on screen and in
  // candidates_ must agree.
  std::sort(candidates_.begin(), candidates_.end(), [](const Value& a, const Value& b) { return idOf(a) < idOf(b); });
  // A pick the player took back stays taken back while its piece is listed.
  std::set<int64_t> still;
  for (const Value& c : candidates_)
    if (deselected_.count(idOf(c))) still.insert(idOf(c));
  deselected_ = std::move(still);
  drawLists();
}

// The selection is stored as its opposite: what is not in deselected_ counts as picked. A piece
// that enters the list while the page is open is therefore selected without a click.
std::vector<int64_t> XingXiuFJ::selectedIds() const {
  std::vector<int64_t> out;
  for (const Value& c : candidates_)
    if (!deselected_.count(idOf(c))) out.push_back(idOf(c));
  return out;
}

void XingXiuFJ::drawLists() {
  for (int i = 1; i <= kCandidates; ++i) {
    const std::string cell = "cand_" + num(i);
    const bool used = i <= static_cast<int>(candidates_.size());
    cells::setShown(*this, cell, used);
    if (!used) continue;
    const Value& c = candidates_[static_cast<size_t>(i - 1)];
    cells::showItem(*this, cell, typeOf(c), false);
    cells::setShown(*this, cell + "/select", !deselected_.count(idOf(c)));
  }
  // Adds up the yields of the selected pieces by item type, so two pieces giving 3 of the same
  // material show one tile with 6. The map orders the tiles by type id; types beyond kYields are
  // not drawn, and unused tiles are hidden at the end.
  std::map<int64_t, int64_t> yields;
  for (const Value& c : candidates_) {
    if (deselected_.count(idOf(c))) continue;
    const Value row = ConfigManager::getEquipmentRecyclingData(Value(typeOf(c)));
    const Value types = row.get("target_itemtype"), counts = row.get("target_num");
    // The recycling row's lists count from 1, and target_num is read at the same position as
    // target_itemtype. A row without a type list adds nothing.
    for (size_t k = 1; types.isTable() && k <= types.size(); ++k)
      yields[types.get(static_cast<int64_t>(k)).asInt()] += static_cast<int64_t>(counts.get(static_cast<int64_t>(k)).asNumber());
  }
  int y = 1;
  for (const auto& [type, count] : yields) {
    if (y > kYields) break;
    cells::setShown(*this, "yield_" + num(y), true);
    cells::showItem(*this, "yield_" + num(y), type, false, num(count));
    ++y;
  }
  for (; y <= kYields; ++y) cells::setShown(*this, "yield_" + num(y), false);
}

void XingXiuFJ::toggle(int tile) {
  if (tile < 1 || tile > static_cast<int>(candidates_.size())) return;
  const int64_t id = idOf(candidates_[static_cast<size_t>(tile - 1)]);
  // erase() returns 0 when the piece was still selected, and then it is added to the exceptions;
  // otherwise the erase itself has selected it again. One click thus flips the state either way.
  if (!deselected_.erase(id)) deselected_.insert(id);
  drawLists();
}

void XingXiuFJ::onDecompose() {
  const std::vector<int64_t> ids = selectedIds();
  if (ids.empty()) return;
  std::string names;
  // The names use the same filter as selectedIds(), so the number and the names in the question
  // describe the same pieces.
  for (const Value& c : candidates_)
    if (!deselected_.count(idOf(c))) names += (names.empty() ? "" : "、") + ConfigManager::getItemName(Value(typeOf(c)));
  // Destroying asks first, naming what goes.
  tips().showConfirm("", "确定分解" + num(static_cast<int64_t>(ids.size())) + "件星装（" + names + "）吗？分解后无法恢复。", "分解",
                     "取消", [ids] {
                       // The ids were copied when the question was opened. Events that rebuild the
                       // candidates while it waits for an answer do not change what is sent, and
                       // the request stays limited to the pieces named.
                       Value list = Value::array();
                       for (int64_t id : ids) list.push(Value(id));
                       core::Network::instance().sendMsg("equipment_recycling", {Value(int64_t{PT::PACKAGE_TYPE_NORMAL}), list});
                     },
                     nullptr);
}

void XingXiuFJ::onStage() {
  TipController::SelectTip r;
  r.parent = widget("btn_stage");
  for (int64_t v : XC::XINGXIU_STAGE_VALUE()) r.showTab.push_back(num(v) + "阶");
  r.callFunc = [this](int index) { chooseStage(index); };
  tips().showGlobalSelectTip(r);
}

// Takes the position in the list, counted from 1: index 3 reads values[2] and shows "6阶".
// Positions outside the list are ignored.
void XingXiuFJ::chooseStage(int index) {
  const auto& values = XC::XINGXIU_STAGE_VALUE();
  if (index < 1 || index > static_cast<int>(values.size())) return;
  const int64_t value = values[static_cast<size_t>(index - 1)];
  cells::setText(*this, "btn_stage", num(value) + "阶");
  if (value == threshold_) return;
  threshold_ = value;
  // The setting stores the position, not the stage value. It is written before the badge check and
  // rebuild() because neither of them is handed the new threshold.
  if (setController* s = setController::instance()) s->setSetValue(setConst::XINGXIU_FJ_LV, index);
  if (XingXiuController* c = XingXiuController::instance()) c->checkStarFenJieRed();
  rebuild();
}

// ---------------------------------------------------------------- the exchange

void XingXiuExchange::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btnClose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  bindEvent(widget("btn_exchange"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingXiuExchange&>(v).onExchange(); });
  refresh();
}

void XingXiuExchange::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_STARS) refresh();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // Level, experience and essence are the attributes that redraw this window; other changes are
    // ignored. The exchange count is covered by the module event above.
    const int64_t key = e.get("key").asInt();
    if (key == AttributeConsts::_ROLEATTRIB_LEVEL || key == AttributeConsts::_ROLEATTRIB_EXP ||
        key == AttributeConsts::_ROLEATTRIB_STARS_EXP)
      refresh();
  });
}

void XingXiuExchange::refresh() {
  const Value row = XX::getExchangeInfo();
  const int64_t gain = row.get("add_stars_exp").asInt(), money = row.get("req_money").asInt(), exp = row.get("req_exp").asInt();
  cells::setText(*this, "gain", "增加<font color='#00ff00'>" + num(gain) + "</font>精华");
  cells::setShown(*this, "coin", money > 0);
  cells::setText(*this, "coin/count", cells::colored(formatNum(static_cast<double>(money)), me().getMoney() >= static_cast<double>(money)));
  const int64_t left = XX::getLeftExchageCnt();
  cells::setText(*this, "count", "今日还可以兑换<font color=" + std::string(left > 0 ? "#00ff00" : "#ff0000") + ">" + num(left) + "</font>次");
  // Both texts turn red when the player falls short, here and in the count above, but the button
  // stays clickable; the refusal itself is decided in onExchange().
  cells::setText(*this, "exp", "消耗经验：<font color = " + std::string(me().attr("exp").asNumber() >= exp ? "#00ff00" : "#ff0000") +
                                  ">" + formatNum(static_cast<double>(exp)) + "</font>");
  cells::setShown(*this, "btn_exchange/redPot", XX::checkExchageRed());
}

void XingXiuExchange::onExchange() {
  // Asks again at the click instead of relying on what was drawn. Code 2 opens the item source tip
  // and other refusals show their own text; either way the window closes. After a request is sent
  // it stays open, and the module event redraws the remaining count.
  const XX::Translate t = XX::isCanTranslate();
  if (!t.ok) {
    if (t.code == 2) tips().showTipsGetItem(1);
    else tips().showTip(t.tip);
    close();
    return;
  }
  core::Network::instance().sendMsg("stars_exchange", std::vector<Value>{});
}

}  // namespace game
