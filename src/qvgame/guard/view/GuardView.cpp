/*
 * Draws the guardian window from what GuardController, the bag and the config tables answer at
 * that moment, keeping only the selected guardian, part, view and a running power sum. Clicks
 * change the selection and then redraw through updateViewByType, which also serves the controller
 * when data changes. That method resets the power, lets the draw steps add their shares and shows
 * the total afterwards, so their order matters. A level-up press is checked against GuardRules and
 * then sent; nothing on screen changes until a later redraw.
 */
#include "qvgame/guard/view/GuardView.h"

#include <string>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guard/constData/GuardConst.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.guard.view.GuardView", GuardView);
CLIENT_REGISTER_UI("GuardView", {.filename = "qvgame.guard.view.GuardView", .ctrl = "GuardController",
                                 .order = core::UI_ORDER_FRAME + 2});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
const char* kGreen = "#00eb00";
const char* kName = "#a9997b";
constexpr int64_t kTierMarks = 5;
}  // namespace

void GuardView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GuardView.ui");
  v.set("UI_BASE_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "守    护");
}

void GuardView::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  for (int64_t t = 1; t <= GuardConst::kTypes; ++t) {
    qv::Widget* entry = widget("guard_type_" + num(t));
    if (!entry) continue;
    entry->setText("");
    entry->setPicture("guard_type_" + num(t) + ".png");
    if (qv::Widget* name = widgetAt("guard_type_" + num(t) + "/name")) name->setPicture("bottom_name_" + num(t) + ".png");
    const int64_t badge = GuardConst::kRedDotBase + t;
    // The badge's old binding to this entry is dropped before the new one is made, so activating
    // the window again does not stack a second binding.
    core::RedDotManager::instance().unBandRedDot(badge, entry);
    core::NodeBindRedDot(badge, entry);
    bindEvent(entry, "Clicked", [t](BaseView& v, const qv::EventArgs&) { static_cast<GuardView&>(v).selectGuard(t); });
  }
  for (int64_t p = 1; p <= GuardConst::kParts; ++p)
    bindEvent(widgetAt("item_view_base/guard_part_" + num(p)), "Clicked",
              [p](BaseView& v, const qv::EventArgs&) { static_cast<GuardView&>(v).selectPart(p, true); });
  bindEvent(widget("item_view_base"), "Clicked", [](BaseView& v, const qv::EventArgs& a) {
    qv::Widget* fig = v.widget("item_view_base");
    // partAtTouch measures from a centre given in the figure's own coordinates, so the touch
    // position has to be converted before it is passed on.
    const engine::Vec2 local = fig->convertToNodeSpace(a.position);
    static_cast<GuardView&>(v).onFigureTouch(local.x, local.y);
  });
  bindEvent(widget("s_change_type"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<GuardView&>(v).switchView(); });
  bindEvent(widgetAt("info_child_2/s_btn_up"), "Clicked",
            [](BaseView& v, const qv::EventArgs&) { static_cast<GuardView&>(v).onLevelUp(); });
  bindEvent(widget("s_getfrom_des"), "ElementClicked", [](BaseView&, const qv::EventArgs& a) {
    if (!a.elem) return;
    const std::string value = a.elem->value;
    const size_t bar = value.find('|');
    // The value has the form drawWays writes, kind and target joined by a bar; one without a bar
    // is ignored. Kind 1 hands the target on as an event string, while another kind needs a
    // number: "2|15" teleports to activity 15.
    if (bar == std::string::npos) return;
    const std::string kind = value.substr(0, bar), target = value.substr(bar + 1);
    if (kind == "1") return TransportUtil::instance().split_event_by_str(target);
    if (SceneController* s = SceneController::instance()) s->onActivityTeleport(std::stoll(target));
  });

  // The first guardian that can level up, shown in its level-up view; else guardian 1 and its attributes.
  power_ = 0;
  part_ = 1;
  guard_ = 1;
  bool levelUp = false;
  for (int64_t t = 1; t <= GuardConst::kTypes; ++t)
    if (GuardController::checkRed(t)) {
      guard_ = t;
      levelUp = true;
      break;
    }
  // showView only switches visibility and selectPart(1, false) only moves the mark without opening
  // a tip, so the full redraw after them is what fills the widgets for the chosen guardian.
  showView(levelUp ? 2 : 1);
  selectPart(1, false);
  updateViewByType();
  // A jump link names the guardian by its feature id (8801 to 8803) and the part as its page.
  const std::optional<int64_t> link = TransportUtil::instance().followingFeature();
  if (link && *link > GuardConst::kFeatureId && *link <= GuardConst::kFeatureId + GuardConst::kTypes) {
    const std::optional<int64_t> part = args.empty() ? std::nullopt : std::optional<int64_t>(args[0].asInt());
    // A deal type is passed, so changePage marks the part without opening its piece. Link 8802
    // gives guardian 2, and without a page argument the part falls back to 1.
    changePage(1, *link - GuardConst::kFeatureId, part);
  }
}

void GuardView::showView(int view) {
  view_ = view;
  if (qv::Widget* w = widget("info_child_1")) w->setVisible(view == 1);
  if (qv::Widget* w = widget("info_child_2")) w->setVisible(view == 2);
  if (qv::Widget* w = widget("s_change_type")) {
    w->setText("");
    // The button's picture stands for the view it leads to, not the one being shown.
    w->setPicture(view == 1 ? "guard_up.png" : "guard_back.png");
  }
}

void GuardView::switchView() {
  showView(view_ == 1 ? 2 : 1);
  updateViewByType();
}

void GuardView::selectGuard(int64_t type) {
  // A type out of range leaves the current selection and the drawing as they are.
  if (type < 1 || type > GuardConst::kTypes) return;
  guard_ = type;
  updateViewByType();
  // A guardian that can level up pulls the window from the attribute view to the level-up view.
  // There is no move the other way: in view 2 the window stays there whichever guardian is picked.
  // The second redraw does not double the power, since each redraw starts again from 0.
  if (GuardController::checkRed(type) && view_ == 1) {
    showView(2);
    updateViewByType();
  }
}

void GuardView::changePage(std::optional<int> dealType, std::optional<int64_t> type, std::optional<int64_t> part) {
  // The guardian is set first because selectPart looks the piece up among the pieces of the
  // guardian selected at that moment.
  selectGuard(type.value_or(1));
  selectPart(part.value_or(1), !dealType.has_value());
}

void GuardView::selectPart(int64_t part, bool showPiece) {
  if (part < 1 || part > GuardConst::kParts) return;
  part_ = part;
  // The mark moves before the piece is looked up, so an empty part is still selected even though
  // the player only gets the tip that nothing is worn there.
  for (int64_t p = 1; p <= GuardConst::kParts; ++p)
    if (qv::Widget* w = widgetAt("item_view_base/guard_part_" + num(p) + "/select")) w->setVisible(p == part_);
  if (!showPiece) return;
  const auto worn = GuardController::getTheSelectEquipData(guard_);
  const auto it = worn.find(part);
  if (it == worn.end()) return TipController::instance().showTip("当前部位未穿戴装备");
  TipController::ItemTip tip;
  tip.item_type = it->second.get("item_type").asInt();
  tip.itemData = it->second;
  tip.noOneBtn = true;
  TipController::instance().showItemCommTips(tip);
}

void GuardView::onFigureTouch(double x, double y) { selectPart(GuardRules::partAtTouch(x, y), true); }

void GuardView::updateViewByType() {
  // power_ is a sum built up across the draw steps: drawAttributes adds the worn pieces and the
  // active set, drawLevelUp the level's attributes. It must start at 0 here, and both steps must
  // run before updateFight reads it.
  power_ = 0;
  drawAttributes();
  drawLevelUp();
  const auto stage = GuardRules::stageOf(GuardController::getGuardInfo(guard_));
  if (qv::Widget* w = widget("s_lab_curName")) w->setPicture("top_name_" + num(guard_) + ".png");
  if (qv::Widget* w = widget("s_lab_curJie")) w->setText(num(stage.stage) + "阶");
  if (qv::Widget* w = widget("s_lab_curJi")) w->setText(num(stage.step) + "级");
  for (int64_t t = 1; t <= GuardConst::kTypes; ++t)
    if (qv::Widget* w = widgetAt("guard_type_" + num(t) + "/select")) w->setVisible(t == guard_);
  drawWays();
  // The combat power on the standard panel: the level's attributes, the worn pieces and the set in force.
  if (qv::Widget* w = widget("s_fight")) {
    w->setText("");
    core::UIUtil::instance().updateFight(w, {}, w->getWidth() / 2, w->getHeight() / 2, true, static_cast<double>(power_));
  }
  drawParts();
}

void GuardView::drawAttributes() {
  const auto worn = GuardController::getTheSelectEquipData(guard_);
  std::vector<Value> pieces;
  for (const auto& [part, rec] : worn) pieces.push_back(rec);
  const GuardController::Summed sum = GuardController::caculateAllEquipAttr(pieces);
  std::string all;
  if (pieces.empty()) {
    // With nothing worn, the tier-1 piece of part 1 serves as a template, so the attribute names
    // appear with the value 0. For guardian 1 that is item type 1301101. No power is added.
    const int64_t id = ConfigManager::getItemData(Value(GuardConst::firstPiece(guard_))).get("attribute_id").asInt();
    ConfigManager::AttributeDestOptions o;
    o.noValue = Value(int64_t{0});
    all = ConfigManager::getAttributeDest(id, o);
  } else {
    // The sums do not belong to one attribute row, so they travel in the options' set and the id
    // passed is 0.
    Value set = Value::table();
    for (const auto& [key, value] : sum.attrs) set.set(key, Value(value));
    ConfigManager::AttributeDestOptions o;
    o.set = set;
    o.color1 = kGreen;
    o.color2 = kName;
    all = ConfigManager::getAttributeDest(0, o);
    power_ += sum.power;
  }
  if (qv::Widget* w = widgetAt("info_child_1/s_allAttr")) w->setText(all);

  const GuardRules::SuitState suit = GuardController::getSuitInfo(guard_);
  // Only the heading of this forced state is used. With five pieces at tier 3 and three at tier 4,
  // the current set is tier 3 and active, and this heading reads tier 4 with 3/8.
  const GuardRules::SuitState next = GuardController::getSuitInfo(guard_, suit.tier + 1);
  const auto [cur, nextEffect] = GuardController::getSuitAttr(guard_, suit.active, suit.lowestItemType);
  // The set in force, then the next tier's (only while the set is active and the next tier says something).
  const std::string current = suit.heading + "<br/><font color='#e101d9'>" + cur.get("desc").toText() + "</font>";
  std::string upcoming;
  if (suit.active && !nextEffect.get("desc").toText().empty())
    upcoming = "<font color='#f4cc1c'>下级套装效果<br/></font>" + next.heading + "<br/><font color='#e101d9'>" +
               nextEffect.get("desc").toText() + "</font>";
  const std::string text = "<font color='#f4cc1c'>当前套装效果<br/></font>" + current + "<br/>" + upcoming;
  // An inactive set still has its text shown but must not count towards the power.
  if (suit.active) power_ += cur.get("power_addition").asInt();
  if (qv::Widget* w = widgetAt("info_child_1/s_suitAttr")) w->setText(text);
  if (qv::Widget* w = widgetAt("skill_des_bg/s_skillIcon")) w->setPicture(cur.get("icon").toText());
  // Without a named skill record the box falls back to the set heading alone.
  if (qv::Widget* w = widgetAt("skill_des_bg/s_skillDest"))
    w->setText(cur.isTable() && !cur.get("name").toText().empty()
                   ? "<font color='#de6c02'>[" + cur.get("name").toText() + "] Lv." + cur.get("level").toText() +
                         "</font><br/><font color='#b0a185'>" + suit.heading + "<br/>" + cur.get("spc_desc").toText() + "</font>"
                   : suit.heading);
}

void GuardView::drawLevelUp() {
  const Value rows = GuardController::levelRows(guard_);
  const int64_t level = GuardController::getGuardInfo(guard_);
  const int64_t last = GuardRules::lastLevel(rows);
  const int job = static_cast<int>(MainPlayData::instance().job);
  auto attrText = [](int64_t id, bool zero) {
    ConfigManager::AttributeDestOptions o;
    if (zero) {
      o.noValue = Value(int64_t{0});
    } else {
      o.color1 = kGreen;
      o.color2 = kName;
    }
    return ConfigManager::getAttributeDest(id, o);
  };
  std::string cur, next, cost;
  bool affordable = false;
  if (last > 0) {
    // A level above the table's last row is drawn as the last row. Level 0 has no row of its own,
    // so row 1 is shown with zero values and adds nothing to the power.
    const int64_t shown = std::min(level, last);
    if (shown <= 0) {
      cur = attrText(rows.get(1).get("attribute_id").asInt(), true);
    } else {
      const int64_t id = rows.get(shown).get("attribute_id").asInt();
      cur = attrText(id, false);
      power_ += config::fightCapacity(id, job);
    }
    const Value row = GuardRules::nextRow(rows, level);
    next = attrText(row.get("attribute_id").asInt(), false);
    const int64_t item = row.get("req_itemtype").asInt(), need = row.get("req_num").asInt();
    const int64_t have = BagController::countInBag(item);
    // At the top nextRow repeats the last row, so a cost can still be read there. The level test
    // keeps the button from flashing, and the count then shows only what the bag holds instead of
    // a pair such as 5/3.
    affordable = level < last && have >= need;
    const std::string count = level >= last ? num(have) : num(have) + "/" + num(need);
    cost = "<font color='#f5cb1a'>" + ConfigManager::getItemName(Value(item)) + ":</font>" +
           core::UIUtil::setTextColorExp(count, level >= last || have >= need).value_or(count);
  }
  if (qv::Widget* w = widgetAt("info_child_2/s_cur_attr")) w->setText(cur);
  if (qv::Widget* w = widgetAt("info_child_2/s_next_attr")) w->setText(next);
  if (qv::Widget* w = widgetAt("info_child_2/s_cost_des")) w->setText(cost);
  if (qv::Widget* btn = widgetAt("info_child_2/s_btn_up")) {
    if (affordable)
      core::UIUtil::addFlashEffect(btn);
    else
      core::UIUtil::removeFlashEffect(btn);
  }
  // Without rows the level is cut to 0 and no star is lit. Level 25 of a longer table is stage 3,
  // step 5, so stars 1 to 5 are lit.
  const int64_t step = GuardRules::stageOf(std::min(level, std::max<int64_t>(last, 0))).step;
  for (int64_t i = 1; i <= 10; ++i)
    if (qv::Widget* w = widgetAt("info_child_2/s_xxBG/xin" + num(i)))
      w->setPicture(i <= step ? "xinxin_b_1.png" : "xinxin_b_2.png");
}

void GuardView::drawParts() {
  const auto worn = GuardController::getTheSelectEquipData(guard_);
  for (int64_t p = 1; p <= GuardConst::kParts; ++p) {
    const std::string base = "item_view_base/guard_part_" + num(p);
    const auto it = worn.find(p);
    const int64_t t = it == worn.end() ? 0 : it->second.get("item_type").asInt();
    if (qv::Widget* w = widgetAt(base + "/icon")) {
      w->setPicture("guard_" + num(guard_) + "_" + num(p) + ".png");
      // Type 0 stands for an empty part, which is drawn grey.
      w->setGrey(t == 0, true);
    }
    // Five tier marks, lit up to the piece's tier (all five above the fifth); none on an empty part.
    const int64_t lit = t ? GuardConst::tierOfPiece(t) : 0;
    for (int64_t m = 1; m <= kTierMarks; ++m)
      if (qv::Widget* w = widgetAt(base + "/icon/xx_bg/x_bg_" + num(m))) w->setVisible(m <= lit);
  }
}

void GuardView::drawWays() {
  const Value way = ConfigManager::getGetWayConfig(Value(GuardConst::kGetWayRow));
  const Value list = way.get("getType").get(1);
  std::string text;
  // A missing list leaves the text empty, which clears the widget. The single line break comes
  // before the second entry; later entries follow on the same line.
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const Value e = list.get(static_cast<int64_t>(i));
    if (i == 2) text += "<br/>";
    // The value attribute is what the ElementClicked handler in active splits at the bar, so both
    // places must keep the same format. The label is escaped because it sits inside markup.
    text += "<img src ='vip_dian.png'  valign = center></img><font align = left color='#09c300' value=" + e.get("linkType").toText() + "|" + e.get("linkValue").toText() +
            " touch='true' underline = '1'>" + core::UIUtil::escapeMarkup(e.get("dest").toText()) + "</font>";
  }
  if (qv::Widget* w = widget("s_getfrom_des")) w->setText(text);
}

void GuardView::onLevelUp() {
  const Value rows = GuardController::levelRows(guard_);
  GuardRules::Asking a;
  // The figures are read afresh at the press instead of being taken from the last drawing, so a
  // bag or level that has changed since then is judged as it is now.
  a.mergeDay = GameData::instance().getServerMergetDay();
  a.allLevel = MainPlayData::instance().getAllLevel();
  a.level = GuardController::getGuardInfo(guard_);
  a.last = GuardRules::lastLevel(rows);
  const Value row = GuardRules::nextRow(rows, a.level);
  a.have = BagController::countInBag(row.get("req_itemtype").asInt());
  a.need = row.get("req_num").asInt();
  if (const auto refused = GuardRules::levelUpRefusal(guard_, a)) return TipController::instance().showTip(*refused);
  // Only the request goes out here. Neither the level nor the item count is changed in advance, so
  // a request that has no effect leaves nothing to undo.
  if (GuardController* c = GuardController::instance()) c->sendLevelUp(guard_);
}

}  // namespace game
