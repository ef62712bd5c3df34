/*
 * Runs the sub-equipment window: a tab container and pages that share one menu of entries and
 * levels beside a compose panel. SubEquipPage builds the menu from the derived page's entries()
 * and wornLevel(); a click goes through clickLevel() to setComposeInfo(), which fills the panel
 * and may leave in tipsTxt_ a reason not to send. onCompose() shows that reason or calls the
 * page's send(). Bag events that pass refreshOn() rebuild the menu after a delay. The selection
 * lives in firstIndex_ and secondIdx_, the latter being entry * 100 + place.
 */
#include "qvgame/LegendEquip/view/FuZhuangViews.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/LegendEquip/model/LegendEquipModel.h"
#include "qvgame/LegendEquip/view/LegendItemTiles.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

std::string num(int64_t v) { return std::to_string(v); }
std::string nameOf(int64_t itemType) { return ConfigManager::getItemName(Value(itemType)); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
LegendEquipController* ctrl() { return LegendEquipController::instance(); }
int64_t typeOf(const Value& record) { return record.isTable() ? record.get("item_type").asInt() : 0; }
// A recipe's first material and count (0 and 1 when the row gives none).
int64_t firstReq(const Value& row) { return row.isTable() ? row.get("req_id").get(1).asInt() : 0; }
// `none` is what a missing count stands for: 1 where costs are shown or compared, while
// GodSubEquipPage::send() passes 0, so a row without a count sends no stacks.
int64_t firstNum(const Value& row, int64_t none = 1) {
  const Value n = row.isTable() ? row.get("req_num").get(1) : Value();
  return n.isNil() ? none : n.asInt();
}
// An upgrade row that leads somewhere; none, or one without a result, is the last level.
bool hasStep(const Value& row) { return row.isTable() && !row.get("target_itemtype").isNil(); }
std::string colored(const std::string& text, bool enough) {
  return "<font color='" + std::string(enough ? "#46b038" : "#ff0000") + "'>" + text + "</font>";
}
Value idList(const std::vector<int64_t>& ids) {
  Value list = Value::array();
  for (int64_t id : ids) list.push(Value(id));
  return list;
}
// The result goes into the compose messages as the stacks to use up; it is empty without a bag
// controller or for type 0.
std::vector<int64_t> stacksOf(int64_t itemType) {
  BagController* bag = BagController::instance();
  return bag && itemType ? bag->getItemsById(itemType) : std::vector<int64_t>{};
}
}  // namespace

CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.FuZhuangBaseView", FuZhuangBaseView);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.WuXingEquipComposite", WuXingEquipComposite);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.FuZhuangComposite", FuZhuangComposite);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.FuZhuangComposite_wing", FuZhuangComposite_wing);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendRarePartView", LegendRarePartView);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendTeJieView", LegendTeJieView);
// The argument is turned into the UI's name and joined to the file path, so it must be spelled
// exactly as in the view registrations above.
#define SUB_EQUIP_UI(name)                                                                                       \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.LegendEquip.view." #name, .ctrl = "LegendEquipController", \
                             .order = core::UI_ORDER_FRAME + 2})
SUB_EQUIP_UI(FuZhuangBaseView);
SUB_EQUIP_UI(WuXingEquipComposite);
SUB_EQUIP_UI(FuZhuangComposite);
SUB_EQUIP_UI(FuZhuangComposite_wing);
SUB_EQUIP_UI(LegendRarePartView);
SUB_EQUIP_UI(LegendTeJieView);
#undef SUB_EQUIP_UI

// ---------------------------------------------------------------- the tab container

void FuZhuangBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/FuZhuangBaseView.ui");
  v.set("TITLE_NAME", "副 装");
  PageConfig rows(3);
  // Titles, pages and badge ids are matched by position: the second tab is the mount page with
  // badge 917 + 1 = 918. Reordering one list means reordering the others.
  const char* titles[] = {"五行神装", "坐骑神装", "翅膀神装"};
  const char* pages[] = {"WuXingEquipComposite", "FuZhuangComposite", "FuZhuangComposite_wing"};
  for (int i = 0; i < 3; ++i) {
    rows[static_cast<size_t>(i)].tilte = titles[i];
    rows[static_cast<size_t>(i)].uiName = pages[i];
    rows[static_cast<size_t>(i)].group = 101;
    rows[static_cast<size_t>(i)].red_dot = 917 + i;
  }
  v.setTyped("PAGECONFIG", rows);
}

void FuZhuangBaseView::active(const ViewArgs& args) {
  BaseBigView3::active(args);
  // The tab row stands a little aside of the legend window's own tabs, placed once.
  if (!tabsPlaced_) setFenYePos(20, 10);
  tabsPlaced_ = true;
  // The first argument may name the tab to open; without a number there the first tab opens.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  selectPage(page);
}

void FuZhuangBaseView::onChangePage(int index, BaseView*) {
  if (LegendEquipController* c = ctrl()) c->ChangeFzPage(index);
}

// ---------------------------------------------------------------- the shared menu

void SubEquipPage::active(const ViewArgs& args) {
  BaseView::active(args);
  // These handlers capture nothing and get the page back by casting the view they are handed, so
  // they must be bound on a SubEquipPage. The calls then reach the derived page's own help text,
  // jump target and send().
  bindEvent(widget("btn_compose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<SubEquipPage&>(v).onCompose(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(static_cast<SubEquipPage&>(v).helpText()));
  });
  bindEvent(widget("getTextRLab"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getTextRLab");
    j.id = static_cast<SubEquipPage&>(v).jumpId();
    std::tie(j.offx, j.offy) = static_cast<SubEquipPage&>(v).jumpOffset();
    TipController::instance().showTipJumpView(j);
  });
  // Both widgets are templates for selectMenue() to clone, so the originals are hidden and each
  // clone is made visible on its own.
  for (const char* t : {"firstMenue", "secondMenue"})
    if (qv::Widget* w = widget(t)) w->setVisible(false);
  for (const char* t : {"panel_right1/item_target1", "panel_right2/item_have_equip", "panel_right2/item_material",
                        "panel_right2/item_target2"})
    LegendItemTiles::bindTip(*this, widgetAt(t));
}

void SubEquipPage::close() {
  // The pending refresh is dropped before the base class closes, so it cannot rebuild the menu of
  // a closed page; the handle is reset so that no stale one is passed to the next delay.
  core::TimerManager::instance().removeTimer(refresh_);
  refresh_ = core::kNoTimer;
  BaseView::close();
}

void SubEquipPage::addAllGlobalEventHandler() {
  auto later = [this](const Value& e, bool countChange) {
    // Both bag events share this path; the flag tells refreshOn() whether a count or an item
    // changed.
    if (!refreshOn(e, countChange)) return;
    // The delayed call holds a weak reference, so a page destroyed in the meantime is skipped. The
    // new handle is kept in refresh_, which lets close() remove the timer.
    std::weak_ptr<core::View> self = viewRef();
    refresh_ = core::TimerManager::instance().safeDelayToTime(refresh_, [self](double) {
      if (auto v = std::dynamic_pointer_cast<SubEquipPage>(self.lock())) {
        v->refresh_ = core::kNoTimer;
        v->selectMenue();
      }
    }, refreshDelay());
  };
  addGlobalEventHandler(core::Event::ItemCountChange, [later](const Value& e) { later(e, true); });
  addGlobalEventHandler(core::Event::UpdateItem, [later](const Value& e) { later(e, false); });
}

// firstIndex_ counts from 1 into built_, the entries as of the last selectMenue(). Before the
// first build, or with an index out of range, the result is null and callers have to test for it.
const SubEquipPage::Entry* SubEquipPage::current() const {
  return firstIndex_ >= 1 && firstIndex_ <= static_cast<int>(built_.size()) ? &built_[static_cast<size_t>(firstIndex_ - 1)]
                                                                           : nullptr;
}

int SubEquipPage::levelsListed(int entry) const {
  const std::vector<Entry> all = entries();
  if (entry < 1 || entry > static_cast<int>(all.size())) return 0;
  const Entry& e = all[static_cast<size_t>(entry - 1)];
  // The list runs to one level past the worn one. With a first level of 1 and level 3 worn that is
  // 3 + 1 - 0 = 4 entries; with a first level of 5 and level 6 worn it is 6 + 1 - 4 = 3, levels 5
  // to 7. The clamp below stops it at the last type that exists.
  const int64_t listed = wornLevel(e.position) + 1 - (firstLevel() - 1);
  return static_cast<int>(std::clamp<int64_t>(listed, 0, static_cast<int64_t>(e.types.size())));
}

bool SubEquipPage::entryRed(int entry) const { return badge(entry); }

void SubEquipPage::selectMenue() {
  auto* list = dynamic_cast<qv::ListView*>(widget("menue_list"));
  qv::Widget* templ1 = widget("firstMenue");
  qv::Widget* templ2 = widget("secondMenue");
  // If the list or a template is absent, the old menu and built_ are both left as they were.
  if (!list || !templ1 || !templ2) return;
  list->removeAllItems();
  // Clicks, arrows and current() refer to this snapshot until the next rebuild, so the menu's ids
  // and built_ must be renewed together.
  built_ = entries();
  core::WidgetKit::ListMenu m;
  m.viewObject = this;
  m.listObject = list;
  m.lineGap = 0;
  for (size_t i = 0; i < built_.size(); ++i) {
    const Entry& e = built_[i];
    const int entry = static_cast<int>(i) + 1;
    qv::Widget* first = templ1->clone("firstMenue_" + num(entry));
    first->setVisible(true);
    if (qv::Widget* w = first->getChild("name")) w->setText(e.name);
    if (qv::Widget* w = first->getChild("select")) w->setVisible(false);
    if (qv::Widget* w = first->getChild("redPot")) w->setVisible(badge(entry));
    core::WidgetKit::ListMenuEntry row{first, {}};
    const int64_t worn = wornLevel(e.position);
    const int shown = levelsListed(entry);
    for (int j = 1; j <= shown; ++j) {
      // The id packs entry and place: entry 2, place 3 is 203. clickLevel() takes it apart again,
      // so an entry can hold at most 99 places.
      qv::Widget* second = templ2->clone("secondMenue_" + num(entry * 100 + j));
      second->setVisible(true);
      if (qv::Widget* w = second->getChild("name")) w->setText(nameOf(e.types[static_cast<size_t>(j - 1)]));
      // j is a place in the list, not a level: with a first level of 5, place 2 is level 6.
      if (qv::Widget* w = second->getChild("on_put")) w->setVisible(j + firstLevel() - 1 == worn);
      if (qv::Widget* w = second->getChild("select")) w->setVisible(false);
      row.secondMenuData.push_back(second);
    }
    m.firstMenuData.push_back(std::move(row));
  }
  // The callbacks receive the view from the menu and capture no pointer to the page; a view of
  // another type is ignored.
  m.clickMenu_1 = [](core::View* v, int id, qv::Widget*, bool expanded) {
    if (auto* self = dynamic_cast<SubEquipPage*>(v)) self->onFirst(id, expanded);
  };
  m.clickMenu_2 = [](core::View* v, int id, qv::Widget*) {
    if (auto* self = dynamic_cast<SubEquipPage*>(v)) self->clickLevel(id);
  };
  // A sub-entry beyond what the entry lists now falls back to its first.
  if (!keepsLevel() || secondIdx_ % 100 > levelsListed(firstIndex_)) secondIdx_ = firstIndex_ * 100 + 1;
  // The new menu opens on these ids, so they have to be settled first: if entry 2 now lists four
  // levels, a former 205 has become 201 by this point.
  m.initFirstMenuId = firstIndex_;
  m.initSecondMenuId = secondIdx_;
  // Each rebuild replaces the menu's functions. Until the first createListMenu() has returned they
  // are empty, which is why onFirst() and clickEntry() test them before the call.
  ops_ = core::WidgetKit::createListMenu(m);
}

void SubEquipPage::onFirst(int entry, bool expanded) {
  if (entry < 1 || entry > static_cast<int>(built_.size())) return;
  // Folding an entry leaves the selection where it was; opening one moves it.
  if (expanded) firstIndex_ = entry;
  // The entry's first place becomes the preferred one, 301 for entry 3.
  if (ops_.setPreferredSecond) ops_.setPreferredSecond(entry * 100 + 1);
  for (size_t i = 0; i < built_.size(); ++i) {
    qv::Widget* w = widget("firstMenue_" + num(static_cast<int64_t>(i) + 1));
    // The open entry's arrow gets scale 1; the others, and that of an entry just folded, are
    // flipped with -1.
    if (qv::Widget* arrow = w ? w->getChild("arrow") : nullptr)
      arrow->setScaleY(static_cast<int>(i) + 1 == entry && expanded ? 1.0f : -1.0f);
  }
}

void SubEquipPage::clickEntry(int entry) {
  if (ops_.selectFirst) ops_.selectFirst(entry);
}

void SubEquipPage::clickLevel(int secondId) {
  // This checks the entry part alone, 2 for id 203. The place part is left to the page's own
  // lookup.
  if (secondId / 100 < 1 || secondId / 100 > static_cast<int>(built_.size())) return;
  firstIndex_ = secondId / 100;
  secondIdx_ = secondId;
  // The panel reads firstIndex_ and secondIdx_, so both are stored before it is filled.
  setComposeInfo();
}

void SubEquipPage::onCompose() {
  // tipsTxt_ doubles as the gate of the button: any text in it stops the message. setComposeInfo()
  // therefore has to clear and refill it on each selection, or an old reason would block a valid
  // press.
  if (!tipsTxt_.empty()) return tip(tipsTxt_);
  send();
}

// Exactly one panel is visible: the first shows a single target piece, the second the starting
// piece, the material and the result.
void SubEquipPage::showPanel(bool compose) {
  if (qv::Widget* w = widget("panel_right1")) w->setVisible(compose);
  if (qv::Widget* w = widget("panel_right2")) w->setVisible(!compose);
}

// Type 0 empties the tile, and the remembered type is replaced along with the picture, so the
// tile's tip does not keep the previous item.
void SubEquipPage::showTile(const std::string& path, int64_t itemType) {
  if (qv::Widget* icon = widgetAt(path + "/icon")) icon->setPicture(itemType ? core::UIUtil::getItemIcon(itemType) : "");
  if (qv::Widget* name = widgetAt(path + "/name")) name->setText(itemType ? nameOf(itemType) : "");
  LegendItemTiles::remember(widgetAt(path), itemType);
}

void SubEquipPage::setCount(const std::string& path, int64_t have, int64_t need) {
  // Holding exactly the needed number is enough: 5/5 is green, 4/5 red.
  if (qv::Widget* w = widgetAt(path + "/count")) w->setText(colored(num(have) + "/" + num(need), have >= need));
}

void SubEquipPage::resetTile(const std::string& path) {
  showTile(path, 0);
  if (qv::Widget* w = widgetAt(path + "/count")) w->setText("");
  // The rise mark and the level badge are hidden as well, so a page that wants them must show them
  // again after a reset.
  if (qv::Widget* w = widgetAt(path + "/up")) w->setVisible(false);
  if (qv::Widget* w = widgetAt(path + "/level")) w->setVisible(false);
}

// ---------------------------------------------------------------- the five-element beads

void WuXingEquipComposite::active(const ViewArgs& args) {
  SubEquipPage::active(args);
  // The selection is set before selectMenue() reads it. With reqItemType_ at 0, refreshOn()
  // ignores count changes until a send has named a material.
  firstIndex_ = 1;
  secondIdx_ = 101;
  tipsTxt_.clear();
  reqItemType_ = 0;
  showPanel(true);
  selectMenue();
}

std::vector<SubEquipPage::Entry> WuXingEquipComposite::entries() const {
  static const char* kNames[] = {"白虎金珠", "青龙木珠", "玄武水珠", "朱雀火珠", "麒麟土珠"};
  const std::vector<std::vector<int64_t>> types = LegendEquipController::getAllWuXingEquipItemTypes();
  std::vector<Entry> out;
  // The positions run from 17 to 21 in the order of the names, and the bound of 5 keeps the index
  // inside kNames.
  for (size_t i = 0; i < types.size() && i < 5; ++i) out.push_back({kNames[i], static_cast<int64_t>(17 + i), types[i]});
  return out;
}

int64_t WuXingEquipComposite::wornLevel(int64_t position) const {
  return BagController::getEquipLevelByItemType(typeOf(LegendEquipController::getHavePutonTheEquipByPos(position)));
}

bool WuXingEquipComposite::badge(int entry) const {
  LegendEquipController* c = ctrl();
  // The menu entry is passed on as the model's bead index, so entries() must keep the model's
  // order.
  return c && c->model() && c->model()->check_red_wx_by_index(entry);
}

bool WuXingEquipComposite::refreshOn(const Value& e, bool countChange) const {
  const int64_t package = e.get("package_type").asInt();
  // A count change matters only in the normal bag and only for the material of the last send; an
  // item update matters when it is in the legend equipment package.
  if (countChange)
    return package == PT::PACKAGE_TYPE_NORMAL && reqItemType_ != 0 && e.get("item_type").asInt() == reqItemType_;
  return package == PT::PACKEGE_TYPE_lEGEND_EQUIP;
}

int64_t WuXingEquipComposite::getSelectItemId() const {
  const Entry* e = current();
  const int level = secondIdx_ % 100;
  // Places count from 1, and one outside the entry's list gives 0, which callers treat as nothing
  // selected.
  if (!e || level < 1 || level > static_cast<int>(e->types.size())) return 0;
  return e->types[static_cast<size_t>(level - 1)];
}

void WuXingEquipComposite::setComposeInfo() {
  // All four tiles are emptied first, because the branches below fill different ones and return
  // early; a tile skipped there would otherwise keep the previous selection's item.
  for (const char* t : {"panel_right2/item_have_equip", "panel_right2/item_material", "panel_right2/item_target2",
                        "panel_right1/item_target1"})
    resetTile(t);
  tipsTxt_.clear();
  const int64_t selected = getSelectItemId();
  const int64_t position = BagController::getEquipPosByItemType(selected);
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(position);
  const bool up = !worn.isTable() || BagController::getEquipLevelByItemType(selected) > 1;
  if (qv::Widget* w = widgetAt("btn_compose/text")) w->setText("合成");
  Value row;
  int64_t stageItem = 0;
  if (!worn.isTable()) {
    showPanel(true);
    if (!selected) return;
    row = ConfigManager::getItemFormulaData(Value(selected));
    stageItem = selected;
    if (qv::Widget* w = widgetAt("panel_right1/item_target1/up")) w->setVisible(up);
    if (qv::Widget* w = widgetAt("panel_right1/sz_req")) w->setText("");
    showTile("panel_right1/item_target1", selected);
  } else {
    showPanel(false);
    stageItem = typeOf(worn);
    showTile("panel_right2/item_have_equip", stageItem);
    // The step belongs to the worn bead whichever level is selected in the menu. The selection
    // only finds the slot and decides the rise mark.
    row = ConfigManager::getItemUpgradeData(Value(stageItem));
    if (!hasStep(row)) {
      // The text makes onCompose() show a tip, so no upgrade is requested for a bead without a
      // further step.
      tipsTxt_ = "已满星";
      if (qv::Widget* w = widgetAt("panel_right2/sz_req2")) w->setText("");
      return;
    }
    // The starting piece reads 1/1 when the row is really keyed to the worn type, else 0/1 in red.
    const int64_t have = row.get("itemtype").asInt() == stageItem ? 1 : 0;
    setCount("panel_right2/item_have_equip", have, 1);
  }
  const int64_t material = firstReq(row), need = firstNum(row), owned = BagController::countInBag(material);
  if (worn.isTable()) {
    showTile("panel_right2/item_material", material);
    setCount("panel_right2/item_material", owned, need);
    if (owned < need) tipsTxt_ = "道具不足";
    showTile("panel_right2/item_target2", row.get("target_itemtype").asInt());
    if (qv::Widget* w = widgetAt("panel_right2/item_target2/up")) w->setVisible(up);
  }
  // The job-change stage the step asks for, and the material.
  const int64_t needStage = row.get("req_turnpost_times").asInt();
  // stageItem is the selected bead when composing and the worn one when raising, so the title
  // follows the job of the piece the step begins with.
  const int64_t prof = ConfigManager::getItemData(Value(stageItem)).get("prof_require").asInt();
  const bool staged = MainPlayData::instance().getTheTurnpostTimes() >= needStage;
  const std::string line1 = "需要转职为:" + colored(LegendSkillConst::jobTitle(prof, needStage), staged);
  const std::string line2 =
      "<font align=center>需要" + nameOf(material) + ":" + colored(num(owned) + "/" + num(need), owned >= need) + "</font>";
  // The compose panel gets both lines in one text; the raise panel gets the stage alone, its
  // material having a tile with a count.
  if (!worn.isTable()) {
    if (qv::Widget* w = widgetAt("panel_right1/sz_req")) w->setText("<font align=center>" + line1 + "<br/>" + line2 + "</font>");
  } else if (qv::Widget* w = widgetAt("panel_right2/sz_req2")) {
    w->setText("<font align=center>" + line1 + "</font>");
  }
}

void WuXingEquipComposite::send() {
  const int64_t selected = getSelectItemId();
  if (!selected) return;
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(BagController::getEquipPosByItemType(selected));
  // The row is chosen as in setComposeInfo(), but from what is worn at the moment of the press,
  // not from what the panel last showed.
  const Value row = worn.isTable() ? ConfigManager::getItemUpgradeData(Value(typeOf(worn)))
                                   : ConfigManager::getItemFormulaData(Value(selected));
  // The material is remembered before the message goes out, since refreshOn() compares later count
  // changes with it.
  reqItemType_ = firstReq(row);
  const Value ids = idList(stacksOf(reqItemType_));
  // A compose names the type to make, while a raise names the package and the item id of the worn
  // bead; both carry the material's stacks.
  if (!worn.isTable())
    core::Network::instance().sendMsg("item_formula", {Value(selected), ids, Value(1)});
  else
    core::Network::instance().sendMsg("item_upgrade", {Value(PT::PACKEGE_TYPE_lEGEND_EQUIP), Value(worn.get("item_id").asInt()), ids});
}

// ---------------------------------------------------------------- the rare hot-blood pieces

void LegendRarePartView::active(const ViewArgs& args) {
  SubEquipPage::active(args);
  // Opening the page starts again at the first place of the first entry, and this must precede
  // selectMenue(), which builds the menu around it.
  firstIndex_ = 1;
  secondIdx_ = 101;
  tipsTxt_.clear();
  reqItemType_ = 0;
  pageIndex_ = 1;
  showPanel(true);
  selectMenue();
}

std::vector<SubEquipPage::Entry> LegendRarePartView::entries() const {
  static const char* kNames[] = {"【热血】传说斗笠", "【热血】传说盾牌", "【热血】传说面甲", "【热血】传说披风"};
  const std::vector<int64_t>& positions = LegendEquipConst::LEGEND_EQUIP_RARE_POS();
  const std::vector<std::vector<int64_t>> types = LegendEquipController::getAllRareEquipItemTypes();
  std::vector<Entry> out;
  // Names, positions and type lists are matched by index, so the controller has to return the
  // types in the order of the rare positions.
  for (size_t i = 0; i < types.size() && i < 4; ++i) out.push_back({kNames[i], positions[i], types[i]});
  return out;
}

int64_t LegendRarePartView::wornLevel(int64_t position) const {
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(position);
  // An empty slot counts as one level below the first. With a first level of 5 that is 4, and
  // levelsListed() gives 4 + 1 - 4 = 1, so the first piece is still listed.
  return worn.isTable() ? BagController::getEquipLevelByItemType(typeOf(worn)) : firstLevel() - 1;
}

bool LegendRarePartView::badge(int entry) const {
  LegendEquipController* c = ctrl();
  // The entry number is the model's rare index, so menu and badge must keep the same order.
  return c && c->model() && c->model()->check_red_rare_by_index(entry);
}

bool LegendRarePartView::refreshOn(const Value& e, bool countChange) const {
  const int64_t package = e.get("package_type").asInt();
  // Until send() has set reqItemType_, the count branch is false for each event and the page
  // follows item updates alone.
  if (countChange)
    return package == PT::PACKAGE_TYPE_NORMAL && reqItemType_ != 0 && e.get("item_type").asInt() == reqItemType_;
  return package == PT::PACKEGE_TYPE_lEGEND_EQUIP;
}

int64_t LegendRarePartView::getSelectItemId() const {
  const Entry* e = current();
  const int place = secondIdx_ % 100;
  if (!e || place < 1 || place > static_cast<int>(e->types.size())) return 0;
  // The place is an index into the type list, not a level: place 1 is the piece of the first
  // level.
  return e->types[static_cast<size_t>(place - 1)];
}

void LegendRarePartView::setComposeInfo() {
  for (const char* t : {"panel_right2/item_have_equip", "panel_right2/item_material", "panel_right2/item_target2",
                        "panel_right1/item_target1"})
    resetTile(t);
  tipsTxt_.clear();
  const int64_t selected = getSelectItemId();
  const Entry* e = current();
  const Value worn = e ? LegendEquipController::getHavePutonTheEquipByPos(e->position) : Value();
  if (!worn.isTable()) {
    showPanel(true);
    // Nothing can be composed for an empty slot, so the button changes its meaning. tipsTxt_ stays
    // empty on purpose of the flow: the press has to get through to send(), which follows the
    // source link.
    if (qv::Widget* w = widgetAt("btn_compose/text")) w->setText("前往获取");
    showTile("panel_right1/item_target1", selected);
    if (qv::Widget* w = widgetAt("panel_right1/item_target1/up")) w->setVisible(true);
    if (qv::Widget* w = widgetAt("panel_right1/sz_req")) w->setText("");
    if (qv::Widget* w = widgetAt("panel_right1/title_need")) w->setText("");
    return;
  }
  showPanel(false);
  if (qv::Widget* w = widgetAt("btn_compose/text")) w->setText("合成");
  if (qv::Widget* w = widgetAt("panel_right2/sz_req2")) w->setText("");
  const int64_t t = typeOf(worn);
  showTile("panel_right2/item_have_equip", t);
  const Value row = ConfigManager::getItemUpgradeData(Value(t));
  // The material and result tiles stay reset. tipsTxt_ is still empty here, so send() reports the
  // full level itself.
  if (!hasStep(row)) return;  // the last level
  setCount("panel_right2/item_have_equip", row.get("itemtype").asInt() == t ? 1 : 0, 1);
  const int64_t m = firstReq(row), need = firstNum(row), owned = BagController::countInBag(m);
  showTile("panel_right2/item_material", m);
  setCount("panel_right2/item_material", owned, need);
  // The shortage text keeps onCompose() from calling send().
  if (owned < need) tipsTxt_ = "道具不足";
  showTile("panel_right2/item_target2", row.get("target_itemtype").asInt());
  // The rise mark stands on every level above the first (a rare piece starts at 5).
  if (qv::Widget* w = widgetAt("panel_right2/item_target2/up"))
    w->setVisible(BagController::getEquipLevelByItemType(selected) > 1);
}

void LegendRarePartView::send() {
  const Entry* e = current();
  const Value worn = e ? LegendEquipController::getHavePutonTheEquipByPos(e->position) : Value();
  // The entry number selects the link, and no message for an upgrade is built on this path.
  if (!worn.isTable()) return TransportUtil::instance().split_event_by_str(emptyLink(firstIndex_));
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  // This test is needed at the press, because setComposeInfo() returns at the last level without
  // leaving a tip.
  if (!hasStep(row)) return tip("已满星");
  reqItemType_ = firstReq(row);
  core::Network::instance().sendMsg("item_upgrade", {Value(PT::PACKEGE_TYPE_lEGEND_EQUIP), Value(worn.get("item_id").asInt()),
                                                     idList(stacksOf(reqItemType_))});
}

// One source serves each of these entries, hence the unnamed parameter; LegendTeJieView picks its
// link by entry.
std::string LegendRarePartView::emptyLink(int) const { return "@use,3,1703,1"; }

void LegendRarePartView::onChangePage(int index) {
  // Other page numbers are ignored and leave both pageIndex_ and the menu unchanged.
  if (index != 1) return;
  pageIndex_ = index;
  selectMenue();
}

// ---------------------------------------------------------------- the special rings

std::vector<SubEquipPage::Entry> LegendTeJieView::entries() const {
  static const char* kNames[] = {"麻痹戒指", "复活戒指", "诅咒戒指", "护体戒指", "免伤戒指", "技能戒指", "主宰戒指"};
  const std::vector<int64_t>& positions = LegendEquipConst::LEGEND_EQUIP_RING_POS();
  const std::vector<std::vector<int64_t>> types = LegendEquipController::getAllTeJieEquipItemTypes();
  std::vector<Entry> out;
  // The loop ends at the shortest of the three lists, so neither a missing type list nor a missing
  // position is read past its end.
  for (size_t i = 0; i < types.size() && i < positions.size() && i < 7; ++i)
    out.push_back({kNames[i], positions[i], types[i]});
  return out;
}

bool LegendTeJieView::badge(int entry) const {
  LegendEquipController* c = ctrl();
  return c && c->model() && c->model()->check_red_tj_by_index(entry);
}

// An empty slot's source: one for the paralysis and the resurrection rings,
// the daily recharge for the five later rings.
std::string LegendTeJieView::emptyLink(int entry) const { return entry <= 2 ? "@use,3,1805,1" : "@use,3,3700,1"; }

// ---------------------------------------------------------------- the mount's and the wings' god equipment

void GodSubEquipPage::active(const ViewArgs& args) {
  SubEquipPage::active(args);
  // The selection is not set back here as it is on the bead page; selectMenue() keeps or resets
  // the place according to keepsLevel().
  selectMenue();
}

std::vector<SubEquipPage::Entry> GodSubEquipPage::entries() const {
  const std::vector<std::string> n = names();
  std::vector<Entry> out;
  // Entries 1 to 4 stand for slots 5 to 8, and badge() uses the same offset of 4. names() must
  // return at least four names.
  for (int64_t i = 1; i <= 4; ++i)
    out.push_back({n[static_cast<size_t>(i - 1)], i + 4, BagController::getShenZuangIdByPos(family(), i + 4)});
  return out;
}

int64_t GodSubEquipPage::wornLevel(int64_t position) const {
  BagController* bag = BagController::instance();
  const Value worn = bag ? bag->getHasWearEquipByPos(position, package()) : Value();
  // An empty slot is level 0, which godStep() turns into target 1.
  return worn.isTable() ? BagController::getFzEquipLevel(typeOf(worn)) : 0;
}

bool GodSubEquipPage::badge(int entry) const {
  BagController* bag = BagController::instance();
  if (!bag || entry < 1 || entry > 4) return false;
  const std::vector<int64_t> ids = BagController::getShenZuangIdByPos(family(), entry + 4);
  // The level-1 compose is tested first and counts even when a piece is worn, as in the model's
  // subEquipRed(). The answer is worked out on each call, not read from a cached flag.
  if (!ids.empty()) {
    const Value formula = ConfigManager::getItemFormulaData(Value(ids.front()));
    if (formula.isTable() && BagController::countInBag(firstReq(formula)) >= firstNum(formula)) return true;
  }
  const Value worn = bag->getHasWearEquipByPos(entry + 4, package());
  if (!worn.isTable()) return false;
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  return row.isTable() && BagController::countInBag(firstReq(row)) >= firstNum(row);
}

bool GodSubEquipPage::refreshOn(const Value& e, bool) const {
  const int64_t t = e.get("item_type").asInt();
  // Both kinds of event are treated alike: the page's material or any sub-equipment piece triggers
  // a rebuild.
  return t == material() || BagController::judge_is_LegendFuZhuang(t);
}

// A tile's level badge: the god-equipment level pictures run from 1 to 10; a
// number outside them (a material that is no piece) leaves the badge hidden.
void GodSubEquipPage::showLevel(const std::string& path, int64_t level) {
  qv::Widget* w = widgetAt(path + "/level");
  if (!w) return;
  const bool drawn = level >= 1 && level <= 10;
  w->setVisible(drawn);
  if (drawn) w->setPicture("shen_item_" + num(level) + ".png");
}

int64_t GodSubEquipPage::getSelectItemId() const {
  const Entry* e = current();
  if (!e || e->types.empty()) return 0;
  // The place only tells the first sub-entry from the later ones. With level 3 worn, place 2 and
  // place 4 both resolve to the level-4 piece.
  const auto step = LegendEquipRules::godStep(secondIdx_ % 100, wornLevel(e->position), static_cast<int64_t>(e->types.size()));
  return e->types[static_cast<size_t>(step.target - 1)];
}

void GodSubEquipPage::setComposeInfo() {
  tipsTxt_.clear();
  const Entry* e = current();
  // godStep() needs at least one level to clamp against, so an entry without types has to return
  // first.
  if (!e || e->types.empty()) return;
  const int64_t worn = wornLevel(e->position);
  const auto step = LegendEquipRules::godStep(secondIdx_ % 100, worn, static_cast<int64_t>(e->types.size()));
  const int64_t t = e->types[static_cast<size_t>(step.target - 1)];
  BagController* bag = BagController::instance();
  // The search is by exact type, so a worn piece of another level does not satisfy it.
  auto wears = [&](int64_t type) { return bag && bag->getHasWearEquipById(type, package()).isTable(); };
  if (step.compose) {
    showPanel(true);
    const Value row = ConfigManager::getItemFormulaData(Value(t));
    const int64_t m = firstReq(row), need = firstNum(row), owned = BagController::countInBag(m);
    showTile("panel_right1/item_target1", t);
    showLevel("panel_right1/item_target1", step.target);
    // The rise mark is shown while the slot is empty; composing a spare level-1 piece beside a
    // worn one gets none.
    if (qv::Widget* w = widgetAt("panel_right1/item_target1/up")) w->setVisible(worn == 0);
    if (qv::Widget* w = widgetAt("panel_right1/title_need")) w->setText(nameOf(m) + ":");
    if (qv::Widget* w = widgetAt("panel_right1/title_need/need_txt")) {
      w->setText(num(owned) + "/" + num(need));
      core::UIUtil::setTextColor(w, owned >= need);
    }
    // Composing has no starting piece, so true and an empty name are passed, and the material's
    // shortage is the one reason that can come back.
    tipsTxt_ = LegendEquipRules::godStepTip(step, true, "", owned, need, nameOf(m), topTip());
    return;
  }
  showPanel(false);
  // There is no further step, so this branch returns before an upgrade row is looked up.
  if (step.atTop) {
    showTile("panel_right2/item_have_equip", t);
    if (qv::Widget* w = widgetAt("panel_right2/item_have_equip/count")) w->setText("");
    showLevel("panel_right2/item_have_equip", 10);
    resetTile("panel_right2/item_material");
    resetTile("panel_right2/item_target2");
    tipsTxt_ = topTip();
    return;
  }
  // The step starts from the piece one level below the target.
  const int64_t from = e->types[static_cast<size_t>(step.from - 1)];
  // This feeds both the 1/1 or 0/1 count and the tip that asks for the starting piece to be worn.
  const bool has = wears(from);
  showTile("panel_right2/item_have_equip", from);
  setCount("panel_right2/item_have_equip", has ? 1 : 0, 1);
  showLevel("panel_right2/item_have_equip", step.from);
  const Value row = ConfigManager::getItemUpgradeData(Value(from));
  const int64_t m = firstReq(row), need = firstNum(row), owned = BagController::countInBag(m);
  showTile("panel_right2/item_material", m);
  setCount("panel_right2/item_material", owned, need);
  // The level is asked of the material itself; showLevel() hides the badge when the answer is
  // outside 1 to 10.
  showLevel("panel_right2/item_material", BagController::getFzEquipLevel(m));
  showTile("panel_right2/item_target2", t);
  showLevel("panel_right2/item_target2", step.target);
  if (qv::Widget* w = widgetAt("panel_right2/item_target2/up")) w->setVisible(worn == 0 || step.target > worn);
  // A shortage is reported before a missing starting piece, so the player sees one reason at a
  // time.
  tipsTxt_ = LegendEquipRules::godStepTip(step, has, nameOf(from), owned, need, nameOf(m), topTip());
}

void GodSubEquipPage::send() {
  const int64_t t = getSelectItemId();
  if (!t) return;
  // The first sub-entry composes even if the slot is occupied; later ones raise the worn piece.
  if (secondIdx_ % 100 == 1) {
    const Value row = ConfigManager::getItemFormulaData(Value(t));
    core::Network::instance().sendMsg("item_formula", {Value(t), idList(stacksOf(firstReq(row))), Value(1)});
    return;
  }
  BagController* bag = BagController::instance();
  // The slot is derived from the target's type, and the message then names the piece worn there,
  // with its own row below.
  const Value worn = bag ? bag->getHasWearEquipByPos(BagController::getFzEquipPos(t), package()) : Value();
  if (!worn.isTable()) return;
  // Pages that answer refusesAtTop() with true stop at level 10 here, independently of the tip set
  // by setComposeInfo().
  if (refusesAtTop() && BagController::getFzEquipLevel(typeOf(worn)) >= 10) return tip("已满级");
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  const int64_t n = firstNum(row, 0);
  std::vector<int64_t> ids = stacksOf(firstReq(row));
  // At most n stack ids are sent: with a need of 3 and five stacks, the first three. A row without
  // a count gives n = 0 and an empty list.
  if (static_cast<int64_t>(ids.size()) > n) ids.resize(static_cast<size_t>(n));
  core::Network::instance().sendMsg("item_upgrade", {Value(int64_t{package()}), Value(worn.get("item_id").asInt()), idList(ids)});
}

void FuZhuangComposite::updateViewInfo(int index) {
  pageIndex_ = index;
  // The page number is stored in any case, but the menu is rebuilt only for page 1.
  if (index == 1) selectMenue();
}
// The package decides where worn pieces are looked up and which package the upgrade message names,
// so it has to agree with family().
int FuZhuangComposite::package() const { return PT::PACKEGE_TYPE_HORSE_EQUIP; }
int FuZhuangComposite_wing::package() const { return PT::PACKAGE_TYPE_WING_EQUIP; }

}  // namespace game
