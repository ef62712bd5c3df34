/*
 * Draws the festival event windows and the pages behind their tabs. A window turns its slot into a
 * running event, lists that event's tabs and shows one page at a time, handing a newly opened page
 * the event through initAct. The page's initData names its module, and initBaseView then loads the
 * config the rest of the page reads, so that order must stay. Module records arrive as
 * ModuleInfoChange, and the page concerned redraws itself from config and FestivalController
 * state. Presses run the other way: a local check, then festival_takePrize with a 1-based index,
 * with nothing on screen changed until a later redraw.
 */
#include "qvgame/Festival/view/FestivalViews.h"

#include <algorithm>
#include <cmath>

#include "config/ActivityHallData.h"
#include "config/ItemData.h"
#include "core/GameHost.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Color.h"
#include "platform/base/Log.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "platform/qv/NumberFont.h"

namespace game {

// These strings tie the classes to the UI entries further down: the .filename of a UI entry
// repeats the string given here. Change one without the other and the UI name no longer leads to
// its class.
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalView", FestivalView);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalView2", FestivalView2);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalView3", FestivalView3);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType01", FestivalType01);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType02", FestivalType02);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType04", FestivalType04);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType05", FestivalType05);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType06", FestivalType06);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType07", FestivalType07);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType08", FestivalType08);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType09", FestivalType09);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType10", FestivalType10);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType12", FestivalType12);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType27", FestivalType27);
// The windows sit at the frame order and the pages, registered through the macro below, at the
// frame's child order. The names on the left are what core::UI opens, hides and looks up by.
CLIENT_REGISTER_UI("FestivalView", {.filename = "qvgame.Festival.view.FestivalView", .ctrl = "FestivalController",
                                    .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("FestivalView2", {.filename = "qvgame.Festival.view.FestivalView2", .ctrl = "FestivalController",
                                     .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("FestivalView3", {.filename = "qvgame.Festival.view.FestivalView3", .ctrl = "FestivalController",
                                     .order = core::UI_ORDER_FRAME});
// Builds both the UI name and the class path from one token, so the two cannot drift apart. The
// token must keep the FestivalTypeNN form, because pageModule reads the module number out of the
// UI name when a skin is chosen.
#define FESTIVAL_PAGE(name)                                                                         \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.Festival.view." #name, .ctrl = "FestivalController", \
                             .order = core::UI_ORDER_FRAME_CHILD})
FESTIVAL_PAGE(FestivalType01);
FESTIVAL_PAGE(FestivalType02);
FESTIVAL_PAGE(FestivalType04);
FESTIVAL_PAGE(FestivalType05);
FESTIVAL_PAGE(FestivalType06);
FESTIVAL_PAGE(FestivalType07);
FESTIVAL_PAGE(FestivalType08);
FESTIVAL_PAGE(FestivalType09);
FESTIVAL_PAGE(FestivalType10);
FESTIVAL_PAGE(FestivalType12);
FESTIVAL_PAGE(FestivalType27);
#undef FESTIVAL_PAGE

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace FC = FestivalConst;
// Tab label colours: selectPage moves the selected one from the old tab to the new, and
// setLeftListItem starts all tabs on the unselected one.
const qv::ColourValue kSelected = *qv::ColourValue::fromHex("#fddf98");
const qv::ColourValue kUnselected = *qv::ColourValue::fromHex("#a07f5f");
// The cast gives Value the same argument type on platforms where int64_t is long and on those
// where it is long long.
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
std::string num(int64_t n) { return std::to_string(n); }
constexpr int64_t kLegendRx = 2;  // the bag's legend kind of the hot-blood gear, shown as the player's own
// Returns the colour as text for the font tags built in this file; widgets coloured directly take
// core::Color values instead.
std::string colourOf(bool ok) { return ok ? "#00ff00" : "#ff0000"; }

// A list's rows made anew from its template.
std::vector<qv::Widget*> rowsOf(qv::Widget* listWidget, size_t n, const std::string& prefix = "row") {
  // An empty result means the widget is missing, is no ListView or has no template. Callers loop
  // over what comes back, so such a skin draws no rows and needs no check of its own.
  std::vector<qv::Widget*> out;
  auto* list = dynamic_cast<qv::ListView*>(listWidget);
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return out;
  // The old rows leave the list here, so row pointers kept from an earlier call must not be used
  // after it.
  list->removeAllItems();
  // Names count from 1, as the config tables do: three rows with the default prefix are row1, row2
  // and row3. Module 12 finds its rows again by these names, so the numbering is part of the
  // contract.
  for (size_t i = 1; i <= n; ++i) {
    qv::Widget* row = templ->clone(prefix + std::to_string(i));
    // The clone is shown explicitly, so a template that is itself hidden still gives visible rows.
    row->setVisible(true);
    list->pushBackCustomItem(row);
    out.push_back(row);
  }
  return out;
}

// The list's rows filled again where they stand when it holds one per entry already (its
// scroll stays), made anew otherwise.
std::vector<qv::Widget*> rowsInPlace(qv::Widget* listWidget, size_t n) {
  auto* list = dynamic_cast<qv::ListView*>(listWidget);
  // Only the count is compared, not what the rows hold. A caller must therefore write all the
  // fields of a row on each redraw, the blank and hidden cases too, or the former entry shows
  // through. With n at 0 the call goes to rowsOf, which empties the list.
  if (list && n > 0 && list->getItems().size() == n) return list->getItems();
  return rowsOf(listWidget, n);
}

// The picture path of a look field ({picture, {w, h}, {x, y}}).
std::string lookPicture(const Value& field) { return field.get(int64_t{1}).toText(); }
// Lays a configured look over a widget. A part that is missing from the field leaves what the skin
// has: no picture keeps the skin's picture, no offset keeps its place. The offset is relative to
// the present position, so a widget at (100, 40) with offset {5, -3} ends at (105, 37).
void applyLook(qv::Widget* w, const Value& field, bool sizeFromField) {
  if (!w || !field.isTable()) return;
  const std::string picture = lookPicture(field);
  if (!picture.empty()) w->setPicture(picture);
  const Value size = field.get(int64_t{2});
  // Both sides must be above zero before the size is taken; {200, 0} leaves the widget's size
  // alone. Callers that pass false ignore the size even when the config has one.
  if (sizeFromField && size.get(int64_t{1}).asInt() > 0 && size.get(int64_t{2}).asInt() > 0)
    w->setSize(static_cast<float>(size.get(int64_t{1}).asNumber()), static_cast<float>(size.get(int64_t{2}).asNumber()));
  const Value offset = field.get(int64_t{3});
  if (offset.isTable())
    w->setPosition(w->getPositionX() + static_cast<float>(offset.get(int64_t{1}).asNumber()),
                   w->getPositionY() + static_cast<float>(offset.get(int64_t{2}).asNumber()));
}
}  // namespace

// ============================================================ container windows

void FestivalView::ctor(const ViewOptions&) {
  onClick<FestivalView>(*this, widget("closeBtn"), [](FestivalView& v) { v.close(); });
  // The base row in the skin is only a pattern, so it is hidden before any tab is drawn.
  if (qv::Widget* templ = widget("s_left_list_base")) templ->setVisible(false);
}

// The slot's event and its tabs are read only in active(). When the day or the festival info
// changes they may no longer hold, so the window closes instead of patching its tabs, and the next
// opening reads them again.
void FestivalView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::IsOtherDayChange, [this](const Value&) { close(); });
  addGlobalEventHandler(core::Event::FestivalInfoUpdate, [this](const Value&) { close(); });
}

// Dresses the window from the event's config row. It needs act_type, so active() calls it only
// after the slot has been resolved to a running event.
void FestivalView::initData() {
  cfg = ConfigManager::getFestivalData(L(act_type));
  if (qv::Widget* bg = widget("main_bg")) {
    const std::string picture = lookPicture(cfg.get("bg"));
    if (!picture.empty()) bg->setPicture(picture);
  }
  applyLook(widget("title"), cfg.get("title"), false);
  applyLook(widget("title_bar"), cfg.get("title_bar"), false);
  applyLook(widget("closeBtn"), cfg.get("btn_close"), false);
  qv::Widget* left = widget("leftBG");
  const Value tabBg = cfg.get("tab_bg");
  // The tab list is fitted inside the panel, 18 narrower and 23 shorter, and put at the panel's
  // middle. A panel of 200 by 500 gives a list of 182 by 477 at (100, 250). The lower bounds on w
  // and h keep the list from getting a zero or negative size when the config has none.
  if (left && tabBg.isTable()) {
    applyLook(left, tabBg, true);
    const Value size = tabBg.get(int64_t{2});
    const float w = static_cast<float>(size.get(int64_t{1}).asNumber()), h = static_cast<float>(size.get(int64_t{2}).asNumber());
    if (qv::Widget* list = widget("s_left_list_view"); list && w > 18 && h > 23) {
      list->setSize(w - 18, h - 23);
      list->setPosition(w / 2, h / 2);
    }
  }
  // Only the panel is hidden. The tabs are still built and selected, so an event with hidden tabs
  // opens its page through the same path.
  if (left && cfg.get("hide_tab").truthy()) left->setVisible(false);
}

void FestivalView::active(const ViewArgs& args) {
  BaseView::active(args);
  FestivalController* c = FestivalController::instance();
  // Zero stands for no event, both when the controller is missing and when the slot has none
  // running; the branch below relies on that single value.
  act_type = c ? c->get_act_type_by_index(slot()) : 0;
  // No event runs in this slot: a link to it opens nothing. The window fills no tab and
  // closes on the next frame (the opening that made it is still under way).
  if (act_type == 0) {
    // The callback holds a weak reference because the window may be gone by the next frame. It
    // also tests act_type again: if the window was activated once more in between and found an
    // event, it must stay open.
    std::weak_ptr<core::View> self = viewRef();
    core::TimerManager::instance().delayToNextFrame([self](double) {
      auto view = self.lock();
      if (auto* v = dynamic_cast<FestivalView*>(view.get()); v && !v->isnil() && v->act_type == 0) v->close();
    });
    return;
  }
  initData();
  // Zero is no tab's index, so selectPage below cannot take the new tab for the one already shown.
  // The two maps are cleared with it, since they point to the tabs and pages of the previous
  // activation.
  _page_index = 0;
  _m_node.clear();
  _page_tab.clear();
  setLeftListItem();
  // A jump link names the module to show.
  int first = 1;
  // The link gives a module number, not a tab position, so it is looked up in PAGECONFIG, which
  // setLeftListItem must have filled by now. With tabs for modules 1, 5 and 7, a link to 5 selects
  // tab 2. A module without a tab leaves the first tab selected.
  if (!args.empty() && args[0].isNumber() && c) {
    const int64_t module = args[0].asInt();
    for (size_t i = 0; i < PAGECONFIG.size(); ++i)
      if (PAGECONFIG[i].module == module) first = static_cast<int>(i) + 1;
  }
  // With no tabs at all selectPage(1) is out of range and returns false, which leaves the window
  // without a page.
  selectPage(first);
}

// Reads the tabs anew and builds one row for each. Tab n is PAGECONFIG[n - 1], and _m_node[n]
// keeps its widget so that selectPage can recolour the label.
void FestivalView::setLeftListItem() {
  FestivalController* c = FestivalController::instance();
  PAGECONFIG = c && act_type ? c->getFestivalTabs(act_type) : std::vector<FestivalController::Tab>{};
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_left_list_view"), PAGECONFIG.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    qv::Widget* tab = rows[k];
    if (qv::Widget* lab = tab->getChild("lab")) {
      lab->setText(PAGECONFIG[k].title);
      lab->setTextColour(kUnselected);
    }
    if (PAGECONFIG[k].red_dot) core::NodeBindRedDot(PAGECONFIG[k].red_dot, tab);
    tab->setIntParam("index", n);
    // n is captured by value: the loop variable is gone when the click comes. The cast holds
    // because the handler is bound on this window itself.
    bindEvent(tab, "Clicked", [n](BaseView& v, const qv::EventArgs&) { static_cast<FestivalView&>(v).selectPage(n); });
    _m_node[n] = tab;
  }
}

// Switches to tab index, or takes the present tab when none is given. True means the tab's page is
// up, either shown again or newly opened; false means the index is outside 1 to the tab count or
// the page could not be opened.
bool FestivalView::selectPage(std::optional<int> index) {
  const int n = index.value_or(_page_index);
  if (n < 1 || n > static_cast<int>(PAGECONFIG.size())) return false;
  core::UI& ui = core::UI::instance();
  const FestivalController::Tab& tab = PAGECONFIG[static_cast<size_t>(n) - 1];
  auto known = _page_tab.find(n);
  // _page_tab holds its pages weakly, so remembering a page does not keep it alive; an expired
  // entry reads as null and is handled like a tab never opened.
  std::shared_ptr<BaseView> page = known == _page_tab.end() ? nullptr : known->second.lock();
  // A page closed by its own hand is gone: the tab opens it again.
  if (page && (page->isnil() || ui.getOpenedUI(tab.uiName) != page.get())) page.reset();
  // A press on the tab already shown ends here as long as its page lives. If that page was closed,
  // the same index goes on and opens it again.
  if (n == _page_index && page) return true;
  // The old label loses its colour before the new one gains it. The order matters when a tab is
  // reopened: both are then the same label, and it must end up selected.
  if (auto old = _m_node.find(_page_index); old != _m_node.end())
    if (qv::Widget* lab = old->second->getChild("lab")) lab->setTextColour(kUnselected);
  if (qv::Widget* lab = _m_node[n] ? _m_node[n]->getChild("lab") : nullptr) lab->setTextColour(kSelected);
  // Set before the page is opened, so a failed opening still leaves this tab marked. Pressing it
  // again retries, because no live page is found for it.
  _page_index = n;
  // Pages of the other tabs are hidden, not closed, so they keep their state and come back through
  // show(). The name test spares the page about to be shown.
  for (const auto& t : PAGECONFIG)
    if (t.uiName != tab.uiName && ui.isOpened(t.uiName)) ui.hide(t.uiName);
  // A page that is still alive is only shown. initAct must not run on it a second time, since
  // initBaseView shifts the skin root by an offset relative to where it stands.
  if (page) {
    ui.show(tab.uiName);
    return true;
  }
  // The page is opened with this window as its parent argument. The cast refuses a view that is
  // not a festival page, because such a view has no initAct to receive the event.
  auto opened = std::dynamic_pointer_cast<BaseFestivalView>(ui.open(tab.uiName, this));
  if (!opened) return false;
  _page_tab[n] = opened;
  opened->initAct(act_type);
  return true;
}

// ============================================================ page base

void BaseFestivalView::ctor(const ViewOptions&) {
  // The skin is settled before anything else in the constructor, so the base piece is attached to
  // the skin that stays and the widget lookups below find their widgets there.
  if (qv::UIWidget* holder = ui()) {
    const std::string skin = chosenSkin(holder->getFileName());
    if (skin != holder->getFileName()) {
      holder->load(skin);
      holder->adaptScreen();
    }
  }
  // Zero in actType marks a page that has not been given its event. The record handler and the
  // countdown both test it and do nothing until initAct has run.
  actType = module_idx = 0;
  viewType = 0;
  is_open = false;
  qv::Widget* root = ui() ? ui()->getSkinRoot() : nullptr;
  if (root) {
    // The time and rules area is one skin shared by the pages and hung under each page's own root.
    // If it cannot be built, the four label pointers stay unset, which is why their users test
    // them for null.
    baseUI = qv::WidgetManager::getSingleton().buildSkin(UI_BASE_FILENAME);
    if (baseUI) {
      baseUI->setName("baseUI");
      baseUI->setPosition(630, 300);
      baseUI->setOrder(-1);
      root->addChildWidget(baseUI);
    }
  }
  if (baseUI) {
    // The page lives in its window, whose close button closes it; a page closed
    // by its own button would come back from its tab.
    if (qv::Widget* close = baseUI->getChild("closeBtn")) {
      close->setVisible(false);
      onClick<BaseFestivalView>(*this, close, [](BaseFestivalView& v) { v.close(); });
    }
    act_time = baseUI->getChild("act_time");
    act_des = baseUI->getChild("act_des");
    lab_time = baseUI->getChild("lab_time");
    lab_des = baseUI->getChild("lab_des");
  }
  if (lab_time) lab_time->setText("活动时间:");
  if (lab_des) lab_des->setText("活动规则:");
  // Clears the skin's sample text; the real time is known only after initAct, when cutDownTime
  // writes it.
  set_activity_time("");
  onClick<BaseFestivalView>(*this, widget("s_des_lab_2"), [](BaseFestivalView& v) { v.onLabelClicked(); });
}

// Takes the module number from a UI name, or 0 when the name is no page's. FestivalType07 gives 7
// and FestivalType27 gives 27, while FestivalView2 and FestivalType123 give 0. The stem leaves out
// its first letter, so the name may start with F or f.
int64_t BaseFestivalView::pageModule(const std::string& uiName) {
  constexpr std::string_view kStem = "estivalType";
  const size_t at = uiName.find(kStem);
  // A missing stem gives npos, which also differs from 1. Testing the position first ensures that
  // uiName[0] exists when it is read.
  if (at != 1 || (uiName[0] != 'F' && uiName[0] != 'f')) return 0;
  const std::string digits = uiName.substr(at + kStem.size());
  // One or two plain digits are required, so the conversion below can neither throw nor overflow.
  if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return 0;
  return std::stoll(digits);
}

// Gives the skin configured for the page's module, or the page's own when there is no controller,
// no module number or no such resource. The module comes from the UI name because this runs in the
// constructor, before initData has set module_idx.
std::string BaseFestivalView::chosenSkin(const std::string& own) const {
  const FestivalController* c = FestivalController::instance();
  const int64_t module = pageModule(getName());
  if (!c || module <= 0) return own;
  // The result of get_module_skin is relative to the ui folder, while own already carries that
  // prefix, so the prefix is added before the two are compared.
  const std::string skin = "ui/" + c->get_module_skin(module);
  if (skin == own || !qv::WidgetManager::getSingleton().resolveResource(skin)) return own;
  return skin;
}

void BaseFestivalView::dtor() {
  // Timers and event handlers test this flag before they touch the page, so a late call after the
  // teardown does nothing.
  destroyed_ = true;
  cfg = main_cfg = Value();
}

// Passes module records on to updateModule once the page knows its event; earlier ones are
// dropped, as there is no config to draw with yet. An override must call this one as well, or its
// page stops hearing about records.
void BaseFestivalView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (!destroyed_ && actType) updateModule(r);
  });
}

// The second half of a page's start, called by the window after opening it. initData must come
// first: it loads cfg and step, which initView draws from.
void BaseFestivalView::initAct(int64_t act) {
  actType = act;
  initData();
  initView();
}

// Common start for the pages. actType, module_idx and viewType must be set beforehand: the first
// two choose the config rows, and viewType picks the right_type area that is shown and given its
// pictures.
void BaseFestivalView::initBaseView() {
  FestivalController* c = ctrl();
  cfg = c ? c->moduleCfg(module_idx) : Value();
  main_cfg = ConfigManager::getFestivalData(L(actType));
  // step picks the section of cfg that holds the current rows, which pages read as cfg.get(step);
  // without a controller the first section is taken.
  step = c ? c->festivalStep(module_idx) : 1;
  if (qv::Widget* root = ui() ? ui()->getSkinRoot() : nullptr) {
    // The event row's offset is in design points; the root scene scales the design to the screen.
    const double s = core::GameHost::current().sceneScale();
    // The shift is relative to the root's present place, so this may run only once in a page's
    // life. With content_x at 20 and a scene scale of 1.5 the root moves 30 to the right; a
    // missing entry should move nothing.
    root->setPosition(root->getPositionX() + static_cast<float>(main_cfg.get("content_x").asNumber() * s),
                      root->getPositionY() + static_cast<float>(main_cfg.get("content_y").asNumber() * s));
  }
  // The timer keeps the remaining time current. The direct call to cutDownTime below fills the
  // text at once, so the page does not stand for a second with an empty time.
  setTimer(1.0, [](BaseView& v, double) { static_cast<BaseFestivalView&>(v).cutDownTime(); });
  if (viewType) setViewShowType();
  cutDownTime();
  setActDes();
  setBasePic();
}

// Refreshes both the open flag and the time text from one controller answer, so the two agree. It
// runs from the timer, hence the checks for a page torn down or not yet started.
void BaseFestivalView::cutDownTime() {
  if (destroyed_ || !actType || !ctrl()) return;
  auto [open, text] = ctrl()->getActOpenTime(actType, module_idx);
  is_open = open;
  set_activity_time(text);
}

void BaseFestivalView::set_activity_time(const std::string& text) {
  if (act_time) act_time->setText(text);
}

// Keeps a second time label, act_time2, for pages whose skin has one; without it no timer is
// started. This label gets the text with its markup stripped, whereas act_time receives it as it
// comes.
void BaseFestivalView::startSecondCountdown() {
  if (!widget("act_time2")) return;
  auto tick = [](BaseView& v, double) {
    auto& page = static_cast<BaseFestivalView&>(v);
    if (page.destroyed_ || !page.ctrl()) return;
    const std::string text = page.ctrl()->getActOpenTime(page.actType, page.module_idx).second;
    // The widget is looked up on each tick instead of being kept, so the timer holds no pointer
    // into the skin.
    if (qv::Widget* w = page.widget("act_time2")) w->setText(qv::richMarkupPlainText(text));
  };
  setTimer(1.0, tick);
  // The first tick is run by hand, as the timer's own comes a second later.
  tick(*this, 0);
}

// Numbers outside 1 to 4 have no area in the skin and are ignored, so the layout in use stays.
void BaseFestivalView::setViewType(int type) {
  if (type < 1 || type > 4) return;
  viewType = type;
  setViewShowType();
}

// Walks through all four areas, so the one shown before is hidden in the same pass. A viewType of
// 0 would hide all four, which is why initBaseView calls this only for a non-zero one.
void BaseFestivalView::setViewShowType() {
  for (int i = 1; i <= 4; ++i)
    if (qv::Widget* area = widget("right_type_" + std::to_string(i))) area->setVisible(i == viewType);
}

void BaseFestivalView::setActDes() {
  const Value des = cfg.get("des");
  // Without a rules text the heading goes blank too, so no label is left standing over an empty
  // space.
  if (!des.isTable() || des.get(int64_t{1}).isNil()) {
    if (lab_des) lab_des->setText("");
    if (act_des) act_des->setText("");
    return;
  }
  const std::string first = des.get(int64_t{1}).toText();
  if (first.empty()) {
    if (lab_des) lab_des->setText("");
    return;
  }
  // The text comes from the config and is shown in a markup label, so it is escaped: a character
  // such as < then appears as written instead of starting a tag.
  if (act_des) act_des->setText(core::AwardFormats::escapeMarkup(first));
}

void BaseFestivalView::showTimeAndDes(bool visible) {
  for (qv::Widget* w : {lab_time, lab_des, act_time, act_des})
    if (w) w->setVisible(visible);
}

void BaseFestivalView::showCommonBg() {
  if (qv::Widget* bg = baseUI ? baseUI->getChild("common_bg") : nullptr) bg->setPicture("kuang_a2.png");
}

// icon is either a list, whose entry i goes to pic_i, or a single path, which goes to pic_1.
// Entries for which the area has no widget are skipped, so a skin may hold fewer pictures than the
// config.
void BaseFestivalView::setBasePic() {
  qv::Widget* area = viewType ? widget("right_type_" + std::to_string(viewType)) : nullptr;
  if (!area) return;
  const Value icon = cfg.get("icon");
  if (icon.isTable()) {
    for (size_t i = 1; i <= icon.size(); ++i)
      if (qv::Widget* p = area->getChild("pic_" + std::to_string(i))) p->setPicture(icon.get(static_cast<int64_t>(i)).toText());
  } else if (qv::Widget* p = area->getChild("pic_1")) {
    p->setPicture(icon.toText());
  }
}

// When hidden, the pictures are left untouched. When shown, an empty banner falls back to the
// common frame.
void BaseFestivalView::setTopDesVisible(bool visible, const std::string& picture, const std::string& banner) {
  qv::Widget* top = widget("s_top_bg");
  if (!top) return;
  top->setVisible(visible);
  if (!visible) return;
  if (qv::Widget* des = widget("top_des_bg")) des->setPicture(picture);
  top->setPicture(banner.empty() ? "act_kuang.png" : banner);
}

void BaseFestivalView::set_activity_info(int index, const std::string& text) {
  if (index != 1 && index != 2) return;
  if (qv::Widget* w = widget("s_des_lab_" + std::to_string(index))) w->setText(text);
}

// Fills one item tile. A null node or item type 0 leaves the tile exactly as it was, so callers
// that reuse tiles must hide the unused ones themselves. The missing parts of a tile are skipped,
// which lets different skins share this method.
void BaseFestivalView::set_item_view(qv::Widget* node, int64_t itemType, int64_t itemNum, bool showName,
                                     std::optional<int64_t> value) {
  if (!node || itemType == 0) return;
  node->setVisible(true);
  node->setIntParam("item_type", itemType);
  qv::Widget* icon = node->getChild("icon");
  if (icon) {
    core::AwardFormats::setItemIcon(icon, itemType);
    // The item type is captured by value, so the tip fits what was drawn even though the caller's
    // variables are gone by then.
    onClick<BaseFestivalView>(*this, icon, [itemType](BaseFestivalView&) {
      TipController::ItemTip tip;
      tip.item_type = itemType;
      TipController::instance().showItemCommTips(tip);
    });
  }
  // A count of zero or less shows no number.
  if (qv::Widget* count = node->getChild("count")) count->setText(itemNum > 0 ? num(itemNum) : "");
  if (qv::Widget* name = node->getChild("name")) {
    name->setVisible(showName);
    if (showName) {
      name->setText(ConfigManager::getItemName(L(itemType)));
      // An item without a colour entry counts as quality 1, and a quality that the colour table
      // does not know is drawn white.
      const int64_t q = ConfigManager::getItemColor(L(itemType)).asInt(1);
      name->setTextColour(core::Color::COLOR_ITEM.has(q) ? core::Color::COLOR_ITEM[q] : core::Color::WHITE);
    }
  }
  // Without a value the badge is not touched at all; 0 hides it, 1 shows one picture and any other
  // value the other.
  if (qv::Widget* xy = node->getChild("xy_img"); xy && value) {
    xy->setVisible(*value != 0);
    if (*value != 0) xy->setPicture(*value == 1 ? "wyx.png" : "xy.png");
  }
}

// The claim index travels in the button's module_index parameter. A null sender or a button
// without a positive index asks for prize 1, which suits pages with a single gift.
void BaseFestivalView::req_get_award(qv::Widget* sender) {
  const long long index = sender ? sender->getIntParam("module_index") : 0;
  if (FestivalController* c = ctrl()) c->festival_takePrize(actType, module_idx, index > 0 ? index : 1);
}

// ============================================================ module 1

void FestivalType01::initData() {
  module_idx = 1;
  viewType = 1;
  initBaseView();
  startSecondCountdown();
  if (qv::Widget* b = widget("btn_get")) {
    b->setIntParam("module_index", 1);
    // The state is asked again at the press, not taken from the last drawing. Only state 0 sends a
    // claim, so a press after the gift was taken sends nothing.
    onClick<FestivalType01>(*this, b, [](FestivalType01& v) {
      if (v.ctrl() && v.ctrl()->festival01_state() == 0) v.req_get_award(v.widget("btn_get"));
    });
  }
  // Remembers where the skin places the list before update_view moves it; the later shifts are
  // measured from here.
  if (qv::Widget* list = widget("s_item_list")) listX_ = list->getPositionX();
  showTimeAndDes(false);
  showCommonBg();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_1);
}

void FestivalType01::initView() {
  if (qv::Widget* bg = widget("page_bg")) bg->setPicture(cfg.get("icon2").get(int64_t{1}).toText());
  setTopDesVisible(false);
  if (qv::Widget* b = widget("btn_get"); b && !cfg.get("btn_skin").toText().empty()) b->setPicture(cfg.get("btn_skin").toText());
  update_view();
}

void FestivalType01::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_1) update_view();
}

void FestivalType01::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  // The red dot's condition doubles as the claimable state, so the badge on the tab and the button
  // on the page follow the same answer.
  const bool claimable = c->get_red(1);
  if (qv::Widget* b = widget("btn_get")) {
    // The effect is taken off before it may be put on again, so repeated redraws cannot pile up
    // several effects on one button.
    core::Badges::removeFlashEffect(b);
    b->setText(claimable ? "领取奖励" : "已领取");
    if (claimable) core::Badges::addFlashEffect(b);
    setWidgetEnabled(b, claimable);
  }
  const int64_t day = c->openDay(actType);
  const Value items = cfg.get(step).get(day).get("items");
  // At most six rewards are laid out; a day without a row shows none.
  const int64_t n = std::min<int64_t>(static_cast<int64_t>(items.size()), 6);
  // Goes over all six places, not just the n filled ones, so that tiles from a day with more
  // rewards are hidden.
  for (int64_t i = 1; i <= 6; ++i) {
    qv::Widget* t = widget("item" + num(i));
    if (!t) continue;
    t->setVisible(i <= n);
    if (i <= n) set_item_view(t, items.get(i).get("itemtype").asInt(), items.get(i).get("num").asInt(), true);
  }
  // Moves the list right by 65.5 for each of the six places left empty. Six rewards give 0, four
  // give 131, and a single one gives 327.5 plus the extra 26.5, 354 in all. Starting from listX_
  // keeps the shift from adding up over redraws.
  if (qv::Widget* list = widget("s_item_list"))
    list->setPositionX(listX_ + static_cast<float>(65.5 * static_cast<double>(6 - n) + (n == 1 ? 26.5 : 0.0)));
}

// ============================================================ module 2

void FestivalType02::initData() {
  module_idx = 2;
  viewType = 3;
  initBaseView();
  startSecondCountdown();
  if (qv::Widget* cur = widget("s_cur_icon"))
    onClick<FestivalType02>(*this, cur, [](FestivalType02& v) {
      TipController::ItemTip tip;
      tip.item_type = v.cfg.get("req").get(int64_t{1}).asInt();
      TipController::instance().showItemCommTips(tip);
    });
  // The page draws from two records, so both are requested and updateModule redraws for either
  // one.
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESIVAL_2_SET);
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_2);
}

void FestivalType02::initView() {
  // The time and rules make way for the common background only when there is no icon at all. The
  // icon may be a string or a table, so a size of 0 alone does not prove it missing.
  if (cfg.get("ui_type").asInt() == 2 && cfg.get("icon").size() == 0 && !cfg.get("icon").isString()) {
    showTimeAndDes(false);
    showCommonBg();
  }
  if (cfg.get("ui_type").asInt() == 2 && cfg.get("icon2").size() > 0)
    if (qv::Widget* bg = widget("page_bg")) bg->setPicture(cfg.get("icon2").get(int64_t{1}).toText());
  update_view();
}

void FestivalType02::addAllGlobalEventHandler() {
  BaseFestivalView::addAllGlobalEventHandler();
  // The amount held and the colour of the costs depend on the bag, which no module record
  // announces. Only the normal package and the page's currency matter here; other item changes are
  // let through without a redraw.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& item) {
    if (destroyed_ || !actType) return;
    if (item.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
    if (item.get("item_type").asInt() == cfg.get("req").get(int64_t{1}).asInt()) update_view();
  });
}

void FestivalType02::updateModule(const Value& r) {
  const int64_t type = r.get("type").asInt();
  if (type == MT::MODULE_TYPE_FESTIVAL_2 || type == MT::MODULE_TYPE_FESIVAL_2_SET) update_view();
}

namespace {
// Counts the normal package only. Without a bag controller the answer is 0, so any real cost
// counts as not met.
int64_t heldInBag(int64_t itemType) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(itemType, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) : 0;
}
}  // namespace

// The exchange of offer i: the cost held, then the server judges the limits.
void FestivalType02::exchange(int64_t i) {
  // Only the cost is checked here, because the button stays enabled when the player has too little
  // and this tip tells why. A used-up limit has already disabled the button in update_view.
  const Value offer = cfg.get(step).get(i);
  if (heldInBag(offer.get("req_itemtype").asInt()) < offer.get("req_num").asInt()) {
    TipController::instance().showTip("道具不足");
    return;
  }
  if (FestivalController* c = ctrl()) c->festival_takePrize(actType, module_idx, i);
}

// Turns the tick of offer i over from its stored state, not from what the checkbox shows. What is
// stored is made by tickValue from the module's start time and the new tick, so the value is tied
// to this run of the event.
void FestivalType02::flipTick(int64_t i) {
  FestivalController* c = ctrl();
  if (!c) return;
  const bool ticked = !c->getModule2ClientData(i);
  c->setModule2ClientData({i}, {FestivalRules::tickValue(c->get_module_start_time(2), ticked)});
}

void FestivalType02::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  const Value offers = cfg.get(step);
  const int64_t currency = cfg.get("req").get(int64_t{1}).asInt();
  if (qv::Widget* w = widget("s_cur_icon")) core::AwardFormats::setItemIcon(w, currency);
  if (qv::Widget* w = widget("s_cur_name")) {
    w->setText(currency ? ConfigManager::getItemName(L(currency)) : "");
    const int64_t q = ConfigManager::getItemColor(L(currency)).asInt(1);
    w->setTextColour(core::Color::COLOR_ITEM.has(q) ? core::Color::COLOR_ITEM[q] : core::Color::WHITE);
  }
  if (qv::Widget* w = widget("s_cur_num")) w->setText(num(heldInBag(currency)));
  // Rows are refilled where they stand, so the scroll position survives the redraws that bag
  // changes set off.
  const std::vector<qv::Widget*> rows = rowsInPlace(widget("s_list"), offers.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const int64_t i = static_cast<int64_t>(k) + 1;
    qv::Widget* row = rows[k];
    const Value offer = offers.get(i);
    const Value reward = offer.get("items").get(int64_t{1});
    set_item_view(row->getChild("reward"), reward.get("itemtype").asInt(), reward.get("num").asInt(), true);
    // Both pairs are what is left and the total, and a total of 0 means that no such limit exists:
    // first the personal limit over the event, then the daily one.
    const auto [gLeft, gTotal] = c->festival02_GleftTime(i);
    const auto [left, total] = c->festival02_leftTime(i);
    std::string limit;
    // Keeps the text at two lines whichever limits exist, so rows line up. With both, the personal
    // limit stands above the daily one. With only one of them, a break comes first and that limit
    // takes the lower line. With neither, just the break is left.
    if (gTotal > 0) {
      const std::string g = "个人限购：<font color = '" + colourOf(gLeft > 0) + "'>" + num(gLeft) + "</font>";
      limit = total == 0 ? "<br/>" + g : g + "<br/>";
    } else {
      limit = "<br/>";
    }
    if (total > 0)
      limit += "今日限购：<font color = '" + colourOf(left > 0) + "'>" + num(left) + "/" + num(total) + "</font>";
    if (qv::Widget* w = row->getChild("limit")) w->setText(limit);
    // A limit blocks the purchase only if it exists: with 0 left of 0 the offer is unlimited, with
    // 0 left of 3 it is used up. Either exhausted limit is enough to disable the button.
    const bool enabled = (gLeft > 0 || gTotal == 0) && (left > 0 || total == 0);
    const int64_t costType = offer.get("req_itemtype").asInt(), costNum = offer.get("req_num").asInt();
    // Too little currency does not disable the button; it colours the cost red and stops the
    // flash, and exchange() answers the press with a tip.
    const bool held = heldInBag(costType) >= costNum;
    if (qv::Widget* w = row->getChild("cost_icon")) core::AwardFormats::setItemIcon(w, costType);
    if (qv::Widget* w = row->getChild("cost_num")) {
      w->setText(num(costNum));
      w->setTextColour(held ? core::Color::GREEN : core::Color::RED);
    }
    const bool ticked = c->getModule2ClientData(i);
    if (qv::Widget* b = row->getChild("btn_buy")) {
      b->setIntParam("module_index", i);
      setWidgetEnabled(b, enabled);
      core::Badges::removeFlashEffect(b);
      // The flash is a reminder the player asks for with the tick, and it shows only when the
      // exchange would really go through.
      if (ticked && enabled && held) core::Badges::addFlashEffect(b);
      onClick<FestivalType02>(*this, b, [i](FestivalType02& v) { v.exchange(i); });
    }
    if (auto* box = dynamic_cast<qv::Checkbox*>(row->getChild("tick"))) box->setChecked(ticked);
    if (qv::Widget* area = row->getChild("tick_area")) {
      area->setIntParam("module_index", i);
      onClick<FestivalType02>(*this, area, [i](FestivalType02& v) { v.flipTick(i); });
    }
  }
}

// ============================================================ goal lists (5, 27)

std::vector<int64_t> FestivalGoalPage::displayOrder(int64_t rows, const std::function<bool(int64_t)>& claimed) {
  // Returns 1-based goal numbers with the unclaimed ones first, each group in config order. Four
  // rows with 1 and 3 claimed give 2, 4, 1, 3. Module 10 uses it for its daily goals too.
  std::vector<int64_t> open, done;
  for (int64_t i = 1; i <= rows; ++i) (claimed(i) ? done : open).push_back(i);
  open.insert(open.end(), done.begin(), done.end());
  return open;
}

void FestivalGoalPage::updateModule(const Value& r) {
  const int64_t type = r.get("type").asInt();
  // Module 5 measures the day's recharge, so a deposit record changes its progress just as its own
  // record does.
  if (type == recordOfPage() || (module_idx == 5 && type == MT::MODULE_TYPE_DEPOSIT)) update_view();
}

// Judges the goal afresh when pressed instead of trusting the drawn button. A claimed goal does
// nothing, a met one is requested from the server, and an unmet one goes to unmet(), where the
// page decides what follows.
void FestivalGoalPage::press(int64_t i) {
  const Value goal = cfg.get(step).get(i);
  if (claimed(i)) return;
  if (requirement(goal) <= progressOf(i)) {
    if (FestivalController* c = ctrl()) c->festival_takePrize(actType, module_idx, i);
    return;
  }
  unmet(i);
}

// The goal index is ignored here; pages with labels of their own per goal override this. Module 5
// invites to recharge while a goal is unmet, the others keep the claim text.
std::string FestivalGoalPage::buttonLabel(int64_t, bool done, bool reached) const {
  return done ? "已领取" : reached ? "领取奖励" : (module_idx == 5 ? "前往充值" : "领取奖励");
}

// The common drawing of the goal pages. What differs comes from the virtual methods: header,
// progress, claimed state, row text, tile count and button rules. A new goal page supplies those
// and leaves this loop alone.
void FestivalGoalPage::update_view() {
  const Value goals = cfg.get(step);
  if (qv::Widget* w = widget(headerWidget())) w->setText(header());
  const int64_t n = static_cast<int64_t>(goals.size());
  std::vector<int64_t> order;
  if (claimedLast())
    order = displayOrder(n, [this](int64_t i) { return claimed(i); });
  else
    for (int64_t i = 1; i <= n; ++i) order.push_back(i);
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), order.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    // k is the place on screen and i the goal's number in the config. They differ once claimed
    // goals sink to the end, so config reads, claims and the click handler must all use i.
    const int64_t i = order[k];
    qv::Widget* row = rows[k];
    const Value goal = goals.get(i);
    const int64_t need = requirement(goal), have = progressOf(i);
    const bool reached = have >= need, done = claimed(i);
    if (qv::Widget* w = row->getChild("caption")) w->setText(module_idx == 27 ? "累计消费" : module_idx == 5 ? "累计充值" : "");
    if (qv::Widget* w = row->getChild("need")) qv::setNumberText(w, qv::numberfont::kRecharge, module_idx == 27 || module_idx == 5 ? num(need) + "y" : "");
    if (qv::Widget* w = row->getChild("desc")) w->setText(rowText(i, have, need));
    const Value items = goal.get("items");
    // Six tiles are visited whatever the goal holds: those beyond its items or beyond tiles() are
    // hidden, and one that the skin lacks is skipped.
    for (int64_t j = 1; j <= 6; ++j) {
      qv::Widget* t = row->getChild("item" + num(j));
      if (!t) continue;
      const Value it = items.get(j);
      t->setVisible(it.isTable() && j <= tiles());
      if (!it.isTable() || j > tiles()) continue;
      int64_t type = it.get("itemtype").asInt();
      // For this kind of gear the config's item type is swapped for the one returned by
      // getMainPlayerEquip, so the tile and its tip show the player's own piece.
      if (BagController::get_sz_type(type) == kLegendRx) type = BagController::getMainPlayerEquip(type);
      set_item_view(t, type, it.get("num").asInt(), false);
    }
    if (qv::Widget* b = row->getChild("btn")) {
      b->setIntParam("module_index", i);
      b->setText(buttonLabel(i, done, reached));
      setWidgetEnabled(b, buttonEnabled(done, reached));
      core::Badges::removeFlashEffect(b);
      // Flashes only while there is something to collect: the requirement met and the goal not yet
      // claimed.
      if (reached && !done) core::Badges::addFlashEffect(b);
      onClick<FestivalGoalPage>(*this, b, [i](FestivalGoalPage& v) { v.press(i); });
    }
  }
}

// ---- module 4: goal 1 today's recharged diamonds, goal 2 today's liveness, the others the event's counter.
void FestivalType04::initData() {
  module_idx = 4;
  viewType = 3;
  initBaseView();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_4);
  if (qv::Widget* w = widget("s_recharge")) w->setVisible(false);
}
// The goals count different things: key 2 of the deposit record for the first, key 100 of the
// liveness record for the second, and key 101 of this module's record for the third onwards, which
// therefore all share one counter.
int64_t FestivalType04::progressOf(int64_t i) const {
  if (i == 1) return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(int64_t{2}).asInt();
  if (i == 2) return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_LIVENESS).get(int64_t{100}).asInt();
  return FestivalController::moduleKey(4, 101);
}
// In this module's record key i is the claim mark of goal i, and any non-zero value means claimed.
// Key 101 next to them is the counter, not a claim.
bool FestivalType04::claimed(int64_t i) const { return FestivalController::moduleKey(4, i) != 0; }
std::string FestivalType04::header() const {
  // Day 1 stands in when there is no controller. If the day has no Chinese numeral, plain digits
  // are used, as in 第12天.
  const int64_t day = ctrl() ? ctrl()->openDay(actType) : 1;
  const auto chinese = core::AwardFormats::toChineseNumber(L(day));
  return "第" + (chinese ? *chinese : num(day)) + "天";
}
int64_t FestivalType04::recordOfPage() const { return MT::MODULE_TYPE_FESTIVAL_4; }
// The real amount is shown (a requirement above 1 reads as reached once met).
std::string FestivalType04::rowText(int64_t i, int64_t have, int64_t need) const {
  // Only the config label is escaped. The progress part brings its own colour markup and must stay
  // unescaped, or the tags would show as text.
  const std::string label = core::AwardFormats::escapeMarkup(cfg.get("labels").get(i).toText());
  const std::string progressText = "(" + num(have) + "/" + num(need) + ")";
  return label + " " + (have >= need ? core::Color::getGreenTxt(Value(progressText)) : core::Color::getRedTxt(Value(progressText)));
}
// An unmet goal takes its label from the config, one per goal, since each leads somewhere else.
std::string FestivalType04::buttonLabel(int64_t i, bool done, bool reached) const {
  if (done) return "已领取";
  if (reached) return "可领取";
  return cfg.get("btn_labels").get(i).toText();
}
// Follows the goal's configured link, then closes the festival window so that the destination is
// not covered. A goal without a link just closes the window.
void FestivalType04::unmet(int64_t i) {
  const std::string link = cfg.get("link").get(i).toText();
  if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
  if (FestivalController* c = ctrl()) c->closeFestivalWin();
}

// ---- module 6: the event's boss kills.
void FestivalType06::initData() {
  module_idx = 6;
  viewType = 3;
  initBaseView();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_6);
}
int64_t FestivalType06::progress() const { return FestivalController::moduleKey(6, 101); }
bool FestivalType06::claimed(int64_t i) const { return FestivalController::moduleKey(6, i) != 0; }
int64_t FestivalType06::recordOfPage() const { return MT::MODULE_TYPE_FESTIVAL_6; }
// The table's text is filled with the requirement, never used as a format.
std::string FestivalType06::rowText(int64_t, int64_t have, int64_t need) const {
  // The number is put in before the escaping, so the whole config text is escaped in one go, and
  // the coloured progress is added afterwards as live markup.
  const std::string text = core::AwardFormats::escapeMarkup(FestivalRules::fillNumber(cfg.get("req").get(int64_t{1}).toText(), need));
  const std::string progressText = "(" + num(have) + "/" + num(need) + ")";
  return text + " <font color='" + colourOf(have >= need) + "'>" + progressText + "</font>";
}
std::string FestivalType06::buttonLabel(int64_t, bool done, bool) const { return done ? "已领取" : "领取奖励"; }

void FestivalType05::initData() {
  module_idx = 5;
  viewType = 3;
  initBaseView();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_5);
}
int64_t FestivalType05::progress() const { return FestivalController::getDayChargeRMB(); }
// Claims are asked from the controller; without one nothing counts as claimed, and press() then
// finds no controller to send a claim through either.
bool FestivalType05::claimed(int64_t i) const { return ctrl() && ctrl()->festival05_state(i); }
std::string FestivalType05::header() const { return "今日累计充值：" + num(FestivalController::getDayChargeRMB()) + "元"; }
int64_t FestivalType05::recordOfPage() const { return MT::MODULE_TYPE_FESTIVAL_5; }
void FestivalType05::unmet(int64_t i) {
  // The link is read before the window is closed: closing can end this page, and its teardown
  // empties cfg.
  const std::string link = cfg.get("link").get(i).toText();
  if (FestivalController* c = ctrl()) c->closeFestivalWin();
  if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
}

void FestivalType27::initData() {
  module_idx = 27;
  viewType = 3;
  initBaseView();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_27);
  // Comes after initBaseView, which has just written the time and rules texts; this page shows the
  // common background instead of them.
  showTimeAndDes(false);
  showCommonBg();
}
// Value 1 of the module's data is the amount spent and value 2 the claims. Without a controller
// both the progress and the claims read as none.
int64_t FestivalType27::progress() const { return ctrl() ? ctrl()->festival27_data(1) : 0; }
bool FestivalType27::claimed(int64_t i) const {
  // All claims of this module share one number, with a bit for each goal, unlike modules 4 and 6,
  // which keep a key per goal.
  return ctrl() && FestivalRules::bitSet(ctrl()->festival27_data(2), i);
}
std::string FestivalType27::header() const { return "累计消费：" + num(progress()) + "元"; }
int64_t FestivalType27::recordOfPage() const { return MT::MODULE_TYPE_FESTIVAL_27; }

// ============================================================ module 7

void FestivalType07::initData() {
  module_idx = 7;
  viewType = 3;
  initBaseView();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_7);
}

void FestivalType07::active(const ViewArgs& args) {
  BaseFestivalView::active(args);
  // Opening the page counts as having seen it, so module 7's red dot is reset here and not upon a
  // purchase.
  if (FestivalController* c = ctrl()) c->reset_red_module_7();
}

void FestivalType07::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_7) update_view();
}

// Draws two shelves, each selling its packs of the day one after another: a shelf shows just the
// next pack in its chain.
void FestivalType07::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  const int64_t day = c->openDay(actType);
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), 2);
  for (size_t k = 0; k < rows.size(); ++k) {
    const int64_t shelf = static_cast<int64_t>(k) + 1;
    qv::Widget* row = rows[k];
    const Value chain = cfg.get(step).get(shelf).get(day);
    const int64_t n = static_cast<int64_t>(chain.size());
    // festival07_state gives how many packs of the shelf's chain are bought. With three packs and
    // a state of 1, pack 2 is offered; with a state of 3, next is 4, so the shelf is sold out and
    // keeps showing pack 3 with its button disabled.
    const int64_t next = c->festival07_state(shelf) + 1;
    const bool soldOut = next > n;
    // A shelf without a chain today shows nothing to buy.
    row->setVisible(n > 0);
    // Must come before the pack is read: with an empty chain both next and n point at no pack.
    if (n == 0) continue;
    const Value pack = chain.get(soldOut ? n : next);
    const Value item = pack.get("items").get(int64_t{1});
    // The former price is the item's unit price times the number in the pack, so a pack of 5 at a
    // unit price of 20 shows 100 next to what is asked now.
    const int64_t old = static_cast<int64_t>(ConfigManager::getItemPrice(item.get("itemtype"), 0)) * item.get("num").asInt();
    const int64_t now = pack.get("req_gold").asInt();
    const auto digits = FestivalRules::discountDigits(now, old);
    // The sale badge needs a discount to show. It stays hidden when none can be worked out and
    // also when the digits come to 0.0.
    if (qv::Widget* sale = row->getChild("saleBG")) {
      sale->setVisible(digits && !(digits->first == "0" && digits->second == "0"));
      if (qv::Widget* t = sale->getChild("sale_txt"); t && digits) t->setText(digits->first + "." + digits->second);
    }
    set_item_view(row->getChild("item"), item.get("itemtype").asInt(), item.get("num").asInt(), true);
    if (qv::Widget* b = row->getChild("btn")) {
      b->setIntParam("module_index", shelf);
      setWidgetEnabled(b, !soldOut);
      b->setText(soldOut ? "已购买" : "购 买");
      // The index sent is the shelf, not the pack, so the page does not name the place in the
      // chain that it means to buy.
      onClick<FestivalType07>(*this, b, [shelf](FestivalType07& v) {
        if (FestivalController* fc = v.ctrl()) fc->festival_takePrize(v.actType, v.module_idx, shelf);
      });
    }
    if (qv::Widget* g = row->getChild("goldpic_1"))
      if (qv::Widget* v = g->getChild("value")) v->setText(num(old));
    if (qv::Widget* g = row->getChild("goldpic_2"))
      if (qv::Widget* v = g->getChild("value")) v->setText(num(now));
  }
}

// ============================================================ module 10

void FestivalType10::initData() {
  module_idx = 10;
  viewType = 3;
  initBaseView();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_10);
}

void FestivalType10::initView() {
  update_view();
  // The note names the days of the first continuous goal only; without such a goal in this step it
  // is blank.
  const Value first = cfg.get("continue_day").get(step).get(int64_t{1});
  if (qv::Widget* w = widget("s_note"))
    w->setText(first.isTable() ? "<font align='center'>累计充值" + num(first.get("charge_days").asInt()) + "天<br/>即可领取</font>" : "");
}

void FestivalType10::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_10) update_view();
}

// A claimed goal ignores the press. A goal met by today's recharge, key 2 of the module's record,
// is claimed; otherwise the player is taken along the goal's link. The window closes in that last
// case even when the link is empty.
void FestivalType10::pressDaily(int64_t i) {
  FestivalController* c = ctrl();
  if (!c || c->festival10_state(i)) return;
  if (cfg.get(step).get(i).get("rmb").asInt() <= FestivalController::moduleKey(10, 2)) {
    c->festival_takePrize(actType, module_idx, i);
    return;
  }
  const std::string link = cfg.get("link").get(i).toText();
  if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
  c->closeFestivalWin();
}

// A continuous goal claims only when its days are reached and it is not claimed yet.
void FestivalType10::pressContinuous(int64_t k) {
  FestivalController* c = ctrl();
  if (!c) return;
  const Value goal = cfg.get("continue_day").get(step).get(k);
  // The days reached for continuous goal k stand under key 10 + k of the module's record, so goal
  // 1 reads key 11.
  const int64_t days = FestivalController::moduleKey(10, 10 + k);
  if (days >= goal.get("charge_days").asInt()) {
    // Daily and continuous goals share one index range in the claim, the continuous ones following
    // the daily ones. With five daily goals, continuous goal 2 is sent as 7. Changing the number
    // of daily rows in the config therefore shifts these indices too.
    if (!c->festival10_state2(k)) c->festival_takePrize(actType, module_idx, static_cast<int64_t>(cfg.get(step).size()) + k);
    return;
  }
  // Before the days are reached, a press shows the tip of the goal's first reward instead of
  // claiming.
  TipController::ItemTip tip;
  tip.item_type = goal.get("items").get(int64_t{1}).get("itemtype").asInt();
  TipController::instance().showItemCommTips(tip);
}

void FestivalType10::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  const Value daily = cfg.get(step);
  const Value cont = cfg.get("continue_day").get(step);
  const int64_t today = FestivalController::moduleKey(10, 2);
  if (qv::Widget* w = widget("s_recharge")) w->setText("今日累计充值：" + num(today) + "元");
  // Claimed daily goals sink to the end, so the number i from order, not the row's place,
  // identifies the goal in the config and in the claim.
  const std::vector<int64_t> order = FestivalGoalPage::displayOrder(
      static_cast<int64_t>(daily.size()), [c](int64_t i) { return c->festival10_state(i); });
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), order.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    const int64_t i = order[r];
    const Value goal = daily.get(i);
    const bool reached = today >= goal.get("rmb").asInt(), claimed = c->festival10_state(i);
    qv::Widget* row = rows[r];
    if (qv::Widget* w = row->getChild("need")) qv::setNumberText(w, qv::numberfont::kRecharge, num(goal.get("rmb").asInt()) + "y");
    const Value items = goal.get("items");
    for (int64_t j = 1; j <= 6; ++j) {
      qv::Widget* t = row->getChild("item" + num(j));
      if (!t) continue;
      t->setVisible(items.get(j).isTable());
      if (!items.get(j).isTable()) continue;
      int64_t type = items.get(j).get("itemtype").asInt();
      if (BagController::get_sz_type(type) == kLegendRx) type = BagController::getMainPlayerEquip(type);
      set_item_view(t, type, items.get(j).get("num").asInt(), false);
    }
    if (qv::Widget* b = row->getChild("btn")) {
      b->setIntParam("module_index", i);
      b->setText(claimed ? "已领取" : reached ? "领取奖励" : "前往充值");
      // Only a claimed goal is disabled. An unmet one stays pressable because its button leads to
      // the recharge.
      setWidgetEnabled(b, !claimed);
      core::Badges::removeFlashEffect(b);
      if (reached && !claimed) core::Badges::addFlashEffect(b);
      onClick<FestivalType10>(*this, b, [i](FestivalType10& v) { v.pressDaily(i); });
    }
  }
  // The second list names its rows with another prefix, so a lookup by name cannot confuse them
  // with the daily rows. These rows are not reordered: row r is goal r + 1.
  const std::vector<qv::Widget*> crows = rowsOf(widget("s_list2"), cont.size(), "crow");
  for (size_t r = 0; r < crows.size(); ++r) {
    const int64_t k = static_cast<int64_t>(r) + 1;
    const Value goal = cont.get(k);
    const int64_t days = FestivalController::moduleKey(10, 10 + k), need = goal.get("charge_days").asInt();
    const bool reached = days >= need, claimed = c->festival10_state2(k);
    qv::Widget* row = crows[r];
    if (qv::Widget* w = row->getChild("progress")) {
      w->setText("（" + num(days) + "/" + num(need) + "）");
      w->setTextColour(reached ? core::Color::GREEN : core::Color::RED);
    }
    if (qv::Widget* w = row->getChild("req")) w->setText("连充" + num(goal.get("rmb").asInt()) + "元");
    const Value first = goal.get("items").get(int64_t{1});
    qv::Widget* tile = row->getChild("icon_tile");
    set_item_view(tile, first.get("itemtype").asInt(), first.get("num").asInt(), false);
    if (qv::Widget* icon = tile ? tile->getChild("icon") : nullptr) {
      icon->setIntParam("module_index", static_cast<int64_t>(daily.size()) + k);
      // The icon stays enabled after the claim and is only greyed. It serves both as claim button
      // and as the way to the reward's tip, and pressContinuous decides which of them a press
      // means.
      setWidgetEnabled(icon, true);
      icon->setGrey(claimed);
      onClick<FestivalType10>(*this, icon, [k](FestivalType10& v) { v.pressContinuous(k); });
    }
    if (qv::Widget* w = row->getChild("can_claim")) w->setVisible(reached && !claimed);
    if (qv::Widget* w = row->getChild("claimed")) w->setVisible(claimed);
  }
}

// ============================================================ module 8

void FestivalType08::initData() {
  module_idx = 8;
  viewType = 3;
  initBaseView();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESIVAL_8_SET);
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_8);
}

void FestivalType08::addAllGlobalEventHandler() {
  BaseFestivalView::addAllGlobalEventHandler();
  // The materials held come from the bag, so bag changes must redraw the page. watched_ collects
  // the material types while update_view draws the recipes, which keeps unrelated items from
  // causing a redraw.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& item) {
    if (destroyed_ || !actType) return;
    if (item.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
    if (watched_.count(item.get("item_type").asInt())) update_view();
  });
}

void FestivalType08::updateModule(const Value& r) {
  const int64_t type = r.get("type").asInt();
  if (type == MT::MODULE_TYPE_FESTIVAL_8 || type == MT::MODULE_TYPE_FESIVAL_8_SET) update_view();
}

// Checks the materials one by one and stops at the first that falls short, with a tip and no
// request. The daily limit is not tested here, as update_view disables the button once none is
// left.
void FestivalType08::exchange(int64_t i) {
  const Value req = cfg.get(step).get(i).get("req_items");
  for (size_t k = 1; k <= req.size(); ++k)
    if (heldInBag(req.get(static_cast<int64_t>(k)).get("itemtype").asInt()) < req.get(static_cast<int64_t>(k)).get("num").asInt()) {
      TipController::instance().showTip("材料不足");
      return;
    }
  if (FestivalController* c = ctrl()) c->festival_takePrize(actType, module_idx, i);
}

void FestivalType08::flipTick(int64_t i) {
  FestivalController* c = ctrl();
  if (!c) return;
  const bool ticked = !c->getModule8ClientData(i);
  // Stored the same way as module 2's ticks, but with module 8's own start time and its own client
  // data, so the ticks of the two pages do not mix.
  c->setModule8ClientData({i}, {FestivalRules::tickValue(c->get_module_start_time(8), ticked)});
}

void FestivalType08::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  const Value recipes = cfg.get(step);
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), recipes.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const int64_t i = static_cast<int64_t>(k) + 1;
    qv::Widget* row = rows[k];
    const Value recipe = recipes.get(i);
    const auto [left, limit] = c->festival08_leftTime(i);
    const bool available = left > 0, ticked = c->getModule8ClientData(i);
    if (qv::Widget* w = row->getChild("daily")) {
      w->setText("(每日" + num(left) + "/" + num(limit) + ")");
      w->setTextColour(available ? core::Color::GREEN : core::Color::RED);
    }
    const Value req = recipe.get("req_items");
    // Starts true and can only fall: one material short leaves it false for the rest of the row.
    // Unused places are skipped, so a recipe with two materials is judged by those two.
    bool enough = true;
    for (int64_t j = 1; j <= 5; ++j) {
      qv::Widget* t = row->getChild("mat" + num(j));
      qv::Widget* have = row->getChild("have" + num(j));
      const Value m = req.get(j);
      // Tile and amount are shown or hidden together, before the skip below, so a place the recipe
      // does not use is cleared as well.
      if (t) t->setVisible(m.isTable());
      if (have) have->setVisible(m.isTable());
      if (!m.isTable()) continue;
      const int64_t type = m.get("itemtype").asInt(), need = m.get("num").asInt();
      watched_.insert(type);
      const int64_t shownType = BagController::get_sz_type(type) == kLegendRx ? BagController::getMainPlayerEquip(type) : type;
      set_item_view(t, shownType, need, false);
      const int64_t held = heldInBag(shownType);
      enough = enough && held >= need;
      if (have) {
        have->setText("(" + num(held) + "/" + num(need) + ")");
        have->setTextColour(held >= need ? core::Color::GREEN : core::Color::RED);
      }
    }
    const Value product = recipe.get("items").get(int64_t{1});
    set_item_view(row->getChild("product"), product.get("itemtype").asInt(), product.get("num").asInt(), true);
    if (qv::Widget* b = row->getChild("btn_buy")) {
      b->setIntParam("module_index", i);
      // Only the daily limit disables the button. Missing materials leave it pressable, so that
      // exchange() can say what is wrong.
      setWidgetEnabled(b, available);
      core::Badges::removeFlashEffect(b);
      if (enough && available && ticked) core::Badges::addFlashEffect(b);
      onClick<FestivalType08>(*this, b, [i](FestivalType08& v) { v.exchange(i); });
    }
    if (auto* box = dynamic_cast<qv::Checkbox*>(row->getChild("tick"))) box->setChecked(ticked);
    if (qv::Widget* area = row->getChild("tick_area")) {
      area->setIntParam("module_index", i);
      onClick<FestivalType08>(*this, area, [i](FestivalType08& v) { v.flipTick(i); });
    }
  }
}

// ============================================================ module 9

void FestivalType09::initData() {
  module_idx = FC::MODULE_TYPE_BOSS;
  viewType = 3;
  initBaseView();
  onClick<FestivalType09>(*this, widget("btn_go"), [](FestivalType09& v) { v.go(); });
}

void FestivalType09::initView() {
  // The boss state moves with time, and this page requests no record that would announce it, so it
  // is asked again each second. The call at the end of initView draws the first state without
  // waiting.
  setTimer(1.0, [](BaseView& v, double) { static_cast<FestivalType09&>(v).update_view(); });
  const Value pics = cfg.get("icon2");
  if (qv::Widget* w = widget("page_pic")) w->setPicture(pics.get(int64_t{1}).toText());
  if (qv::Widget* w = widget("title_pic")) w->setPicture(pics.get(int64_t{2}).toText());
  if (qv::Widget* b = widget("btn_go"); b && !cfg.get("btn_skin").toText().empty()) b->setPicture(cfg.get("btn_skin").toText());
  update_view();
}

void FestivalType09::update_view() {
  if (destroyed_ || !ctrl()) return;
  // Kept in a member because go() acts on it: a press is judged by the state the player saw on the
  // button.
  state_ = ctrl()->get_boss_kill_state().state;
  qv::Widget* b = widget("btn_go");
  if (!b) return;
  if (qv::Widget* red = b->getChild("red")) red->setVisible(state_ == 1);
  // Indexed by the state itself, with an empty entry for 0. States outside 1 to 4 are caught
  // before the lookup and give an empty label.
  static const char* labels[] = {"", "前往击杀", "已击杀", "未刷新", "已结束"};
  b->setText(state_ >= 1 && state_ <= 4 ? labels[state_] : "");
  // State 3 stays pressable although there is nothing to go to yet, so go() can answer that the
  // activity has not begun. States 2 and 4 are disabled.
  setWidgetEnabled(b, state_ == 1 || state_ == 3);
}

void FestivalType09::go() {
  if (state_ == 3) {
    TipController::instance().showTip("活动尚未开始");
    return;
  }
  if (state_ != 1) return;
  // fly_id is read before the window closes, because closing can end the page and its teardown
  // empties cfg. The teleport below uses only this local copy.
  const int64_t fly = cfg.get("fly_id").asInt();
  if (FestivalController* c = ctrl()) c->closeFestivalWin();
  if (SceneController* scene = SceneController::instance(); scene && fly > 0) scene->onActivityTeleport(fly);
}

// ============================================================ module 12

void FestivalType12::initData() {
  module_idx = 12;
  viewType = 3;
  initBaseView();
  showTimeAndDes(false);
  showCommonBg();
  startSecondCountdown();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_12);
}

void FestivalType12::active(const ViewArgs& args) {
  BaseFestivalView::active(args);
  // As in module 7, seeing the page is enough to reset its red dot.
  if (FestivalController* c = ctrl()) c->reset_red_module_12();
}

void FestivalType12::addAllGlobalEventHandler() {
  BaseFestivalView::addAllGlobalEventHandler();
}

// The prices follow today's recharge too: a recharge redraws them.
void FestivalType12::updateModule(const Value& r) {
  const int64_t type = r.get("type").asInt();
  if (type == MT::MODULE_TYPE_FESTIVAL_12 || type == MT::MODULE_TYPE_DEPOSIT) update_view();
}

// The price to display for pack i: its list price lowered by the pack's rebate and the extra of
// today's recharge tier. It serves the drawing only; the purchase request carries just the pack's
// index, not a price.
int64_t FestivalType12::priceOf(int64_t i) const {
  FestivalController* c = ctrl();
  if (!c) return 0;
  const Value pack = c->todayPacks12().get(i);
  const auto bonus = FestivalRules::tierBonus(cfg.get("req"), FestivalController::getDayChargeRMB());
  return FestivalRules::packPrice(pack.get("gold").asInt(), pack.get("rebate").asInt(), bonus.extra);
}

void FestivalType12::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  const Value packs = c->todayPacks12();
  // Taken here for the gap, shown in num_target. priceOf works the tier out again from the same
  // recharge figure, so the gap and the prices belong to the same tier.
  const auto bonus = FestivalRules::tierBonus(cfg.get("req"), FestivalController::getDayChargeRMB());
  if (qv::Widget* w = widget("num_target")) w->setText(num(bonus.gap));
  const std::vector<qv::Widget*> rows = rowsOf(widget("stage_list"), packs.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const int64_t i = static_cast<int64_t>(k) + 1;
    qv::Widget* row = rows[k];
    const Value pack = packs.get(i);
    const int64_t list = pack.get("gold").asInt(), price = priceOf(i);
    const auto digits = FestivalRules::discountDigits(price, list);
    if (qv::Widget* sale = row->getChild("saleBG")) {
      // Hidden when no discount can be worked out or when the digits come to 0.0, as on the
      // shelves of module 7.
      const bool shown = digits && !(digits->first == "0" && digits->second == "0");
      sale->setVisible(shown);
      if (qv::Widget* t = sale->getChild("sale_txt"); t && digits) t->setText(digits->first + "." + digits->second);
    }
    const Value item = pack.get("items").get(int64_t{1});
    set_item_view(row->getChild("itemBG"), item.get("itemtype").asInt(), item.get("num").asInt(), true);
    const auto [left, limit] = c->festival12_leftTime(i);
    if (qv::Widget* b = row->getChild("btn_lq")) {
      b->setIntParam("module_index", i);
      setWidgetEnabled(b, left > 0);
      b->setText(left > 0 ? "购 买" : "已购买");
      onClick<FestivalType12>(*this, b, [i](FestivalType12& v) {
        // The row is found by name at the press, not held by pointer, since each redraw makes the
        // rows anew. The name relies on the default prefix and the numbering from 1 in rowsOf. If
        // no row is found, req_get_award gets null and falls back to index 1.
        qv::Widget* rowWidget = v.widget("row" + std::to_string(i));
        v.req_get_award(rowWidget ? rowWidget->getChild("btn_lq") : nullptr);
      });
    }
    if (qv::Widget* w = row->getChild("lab_limit"))
      w->setText("<font align='center'>每日限购：<font color='" + colourOf(left > 0) + "'>" + num(left) + "/" + num(limit) +
                 "</font></font>");
    if (qv::Widget* g = row->getChild("goldpic_1"))
      if (qv::Widget* v = g->getChild("value")) v->setText(num(list));
    if (qv::Widget* g = row->getChild("goldpic_2"))
      if (qv::Widget* v = g->getChild("value")) v->setText(num(price));
  }
}

}  // namespace game
