/*
 * Builds a two-level menu of combining formulas, shows the materials of the chosen one and sends
 * the combine request. Opening filters the configured entries into shown_, picks a starting
 * formula and builds the menu, whose callbacks then set the current entry and formula. A menu id
 * is position * 100 + j, where the position counts the entries of shown_, not those of the config.
 * Bag changes arrive through a delayed refresh that may jump to another formula. The row lists run
 * parallel to shown_, so filtering again calls for a rebuild.
 */
#include "qvgame/bag/view/newBagCombine.h"

#include <algorithm>
#include <string>

#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.bag.view.newBagCombine", newBagCombine);
CLIENT_REGISTER_UI("newBagCombine", {.filename = "qvgame.bag.view.newBagCombine", .ctrl = "BagController"});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

constexpr int64_t kLateLevel = 5000;     // combined level
constexpr int64_t kLateSuitLevel = 12;   // whole-body refining suit level

// Without a controller nothing counts as craftable, so the labels stay plain and the menu starts
// on its first formula.
int64_t craftableOf(int64_t target) {
  BagController* bag = BagController::instance();
  return bag ? bag->canCombineNum(target) : 0;
}

// A formula of the entry that lights its "(可合成)" label and badge: every
// configured one counts, offered or not.
bool entryCanCombine(int entry) {
  const auto& menu = BagConst::CombineMenueCfg();
  if (entry < 1 || entry > static_cast<int>(menu.size())) return false;
  // The formula has to exist, be covered by the bag and pass checkCanCombine. firstCraftableId
  // skips that last test, so a formula can be preselected while its entry shows no label.
  for (int64_t t : menu[static_cast<size_t>(entry - 1)].item_types)
    if (ConfigManager::getItemFormulaData(Value(t)).isTable() && craftableOf(t) > 0 && BagController::checkCanCombine(t))
      return true;
  return false;
}

std::string fillTwo(const char* pattern, const std::string& a, const std::string& b) {
  return core::utility::fillPlaceholders(pattern, {a, b});
}

Value idList(const std::vector<int64_t>& ids) {
  Value list = Value::array();
  for (int64_t id : ids) list.push(Value(id));
  return list;
}

void showItemTip(int64_t itemType) {
  TipController::ItemTip tip;
  tip.item_type = itemType;
  TipController::instance().showItemCommTips(tip);
}

// Gives 1 without a config and stays within 1 to 7, as showFormula uses it as an index into
// COLOR_ITEM: 0 becomes 1 and 9 becomes 7.
int64_t qualityOf(int64_t itemType) {
  const Value cfg = ConfigManager::getItemData(Value(itemType));
  return std::clamp<int64_t>(cfg.isTable() ? cfg.get("name_color").asInt(1) : 1, 1, 7);
}
}  // namespace

// A prof_require of 0 suits every job. The formula's req_world_lv is compared with
// getServerMergetDay, not with the player's level, and counts as 0 when absent.
bool newBagCombine::isOffered(int64_t t) {
  const Value item = ConfigManager::getItemData(Value(t));
  if (!item.isTable()) return false;
  const int64_t prof = item.get("prof_require").asInt();
  if (prof != 0 && prof != MainPlayData::instance().job) return false;
  const Value formula = ConfigManager::getItemFormulaData(Value(t));
  if (!formula.isTable()) return false;
  return GameData::instance().getServerMergetDay() >= formula.get("req_world_lv").asInt(0);
}

void newBagCombine::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_add"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<newBagCombine&>(v).onAdd(); });
  bindEvent(widget("btn_sub"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<newBagCombine&>(v).onSub(); });
  bindEvent(widget("btn_combine"), "Clicked",
            [](BaseView& v, const qv::EventArgs&) { static_cast<newBagCombine&>(v).onCombine(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<newBagCombine&>(v).onHelp(); });
  bindEvent(widget("combine_Item"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    auto& self = static_cast<newBagCombine&>(v);
    if (self.target_ != 0) showItemTip(self.target_);
  });
  // These three serve as sources for clone(). They are hidden here, and each clone is made visible
  // on its own.
  for (const char* templ : {"menueItem1", "menueItem2", "itembase"})
    if (qv::Widget* w = widget(templ)) w->setVisible(false);
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) { onCountChange(e); });
  // buildMenu needs shown_ and the initial ids from chooseInitial. The last call covers an empty
  // menu, where no formula gets shown and the count buttons still have to be disabled.
  chooseInitial();
  buildMenu();
  refreshCountButtons();
}

void newBagCombine::deactive() {
  core::TimerManager::instance().removeTimer(refreshTimer_);
  refreshTimer_ = core::kNoTimer;
}

// ---------------------------------------------------------------- the menu

int newBagCombine::positionOf(int entry) const {
  for (size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].entry == entry) return static_cast<int>(i) + 1;
  return 0;
}

// The third formula at position 2 has id 2 * 100 + 2 + 1 = 203. An unknown position and an entry
// with nothing craftable both give nullopt.
std::optional<int> newBagCombine::firstCraftableId(int position) const {
  if (position < 1 || position > static_cast<int>(shown_.size())) return std::nullopt;
  const auto& formulas = shown_[static_cast<size_t>(position - 1)].formulas;
  for (size_t j = 0; j < formulas.size(); ++j)
    if (craftableOf(formulas[j]) > 0) return position * 100 + static_cast<int>(j) + 1;
  return std::nullopt;
}

int64_t newBagCombine::targetOf(int id) const {
  // Splits 203 into position 2 and formula 3. Reading one digit for the formula is enough because
  // chooseInitial stops at nine; ids out of range give 0, which stands for no target.
  const int position = id / 100, j = id % 10;
  if (position < 1 || position > static_cast<int>(shown_.size()) || j < 1) return 0;
  const auto& formulas = shown_[static_cast<size_t>(position - 1)].formulas;
  return j <= static_cast<int>(formulas.size()) ? formulas[static_cast<size_t>(j - 1)] : 0;
}

void newBagCombine::chooseInitial() {
  shown_.clear();
  const auto& menu = BagConst::CombineMenueCfg();
  for (size_t i = 0; i < menu.size(); ++i) {
    Shown s{static_cast<int>(i) + 1, {}};
    for (int64_t t : menu[i].item_types) {
      if (s.formulas.size() >= 9) break;  // an id keeps the position in one digit
      if (isOffered(t)) s.formulas.push_back(t);
    }
    // Entries with nothing to offer are dropped, which is why each Shown keeps its own config
    // number, counted from 1.
    if (!s.formulas.empty()) shown_.push_back(std::move(s));
  }
  const MainPlayData& me = MainPlayData::instance();
  // This affects the starting choice alone: the entry stays in the menu and can be opened by hand.
  const bool lateOpen = me.getAllLevel() >= kLateLevel && BagHooks::gearStanding().refineSuitLevel() >= kLateSuitLevel;
  int position = 0;
  std::optional<int> second;
  for (size_t i = 0; i < shown_.size() && position == 0; ++i) {
    if (shown_[i].entry == kLateEntry && !lateOpen) continue;
    if (auto id = firstCraftableId(static_cast<int>(i) + 1)) {
      position = static_cast<int>(i) + 1;
      second = id;
    }
  }
  // With nothing craftable, the start is the first formula of the first entry, id 101. An empty
  // menu gets these values too, so curEntry_ is tested separately before shown_ is indexed.
  if (position == 0) position = 1;
  initFirst_ = position;
  initSecond_ = second.value_or(101);
  curEntry_ = shown_.empty() ? 0 : shown_[static_cast<size_t>(position - 1)].entry;
}

// Takes menu ids, not item types: a position such as 2 and a formula id such as 203. The selection
// is made by rebuilding the whole menu with them.
void newBagCombine::initSelectItem(int firstId, int secondId) {
  initFirst_ = firstId;
  initSecond_ = secondId;
  buildMenu();
}

void newBagCombine::buildMenu() {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list_1"));
  qv::Widget* templ1 = widget("menueItem1");
  qv::Widget* templ2 = widget("menueItem2");
  if (!list || !templ1 || !templ2) return;
  // Badges are unbound before removeAllItems, while their rows can still be reached. A row that is
  // already gone gives null and is skipped.
  for (auto& [id, row] : badges_)
    if (qv::Widget* w = row.get()) core::unBandRedDot(id, w);
  badges_.clear();
  list->removeAllItems();
  firstRows_.clear();
  secondRows_.clear();
  const auto& menu = BagConst::CombineMenueCfg();
  core::WidgetKit::ListMenu m;
  m.viewObject = this;
  m.listObject = list;
  for (size_t i = 0; i < shown_.size(); ++i) {
    const Shown& s = shown_[i];
    qv::Widget* first = templ1->clone("menueItem1_" + std::to_string(i + 1));
    first->setVisible(true);
    if (qv::Widget* name = first->getChild("name")) name->setText(menu[static_cast<size_t>(s.entry - 1)].name);
    if (qv::Widget* mark = first->getChild("select")) mark->setVisible(false);
    core::WidgetKit::ListMenuEntry entry{first, {}};
    firstRows_.emplace_back(first);
    // The reference holds through the inner loop, because secondRows_ grows only here, once per
    // entry.
    auto& seconds = secondRows_.emplace_back();
    for (size_t j = 0; j < s.formulas.size(); ++j) {
      const int64_t t = s.formulas[j];
      qv::Widget* second = templ2->clone("menueItem2_" + std::to_string((i + 1) * 100 + j + 1));
      second->setVisible(true);
      if (qv::Widget* icon = second->getChild("icon")) icon->setPicture(core::UIUtil::getItemIcon(t));
      if (qv::Widget* name = second->getChild("name")) name->setText(ConfigManager::getItemName(Value(t)));
      if (qv::Widget* mark = second->getChild("select")) mark->setVisible(false);
      entry.secondMenuData.push_back(second);
      seconds.emplace_back(second);
    }
    m.firstMenuData.push_back(std::move(entry));
  }
  m.clickMenu_1 = [](core::View* v, int id, qv::Widget*, bool expanded) {
    if (auto* self = dynamic_cast<newBagCombine*>(v)) self->onFirstRow(id, expanded);
  };
  m.clickMenu_2 = [](core::View* v, int id, qv::Widget*) {
    if (auto* self = dynamic_cast<newBagCombine*>(v)) self->onSecondRow(id);
  };
  m.initFirstMenuId = initFirst_;
  m.initSecondMenuId = initSecond_;
  menuOps_ = core::WidgetKit::createListMenu(m);
  refreshLabels();
  const int position = positionOf(curEntry_);
  for (size_t i = 0; i < firstRows_.size(); ++i)
    if (qv::Widget* arrow = firstRows_[i].get() ? firstRows_[i].get()->getChild("arrow") : nullptr)
      arrow->setScaleY(static_cast<int>(i) + 1 == position ? 1.0f : -1.0f);
  // CombineMenueRedDot is indexed by config entry, not by menu position, and entries past its end
  // get no badge. Each binding is noted in badges_ so that the next build can undo it.
  for (size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].entry <= static_cast<int>(BagConst::CombineMenueRedDot.size()))
      if (qv::Widget* row = firstRows_[i].get()) {
        const int64_t id = BagConst::CombineMenueRedDot[static_cast<size_t>(shown_[i].entry - 1)];
        core::NodeBindRedDot(id, row);
        badges_.emplace_back(id, row);
      }
}

void newBagCombine::setArrows(int current, bool expanded) {
  for (size_t i = 0; i < firstRows_.size(); ++i) {
    qv::Widget* row = firstRows_[i].get();
    qv::Widget* arrow = row ? row->getChild("arrow") : nullptr;
    if (!arrow) continue;
    const bool open = static_cast<int>(i) + 1 == current && expanded;
    arrow->setScaleY(open ? 1.0f : -1.0f);  // the collapsed arrow is the open one flipped
  }
}

void newBagCombine::onFirstRow(int position, bool expanded) {
  if (position < 1 || position > static_cast<int>(shown_.size())) return;
  curEntry_ = shown_[static_cast<size_t>(position - 1)].entry;
  setArrows(position, expanded);
  refreshLabels();
  // Points the menu at the entry's first craftable formula, or else at its first one: position 2
  // with nothing craftable gives 201.
  const auto preferred = firstCraftableId(position);
  if (menuOps_.setPreferredSecond) menuOps_.setPreferredSecond(preferred.value_or(position * 100 + 1));
}

void newBagCombine::onSecondRow(int id) {
  // A click on the formula already shown is ignored, which keeps the count the player has set.
  // Another formula starts again at 1.
  if (id == curFormulaId_ || targetOf(id) == 0) return;
  chosen_ = lastChosen_ = 1;
  curFormulaId_ = id;
  showFormula(id);
}

// ---------------------------------------------------------------- the formula panel

void newBagCombine::showFormula(int id) {
  target_ = targetOf(id);
  if (target_ == 0) return;
  const Value cfg = ConfigManager::getItemData(Value(target_));
  if (qv::Widget* tile = widget("combine_Item"))
    if (qv::Widget* icon = tile->getChild("icon")) icon->setPicture(core::UIUtil::getItemIcon(target_));
  if (qv::Widget* title = widget("title_3")) {
    title->setText(ConfigManager::getItemName(Value(target_)));
    title->setTextColour(core::Color::COLOR_ITEM[qualityOf(target_)]);
  }
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list_2"));
  qv::Widget* templ = widget("itembase");
  // The handlers come off while materials_ still leads to the old tiles; the list and the vector
  // let go of them next.
  for (const Material& m : materials_)
    if (qv::Widget* tile = m.tile.get()) unbindEvent(tile, "Clicked");
  if (list) list->removeAllItems();
  materials_.clear();
  craftable_ = craftableOf(target_);
  const Value formula = ConfigManager::getItemFormulaData(Value(target_));
  const Value ids = formula.get("req_id"), nums = formula.get("req_num");
  // The config arrays count from 1, and req_id and req_num belong together by index.
  for (int64_t i = 1; i <= static_cast<int64_t>(ids.size()); ++i) {
    const int64_t t = ids.get(i).asInt();
    Material mat{{}, t, nums.get(i).asInt()};
    if (list && templ) {
      qv::Widget* tile = templ->clone("itembase_" + std::to_string(i));
      tile->setVisible(true);
      if (qv::Widget* icon = tile->getChild("icon")) icon->setPicture(core::UIUtil::getItemIcon(t));
      bindEvent(tile, "Clicked", [t](BaseView&, const qv::EventArgs&) { showItemTip(t); });
      list->pushBackCustomItem(tile);
      mat.tile = tile;
    }
    // Stored even when no tile could be made, because onCombine checks and collects from
    // materials_, not from the widgets.
    materials_.push_back(std::move(mat));
  }
  refreshMaterials();
}

void newBagCombine::refreshCountButtons() {
  if (target_ == 0) {
    // No formula shown (nothing offered): nothing to count.
    setWidgetEnabled(widget("btn_add"), false);
    setWidgetEnabled(widget("btn_sub"), false);
    return;
  }
  craftable_ = craftableOf(target_);
  // A smaller stock pulls the count down, but not below 1: with lastChosen_ at 5, a craftable_ of
  // 3 gives 3 and one of 0 gives 1. In the second case both buttons are off.
  if (craftable_ < lastChosen_) chosen_ = lastChosen_ = std::max<int64_t>(craftable_, 1);
  setWidgetEnabled(widget("btn_add"), chosen_ < craftable_);
  setWidgetEnabled(widget("btn_sub"), chosen_ > 1);
}

void newBagCombine::refreshMaterials() {
  // Comes first because it can lower chosen_, by which the needed amounts below are multiplied.
  refreshCountButtons();
  BagController* bag = BagController::instance();
  for (const Material& m : materials_) {
    qv::Widget* tile = m.tile.get();
    qv::Widget* num = tile ? tile->getChild("num") : nullptr;
    if (!num) continue;
    const int64_t owned = bag ? bag->getItemCount(m.itemType) : 0;
    const int64_t needed = m.per * chosen_;
    // Owning exactly enough counts as enough: at 3 a piece and a count of 4, 12/12 is green and
    // 11/12 is red.
    num->setText(fillTwo(owned >= needed ? "<font  align = 'center' color = '#00ff00'>%s/%s</font>"
                                         : "<font  align = 'center' color = '#ff0000'>%s/%s</font>",
                         std::to_string(owned), std::to_string(needed)));
  }
  if (qv::Widget* n = widget("c_txt_num")) n->setText(std::to_string(chosen_));
}

void newBagCombine::refreshLabels() {
  const auto& menu = BagConst::CombineMenueCfg();
  for (size_t i = 0; i < shown_.size() && i < firstRows_.size(); ++i) {
    qv::Widget* row = firstRows_[i].get();
    qv::Widget* name = row ? row->getChild("name") : nullptr;
    if (!name) continue;
    // Starts from the configured name each time, so the suffix is neither doubled nor left behind
    // when the stock runs out.
    const std::string& label = menu[static_cast<size_t>(shown_[i].entry - 1)].name;
    name->setText(entryCanCombine(shown_[i].entry)
                      ? fillTwo("<font align = 'center'>%s<font color = '#00ff00'>%s</font></font>", label, "(可合成)")
                      : label);
  }
  // Only the current entry's rows get their numbers. onFirstRow sets curEntry_ and calls this
  // again, which fills another entry's rows when it is opened.
  const int position = positionOf(curEntry_);
  if (position < 1 || static_cast<size_t>(position) > secondRows_.size()) return;
  const auto& formulas = shown_[static_cast<size_t>(position - 1)].formulas;
  const auto& rows = secondRows_[static_cast<size_t>(position - 1)];
  for (size_t j = 0; j < rows.size() && j < formulas.size(); ++j)
    if (qv::Widget* row = rows[j].get())
      if (qv::Widget* num = row->getChild("num")) num->setText(std::to_string(craftableOf(formulas[j])));
}

// ---------------------------------------------------------------- buttons

void newBagCombine::onAdd() {
  // With craftable_ at 0 the min gives 0, and the refresh puts it back to 1 because 0 is below
  // lastChosen_. lastChosen_ is stored afterwards so that it takes the corrected count.
  chosen_ = std::min(chosen_ + 1, craftable_);
  refreshMaterials();
  lastChosen_ = chosen_;
}

void newBagCombine::onSub() {
  chosen_ = std::max<int64_t>(chosen_ - 1, 1);
  refreshMaterials();
  lastChosen_ = chosen_;
}

void newBagCombine::onCombine() {
  if (target_ == 0) return;
  BagController* bag = BagController::instance();
  if (!bag) return;
  auto& tips = TipController::instance();
  if (!BagController::checkCanCombine(target_)) {
    const int64_t req = ConfigManager::getItemFormulaData(Value(target_)).get("req_level").asInt();
    // From 1000 on, req_level is shown in thousands: 3000 reads as 3转, while 80 reads as 80级.
    tips.showTip(req >= 1000 ? "等级达到" + std::to_string(req / 1000) + "转可合成"
                             : "等级达到" + std::to_string(req) + "级可合成");
    return;
  }
  std::vector<int64_t> ids;
  for (const Material& m : materials_) {
    // Counted afresh, because the numbers on the panel follow the bag only after the refresh
    // delay.
    if (bag->getItemCount(m.itemType) < m.per * chosen_) {
      tips.showTip("材料不足");
      return;
    }
    // All ids the bag gives for the type go in, not just as many as needed; the wanted count is
    // sent beside them.
    for (int64_t id : bag->getItemsById(m.itemType)) ids.push_back(id);
  }
  if (curEntry_ == kBookEntry) {
    const std::string name = core::Color::getItemNameTxt(Value(ConfigManager::getItemName(Value(target_))), qualityOf(target_));
    // Copies, so that the answer sends what the question named even if the selection changes while
    // the dialog is open.
    const int64_t target = target_, count = chosen_;
    tips.showConfirm("提示", fillTwo("确定要合成%s吗?", name, ""), "确定", "取消",
                     [target, ids, count] {
                       core::Network::instance().sendMsg("item_formula", {Value(target), idList(ids), Value(count)});
                     },
                     nullptr);
    return;
  }
  send(ids);
}

// The confirm callback in onCombine builds the same message from its copies, so a change to the
// arguments belongs in both places.
void newBagCombine::send(const std::vector<int64_t>& ids) {
  core::Network::instance().sendMsg("item_formula", {Value(target_), idList(ids), Value(chosen_)});
}

void newBagCombine::onHelp() {
  const auto& menu = BagConst::CombineMenueCfg();
  if (curEntry_ < 1 || curEntry_ > static_cast<int>(menu.size())) return;
  TipController::instance().showTextTips(core::Common::lang(menu[static_cast<size_t>(curEntry_ - 1)].descId));
}

// ---------------------------------------------------------------- following the bag

void newBagCombine::onCountChange(const Value& e) {
  if (e.get("package_type").asInt() != PT::PACKAGE_TYPE_NORMAL) return;
  const int64_t t = e.get("item_type").asInt();
  // A material type has to be in one of these two sets for the panel to follow its count.
  if (!BagConst::SaveExpItems.count(t) && !BagConst::CombineRefreshItems.count(t)) return;
  refreshLater();
}

void newBagCombine::refreshLater() {
  std::weak_ptr<BaseView> self = weak_from_this();
  // The old id goes in and the new one is stored, so deactive has a single timer to remove. The
  // view is held weakly and tested again when the delay ends.
  refreshTimer_ = core::TimerManager::instance().delayUpdate(refreshTimer_, kRefreshDelay, [self](double) {
    auto v = self.lock();
    if (!v || v->isnil()) return;
    auto& page = static_cast<newBagCombine&>(*v);
    page.refreshTimer_ = core::kNoTimer;
    // Runs first because it may switch the formula. Both refreshes are still needed, as it can
    // return without drawing anything.
    page.autoJump();
    page.refreshLabels();
    page.refreshMaterials();
  });
}

void newBagCombine::autoJump() {
  if (curEntry_ == kBookEntry) return;
  const int position = positionOf(curEntry_);
  const std::optional<int> s = firstCraftableId(position);
  // On the entry seen last, nothing happens while the first craftable id equals the remembered
  // one, so a formula picked by hand stays. With 203 remembered, materials arriving for 201 make
  // the ids differ and the panel moves to 201.
  if (curEntry_ == jumpEntry_) {
    if (s == jumpFormula_) return;
    jumpFormula_ = s;
  } else {
    jumpEntry_ = curEntry_;
  }
  if (!s) return;
  // Carries the count over to the new formula. showFormula then cuts it to what the stock allows:
  // 5 becomes 2 when only two can be made.
  chosen_ = lastChosen_;
  curFormulaId_ = *s;
  showFormula(*s);
  if (position >= 1 && static_cast<size_t>(position) <= secondRows_.size()) {
    const auto& rows = secondRows_[static_cast<size_t>(position - 1)];
    // showFormula does not touch the menu, so the mark is moved here: for 203 only index 2
    // matches, as 200 + 2 + 1.
    for (size_t j = 0; j < rows.size(); ++j)
      if (qv::Widget* row = rows[j].get())
        if (qv::Widget* mark = row->getChild("select")) mark->setVisible(position * 100 + static_cast<int>(j) + 1 == *s);
  }
}

// ---------------------------------------------------------------- reading

qv::Widget* newBagCombine::firstRow(int position) const {
  if (position < 1 || static_cast<size_t>(position) > firstRows_.size()) return nullptr;
  return firstRows_[static_cast<size_t>(position - 1)].get();
}

// Rows are created for every shown formula at build time, but one is returned only while the list
// holds it, which getIndex tells.
qv::Widget* newBagCombine::secondRow(int id) const {
  const int position = id / 100, j = id % 10;
  if (position < 1 || static_cast<size_t>(position) > secondRows_.size() || j < 1) return nullptr;
  const auto& rows = secondRows_[static_cast<size_t>(position - 1)];
  if (static_cast<size_t>(j) > rows.size()) return nullptr;
  qv::Widget* w = rows[static_cast<size_t>(j - 1)].get();
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list_1"));
  return w && list && list->getIndex(w) >= 0 ? w : nullptr;
}

// k counts from 0, unlike the positions and ids of the two methods above.
qv::Widget* newBagCombine::materialTile(size_t k) const { return k < materials_.size() ? materials_[k].tile.get() : nullptr; }

}  // namespace game
