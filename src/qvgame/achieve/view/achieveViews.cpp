/*
 * Draws the achievement window and its two tabs, the chapter list with its achievements and the
 * medal with its stars, tiers and upgrade button. Both tab pages register themselves with the
 * controller when activated and unregister when deactivated; in between they can be refreshed
 * through update_achieve_score, selectPage and update_base_view. Displayed achievement and medal
 * values are read from the controller at drawing time, and claims and upgrades go back through it.
 * Chapters, tiers and medal levels count from 1, with medal level 0 meaning that no tier is
 * reached yet.
 */
#include "qvgame/achieve/view/achieveViews.h"

#include <algorithm>
#include <cmath>

#include "config/ActivityHallData.h"
#include "config/AttributeConsts.h"
#include "config/AttributeText.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "qvgame/hud/HudController.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/achieve/constData/achieveConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.achieve.view.achieveBaseView", achieveBaseView);
CLIENT_REGISTER_VIEW("qvgame.achieve.view.achieveView", achieveView);
CLIENT_REGISTER_VIEW("qvgame.achieve.view.medalView", medalView);
CLIENT_REGISTER_UI("achieveBaseView", {.filename = "qvgame.achieve.view.achieveBaseView",
                                       .ctrl = "achieveController",
                                       .order = core::UI_ORDER_FRAME,
                                       .sys_id = 701});
CLIENT_REGISTER_UI("achieveView", {.filename = "qvgame.achieve.view.achieveView", .ctrl = "achieveController"});
CLIENT_REGISTER_UI("medalView", {.filename = "qvgame.achieve.view.medalView", .ctrl = "achieveController", .sys_id = 702});

namespace {
using core::Value;
namespace AC = achieveConst;
std::string num(int64_t v) { return std::to_string(v); }
// The text is escaped here, so callers pass it raw and join the finished pieces; passing an
// already built piece would show its tags as text. The colour is inserted unescaped and must be a
// plain colour value.
std::string font(const std::string& colour, const std::string& text) {
  return "<font color='" + colour + "'>" + core::UIUtil::escapeMarkup(text) + "</font>";
}
achieveController* ctrl() { return achieveController::instance(); }
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
}  // namespace

// ---------------------------------------------------------------- the window

void achieveBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin2.ui");
  v.set("TITLE_NAME", "成  就");
  PageConfig rows(2);
  rows[0].tilte = "成就";
  rows[0].uiName = "achieveView";
  rows[0].red_id = static_cast<int>(AC::kAchieveBadge);
  rows[1].tilte = "勋章";
  rows[1].uiName = "medalView";
  rows[1].red_id = static_cast<int>(AC::kMedalBadge);
  rows[1].sys_id = static_cast<int>(AC::kMedalFeature);
  v.setTyped("PAGECONFIG", rows);
}

void achieveBaseView::active(const ViewArgs& args) {
  BaseBigView3::active(args);
  // The first argument picks the tab. A missing or non-numeric argument means tab 1, and tab 1 is
  // also the fallback when selectPage refuses the requested one.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  if (!selectPage(page)) selectPage(1);
}

// ---------------------------------------------------------------- the achievement page

void achieveView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (achieveController* c = ctrl()) c->setView("achieveView", std::static_pointer_cast<BaseView>(shared_from_this()));
  // chapter_ is reset before buildChapters, which uses it to decide which button gets the selected
  // picture. markFinished needs the buttons that buildChapters creates, and selectPage comes last
  // because it restyles them.
  chapter_ = 1;
  update_achieve_score();
  buildChapters();
  markFinished();
  selectPage(std::nullopt);
}

void achieveView::deactive() {
  if (achieveController* c = ctrl()) c->clearView("achieveView");
  BaseView::deactive();
}

void achieveView::update_achieve_score() {
  const int64_t score = ctrl() ? ctrl()->get_achieve_score() : 0;
  setText(widget("lab_cur_score"), font("#d5b65e", "当前拥有成就点:") + font("#06c300", num(score)));
}

void achieveView::buildChapters() {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_left_list_view"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  // The button pointers are forgotten before any early return and before the list drops its items,
  // so the map does not keep pointers to removed buttons.
  chapterBtns_.clear();
  if (!list || !templ || !ctrl()) return;
  list->removeAllItems();
  const auto& chapters = ctrl()->get_All_Achieve_Data();
  for (size_t c = 1; c <= chapters.size(); ++c) {
    const auto chapter = static_cast<int64_t>(c);
    qv::Widget* btn = templ->clone("chapter" + num(chapter));
    list->pushBackCustomItem(btn);
    btn->setVisible(true);
    if (qv::Widget* done = btn->getChild("img_ywc")) done->setVisible(false);
    const std::string name = chapters[c - 1].empty() ? "" : chapters[c - 1].front().configData.get("chapter_name").toText();
    setText(btn->getChild("lab_title"), name);
    btn->setPicture(chapter == chapter_ ? "button_b_6.png" : "button_b_7.png");
    chapterBtns_[chapter] = btn;
    // The handler holds the chapter number by value and receives the view as an argument, so it
    // does not depend on the loop's variables.
    bindEvent(btn, "Clicked", [chapter](BaseView& v, const qv::EventArgs&) { static_cast<achieveView&>(v).selectPage(chapter); });
  }
  list->jumpToIndex(0);
}

void achieveView::markFinished() {
  for (auto& [chapter, btn] : chapterBtns_)
    if (qv::Widget* done = btn->getChild("img_ywc")) done->setVisible(ctrl() && ctrl()->get_a_chapter_is_finished(chapter));
}

void achieveView::selectPage(std::optional<int64_t> chapter) {
  if (!ui() || !ctrl()) return;
  // Without a chapter the page goes to the one the controller names as next to claim from. When
  // there is none, the finished marks are refreshed and chapter 1 is shown.
  if (!chapter) chapter = ctrl()->get_next_award_index();
  if (!chapter) {
    markFinished();
    chapter = 1;
  }
  // The old button is reset before the new one is highlighted. When both are the same chapter, the
  // reverse order would leave the selected button looking unselected.
  if (auto old = chapterBtns_.find(chapter_); old != chapterBtns_.end()) {
    old->second->setPicture("button_b_7.png");
    if (qv::Widget* t = old->second->getChild("lab_title")) t->setTextColour(*qv::ColourValue::fromHex("#b9b68e")), t->setText(t->getText());
  }
  chapter_ = *chapter;
  if (auto now = chapterBtns_.find(chapter_); now != chapterBtns_.end()) {
    now->second->setPicture("button_b_6.png");
    if (qv::Widget* t = now->second->getChild("lab_title")) t->setTextColour(*qv::ColourValue::fromHex("#d6bb5f")), t->setText(t->getText());
  }
  fillItems();
}

// Builds the description followed by "(done/need)", green once the requirement is met and red
// before. The description is escaped because the result is markup.
std::string achieveView::progressLine(const AchieveEntry& e, int64_t done) {
  const Value& cfg = e.configData;
  // A positive special_times is the target; otherwise req_condtion is.
  int64_t need = cfg.get("special_times").asInt() > 0 ? cfg.get("special_times").asInt() : cfg.get("req_condtion").asInt();
  // The finished flag wins over the count, so a finished entry shows a full count even when the
  // number passed in is lower. Surplus is cut as well: 8 of 5 is shown as (5/5).
  if (e.finished == 1) done = need;
  const bool reached = done >= need;
  if (reached) done = need;
  // Type 16 is shown in thousands once the target reaches 1000, with fractions cut: 3999 of 5000
  // becomes (3/5). The colour was decided on the full numbers above, so 1400 of 1500 reads (1/1)
  // but stays red.
  if (cfg.get("req_type").asInt() == 16 && need >= 1000) {
    need /= 1000;
    done /= 1000;
  }
  const std::string colour = reached ? "#06c300" : "#e00101";
  return core::UIUtil::escapeMarkup(cfg.get("desc").toText()) + font(colour, "(" + num(done) + "/" + num(need) + ")");
}

void achieveView::fillItems() {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_right_list_view"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!list || !templ || !ctrl()) return;
  // The list is emptied before the range check, so a chapter number outside the data leaves an
  // empty page rather than the previous chapter's rows.
  list->removeAllItems();
  const auto& chapters = ctrl()->get_All_Achieve_Data();
  if (chapter_ < 1 || chapter_ > static_cast<int64_t>(chapters.size())) return;
  const auto& entries = chapters[static_cast<size_t>(chapter_ - 1)];
  // The model keeps each chapter sorted by state, so claimable entries come first, then unfinished
  // ones, then claimed ones.
  for (const AchieveEntry& e : entries) {
    qv::Widget* item = templ->clone("achieve" + num(e.id()));
    list->pushBackCustomItem(item);
    item->setVisible(true);
    fillItem(item, e);
  }
  list->jumpToIndex(0);
}

void achieveView::fillItem(qv::Widget* item, const AchieveEntry& e) {
  const Value& cfg = e.configData;
  const int64_t id = e.id();
  // An id without an answer counts as neither claimed nor finished, which leaves the claim button
  // visible but disabled. The button is enabled only for a finished entry and disappears once
  // claimed.
  const auto access = ctrl()->get_achieve_finish_access_by_id(id);
  const bool claimed = access && access->first, finished = access && access->second;
  if (qv::Widget* mark = item->getChild("img_have_done")) mark->setVisible(finished && claimed);
  if (qv::Widget* btn = item->getChild("btn_lq")) {
    btn->setVisible(!claimed);
    setWidgetEnabled(btn, finished);
    // Only the id is captured. A reference to the entry would be unreliable by the time of the
    // click, since the model reorders its entries when their state changes.
    bindEvent(btn, "Clicked", [id](BaseView&, const qv::EventArgs&) {
      if (achieveController* c = ctrl()) c->take_achieve_award(id);
    });
  }
  const int64_t done = ctrl()->get_have_done_times(cfg.get("req_type").asInt(), cfg.get("req_sub_type").asInt(),
                                                  cfg.get("req_condtion").asInt());
  setText(item->getChild("item_des"), progressLine(e, done));
  auto reward = [&](const char* name, int64_t currency, int64_t count) {
    qv::Widget* base = item->getChild(name);
    if (!base) return;
    if (qv::Widget* icon = base->getChild("icon")) icon->setPicture(std::string(GameConsts::AWARD_ICON(currency)));
    setText(base->getChild("count"), num(count));
  };
  reward("item_base1", AC::kPointsIcon, cfg.get("award_score").asInt());
  reward("item_base2", cfg.get("award_money_type").asInt(), cfg.get("award_money").asInt());
  if (qv::Widget* sel = item->getChild("select")) {
    sel->setVisible(false);
    bindEvent(item, "Clicked", [sel](BaseView&, const qv::EventArgs&) { sel->setVisible(true); });
  }
}

// ---------------------------------------------------------------- the medal page

int64_t medalView::litStars(int64_t level) {
  // A full tier shows ten stars instead of none: level 13 lights 3, level 20 lights 10 and level 0
  // lights none.
  const int64_t lit = level % 10;
  return lit == 0 && level > 0 ? 10 : lit;
}

void medalView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (achieveController* c = ctrl()) c->setView("medalView", std::static_pointer_cast<BaseView>(shared_from_this()));
  const int64_t level = ctrl() ? ctrl()->get_medal_level() : 0;
  cap_ = achieveController::medalCap();
  // Rounds up to the tier the level belongs to: level 0 gives 0, levels 1 to 10 give 1 and level
  // 11 gives 2.
  reached_ = (level + AC::kTierLevels - 1) / AC::kTierLevels;
  selectedTier_ = reached_;
  drawMoney();
  // -1 marks that nothing has been drawn yet. The "init" mode makes update_base_view fill the tier
  // list and keeps the star effect from playing on opening.
  lastLevel_ = -1;
  update_base_view("init");
  if (qv::Widget* w = widget("buyType")) w->setVisible(false);
  // A press upgrades once; held, it repeats (after half a second, then every 0.2 s).
  bindEvent(widget("upLevelBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    auto& page = static_cast<medalView&>(v);
    // A click that ends a hold must not add one more upgrade after the repeated ones. If the
    // button was released before the first repeat, repeated_ is still false and the click does the
    // single upgrade.
    if (!page.repeated_) page.onUpgrade();
    page.repeated_ = false;
  });
  bindEvent(widget("upLevelBtn"), "TouchBegan", [](BaseView& v, const qv::EventArgs&) { static_cast<medalView&>(v).holdStart(); });
  for (const char* end : {"TouchEnded", "TouchLeaved"})
    bindEvent(widget("upLevelBtn"), end, [](BaseView& v, const qv::EventArgs&) { static_cast<medalView&>(v).holdStop(); });
  bindEvent(widget("getBtn"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TipController::instance().showTipsGetItem(AC::kMedalGetWay); });
  bindEvent(widget("s_help_btn"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(41));
  });
  // The recharge button leaves the achievement window for the privilege window's recharge page.
  bindEvent(widget("addYBBtn"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    core::UI::instance().close("achieveBaseView");
    tequanController::openChongzhiView();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // Other player attributes change through the same event, so only the two gold keys cause a
    // redraw.
    const int64_t key = e.get("key").asInt();
    if (key == AttributeConsts::_ROLEATTRIB_GOLD || key == AttributeConsts::_ROLEATTRIB_GOLD_BIND) drawMoney();
  });
}

void medalView::holdStart() {
  // A timer left from an earlier press is stopped first; overwriting hold_ would lose its handle
  // and let it run on.
  holdStop();
  repeated_ = false;
  hold_ = setTimer(0.5, [](BaseView& v, double) {
    auto& page = static_cast<medalView&>(v);
    // The delay timer is killed before hold_ takes the repeating timer, so hold_ refers to the one
    // timer still running. The first repeated upgrade comes about 0.7 s after the press, 0.5 plus
    // 0.2.
    if (page.hold_ != core::kNoTimer) page.killTimer(page.hold_);
    page.hold_ = page.setTimer(0.2, [](BaseView& w, double) {
      auto& p = static_cast<medalView&>(w);
      p.repeated_ = true;
      p.onUpgrade();
    });
  });
}

// May be called with no timer running. It leaves repeated_ alone, because the click handler still
// has to learn whether the hold already upgraded.
void medalView::holdStop() {
  if (hold_ != core::kNoTimer) killTimer(hold_);
  hold_ = core::kNoTimer;
}

void medalView::deactive() {
  // The timer is stopped before the page goes, so a button still held down cannot keep sending
  // upgrades after closing.
  holdStop();
  if (achieveController* c = ctrl()) c->clearView("medalView");
  BaseView::deactive();
}

void medalView::drawMoney() {
  const MainPlayData& me = MainPlayData::instance();
  setText(widget("yuanbaoCount"), num(static_cast<int64_t>(me.attr("gold").asNumber())));
  setText(widget("bdyuanbaoCount"), num(static_cast<int64_t>(me.attr("bindGold").asNumber())));
}

// Redraws the medal after a change. An empty mode plays the effect on the newest star; "init"
// skips it and forces the tier list to be rebuilt.
void medalView::update_base_view(const std::string& mode) {
  if (!ui() || !ctrl()) return;
  const int64_t level = ctrl()->get_medal_level();
  reached_ = (level + AC::kTierLevels - 1) / AC::kTierLevels;
  leftPanel(level, mode);
  // The previous tier is worked out before lastLevel_ is overwritten, and lastLevel_ is set before
  // fillTiers, which passes it on. Going from level 10 to 11 changes the tier from 1 to 2 and
  // rebuilds the list; going from 11 to 12 only moves the selection mark.
  const int64_t lastReached = lastLevel_ < 0 ? -1 : (lastLevel_ + AC::kTierLevels - 1) / AC::kTierLevels;
  lastLevel_ = level;
  if (mode == "init" || lastReached != reached_) {
    fillTiers();
  } else {
    // Within the same tier the selection returns to the reached tier, even if the player had
    // clicked another one.
    selectedTier_ = reached_;
    if (auto* list = dynamic_cast<qv::ListView*>(widget("yulanList"))) {
      for (qv::Widget* item : list->getItems())
        if (qv::Widget* sel = item->getChild("selected")) sel->setVisible(item->getIntParam("tier") == selectedTier_);
    }
  }
}

void medalView::leftPanel(int64_t level, const std::string& mode) {
  if (qv::Widget* row = widget("s_xingBg")) {
    // The stars are created anew at every call, so the previous ones are destroyed first or they
    // would pile up under the same names.
    for (qv::Widget* old : row->getChildWidgets()) old->destroy();
    const int64_t lit = litStars(level);
    for (int64_t i = 1; i <= 10; ++i) {
      qv::Widget* star = row->createChild("xin" + num(i), "Picturebox");
      star->setPicture(i <= lit ? "xinxin_b_1.png" : "xinxin_b_2.png");
      star->setSize(28, 28);
      // Stars stand 35 apart: the first is at x = 95 and the tenth at 410.
      star->setPosition(static_cast<float>(35 * i + 60), 15);
      if (mode.empty() && i == lit && lit > 0) core::UIUtil::addEffect3(star, 99979, 14, 17);
    }
  }
  // The shown level stops one below the cap so that the panel still has a following row to compare
  // with: at level 50 with a cap of 50 it shows rows 49 and 50.
  const int64_t shown = std::min(level, cap_ - 1);
  const Value cur = achieveController::medalRow(shown), next = achieveController::medalRow(shown + 1);
  const bool top = shown + 1 >= cap_ || !next.isTable();
  ConfigManager::AttributeDestOptions up;
  up.up = true;
  setText(widget("s_nextAttr"), next.isTable() ? ConfigManager::getAttributeDest(next.get("attribute_id").asInt(), up) : "");
  // Without a row for the shown level, the next level's icon, name and colour stand in, and its
  // attributes are listed with 0 as their value.
  const Value shownRow = cur.isTable() ? cur : next;
  if (cur.isTable()) {
    setText(widget("s_curAttr"), ConfigManager::getAttributeDest(cur.get("attribute_id").asInt()));
  } else {
    ConfigManager::AttributeDestOptions zero;
    zero.noValue = Value(0);
    setText(widget("s_curAttr"), next.isTable() ? ConfigManager::getAttributeDest(next.get("attribute_id").asInt(), zero) : "");
  }
  if (shownRow.isTable()) {
    if (qv::Widget* icon = widget("s_mid_icon")) icon->setPicture("icon/shenlu/" + shownRow.get("icon").toText());
    if (qv::Widget* name = widget("s_mid_name")) {
      name->setText(shownRow.get("name").toText());
      // The table's colour is forced into 1 to 7 before it is used as an index, so 0 reads colour
      // 1 and 9 reads colour 7.
      name->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(shownRow.get("color").asInt() , 1, 7)]);
    }
  }
  const int64_t score = ctrl()->get_achieve_score();
  std::string cost;
  if (top) {
    cost = font("#06c300", "消耗成就积分:" + num(score));
  } else {
    const int64_t need = next.get("req_score").asInt();
    // The outer font tag is opened by hand because it wraps pieces that font has already escaped;
    // it is closed after the optional chapter line.
    cost = "<font align='center'>" + font("#bfaf93", "消耗成就积分:") + font(score >= need ? "#06c300" : "#de0101", num(score) + "/" + num(need));
    const int64_t chapter = next.get("req_achieve_chapter").asInt();
    const std::string chapterName = ctrl()->model() ? ctrl()->model()->chapterName(chapter) : "";
    // The chapter line appears only when the row names a chapter that has a name; chapterName
    // answers an empty string for a number outside the chapters.
    if (chapter > 0 && !chapterName.empty())
      cost += "<br/>" + font("#bfaf93", "完成成就章节:") +
              font(ctrl()->get_a_chapter_is_finished(chapter) ? "#06c300" : "#de0101", chapterName);
    cost += "</font>";
  }
  setText(widget("label_cost_score"), cost);
  if (qv::Widget* bg = widget("img_left_bg"); bg && cur.isTable())
    core::UIUtil::instance().updateFight(bg, {cur.get("attribute_id").asInt()}, 120, 510);
}

void medalView::fillTiers() {
  auto* list = dynamic_cast<qv::ListView*>(widget("yulanList"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!list || !templ) return;
  list->removeAllItems();
  const HudController* hud = HudController::instance();
  // The number of tiers comes from the main screen for the level last drawn; without a main screen
  // the list stays empty.
  const int64_t tiers = hud ? hud->getShowItemNum(AC::kMedalCapType, lastLevel_) : 0;
  for (int64_t i = 1; i <= tiers; ++i) {
    qv::Widget* item = templ->clone("tier" + num(i));
    list->pushBackCustomItem(item);
    item->setIntParam("tier", i);
    // Each tier is represented by its first level's row: tier 3 reads level 21. An item without a
    // row stays in the list, hidden, and gets no handlers.
    const Value row = achieveController::medalRow((i - 1) * AC::kTierLevels + 1);
    item->setVisible(row.isTable());
    if (!row.isTable()) continue;
    if (qv::Widget* w = item->getChild("img_yhd")) w->setVisible(i <= reached_);
    if (qv::Widget* w = item->getChild("selected")) w->setVisible(i == selectedTier_);
    if (qv::Widget* w = item->getChild("name")) {
      w->setText(row.get("name").toText());
      w->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(row.get("color").asInt() , 1, 7)]);
    }
    if (qv::Widget* w = item->getChild("img_icon")) {
      w->setPicture("icon/shenlu/" + row.get("icon").toText());
      bindEvent(w, "Clicked", [i](BaseView&, const qv::EventArgs&) {
        TipController::ShenluTip tip;
        tip.star = (i - 1) * AC::kTierLevels + 1;
        tip.stage = i;
        tip.source = "achieve";
        TipController::instance().showShenluTips(tip);
      });
    }
    // A click only moves the selection mark; reached_ and the left panel stay as they are. Items
    // are matched by the "tier" number stored on them above.
    bindEvent(item, "Clicked", [i](BaseView& v, const qv::EventArgs&) {
      auto& page = static_cast<medalView&>(v);
      page.selectedTier_ = i;
      if (auto* l = dynamic_cast<qv::ListView*>(page.widget("yulanList")))
        for (qv::Widget* it : l->getItems())
          if (qv::Widget* sel = it->getChild("selected")) sel->setVisible(it->getIntParam("tier") == i);
    });
  }
}

// The upgrade: at the top a tip, with too few points the get-item window;
// the chapter requirement is the server's to judge.
void medalView::onUpgrade() {
  achieveController* c = ctrl();
  if (!c) return;
  // The level is read afresh from the controller on each call, so a repeat during a hold judges by
  // the current level rather than the one at the press.
  const int64_t level = c->get_medal_level();
  const Value next = achieveController::medalRow(level + 1);
  // Both limits are needed: the table may end before the cap, and the cap may lie below the
  // table's last row.
  if (!next.isTable() || level + 1 > cap_) return TipController::instance().showTip("勋章已满级");
  if (c->get_achieve_score() < next.get("req_score").asInt()) return TipController::instance().showTipsGetItem(AC::kMedalGetWay);
  c->up_medal_level();
}

}  // namespace game
