/*
 * Draws the title page from the controller's state and sends the player's choices back through it.
 * Either tab goes through refill, which picks the ids, and showViewItem, which rebuilds the rows
 * and resets selection and countdown. The selected title, whose attributes are drawn, is kept
 * apart from the shown title, which sets the button texts and the countdown. Pressing a button
 * only sends a request; the texts follow when the change event reaches mark. A one-second timer
 * drives the remaining time.
 */
#include "qvgame/chengwei/view/chengweiView.h"

#include <cstdio>

#include "config/AttributeText.h"
#include "config/PetMountData.h"
#include "core/UIDefine.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/chengwei/chengweiController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.chengwei.view.chengweiBaseView", chengweiBaseView);
CLIENT_REGISTER_UI("chengweiBaseView", {.filename = "qvgame.chengwei.view.chengweiBaseView", .ctrl = "chengweiController"});

namespace {
// Hours are not wrapped into days: 90061 seconds gives "25:01:01".
std::string hms(int64_t s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return buf;
}
// Server time, the same clock as the expiry times it is subtracted from.
int64_t now() { return static_cast<int64_t>(GameData::instance().getCurServerTime()); }
}  // namespace

void chengweiBaseView::ctor(const ViewOptions&) {
  for (int t = 1; t <= 2; ++t)
    bindEvent(widget("tabBtn" + std::to_string(t)), "Clicked",
              [t](BaseView& v, const qv::EventArgs&) { static_cast<chengweiBaseView&>(v).selectTab(t); });
  // The list of all titles does not depend on what is owned, so only tab 1 is rebuilt.
  addGlobalEventHandler(core::Event::Title_PlayerTitle_update, [this](const core::Value&) {
    if (tab_ == 1) refill();
  });
  addGlobalEventHandler(core::Event::Title_PlayerTitle_Change, [this](const core::Value& id) { mark(id.asInt()); });
  setTimer(1.0, [](BaseView& v, double) { static_cast<chengweiBaseView&>(v).tick(); });
}

void chengweiBaseView::active(const ViewArgs& args) {
  BaseView::active(args);
  selectTab(tab_);
}

void chengweiBaseView::selectTab(int tab) {
  // Any value but 2 falls back to the owned titles.
  tab_ = tab == 2 ? 2 : 1;
  refill();
}

void chengweiBaseView::refill() {
  const chengweiController* c = chengweiController::instance();
  if (!c) return;
  if (tab_ == 2) {
    showViewItem(chengweiController::getAllTitleIds(), {}, 2);
    return;
  }
  std::vector<int64_t> ids;
  std::map<int64_t, int64_t> expiry;
  for (const OwnedTitle& t : c->get_title_info()) {
    ids.push_back(t.id);
    expiry[t.id] = t.expire;
  }
  showViewItem(ids, expiry, 1);
}

void chengweiBaseView::showViewItem(const std::vector<int64_t>& ids, const std::map<int64_t, int64_t>& expiry, int tab) {
  tab_ = tab;
  ids_ = ids;
  expiry_ = expiry;
  // Selection and countdown belong to the old rows, so both are cleared before the new ones are
  // built; a zero countdown keeps tick idle.
  selected_ = 0;
  countdownUntil_ = 0;
  auto* list = dynamic_cast<qv::ListView*>(widget("lv1"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (list) list->removeAllItems();
  if (auto* attrs = dynamic_cast<qv::ListView*>(widget("lv2"))) attrs->removeAllItems();
  if (qv::Widget* d = widget("des")) d->setText("");
  if (qv::Widget* t = widget("timeLab")) t->setText("");
  if (ids_.empty()) {
    TipController::instance().showTip("您当前没有称号");
    return;
  }
  for (int64_t id : ids_) {
    // The template is null also when the list itself is missing, so this check covers the use of
    // the list at the loop's end.
    if (!templ) break;
    // The id in the row's name is how selectTitle and mark find the row again.
    qv::Widget* row = templ->clone("title" + std::to_string(id));
    row->setVisible(true);
    const core::Value record = ConfigManager::getTitleData(core::Value(id));
    if (qv::Widget* name = row->getChild("name")) name->setText(record.get("name").toText());
    // The title's look plays in its row, raised as over the head.
    if (qv::Widget* look = row->getChild("look"); look && record.get("look").asInt() > 0) {
      const auto& fix = ObjectConsts::TIELE_POS_FIX();
      const auto raise = fix.find(id);
      core::EffectShows::addEffect2(look, record.get("look").asInt(), 0, raise == fix.end() ? 0.0f : static_cast<float>(raise->second));
    }
    // On tab 1 a title is chosen with its button, on tab 2 by tapping the row, so each tab turns
    // the other way off.
    if (qv::Widget* btn = row->getChild("btn1")) {
      btn->setVisible(tab_ == 1);
      bindEvent(btn, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<chengweiBaseView&>(v).pressUse(id); });
    }
    row->setTouchEnabled(tab_ == 2);
    bindEvent(row, "Clicked", [id](BaseView& v, const qv::EventArgs&) {
      auto& page = static_cast<chengweiBaseView&>(v);
      // A second tap on the selected row would only redraw the same attributes.
      if (page.selectedTitle() != id) page.selectTitle(id);
    });
    list->pushBackCustomItem(row);
  }
  if (tab_ == 1) {
    // With no title shown, nothing is selected and mark(0) gives every row the "使用" text and no
    // mark.
    const auto shown = chengweiController::instance()->getCurUseTitleId();
    if (shown && *shown != 0) selectTitle(*shown);
    mark(shown.value_or(0));
  } else {
    // This is the title with id 1, not a row position.
    selectTitle(1);
  }
}

void chengweiBaseView::selectTitle(int64_t id) {
  selected_ = id;
  for (int64_t t : ids_)
    if (qv::Widget* row = widget("title" + std::to_string(t)))
      if (qv::Widget* mark = row->getChild("select")) mark->setVisible(t == id);
  drawAttributes();
}

// Brings the owned rows in line with the title shown over the head. With rows 3, 7 and 9 and title
// 7 shown, row 7 reads "取消" and carries the mark, while the others read "使用". The countdown then
// follows that title's expiry; a title without an entry in expiry_ gets 0, which means no
// countdown.
void chengweiBaseView::mark(int64_t shownTitle) {
  if (tab_ != 1) {
    if (qv::Widget* t = widget("timeLab")) t->setText("");
    return;
  }
  for (int64_t t : ids_)
    if (qv::Widget* row = widget("title" + std::to_string(t))) {
      if (qv::Widget* btn = row->getChild("btn1")) btn->setText(t == shownTitle && t != 0 ? "取消" : "使用");
      if (qv::Widget* m = row->getChild("select")) m->setVisible(t == shownTitle && t != 0);
    }
  auto it = expiry_.find(shownTitle);
  countdownUntil_ = it == expiry_.end() ? 0 : it->second;
  tick();
}

// The button is a toggle: it asks to take the title off when it is the shown one and to put it on
// otherwise. The selection moves at once, without waiting for the server.
void chengweiBaseView::pressUse(int64_t id) {
  const auto shown = chengweiController::instance()->getCurUseTitleId();
  chengweiController::send_enable_title(id, !(shown && *shown == id));
  selectTitle(id);
}

void chengweiBaseView::drawAttributes() {
  auto* list = dynamic_cast<qv::ListView*>(widget("lv2"));
  if (list) list->removeAllItems();
  const core::Value row = ConfigManager::getTitleData(core::Value(selected_));
  qv::Widget* des = widget("des");
  // An id without a record, such as 0 for no selection, leaves the description and the list empty.
  if (!row.isTable()) {
    if (des) des->setText("");
    return;
  }
  if (des) des->setText(row.get("brief").toText());
  const int64_t attr = row.get("attribute_id").asInt();
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  // Attribute id 0 means the title has no attribute lines; the old ones are already removed.
  if (attr == 0 || !templ) return;
  int n = 0;
  for (const std::string& line : ConfigManager::formatTheAttrTabToStrTab(ConfigManager::getTheAttrFormatTable(attr))) {
    qv::Widget* w = templ->clone("attr" + std::to_string(++n));
    w->setVisible(true);
    w->setText(line);
    list->pushBackCustomItem(w);
  }
}

void chengweiBaseView::tick() {
  if (countdownUntil_ <= 0) return;
  // With an expiry of 5000 and a server time of 4910, 90 seconds are left and the label reads
  // 00:01:30.
  const int64_t left = countdownUntil_ - now();
  qv::Widget* lab = widget("timeLab");
  if (left > 0) {
    if (lab)
      lab->setText("<font align='center'>剩余时间：<font color='#00b050'>" + hms(left) + "</font></font>");
    return;
  }
  if (lab) lab->setText("");
  countdownUntil_ = 0;
  refill();
}

}  // namespace game
