/*
 * Fills the synthesis window and its pages, and turns a tap on a tile's button into a request to
 * the server. A page's active runs the shared heChengPage::active, which wires the tiles and
 * builds the menu, and then selects an entry; selectMenu fetches rows from the controller and
 * passes them to setEntries, which draws the first grid page through refill and the page's own
 * fillTile. The button handlers send a message and leave the tiles alone: the counts change when a
 * bag event reaches onBagChanged. Menu entries, tiles and grid pages count from 1, the rows behind
 * them from 0.
 */
#include "qvgame/hecheng/view/heChengViews.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/utils/Common.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/RedDot/RedDotManager.h"
#include "platform/qv/Actions.h"
#include "platform/qv/Widgets.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hecheng/constData/heChengConsts.h"
#include "qvgame/hecheng/heChengController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

// heChengPage has no registration of its own: it leaves methods pure virtual, so only the pages
// derived from it can be created.
CLIENT_REGISTER_VIEW("qvgame.hecheng.view.heChengBaseView", heChengBaseView);
CLIENT_REGISTER_VIEW("qvgame.hecheng.view.heChengUpLevelView", heChengUpLevelView);
CLIENT_REGISTER_VIEW("qvgame.hecheng.view.heChengSkillBook", heChengSkillBook);
// The filename repeats the path given to CLIENT_REGISTER_VIEW, and PAGECONFIG names its pages by
// the names registered here, so a rename has to be made in each of these places.
CLIENT_REGISTER_UI("heChengBaseView", {.filename = "qvgame.hecheng.view.heChengBaseView", .ctrl = "heChengController",
                                       .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("heChengUpLevelView", {.filename = "qvgame.hecheng.view.heChengUpLevelView",
                                          .ctrl = "heChengController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.hecheng.view.heChengJinJieView", heChengJinJieView);
CLIENT_REGISTER_VIEW("qvgame.hecheng.view.lianJiEquipFjView", lianJiEquipFjView);
CLIENT_REGISTER_UI("heChengJinJieView", {.filename = "qvgame.hecheng.view.heChengJinJieView",
                                         .ctrl = "heChengController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("lianJiEquipFjView", {.filename = "qvgame.hecheng.view.lianJiEquipFjView",
                                         .ctrl = "heChengController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("heChengSkillBook", {.filename = "qvgame.hecheng.view.heChengSkillBook", .ctrl = "heChengController",
                                        .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
heChengController* ctrl() { return heChengController::instance(); }
std::string itemName(int64_t type) { return ConfigManager::getItemData(Value(static_cast<long long>(type))).get("name").toText(); }
// In the order of the window's first three rows; the decomposition row takes no badge.
constexpr int kPageBadges[] = {978, 979, 980};
// Measured inside the tile's item_bg, which is the arrow's parent.
constexpr float kMarkerX = 63, kMarkerY = 18, kMarkerSize = 24;
}  // namespace

// ---------------------------------------------------------------- the window

void heChengBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin2.ui");
  v.set("TITLE_NAME", "合  成");
  PageConfig rows(4);
  rows[0].tilte = "升 级";
  rows[0].uiName = "heChengUpLevelView";
  rows[0].red_id = kPageBadges[0];
  // The advance page's button shows from the twenty-first reincarnation.
  rows[1].tilte = "进 阶";
  rows[1].uiName = "heChengJinJieView";
  rows[1].red_id = kPageBadges[1];
  rows[2].tilte = "技能书";
  rows[2].uiName = "heChengSkillBook";
  rows[2].red_id = kPageBadges[2];
  rows[3].tilte = "分 解";
  rows[3].uiName = "lianJiEquipFjView";
  v.setTyped("PAGECONFIG", rows);
}

// The window makes itself known to the controller before the base class runs; the page buttons and
// the selection are handled after it.
void heChengBaseView::active(const ViewArgs& args) {
  if (heChengController* c = ctrl()) c->setView("heChengBaseView", std::static_pointer_cast<BaseView>(shared_from_this()));
  BaseBigView3::active(args);
  if (heChengController* c = ctrl())
    for (auto& [i, b] : pageBtns())
      if (b) {
        // Visibility and touch follow the same test, so a button that is not shown cannot be
        // tapped either.
        b->setVisible(c->isShowPageBtn(i));
        b->setTouchEnabled(c->isShowPageBtn(i));
      }
  // Index 0 means no page is selected yet; a selection already made is kept.
  if (curSelcetIndex() == 0) selectPage(1);
}

// Undoes the setView of active first, so that the controller no longer holds this window while the
// base class closes it.
void heChengBaseView::close() {
  if (heChengController* c = ctrl()) c->setView("heChengBaseView", {});
  BaseBigView3::close();
}

// Remembers the page for onClickHelp, which chooses its text by it.
void heChengBaseView::onChangePage(int index, BaseView*) { last_ = index; }

void heChengBaseView::onClickHelp() {
  // Page 3 shows text 46, page 2 text 50, and the other pages, 1 and 4, share text 45.
  TipController::instance().showTextTips(core::Common::lang(last_ == 3 ? 46 : last_ == 2 ? 50 : 45));
}

// ---------------------------------------------------------------- the page mechanics

void heChengPage::active(const ViewArgs& args) {
  BaseView::active(args);
  // The handlers capture the tile's number and not its row, because the same six tiles serve every
  // grid page and menu entry. The row is looked up at the tap.
  for (int i = 1; i <= kTiles; ++i)
    if (qv::Widget* b = widgetAt("grid/tile_" + num(i) + "/btn_uplevel"))
      onClick<heChengPage>(*this, b, [i](heChengPage& v) {
        // Tile 3 on grid page 2 gives (2 - 1) * 6 + 3 - 1 = 8, the ninth row.
        const size_t at = static_cast<size_t>((v.gridPage() - 1) * kTiles + i - 1);
        // A position past the end or without a table row is ignored, the same test by which refill
        // hides the tile.
        if (at < v.entries().size() && v.entries()[at].isTable()) v.onAction(v.entries()[at]);
      });
  for (int i = 1; i <= kTiles; ++i)
    if (qv::Widget* icon = widgetAt("grid/tile_" + num(i) + "/item_bg")) {
      icon->setTouchEnabled(true);
      onClick<heChengPage>(*this, icon, [i](heChengPage& v) {
        const size_t at = static_cast<size_t>((v.gridPage() - 1) * kTiles + i - 1);
        if (at < v.entries().size() && v.entries()[at].isTable()) v.onIcon(v.entries()[at]);
      });
    }
  if (qv::Widget* b = widget("btn_help"))
    onClick<heChengPage>(*this, b, [](heChengPage&) {
      // The help text depends on the page the window remembers, so the tap is passed on to it; if
      // that window is not open the cast gives null and nothing happens.
      if (auto* w = dynamic_cast<heChengBaseView*>(core::UI::instance().getOpenedUI("heChengBaseView"))) w->onClickHelp();
    });
  // Neither arrow checks the range, since showGridPage clamps it: stepping back from page 1 draws
  // page 1 again.
  if (qv::Widget* b = widget("btn_prev"))
    onClick<heChengPage>(*this, b, [](heChengPage& v) { v.showGridPage(v.gridPage() - 1); });
  if (qv::Widget* b = widget("btn_next"))
    onClick<heChengPage>(*this, b, [](heChengPage& v) { v.showGridPage(v.gridPage() + 1); });
  // Calls the derived page's menuLabels, so whatever the labels are made from must be ready before
  // this active runs. The up-level and advance pages fill levels_ and choices_ first for that
  // reason.
  buildMenu();
}

void heChengPage::addAllGlobalEventHandler() {
  // Goes through the virtual onBagChanged, so a page can put off the refill, as the up-level page
  // does.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value&) { onBagChanged(); });
}

void heChengPage::buildMenu() {
  auto* list = dynamic_cast<qv::ListView*>(widget("lv1"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  // The page can be activated again, and without this the old entries would stay above the new
  // ones.
  list->removeAllItems();
  const std::vector<std::string> labels = menuLabels();
  for (size_t i = 0; i < labels.size(); ++i) {
    qv::Widget* entry = templ->clone("menu" + num(static_cast<int64_t>(i + 1)));
    entry->setVisible(true);
    entry->setText(labels[i]);
    // This index is what selectMenu, menuBadge and menuIndex work with.
    const int index = static_cast<int>(i + 1);
    onClick<heChengPage>(*this, entry, [index](heChengPage& v) {
      // A second tap on the current entry would only throw the player back to grid page 1. It is
      // let through while the grid is empty, so that the rows can be fetched again.
      if (index == v.menuIndex() && !v.entries().empty()) return;
      v.selectMenu(index);
    });
    list->pushBackCustomItem(entry);
    if (const int64_t badge = menuBadge(index); badge > 0) core::NodeBindRedDot(badge, entry);
  }
}

// Rounds up: 6 rows make 1 page, 7 rows make (7 + 5) / 6 = 2, and no rows make 0.
int heChengPage::pageCount() const { return static_cast<int>((entries_.size() + kTiles - 1) / kTiles); }

// New rows start at the first grid page, since the old page number may lie past their end.
void heChengPage::setEntries(std::vector<Value> entries) {
  entries_ = std::move(entries);
  showGridPage(1);
}

void heChengPage::showGridPage(int page) {
  // The inner max keeps the upper bound from dropping to 0 for an empty list, as std::clamp needs
  // a range that is not reversed. Such a list stays on page 1 with its tiles hidden.
  page_ = std::clamp(page, 1, std::max(1, pageCount()));
  for (int i = 1; i <= 3; ++i) {
    if (qv::Widget* dot = widget("page" + num(i))) dot->setVisible(i <= pageCount());
    if (qv::Widget* mark = widget("select" + num(i))) mark->setVisible(i <= pageCount() && i == page_);
  }
  refill();
}

// Draws the current grid page again without moving it or fetching rows. The amounts held are read
// anew by fillTile, which is why a bag change needs no more than this.
void heChengPage::refill() {
  for (int i = 1; i <= kTiles; ++i) {
    qv::Widget* tile = widgetAt("grid/tile_" + num(i));
    if (!tile) continue;
    const size_t at = static_cast<size_t>((page_ - 1) * kTiles + i - 1);
    // A position without a row keeps its place as a hidden tile.
    const bool shown = at < entries_.size() && entries_[at].isTable();
    tile->setVisible(shown);
    if (shown) fillTile(tile, entries_[at]);
  }
}

void heChengPage::setCount(qv::Widget* tile, int64_t held, int64_t needed) {
  // Holding exactly the needed amount is enough: 3/3 is green, 2/3 red.
  const bool enough = held >= needed;
  if (qv::Widget* w = tile->getChild("txt_num"))
    w->setText("<font color='" + std::string(enough ? "#00ff00" : "#ff0000") + "'>" + num(held) + "/" + num(needed) + "</font>");
  if (qv::Widget* w = tile->getChild("enough")) w->setVisible(enough);
}

void heChengPage::showMarker(qv::Widget* tile, const std::string& picture) {
  qv::Widget* frame = tile ? tile->getChild("item_bg") : nullptr;
  if (!frame) return;
  qv::Widget* arrow = frame->getChild("arrow");
  // The arrow is made once for a tile, at the first picture it has to show, and reused for later
  // rows. An empty picture on a tile without an arrow creates nothing.
  if (!arrow) {
    if (picture.empty()) return;
    arrow = qv::Picturebox::create("arrow");
    // The arrow lies over the icon and must not take the taps meant for it.
    arrow->setTouchEnabled(false);
    arrow->setSize(kMarkerSize, kMarkerSize);
    arrow->setOrder(2);
    frame->addChildWidget(arrow);
  }
  // Every refill comes through here, and without the stop a second endless movement would be added
  // to the one already running.
  arrow->stopAllActions();
  arrow->setVisible(!picture.empty());
  if (picture.empty()) return;
  arrow->setPicture(picture);
  // The stopped movement may have left the arrow off its place, so it is set back before the next
  // one starts.
  arrow->setPosition(engine::Vec2(kMarkerX, kMarkerY));
  // Up, a pause, down past the start, a pause, and up again, for ever.
  auto by = [](float dy) -> qv::ActionPtr { return qv::MoveBy::create(0.2f, 0, dy); };
  // The moves add up to zero, 2.5 - 2.5 - 2.5 + 2.5, so the arrow does not drift however long it
  // runs. One round takes 4 * 0.2 + 2 * 0.1 = 1 second.
  arrow->runAction(qv::RepeatForever::create(
      qv::Sequence::create({by(2.5f), qv::DelayTime::create(0.1f), by(-2.5f), by(-2.5f), qv::DelayTime::create(0.1f), by(2.5f)})));
}

std::string heChengPage::upgradeMark(int64_t target, bool enough) {
  BagController* bag = BagController::instance();
  if (!bag || !enough) return "";
  // The target does not exist as a piece yet, so the bag is given a bare record holding only its
  // type.
  return bag->getChangeIconPath(target, Value::table({{"itemtype", Value(static_cast<long long>(target))}}));
}

// ---------------------------------------------------------------- equipment up-level

void heChengUpLevelView::active(const ViewArgs& args) {
  // Has to come before the base class, which builds the menu from these levels.
  if (heChengController* c = ctrl()) levels_ = c->getHeChongAllLevels();
  heChengPage::active(args);
  // With no levels, index 0 makes selectMenu empty the grid.
  selectMenu(levels_.empty() ? 0 : 1);
}

std::vector<std::string> heChengUpLevelView::menuLabels() {
  std::vector<std::string> out;
  // Only the last three digits are shown, so a level of 1120 is labelled 120.
  for (int64_t l : levels_) out.push_back(num(l % 1000) + "级装备");
  return out;
}

void heChengUpLevelView::selectMenu(int index) {
  heChengController* c = ctrl();
  menu_ = index;
  // An index outside the levels, or a missing controller, clears the grid, so no rows of an
  // earlier entry stay behind.
  if (!c || index < 1 || index > static_cast<int>(levels_.size())) return setEntries({});
  setEntries(c->getEquiDataByLevel(levels_[static_cast<size_t>(index - 1)]));
}

void heChengUpLevelView::fillTile(qv::Widget* tile, const Value& row) {
  heChengController* c = ctrl();
  if (!c) return;
  const int64_t target = row.get("itemtype").asInt();
  const std::vector<int64_t> types = heChengRules::numbers(row.get("req_itemtype"));
  if (qv::Widget* w = tile->getChild("item_bg")) w->setPicture(ConfigManager::getItemIcon(Value(static_cast<long long>(target))));
  if (qv::Widget* w = tile->getChild("itemtitle")) w->setText(itemName(target));
  const int64_t held = c->getUplevelEquipItemsNum(types, target);
  setCount(tile, held, row.get("req_itemtype_num").asInt());
  showMarker(tile, upgradeMark(target, held >= row.get("req_itemtype_num").asInt()));
  // The first material type alone gives the level in the text; a recipe without types shows 0.
  if (qv::Widget* w = tile->getChild("txt_name"))
    w->setText("任意" + num(types.empty() ? 0 : c->getUpLevelMaterialLv(types.front()) % 1000) + "级材料");
  if (qv::Widget* b = tile->getChild("btn_uplevel")) b->setText("升级");
}

int64_t heChengUpLevelView::menuBadge(int index) const {
  if (index < 1 || index > static_cast<int>(levels_.size())) return 0;
  // Cut like the label, so 1120 and 120 carry the same badge.
  const int64_t level = levels_[static_cast<size_t>(index - 1)] % 1000;
  return level == 90 ? 970 : level == 120 ? 971 : 0;
}

void heChengUpLevelView::onBagChanged() {
  // Each change cancels the refill still waiting, so the 0.1 seconds start over with the last one.
  if (refresh_ != core::kNoTimer) killTimer(refresh_);
  refresh_ = setTimer(0.1, [](BaseView& v, double) {
    auto& page = static_cast<heChengUpLevelView&>(v);
    // The callback ends its own timer, and refresh_ is cleared so that the next change does not
    // kill an id that is already gone.
    page.killTimer(page.refresh_);
    page.refresh_ = core::kNoTimer;
    page.refill();
  });
}

void heChengUpLevelView::onIcon(const Value& row) {
  TipController::instance().showCommonEquipTips({.item_type = row.get("itemtype").asInt()});
}

void heChengUpLevelView::onAction(const Value& row) {
  heChengController* c = ctrl();
  if (!c) return;
  const MainPlayData& me = MainPlayData::instance();
  // The level required is packed as reincarnation * 1000 + level: 2080 asks for level 80 and
  // reincarnation 2. With nothing in the thousands, as in 80, reincarnation is not checked.
  const int64_t req = row.get("req_level").asInt();
  if (me.getLevel() < req % 1000) return tip("等级不足");
  if (req / 1000 != 0 && me.getmetemLevel() < req / 1000) return tip("转生等级不足");
  const int64_t target = row.get("itemtype").asInt();
  // The ids are collected at the tap and not kept from the drawing of the tile, so a bag changed
  // in between is taken into account.
  const std::vector<int64_t> ids = c->getMaterialItemId(heChengRules::numbers(row.get("req_itemtype")), target);
  // The message carries the target and then three item ids, so the loop below relies on at least
  // three being there.
  if (ids.size() < 3) return tip("材料不足");
  std::vector<Value> args = {Value(static_cast<long long>(target))};
  for (size_t i = 0; i < 3; ++i) args.push_back(Value(static_cast<long long>(ids[i])));
  core::Network::instance().sendMsg("item_uplevel", args);
}

// ---------------------------------------------------------------- skill books

void heChengSkillBook::active(const ViewArgs& args) {
  heChengPage::active(args);
  selectMenu(1);
}

// The menu has a single entry, so the index is only remembered and does not filter the formulas.
void heChengSkillBook::selectMenu(int index) {
  menu_ = index;
  heChengController* c = ctrl();
  setEntries(c ? c->getCommbindSkillBook() : std::vector<Value>{});
}

void heChengSkillBook::fillTile(qv::Widget* tile, const Value& formula) {
  BagController* bag = BagController::instance();
  // The remainder is the item made, used for icon, name and tips; onAction sends the row's
  // itemtype uncut.
  const int64_t made = formula.get("itemtype").asInt() % heChengConsts::kFormulaBase;
  // The tile has room for one material, the first of the formula's lists, which count from 1.
  const int64_t material = formula.get("req_id").get(int64_t{1}).asInt();
  const int64_t needed = formula.get("req_num").get(int64_t{1}).asInt();
  if (qv::Widget* w = tile->getChild("item_bg")) w->setPicture(ConfigManager::getItemIcon(Value(static_cast<long long>(made))));
  if (qv::Widget* w = tile->getChild("itemtitle")) w->setText(itemName(made));
  setCount(tile, bag ? bag->getItemCount(material) : 0, needed);
  if (qv::Widget* w = tile->getChild("txt_name")) w->setText(itemName(material));
  if (qv::Widget* b = tile->getChild("btn_uplevel")) b->setText("合成");
  // Books are not compared with worn gear, so the marker is kept hidden.
  showMarker(tile, "");
}

void heChengSkillBook::onIcon(const Value& formula) {
  TipController::ItemTip tip;
  // Inside this method the local tip hides the helper function of the same name.
  tip.item_type = formula.get("itemtype").asInt() % heChengConsts::kFormulaBase;
  TipController::instance().showItemCommTips(tip);
}

void heChengSkillBook::onAction(const Value& formula) {
  BagController* bag = BagController::instance();
  if (!bag) return;
  const int64_t material = formula.get("req_id").get(int64_t{1}).asInt();
  const std::vector<int64_t> ids = bag->getItemsById(material);
  if (ids.empty()) return tip("材料不足");
  Value list = Value::array();
  // The ids of all the stacks found go into the message as one list.
  for (int64_t id : ids) list.push(Value(static_cast<long long>(id)));
  core::Network::instance().sendMsg("item_formula", {formula.get("itemtype"), list, Value(int64_t{1})});
}

// ---------------------------------------------------------------- advance

namespace {
// Matched by position with kAdvanceTiers: menuLabels finds a tier in one array and reads its
// numeral from the other, so both must keep the same length and order.
const char* kTierNumerals[] = {"三", "五", "七", "九", "十一"};
constexpr int64_t kAdvanceTiers[] = {3, 5, 7, 9, 11};
}  // namespace

void heChengJinJieView::active(const ViewArgs& args) {
  // The tiers the player's reincarnation reaches, four advance levels each.
  choices_.clear();
  // At reincarnation 7 the tiers 3, 5 and 7 are open, which gives 3 * 4 = 12 menu entries. Below 3
  // there are none, and nothing gets selected.
  const int64_t metem = MainPlayData::instance().getmetemLevel();
  for (int64_t tier : kAdvanceTiers)
    if (metem >= tier)
      for (int64_t level = 1; level <= 4; ++level) choices_.push_back({tier, level});
  heChengPage::active(args);
  if (!choices_.empty()) selectMenu(1);
}

std::vector<std::string> heChengJinJieView::menuLabels() {
  std::vector<std::string> labels;
  for (const Choice& c : choices_) {
    // The search always finds the tier, since active takes the choices from this same array; the
    // numeral can therefore be read without a check.
    const size_t t = static_cast<size_t>(std::find(std::begin(kAdvanceTiers), std::end(kAdvanceTiers), c.tier) -
                                         std::begin(kAdvanceTiers));
    const std::string prefix = static_cast<size_t>(c.level) <= BagConst::JinJiePrefix.size()
                                   ? BagConst::JinJiePrefix[static_cast<size_t>(c.level - 1)]
                                   : "";
    labels.push_back(prefix + "." + kTierNumerals[t] + "转");
  }
  return labels;
}

void heChengJinJieView::selectMenu(int index) {
  if (index < 1 || static_cast<size_t>(index) > choices_.size()) return;
  const Choice c = choices_[static_cast<size_t>(index - 1)];
  // Checked again at the selection, before menu_ changes, so a refused choice leaves the current
  // entry and its rows as they were.
  if (MainPlayData::instance().getmetemLevel() < c.tier) return;
  menu_ = index;
  auto prefix = [](int64_t level) {
    return level >= 1 && static_cast<size_t>(level) <= BagConst::JinJiePrefix.size()
               ? BagConst::JinJiePrefix[static_cast<size_t>(level - 1)]
               : std::string();
  };
  // Pieces one level below are the material: level 3 is made from level 2. For level 1 they are at
  // level 0 and have no prefix. Both prefixes must be set before setEntries, which calls fillTile
  // at once.
  materialPrefix_ = c.level == 1 ? "" : prefix(c.level - 1) + ".";
  targetPrefix_ = prefix(c.level) + ".";
  heChengController* ctl = ctrl();
  setEntries(ctl ? ctl->getJinJieData(c.tier, c.level) : std::vector<Value>{});
}

void heChengJinJieView::fillTile(qv::Widget* tile, const Value& entry) {
  heChengController* c = ctrl();
  if (!c) return;
  const int64_t target = entry.get("itemtype").asInt();
  const int64_t material = entry.get("req_itemtype").asInt();
  const int64_t level = entry.get("jinjie_level").asInt();
  if (qv::Widget* w = tile->getChild("item_bg")) w->setPicture(ConfigManager::getItemIcon(Value(static_cast<long long>(target))));
  if (qv::Widget* w = tile->getChild("itemtitle")) w->setText(targetPrefix_ + itemName(target));
  const auto ids = c->getJinJieEquipItemId(material, level - 1);
  // req_num counts the pieces used up besides the one that is advanced, hence the 1 added: a
  // req_num of 1 shows as 2 needed.
  setCount(tile, static_cast<int64_t>(ids.size()), entry.get("req_num").asInt() + 1);
  showMarker(tile, upgradeMark(target, static_cast<int64_t>(ids.size()) >= entry.get("req_num").asInt() + 1));
  if (qv::Widget* w = tile->getChild("txt_name")) w->setText(materialPrefix_ + itemName(target));
  if (qv::Widget* b = tile->getChild("btn_uplevel")) b->setText("进阶");
}

int64_t heChengJinJieView::menuBadge(int index) const {
  if (index < 1 || static_cast<size_t>(index) > choices_.size()) return 0;
  // The tiers' badges, on the entries of their first advance level.
  const Choice& c = choices_[static_cast<size_t>(index - 1)];
  // Each tier fills four entries in the menu, and its badge should appear on just one of them.
  if (c.level != 1) return 0;
  for (size_t t = 0; t < std::size(kAdvanceTiers); ++t)
    if (kAdvanceTiers[t] == c.tier) return 973 + static_cast<int64_t>(t);
  return 0;
}

void heChengJinJieView::onIcon(const Value& entry) {
  TipController::instance().showCommonEquipTips({.item_type = entry.get("itemtype").asInt(),
                                                 .jinJieAttrId = entry.get("attribute_id").asInt(),
                                                 .jinjieLv = entry.get("jinjie_level").asInt()});
}

void heChengJinJieView::onAction(const Value& entry) {
  heChengController* c = ctrl();
  if (!c) return;
  // The same lookup as in fillTile, one advance level below the target's.
  const auto ids = c->getJinJieEquipItemId(entry.get("req_itemtype").asInt(), entry.get("jinjie_level").asInt() - 1);
  // The merge message names two pieces, the first two found.
  if (ids.size() < 2) return tip("材料不足");
  core::Network::instance().sendMsg("item_merge", {Value(static_cast<long long>(ids[0])), Value(static_cast<long long>(ids[1]))});
}

// ---------------------------------------------------------------- combo-suit decomposition

void lianJiEquipFjView::active(const ViewArgs& args) {
  heChengPage::active(args);
  selectMenu(1);
}

void lianJiEquipFjView::selectMenu(int index) {
  menu_ = index;
  // The menu index is passed on as the suit's stage, in line with the labels, where entry 1 is
  // stage 1.
  heChengController* c = ctrl();
  // Positions 1 to 8, up to the last one with a row; a position between
  // without one is a hidden tile.
  std::vector<Value> rows = c ? c->getSuitEquipFJAllData(index) : std::vector<Value>{};
  while (!rows.empty() && !rows.back().isTable()) rows.pop_back();
  // The length after trimming decides the page dots: a last row at position 5 gives one page,
  // while eight positions left untrimmed would always give two.
  setEntries(std::move(rows));
}

void lianJiEquipFjView::fillTile(qv::Widget* tile, const Value& row) {
  BagController* bag = BagController::instance();
  const int64_t piece = row.get("itemtype").asInt();
  if (qv::Widget* w = tile->getChild("item_bg")) w->setPicture(ConfigManager::getItemIcon(Value(static_cast<long long>(piece))));
  if (qv::Widget* w = tile->getChild("itemtitle")) w->setText(itemName(piece));
  // Decomposition needs no set amount, so the tile states the first yield and the number in the
  // bag in one text instead of calling setCount.
  if (qv::Widget* w = tile->getChild("txt_name"))
    w->setText("获得连击碎片:" + num(row.get("target_num").get(int64_t{1}).asInt()) + "  背包拥有数量:" +
               num(bag ? bag->getItemCount(piece) : 0));
  if (qv::Widget* w = tile->getChild("title_2")) w->setVisible(false);
  if (qv::Widget* b = tile->getChild("btn_uplevel")) b->setText("分解");
  showMarker(tile, "");
}

void lianJiEquipFjView::onIcon(const Value& row) {
  TipController::instance().showCommonEquipTips({.item_type = row.get("itemtype").asInt()});
}

void lianJiEquipFjView::onAction(const Value& row) {
  BagController* bag = BagController::instance();
  if (!bag) return;
  const int64_t piece = row.get("itemtype").asInt();
  const std::vector<int64_t> ids = bag->getItemsById(piece);
  if (ids.empty()) return tip("背包中没有该连击装备");
  // Only the millions of req_level count here: 3000000 asks for level 3.
  if (LianJiController::getDoubleHitLevel() < row.get("req_level").asInt() / 1000000) return tip("连击神技等级不足");
  // One tap decomposes one piece, the first the bag lists.
  core::Network::instance().sendMsg("item_resolve", {Value(static_cast<long long>(ids.front()))});
}

}  // namespace game
