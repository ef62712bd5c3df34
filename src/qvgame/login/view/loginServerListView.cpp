/*
 * Fills a two-list picker from the server state held in GameData and LoginController. updateList
 * copies the ids, sizes the tab list and opens page 1; selectPage then sizes the row list. The
 * lists' ItemAdd events do the filling: onTabAdd labels a tab, onRowAdd works out which server a
 * row stands for and hands its record to fillServer. Both read curPage_, tabCount_ and ids_, so
 * these must be set before a list is refreshed. A tap on a filled row or quick button ends in
 * onChoose, which closes the picker and passes the id on.
 */
#include "qvgame/login/view/loginServerListView.h"

#include <algorithm>
#include <cstdio>

#include "core/settings/Config.h"
#include "core/UIDefine.h"
#include "core/sdk/SdkUser.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.login.view.loginServerListView", loginServerListView);
CLIENT_REGISTER_UI("loginServerListView", {.filename = "qvgame.login.view.loginServerListView",
                                           .ctrl = "LoginController", .order = core::UI_LOGIN + 2});

namespace {

// Two ints of any size fit the buffer with the short formats used here; a longer format would be
// cut off by snprintf, not overflow.
std::string format(const char* fmt, int a, int b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}

std::string formatGroup(const std::string& group, int a, int b) { return group + format("%d-%d", a, b); }

// Gives null for a missing widget as well as for one that is not a list, so callers need a single
// test.
qv::ListView* listOf(qv::Widget* w) { return dynamic_cast<qv::ListView*>(w); }

// Rows of a page before the rows of the pages after it: the newest block
// (page 1) holds the remainder of the count.
int lastBlock(int count) {
  // 120 servers give 20 and 100 give a full 50. Without the case for 0, an empty list would count
  // as a full page.
  if (count <= 0) return 0;
  const int rest = count % loginServerListView::PAGE_SIZE;
  return rest == 0 ? loginServerListView::PAGE_SIZE : rest;
}

}  // namespace

void loginServerListView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/loginServerListView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"closeBtn", bind(&loginServerListView::onClose)},
                                            {"s_haveBtn", bind(&loginServerListView::onHaveBtn)},
                                            {"s_leftList", bind(&loginServerListView::onTabAdd), "ItemAdd"},
                                            {"s_leftList", bind(&loginServerListView::onTabRemove), "ItemRemove"},
                                            {"s_rightList", bind(&loginServerListView::onRowAdd), "ItemAdd"}});
}

// Page -1 matches no tab, so the first selectPage call is not taken for a repeat. Key 0 of tabs_
// is the fixed button; keys from 1 up belong to list tabs, which come and go.
void loginServerListView::ctor() {
  curPage_ = -1;
  tabs_[0] = widget("s_haveBtn");
  // The picker covers the login screen: taps beside its panel go nowhere.
  if (ui()) ui()->setTouchEnabled(true);
  LoginController::instance().showServerListBg(true);
}

// Pairs with the call in ctor, so the login screen is told of the picker's end however it was
// closed.
void loginServerListView::dtor() { LoginController::instance().showServerListBg(false); }

void loginServerListView::active(const ViewArgs& args) {
  BaseView::active(args);
  core::sdk::SdkUser::notifyOther(1);
}

void loginServerListView::deactive() { BaseView::deactive(); }

// Tabs count down from the newest block: with 3 tabs, tab 1 reads 101-150 and tab 3 reads 1-50.
// The top label shows the full range even when the block is partly filled. The group limits must
// stay multiples of PAGE_SIZE, or a block would straddle two groups. For channel "8", 1401-1450
// becomes 1-50 of the second group.
std::string loginServerListView::tabLabel(int t, int tabs, const std::string& channel) {
  int start = (tabs - t) * PAGE_SIZE + 1;
  int end = start + PAGE_SIZE - 1;
  const Config& cfg = Config::instance();
  if (channel == "8" || channel == "9") {
    if (end <= 1400) return formatGroup("双线", start, end);
    if (end <= 2300) return formatGroup("屠龙", start - 1400, end - 1400);
    if (end <= 3800) return formatGroup(cfg.text("ServerGroupName1"), start - 2300, end - 2300);
    return formatGroup(cfg.text("ServerGroupName2"), start - 3800, end - 3800);
  }
  if (channel == "18" || channel == "19" || channel == "20") {
    if (end <= 600) return formatGroup("双线", start, end);
    return formatGroup(cfg.text("ServerGroupName1"), start - 600, end - 600);
  }
  return format("%d-%d区", start, end);
}

// The ids come from GameData, whose own list is sorted in place; `list` is only stored. By the
// remainder, 100005 stands before 200003.
void loginServerListView::updateList(const core::Value& list) {
  list_ = list;
  GameData& s = GameData::instance();
  // Newest first; the order compares the number within the group only.
  std::sort(s.serverListIndex.begin(), s.serverListIndex.end(),
            [](int64_t a, int64_t b) { return a % 100000 > b % 100000; });
  ids_ = s.serverListIndex;
  mine_ = s.myServerList;
  const int count = static_cast<int>(ids_.size());
  // Rounds up, so 101 servers need 3 tabs. Set before the refresh because onTabAdd computes its
  // labels from it.
  tabCount_ = (count + PAGE_SIZE - 1) / PAGE_SIZE;
  if (qv::ListView* tabs = listOf(widget("s_leftList"))) {
    tabs->setItemCount(tabCount_);
    tabs->jumpToTop();
    tabs->refreshItems();
  }
  LoginController& road = LoginController::instance();
  const core::Value first = ids_.empty() ? core::Value() : road.getServerInfo(ids_.front());
  core::Value last = road.getServerInfo(GameData::instance().serverId);
  // An account whose current server has no record gets the newest server on both quick buttons.
  if (last.isNil()) last = first;
  fillServer(widget("s_lastBtn"), last, false);
  fillServer(widget("s_tuijianBtn"), first, false);
  selectPage(1);
}

void loginServerListView::setTabSelected(qv::Widget* tab, bool on) {
  if (!tab) return;
  if (qv::Widget* mark = tab->getChild("select")) mark->setVisible(on);
}

// The old mark is cleared before curPage_ changes, and curPage_ changes before the refresh, since
// onRowAdd picks its servers by it. A page whose tab has no widget at the moment is still
// selected; onTabAdd marks the tab when it appears.
void loginServerListView::selectPage(int page) {
  if (page == curPage_) return;
  if (auto it = tabs_.find(curPage_); it != tabs_.end()) setTabSelected(it->second, false);
  curPage_ = page;
  if (auto it = tabs_.find(page); it != tabs_.end()) setTabSelected(it->second, true);
  int rows = PAGE_SIZE;
  if (page == 0) rows = std::min<int>(PAGE_SIZE, static_cast<int>(mine_.size()));
  else if (page == 1) rows = lastBlock(static_cast<int>(ids_.size()));
  if (qv::ListView* list = listOf(widget("s_rightList"))) {
    list->setItemCount(rows);
    list->jumpToTop();
    list->refreshItems();
  }
}

void loginServerListView::onClose(const qv::EventArgs&) { close(); }

void loginServerListView::onHaveBtn(const qv::EventArgs&) { selectPage(0); }

void loginServerListView::onTabAdd(const qv::EventArgs& e) {
  qv::Widget* tab = e.item;
  if (!tab) return;
  const int t = e.index + 1;
  if (qv::Widget* name = tab->getChild("name")) name->setText(tabLabel(t, tabCount_, Config::instance().text("channel")));
  tabs_[t] = tab;
  tab->setIntParam("index", t);
  bindEvent(tab, "Clicked", [t](BaseView& v, const qv::EventArgs&) {
    static_cast<loginServerListView&>(v).selectPage(t);
  });
  setTabSelected(tab, t == curPage_);
}

// The widget is compared too, so a late removal cannot drop the entry of a newer widget that has
// taken the same index.
void loginServerListView::onTabRemove(const qv::EventArgs& e) {
  auto it = tabs_.find(e.index + 1);
  if (it != tabs_.end() && it->second == e.item) tabs_.erase(it);
}

void loginServerListView::onRowAdd(const qv::EventArgs& e) {
  qv::Widget* row = e.item;
  if (!row) return;
  const int r = e.index + 1;
  int64_t id = 0;
  bool isNew = false;
  if (curPage_ == 0) {
    if (r <= static_cast<int>(mine_.size())) id = mine_[r - 1];
  } else if (curPage_ >= 1) {
    // With 120 servers, page 1 covers positions 1 to 20, page 2 starts at 0 + 20 + 1 = 21 and page
    // 3 at 50 + 20 + 1 = 71.
    const int position = curPage_ == 1 ? r : (curPage_ - 2) * PAGE_SIZE + lastBlock(static_cast<int>(ids_.size())) + r;
    if (position >= 1 && position <= static_cast<int>(ids_.size())) id = ids_[position - 1];
    // Just the two newest servers carry the new mark, and on page 1 alone.
    isNew = curPage_ == 1 && position <= 2;
  }
  core::Value record = id != 0 ? LoginController::instance().getServerInfo(id) : core::Value();
  if (record.isNil()) {
    // A reused row must not keep the server it showed before.
    if (qv::Widget* name = row->getChild("serverName")) name->setText("");
    if (qv::Widget* mark = row->getChild("serverState")) mark->setVisible(false);
    if (qv::Widget* state = row->getChild("serverState2")) state->setPicture("");
    row->removeParam("index");
    unbindEvent(row, "Clicked");
    setWidgetEnabled(row, true);
    return;
  }
  fillServer(row, record, isNew);
}

// Serves rows and quick buttons alike, skipping any child the widget lacks. Maintenance wins over
// new in the mark: otherwise a new server gets login_state10.png and the rest login_state11.png.
// The "index" stored here is the server's sid, unlike on tabs, where it is the page number.
void loginServerListView::fillServer(qv::Widget* w, const core::Value& record, bool isNew) {
  if (!w || record.isNil()) return;
  const int state = static_cast<int>(record.get("state").asInt());
  const bool maintain = state == GameConsts::STATUS_MAINTAIN;
  if (qv::Widget* name = w->getChild("serverName")) name->setText(record.get("name").toText());
  if (qv::Widget* mark = w->getChild("serverState")) {
    mark->setVisible(true);
    char pic[48];
    std::snprintf(pic, sizeof pic, "login_state1%d.png", maintain ? state : (isNew ? 0 : 1));
    mark->setPicture(pic);
  }
  setWidgetEnabled(w, !maintain);
  if (qv::Widget* pic = w->getChild("serverState2")) {
    char name[48];
    std::snprintf(name, sizeof name, "login_state%d.png", state);
    pic->setPicture(name);
  }
  w->setIntParam("index", record.get("sid").asInt());
  bindEvent(w, "Clicked", bind(&loginServerListView::onChoose));
}

// The id is read before close(), and neither the widget nor the picker's fields are touched after
// it.
void loginServerListView::onChoose(const qv::EventArgs& e) {
  qv::Widget* w = e.sender;
  if (!w || !w->isEnabled() || !w->hasParam("index")) return;
  const int64_t id = w->getIntParam("index");
  close();
  LoginController::instance().onSelectServer(id);
}

}  // namespace game
