/*
 * Runs the team window: a list of page entries, a holder in which one page shows at a time, and
 * the switches for the join mode. Each page is a view of its own, opened through core::UI when
 * first needed, moved into the holder, and hidden or shown afterwards. Page changes end in
 * switchTo(), whether they come from a tap, the first activation or showViewPage(). pages_ holds
 * weak handles, so pageView() checks that a page is still open before it is reused. Mode taps send
 * a request to the server and leave the model unchanged.
 */
#include "qvgame/team/view/TeamBaseView.h"

#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/team/constData/TeamConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.team.view.TeamBaseView", TeamBaseView);
CLIENT_REGISTER_UI("TeamBaseView", {.filename = "qvgame.team.view.TeamBaseView", .ctrl = "TeamController",
                                    .order = core::UI_ORDER_FRAME});

namespace {
// A page's caption in the list and the name its view is opened by.
struct PageEntry {
  const char* title;
  const char* uiName;
};
// Order matters: page n is entry n - 1, so MakeTeamApplyPage (4) is the fourth row,
// "ApplyJoinTeam". A page added to kPages without a row here would get null pointers.
constexpr PageEntry kPageEntries[TeamBaseView::kPages] = {
    {"我的队伍", "MyTeamView"}, {"附近队伍", "NearbyTeam"}, {"附近玩家", "NearbyPlayer"},
    {"组队请求", "ApplyJoinTeam"}, {"我的好友", "MyFriendView"},
};
}  // namespace

void TeamBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/teamBaseView.ui");
  v.set("UI_BASE_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "组    队");
}

const char* TeamBaseView::pageTitle(int page) {
  return page >= 1 && page <= kPages ? kPageEntries[page - 1].title : "";
}

const char* TeamBaseView::pageUiName(int page) {
  return page >= 1 && page <= kPages ? kPageEntries[page - 1].uiName : "";
}

// Builds one row per page from the list's item template. Without the list or its template the
// window simply has no rows.
void TeamBaseView::ctor(const ViewOptions&) {
  auto* list = dynamic_cast<qv::ListView*>(widget("pageList"));
  if (!list) return;
  list->removeAllItems();
  entries_.clear();
  qv::Widget* templ = list->getItemTemplate();
  for (int page = 1; page <= kPages && templ; ++page) {
    qv::Widget* entry = templ->clone("page" + std::to_string(page));
    entry->setVisible(true);
    // markEntries() reads this number back to find the row of the current page.
    entry->setIntParam("page", page);
    if (qv::Widget* title = entry->getChild("title")) title->setText(pageTitle(page));
    if (page == TeamConsts::ViewPage::MakeTeamApplyPage) core::NodeBindRedDot(kRequestBadge, entry);
    list->pushBackCustomItem(entry);
    entries_.push_back(entry);
    // The page number is captured by value, as the loop variable is gone by the time of the tap.
    bindEvent(entry, "Clicked", [page](BaseView& v, const qv::EventArgs&) { static_cast<TeamBaseView&>(v).selectPage(page); });
  }
}

void TeamBaseView::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  bindModeButtons();
  // current_ is 0 until a page has been chosen, so a later activation keeps the page that was
  // showing.
  if (current_ == 0) switchTo(TeamConsts::ViewPage::MyTeamPage);
}

// The loop's 0 to 2 are the join modes themselves (free, manual, refuse) and also the suffixes of
// the widget names: mode 1 uses btn_1 and lab1. With no mode known, no box is checked and -1
// leaves each caption enabled.
void TeamBaseView::bindModeButtons() {
  const TeamController* ctrl = TeamController::instance();
  const auto mode = ctrl ? ctrl->getTeamMode() : std::nullopt;
  for (int m = 0; m <= 2; ++m) {
    const std::string n = std::to_string(m);
    for (const std::string& name : {"btn_" + n, "lab" + n}) {
      if (qv::Widget* w = widget(name)) {
        bindEvent(w, "Clicked", [m](BaseView& v, const qv::EventArgs&) { static_cast<TeamBaseView&>(v).onModeClick(m); });
      }
    }
    if (auto* btn = dynamic_cast<qv::Checkbox*>(widget("btn_" + n))) btn->setChecked(mode && *mode == m);
  }
  markChosenMode(mode ? *mode : -1);
}

// The caption of the mode chosen is part of a switch already on: it takes no tap.
void TeamBaseView::markChosenMode(int mode) {
  for (int m = 0; m <= 2; ++m)
    if (qv::Widget* lab = widget("lab" + std::to_string(m))) lab->setEnabled(m != mode);
}

// Sets the three boxes at once so that exactly the tapped one is on, even if it was on before. The
// request is skipped when the model already holds this mode; the model itself changes when the
// server's team_mode message arrives.
void TeamBaseView::onModeClick(int mode) {
  for (int m = 0; m <= 2; ++m) {
    if (auto* btn = dynamic_cast<qv::Checkbox*>(widget("btn_" + std::to_string(m)))) btn->setChecked(m == mode);
  }
  markChosenMode(mode);
  const TeamController* ctrl = TeamController::instance();
  const auto current = ctrl ? ctrl->getTeamMode() : std::nullopt;
  if (current && *current == mode) return;
  core::Network::instance().sendMsg("team_mode_set", {core::Value(int64_t{mode})});
}

void TeamBaseView::selectPage(int page) {
  if (page == current_) return;
  switchTo(page);
}

// Waits a frame, and holds the window weakly because it may be closed by then. Pages below 1
// become 1; numbers past the last page are ignored by switchTo().
void TeamBaseView::showViewPage(int page) {
  if (page < 1) page = 1;
  std::weak_ptr<BaseView> self = weak_from_this();
  core::TimerManager::instance().delayToNextFrame([self, page](double) {
    if (auto v = std::dynamic_pointer_cast<TeamBaseView>(self.lock())) v->switchTo(page);
  });
}

// Gives the page's view only if it is alive and is the very one core::UI has open under that name.
// A page closed elsewhere yields nullptr, and switchTo() then opens it afresh.
BaseView* TeamBaseView::pageView(int page) const {
  auto it = pages_.find(page);
  if (it == pages_.end()) return nullptr;
  auto view = it->second.lock();
  return view && core::UI::instance().getOpenedUI(view->getName()) == view.get() ? view.get() : nullptr;
}

void TeamBaseView::switchTo(int page) {
  if (page < 1 || page > kPages) return;
  // At the first switch current_ is 0, which has no entry in pages_, so nothing is hidden.
  if (BaseView* shown = pageView(current_)) core::UI::instance().hide(shown->getName());
  if (BaseView* target = pageView(page)) {
    core::UI::instance().show(target->getName());
  } else {
    pages_[page] = std::dynamic_pointer_cast<BaseView>(core::UI::instance().open(pageUiName(page), this));
    if (auto view = pages_[page].lock()) {
      if (qv::Widget* holder = widget("pageNode"); holder && view->ui() && view->ui()->getParent() != holder) {
        view->ui()->removeFromParent();
        holder->addChildWidget(view->ui());
        // The page fills the window's page area, its skin at the area's
        // centre (a page's holder is made for the whole screen).
        qv::UIWidget* pageUi = view->ui();
        pageUi->setPosition(engine::Vec2(0, 0));
        pageUi->setContentSize(holder->getContentSize());
        if (qv::Widget* root = pageUi->getSkinRoot()) {
          const engine::Vec2 a = root->getAnchorPoint();
          const engine::Size s = root->getContentSize(), area = holder->getContentSize();
          // Centres the skin whatever its anchor. For an 800 by 600 area and a 400 by 300 skin
          // anchored at (0, 0), x is 400 - 200 = 200 and y is 300 - 150 = 150; anchored at its
          // middle it goes to (400, 300).
          root->setPosition(engine::Vec2(area.width / 2 + (a.x - 0.5f) * s.width, area.height / 2 + (a.y - 0.5f) * s.height));
        }
      }
    }
  }
  // Set before markEntries(), which compares each row with it.
  current_ = page;
  markEntries();
}

void TeamBaseView::markEntries() {
  for (const auto& handle : entries_) {
    qv::Widget* entry = handle.get();
    if (!entry) continue;
    const bool selected = entry->getIntParam("page") == current_;
    if (qv::Widget* mark = entry->getChild("select")) mark->setVisible(selected);
    if (qv::Widget* title = entry->getChild("title"))
      title->setTextColour(selected ? core::Color::COLOR_BTN1_N : core::Color::COLOR_BTN1_S);
  }
}

// The pages were opened through core::UI in their own right, so they are closed there before the
// window itself. The identity check keeps it from closing another view that has since been opened
// under the same name.
void TeamBaseView::close() {
  for (auto& [page, handle] : pages_) {
    if (auto view = handle.lock(); view && core::UI::instance().getOpenedUI(view->getName()) == view.get())
      core::UI::instance().close(view->getName());
  }
  pages_.clear();
  BaseBigView2::close();
}

}  // namespace game
