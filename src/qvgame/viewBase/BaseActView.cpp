/*
 * Provides two window bases and the frame helpers they share. BaseActView builds a tab for each
 * configured page, and selectPage hides the page left behind, opens or shows the chosen one and
 * places it beside the tabs. BaseActView2 is a page that takes its record through updateViewInfo,
 * refreshes its time text once a second and sends claims. Time texts, open state and claim numbers
 * come from ViewHooks by actType, so that must be set before they mean anything.
 */
#include "qvgame/viewBase/BaseActView.h"

#include <algorithm>

#include "core/RedDot/RedDotManager.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "qvgame/mvc/ViewHooks.h"
#include "qvgame/tip/TipController.h"
#include "core/uiutil/AwardFormats.h"

namespace game {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  // The length test must come first: with a shorter s the unsigned subtraction would wrap and
  // compare would throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

constexpr const char* kTabTemplate = "tabItem";
constexpr float kTabGap = 4;

}  // namespace

// The title text or picture of a frame (shared with the other window bases).
void applyTitle(qv::Widget* frame, const std::string& title);

// Shows one of the four panels and hides the others; a type outside 1 to 4 hides them all.
void ActFrame::applyViewType(BaseView& view, int viewType) {
  for (int i = 1; i <= 4; ++i)
    if (qv::Widget* con = view.widget("con_type" + std::to_string(i))) con->setVisible(i == viewType);
}

void ActFrame::applyBasePic(BaseView& view, int viewType, const std::vector<std::string>& pictures) {
  qv::Widget* con = view.widget("con_type" + std::to_string(viewType));
  if (!con) return;
  // Pictures go by position, the first to img_pic1; slots past the end of the list keep what they
  // show.
  for (size_t i = 0; i < pictures.size(); ++i)
    if (qv::Widget* pic = con->getChild("img_pic" + std::to_string(i + 1))) pic->setPicture(pictures[i]);
}

// --- the family window ---

void BaseActView::ctor(const ViewOptions&) {
  applyTitle(ui(), core::classValue(classInfo(), "TITLE_NAME").asString());
  if (qv::Widget* btn = widget("btnClose"))
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  if (qv::Widget* info = widget("lab_info2"))
    bindEvent(info, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<BaseActView&>(v).onLabelClicked(); });
  // These pointers belong to the skin and may be null when the layout lacks the widget, so users
  // test them first.
  s_left_list_view = widget("lv_left");
  act_des = widget("lab_des");
  act_time = widget("lab_time");
  if (qv::Widget* templ = widget(kTabTemplate)) templ->setVisible(false);
}

void BaseActView::dtor() {
  // The tabs go with the skin; nothing is left pointing at them.
  _m_node.clear();
  // The map holds weak references, so clearing it does not close the pages themselves.
  pageUIs.clear();
}

std::string BaseActView::titleShown() const {
  // A picture title wins over a text one; without either the result is an empty string.
  if (qv::Widget* pic = widget("title"); pic && !pic->getPicture().empty()) return pic->getPicture();
  if (qv::Widget* label = widget("lblTitle")) return label->getText();
  return "";
}

void BaseActView::initView() {
  const PageConfig* rows = core::classTyped<PageConfig>(classInfo(), "PAGECONFIG");
  rows_ = rows ? *rows : PageConfig{};
  qv::Widget* templ = widget(kTabTemplate);
  if (!s_left_list_view || !templ) return;
  // A second call reuses the tabs made by the first (one binding each). More
  // tabs than the list holds are drawn smaller, so that every tab stays in
  // the list where a finger reaches it.
  const float pitch = templ->getHeight() + kTabGap;
  // Shrinks the tabs just enough to fit. A list 400 high with a pitch of 80 and 8 rows gives 400 /
  // 640 = 0.625, so the tabs stand 50 apart; 4 rows would give 1.25, capped at 1. The test for no
  // rows avoids a division by zero.
  const float fit = rows_.empty() ? 1.f : std::min(1.f, s_left_list_view->getHeight() / (pitch * static_cast<float>(rows_.size())));
  // The first tab's position lies half a scaled tab below the list's top edge.
  float y = s_left_list_view->getHeight() - templ->getHeight() * fit / 2;
  for (size_t k = 0; k < rows_.size(); ++k) {
    const int index = static_cast<int>(k) + 1;
    qv::Widget* tab = _m_node.count(index) ? _m_node[index] : nullptr;
    if (!tab) {
      tab = templ->clone("tab" + std::to_string(index));
      s_left_list_view->addChildWidget(tab);
      _m_node[index] = tab;
    }
    tab->setVisible(true);
    tab->setTouchEnabled(true);
    tab->setScale(fit);
    tab->setPosition(templ->getPositionX(), y);
    y -= pitch * fit;
    fillTab(index, tab);
    bindEvent(tab, "Clicked", [index](BaseView& v, const qv::EventArgs&) { static_cast<BaseActView&>(v).selectPage(index); });
  }
  // A repeated call keeps the chosen page while its number still exists, and otherwise falls back
  // to the first.
  if (!rows_.empty()) selectPage(_page_index >= 1 && _page_index <= static_cast<int>(rows_.size()) ? _page_index : 1);
}

void BaseActView::fillTab(int index, qv::Widget* tab) {
  const PageRow& row = rows_[index - 1];
  // The title field holds either a picture path or plain text, told apart by its ending; the
  // widget for the other kind is hidden.
  const bool picture = endsWith(row.tilte, ".png");
  if (qv::Widget* img = tab->getChild("img_title")) {
    img->setVisible(picture);
    if (picture) img->setPicture(row.tilte);
  }
  if (qv::Widget* lab = tab->getChild("lab_title")) {
    lab->setVisible(!picture);
    lab->setText(picture ? "" : row.tilte);
  }
  // A badge number of 0 means the tab gets no red dot.
  if (const int badge = tabBadge(row)) {
    tab->setIntParam("red_dot", badge);
    core::NodeBindRedDot(badge, tab);
  }
  if (qv::Widget* sel = tab->getChild("img_sel")) sel->setVisible(false);
}

bool BaseActView::selectPage(int index) {
  // A number without a row is refused before anything changes, so the current page and its mark
  // stay.
  if (index < 1 || index > static_cast<int>(rows_.size())) return false;
  const int previous = _page_index;
  for (auto& [i, tab] : _m_node)
    if (qv::Widget* sel = tab->getChild("img_sel")) sel->setVisible(i == index);
  _page_index = index;
  const PageRow& row = rows_[index - 1];
  core::UI& ui = core::UI::instance();
  if (previous != index) {
    auto it = pageUIs.find(previous);
    std::shared_ptr<BaseView> page = it != pageUIs.end() ? it->second.lock() : nullptr;
    // The old page is hidden only if it is still the one open under its name, and not if the new
    // tab uses the same name, which would hide the page about to be shown.
    if (page && ui.getOpenedUI2(page->getName()) == page.get() && page->getName() != row.uiName)
      ui.hide(page->getName());
  }
  if (!row.uiName.empty()) {
    // A page already open is shown again instead of being opened a second time; either way just a
    // weak reference is kept, so this window does not prolong the page's life.
    if (auto* open = dynamic_cast<BaseView*>(ui.getOpenedUI2(row.uiName))) {
      ui.show(row.uiName);
      pageUIs[index] = open->weak_from_this();
      placePage(*open);
    } else if (auto page = std::dynamic_pointer_cast<BaseView>(ui.open(row.uiName, this))) {
      pageUIs[index] = page;
      placePage(*page);
    }
  }
  ViewHooks::actTabChosen()(actType, index);
  // Needs _page_index already set, because the open state and time text are asked for by activity
  // and page. onChangePage runs last and so finds is_open up to date.
  cutDownTime();
  onChangePage(index);
  return true;
}

// A page of the content area's size stands on that area, right of the tab
// list (not in the middle of the screen, over the tabs); a page of the
// window's whole size keeps its own place.
void BaseActView::placePage(BaseView& page) {
  qv::Widget* area = widget("con_type1");
  qv::Widget* skin = page.ui();
  if (!area || !skin || skin == ui()) return;
  // The page's holder spans the screen; its skin is the one child in it.
  auto fits = [&](const qv::Widget* w) {
    // One unit of slack lets a page of the area's own size pass despite rounding.
    return w->getWidth() <= area->getWidth() + 1 && w->getHeight() <= area->getHeight() + 1;
  };
  // A skin too large for the area is looked into: with exactly one child that fits, that child is
  // moved instead. Otherwise the page keeps its place.
  if (!fits(skin)) {
    const auto& children = skin->getChildWidgets();
    if (children.size() != 1 || !fits(children.front())) return;
    skin = children.front();
  }
  const engine::Vec2 centre = area->getWorldCenter();
  const engine::Node* parent = skin->getParent();
  // Positions count in the parent's space, so the area's world centre is converted before use.
  const engine::Vec2 at = parent ? parent->convertToNodeSpace(centre) : centre;
  const engine::Vec2 anchor = skin->getAnchorPoint();
  // Corrects for the anchor so that the middle lands on the centre: at width 200 and scale 1, an
  // anchor of 0 shifts x by -100 and an anchor of 0.5 by nothing.
  skin->setPosition(at.x - (0.5f - anchor.x) * skin->getWidth() * skin->getScaleX(),
                    at.y - (0.5f - anchor.y) * skin->getHeight() * skin->getScaleY());
}

void BaseActView::cutDownTime() {
  auto [open, text] = ViewHooks::actOpenTime()(actType, _page_index);
  is_open = open;
  if (act_time) act_time->setText(text);
}

void BaseActView::set_activity_info(int which, const std::string& richText) {
  if (which != 1 && which != 2) return;
  if (qv::Widget* label = widget("lab_info" + std::to_string(which))) label->setText(richText);
}

void BaseActView::setViewType(int type) {
  // The type is kept because setBasePic later fills the pictures of that same panel.
  viewType = type;
  ActFrame::applyViewType(*this, type);
}

void BaseActView::setBasePic(const std::vector<std::string>& pictures) { ActFrame::applyBasePic(*this, viewType, pictures); }

void BaseActView::setTopDesVisible(bool visible) {
  if (qv::Widget* strip = widget("con_top_des")) strip->setVisible(visible);
}

// --- the activity page ---

void BaseActView2::ctor(const ViewOptions&) {
  lab_time = widget("lab_time");
  act_des = widget("lab_des");
  // The countdown of every page, whether or not the page lays out the frame.
  setTimer(1.0, [](BaseView& v, double) {
    // The nil test comes before the cast and call, so a tick does no work on a page that is gone.
    if (!v.isnil()) static_cast<BaseActView2&>(v).cutDownTime();
  });
}

void BaseActView2::cutDownTime() {
  // actType stays 0 until a record arrives, so the time label is left alone until then.
  if (isnil() || actType == 0) return;
  set_activity_time(ViewHooks::actCurrentTimeText()(actType));
}

void BaseActView2::dtor() {
  configData = core::Value();
  moudleData = core::Value();
}

void BaseActView2::updateViewInfo(int type, const core::Value& record) {
  _updateViewInfo(type, record);
  // The record is stored first, since setActDes reads configData; the nil test is repeated before
  // the labels are touched.
  if (!isnil()) setActDes();
}

void BaseActView2::setActDes() {
  if (!act_des || !configData.isTable()) return;
  // The description may stand on the table itself or on its first row. If neither holds a string,
  // the label keeps its text.
  const core::Value first = configData.get("des").isNil() ? configData.get(1) : configData;
  const core::Value des = first.isTable() ? first.get("des") : core::Value();
  if (des.isString()) act_des->setText(core::AwardFormats::escapeMarkup(des.asString()));
}

void BaseActView2::_updateViewInfo(int type, const core::Value& record) {
  actType = type;
  // A record without rows or without server state gives empty lists.
  configData = record.get("configData");
  // Only nil is replaced by an empty list; a value of another kind is kept, which is why setActDes
  // still tests for a table.
  if (configData.isNil()) configData = core::Value::array();
  moudleData = record.get("moudleData");
  if (moudleData.isNil()) moudleData = core::Value::array();
}

void BaseActView2::initView() { ActFrame::applyViewType(*this, viewType); }

void BaseActView2::setViewType(int type) {
  // Only the frame's four panels are view types; another number changes nothing.
  if (type < 1 || type > kViewTypes) return;
  viewType = type;
  initView();
}

void BaseActView2::setBasePic(const std::vector<std::string>& pictures) { ActFrame::applyBasePic(*this, viewType, pictures); }

void BaseActView2::set_activity_time(const std::string& richText) {
  if (qv::Widget* label = widget("lab_act_time")) label->setText(richText);
}

void BaseActView2::setTopDesVisible(bool visible) {
  if (qv::Widget* strip = widget("con_top_des")) strip->setVisible(visible);
}

void BaseActView2::set_item_view(qv::Widget* tile, int64_t itemType, double count, bool showName) {
  // An invalid item leaves the tile as it was, including an item type set earlier.
  if (!tile || itemType <= 0) return;
  tile->setIntParam("item_type", itemType);
  tile->setTouchEnabled(true);
  bindEvent(tile, "Clicked", [](BaseView&, const qv::EventArgs& a) {
    // The type is read from the tile at the click rather than captured, so a tile filled again
    // shows the tip of its latest item.
    if (!a.sender || a.sender->getIntParam("item_type") <= 0) return;
    TipController::ItemTip tip;
    tip.item_type = a.sender->getIntParam("item_type");
    TipController::instance().showItemCommTips(tip);
  });
  if (qv::Widget* icon = tile->getChild("icon")) core::UIUtil::setItemIcon(icon, itemType);
  if (qv::Widget* num = tile->getChild("count")) {
    core::Value shown = core::UIUtil::getFormatNum(count);
    // A single item shows no number: a count of 1 gives an empty text, a count of 2 the formatted
    // number.
    num->setText(count > 1 ? shown.toText() : "");
  }
  if (qv::Widget* name = tile->getChild("name")) {
    name->setVisible(showName);
    // The name is plain text in its quality's colour (a label shows markup as it stands).
    if (showName) {
      const int64_t quality = ConfigManager::getItemColor(itemType).asInt(1);
      name->setText(ConfigManager::getItemName(itemType));
      // A quality without an entry in the colour table leaves the text colour unchanged.
      if (core::Color::COLOR_ITEM.has(quality)) name->setTextColour(core::Color::COLOR_ITEM[quality]);
    }
  }
}

void BaseActView2::req_get_award(const qv::EventArgs& args) {
  if (!args.sender) return;
  // The clicked widget must carry its reward's number in module_index, set by whoever filled it.
  const long long moduleIndex = args.sender->getIntParam("module_index");
  const auto claim = ViewHooks::actClaim()(actType);
  // Without claim numbers for this activity no request is sent.
  if (!claim) return;
  const long long current = claim->second;
  core::Network::instance().sendMsg(std::string_view("executeSpecialEvent"),
                                    {core::Value(claim->first), core::Value(current),
                                     core::Value(moduleIndex), core::Value("")});
}

}  // namespace game
