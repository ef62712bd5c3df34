/*
 * Runs the chat's "more" menu and the pages it opens inside itself: quick phrases, emoticons,
 * items and settings. The menu opens a page the first time its tab is chosen, moves it into its
 * own page area, and afterwards hides and shows it. Picks from the pages and the position tab go
 * through one helper to ChatController, as plain words or link markup. The settings page instead
 * changes stored flags and redraws from them.
 */
#include "qvgame/chat/view/ChatMenuView.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.chat.view.ChatMenuView", ChatMenuView);
// The menu opens its pages by the names registered here, so these must match the strings in
// pageName.
CLIENT_REGISTER_UI("ChatMenuView", {.filename = "qvgame.chat.view.ChatMenuView", .ctrl = "ChatModule", .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.chat.view.ChatKuaijieView", ChatKuaijieView);
CLIENT_REGISTER_UI("ChatKuaijieView", {.filename = "qvgame.chat.view.ChatKuaijieView", .ctrl = "ChatModule"});
CLIENT_REGISTER_VIEW("qvgame.chat.view.ChatEmoticonView", ChatEmoticonView);
CLIENT_REGISTER_UI("ChatEmoticonView", {.filename = "qvgame.chat.view.ChatEmoticonView", .ctrl = "ChatModule"});
CLIENT_REGISTER_VIEW("qvgame.chat.view.ChatBagView", ChatBagView);
CLIENT_REGISTER_UI("ChatBagView", {.filename = "qvgame.chat.view.ChatBagView", .ctrl = "ChatModule"});
CLIENT_REGISTER_VIEW("qvgame.chat.view.ChatSetView", ChatSetView);
CLIENT_REGISTER_UI("ChatSetView", {.filename = "qvgame.chat.view.ChatSetView", .ctrl = "ChatModule"});

namespace {
using core::Value;
// The phrases' order is the order of the rows, and a row's index is what its click looks up again.
const std::vector<std::string>& KuaiJieText() {
  static const std::vector<std::string> t = {"大家好，我是新来的，请多关照！", "有人组队吗？", "求带，谢谢！",
                                             "收购材料，有的私聊。", "行会招人，欢迎加入！"};
  return t;
}
void pick(const std::string& text) { ChatController::instance().pick(text); }
}  // namespace

// ---------------------------------------------------------------- menu

void ChatMenuView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/chatMoreView.ui"); }

const char* ChatMenuView::pageName(int tab) {
  switch (tab) {
    case 1: return "ChatKuaijieView";
    case 2: return "ChatEmoticonView";
    case 3: return "ChatBagView";
    case 5: return "ChatSetView";
    // Tab 4 has no page: selectTab deals with it before a name is needed.
    default: return "";
  }
}

void ChatMenuView::ctor(const ViewOptions&) {
  // A button the skin lacks is skipped, and the others still work.
  for (int tab = 1; tab <= 5; ++tab)
    if (qv::Widget* b = widget("tab" + std::to_string(tab)))
      bindEvent(b, "Clicked", [tab](BaseView& v, const qv::EventArgs&) { static_cast<ChatMenuView&>(v).selectTab(tab); });
  if (qv::Widget* b = widget("closeBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

void ChatMenuView::active(const ViewArgs& args) {
  BaseView::active(args);
  // No tab is chosen yet at 0, so the first showing opens the phrases; a later one keeps the
  // current tab.
  if (current_ == 0) selectTab(1);
}

// Builds the link for the player's current place. The result is empty without a scene, a player
// position or a grid cell for it, and selectTab then picks nothing.
std::string ChatMenuView::positionLink() {
  SceneController* scene = SceneController::instance();
  if (!scene) return "";
  const auto at = scene->getMainPlayerPosition();
  const int64_t mapId = scene->getCurMapId();
  const auto grid = at ? MapUtil::getGridByPixel(static_cast<int>(mapId), at->x, at->y) : std::nullopt;
  if (!grid) return "";
  const Value map = ConfigManager::getConfig("MapData", Value(mapId));
  // A map without a config row still gives a link, with an empty name.
  return ChatUtil::positionLink(map.isTable() ? map.get("name").toText() : "", mapId, grid->x, grid->y);
}

void ChatMenuView::selectTab(int tab) {
  // The position tab acts at once and leaves current_ alone, so the page on show stays.
  if (tab == 4) {
    const std::string link = positionLink();
    if (!link.empty()) pick(link);
    return;
  }
  if (tab == current_) return;
  // Finds a tab's page if it is still alive and still the one opened under its name. The handles
  // are weak, so a page closed elsewhere counts as absent and is opened anew.
  auto page = [this](int t) -> BaseView* {
    auto it = pages_.find(t);
    auto v = it == pages_.end() ? nullptr : it->second.lock();
    return v && core::UI::instance().getOpenedUI(v->getName()) == v.get() ? v.get() : nullptr;
  };
  // The old page is hidden rather than closed, which keeps its state for the next visit. At the
  // first choice current_ is 0 and there is nothing to hide.
  if (BaseView* shown = page(current_)) core::UI::instance().hide(shown->getName());
  if (BaseView* target = page(tab)) {
    core::UI::instance().show(target->getName());
  } else {
    pages_[tab] = std::dynamic_pointer_cast<BaseView>(core::UI::instance().open(pageName(tab), this));
    if (auto v = pages_[tab].lock())
      if (qv::Widget* holder = widget("pageNode"); holder && v->ui() && v->ui()->getParent() != holder) {
        // The page has to leave its present parent before it can become a child of the menu's page
        // area.
        v->ui()->removeFromParent();
        holder->addChildWidget(v->ui());
        // The page fills the menu's page area, its skin at the area's centre
        // (a page's holder is made for the whole screen).
        qv::UIWidget* pageUi = v->ui();
        pageUi->setPosition(engine::Vec2(0, 0));
        pageUi->setContentSize(holder->getContentSize());
        if (qv::Widget* root = pageUi->getSkinRoot()) {
          const engine::Vec2 a = root->getAnchorPoint();
          const engine::Size s = root->getContentSize(), area = holder->getContentSize();
          // Centres the skin whatever its anchor. In an area of 400 by 300, a skin of 200 by 100
          // anchored at (0, 0) goes to (100, 100), which puts its middle at (200, 150).
          root->setPosition(engine::Vec2(area.width / 2 + (a.x - 0.5f) * s.width, area.height / 2 + (a.y - 0.5f) * s.height));
        }
      }
  }
  current_ = tab;
}

// Closes the pages before the menu itself, hidden ones included. The identity test spares a view
// that has since been opened under the same name by someone else.
void ChatMenuView::close() {
  for (auto& [tab, handle] : pages_)
    if (auto v = handle.lock(); v && core::UI::instance().getOpenedUI(v->getName()) == v.get())
      core::UI::instance().close(v->getName());
  pages_.clear();
  BaseView::close();
}

// ---------------------------------------------------------------- pages

void ChatKuaijieView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/chatKuaijieView.ui"); }

void ChatKuaijieView::ctor(const ViewOptions&) {
  auto* list = dynamic_cast<qv::ListView*>(widget("list"));
  if (!list) return;
  // Bound before the item count is set, so that rows added by that call find their handler.
  bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
    // An index outside the phrases leaves the row as it is.
    if (!e.item || e.index < 0 || static_cast<size_t>(e.index) >= KuaiJieText().size()) return;
    e.item->setText(KuaiJieText()[static_cast<size_t>(e.index)]);
    e.item->setPicture(e.index % 2 == 0 ? "txt_bg_a2.png" : "txt_bg_a1.png");
    const size_t i = static_cast<size_t>(e.index);
    // A row handed over again would otherwise keep its earlier handler and pick twice on one
    // click.
    v.unbindEvent(e.item, "Clicked");
    v.bindEvent(e.item, "Clicked", [i](BaseView&, const qv::EventArgs&) { pick(KuaiJieText()[i]); });
  });
  list->setItemCount(static_cast<int>(KuaiJieText().size()));
}

void ChatEmoticonView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/chatEmoticonView.ui"); }

void ChatEmoticonView::ctor(const ViewOptions&) {
  // The numbers start at 2 to agree with kEmoticonFirst; convert has pictures up to 13, which is
  // cell 11.
  for (int k = 0; k < kCells; ++k)
    if (qv::Widget* cell = widget("cell" + std::to_string(k)))
      // Cell k shows emoticon k + 2.
      bindEvent(cell, "Clicked", [k](BaseView&, const qv::EventArgs&) { pick(ChatUtil::emoticonLink(k + 2)); });
}

void ChatBagView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/chatBagView.ui"); }

// Gathers the items when the page is built: the bag's own, then the two equipment lists from the
// chat controller. Turning pages afterwards does not ask for them again.
void ChatBagView::ctor(const ViewOptions&) {
  ChatController& chat = ChatController::instance();
  if (BagController* bag = BagController::instance())
    for (const auto& [grid, item] : bag->getBagData())
      if (item.get("item_type").asInt() > 0) lists_[0].push_back(item);
  lists_[1] = chat.getChatUserEquips();
  lists_[2] = chat.getChatWingHorseEquips();
  for (int p = 1; p <= kLists; ++p)
    if (qv::Widget* b = widget("page" + std::to_string(p)))
      bindEvent(b, "Clicked", [p](BaseView& v, const qv::EventArgs&) { static_cast<ChatBagView&>(v).selectList(p); });
  if (qv::Widget* b = widget("prevBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ChatBagView&>(v).turnPage(-1); });
  if (qv::Widget* b = widget("nextBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ChatBagView&>(v).turnPage(1); });
  // Comes last because it draws the grid, which needs the lists filled.
  selectList(1);
}

void ChatBagView::selectList(int list) {
  if (list < 1 || list > kLists) return;
  list_ = list;
  // Back to the first page, since the old page number may lie beyond the end of the new list.
  page_ = 1;
  for (int p = 1; p <= kLists; ++p)
    if (qv::Widget* b = widget("page" + std::to_string(p)))
      b->setPicture(p == list ? "button_select.png" : "button_b_16.png");
  showGrid();
}

void ChatBagView::turnPage(int step) {
  // Rounds up, with at least one page for an empty list: if a page had 20 cells, 41 items would
  // need 3.
  const int pages = std::max<int>(1, static_cast<int>((items().size() + kCells - 1) / kCells));
  // A step past either end stays on the same page.
  page_ = std::clamp(page_ + step, 1, pages);
  showGrid();
}

void ChatBagView::showGrid() {
  const std::vector<Value>& list = items();
  for (int i = 1; i <= kCells; ++i) {
    qv::Widget* cell = widget("cell" + std::to_string(i));
    if (!cell) continue;
    // The cells are reused from page to page, so the old click goes first; otherwise an empty cell
    // would still pick the item it showed before.
    unbindEvent(cell, "Clicked");
    qv::Widget* icon = cell->getChild("icon");
    // Pages and cells count from 1 and the list from 0: cell 1 of page 2 shows the item at index
    // kCells.
    const size_t at = static_cast<size_t>(kCells * (page_ - 1) + i - 1);
    if (at >= list.size()) {
      if (icon) {
        icon->setPicture("item_bg.png");
        core::UIUtil::addItemEffect(icon, std::nullopt);
      }
      continue;
    }
    const Value item = list[at];
    const int64_t type = item.get("item_type").asInt();
    if (icon) {
      icon->setPicture(core::UIUtil::getItemIcon(type));
      core::UIUtil::ItemEffectOptions marks;
      marks.fusionLevel = static_cast<int>(
          item.get("exdata").get(core::Key(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL)).asInt());
      // Items of this type are marked with as many stars as they have attributes.
      if (BagController::getItemType(type).first == BagConst::ITEM_TYPE::ITEM_TYPE_SHENWEN)
        marks.runeStars = static_cast<int>(item.get("attrs").size());
      core::UIUtil::addItemEffect(icon, type, marks);
    }
    core::UIUtil::itemIsNeedShowJob(cell, item);
    // The handler holds the item and not its index, so a click picks what the cell was drawn with.
    // The link markup is made at the click.
    bindEvent(cell, "Clicked", [item](BaseView&, const qv::EventArgs&) { pick(ChatController::itemLink(item)); });
  }
  if (qv::Widget* label = widget("pageLab"))
    label->setText(std::to_string(page_) + "/" +
                   std::to_string(std::max<size_t>(1, (list.size() + kCells - 1) / kCells)));
}

void ChatSetView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/chatSetView.ui"); }

// Binds the boxes so that a click flips the stored flag and then calls active, which sets the
// boxes from what is stored. The flags, not the widgets, decide what is shown.
void ChatSetView::ctor(const ViewOptions&) {
  if (qv::Widget* box = widget("vipBox"))
    bindEvent(box, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      ChatController& chat = ChatController::instance();
      // The flag is written as the opposite of the present state: 0 when VIP marks are hidden now,
      // otherwise 1. Without a settings controller nothing is written, and the redraw puts the box
      // back.
      if (setController* s = setController::instance()) s->setSetValue(setConst::CHAT_NO_VIP_MESSS, chat.checkHideVipState() ? 0 : 1);
      v.active({});
    });
  // Channels 1 to 6 are the ones CHANNEL_TO_ID gives flags; the lists 0 and 7 have none.
  for (int64_t c = 1; c <= 6; ++c) {
    if (qv::Widget* box = widget("yuyin" + std::to_string(c)))
      bindEvent(box, "Clicked", [c](BaseView& v, const qv::EventArgs&) {
        ChatController::instance().setChanelYuYinSet(c, !ChatController::instance().getChanelYuYinSet(c));
        v.active({});
      });
    if (qv::Widget* box = widget("show" + std::to_string(c)))
      bindEvent(box, "Clicked", [c](BaseView& v, const qv::EventArgs&) {
        ChatController::instance().setChanelShowSet(c, !ChatController::instance().getChanelShowSet(c));
        v.active({});
      });
  }
}

// Also serves as the redraw after a click, so it must do no harm when run repeatedly; it reads the
// flags and sets the boxes.
void ChatSetView::active(const ViewArgs& args) {
  BaseView::active(args);
  ChatController& chat = ChatController::instance();
  if (auto* box = dynamic_cast<qv::Checkbox*>(widget("vipBox"))) box->setChecked(chat.checkHideVipState());
  for (int64_t c = 1; c <= 6; ++c) {
    if (auto* box = dynamic_cast<qv::Checkbox*>(widget("yuyin" + std::to_string(c)))) box->setChecked(chat.getChanelYuYinSet(c));
    if (auto* box = dynamic_cast<qv::Checkbox*>(widget("show" + std::to_string(c)))) box->setChecked(chat.getChanelShowSet(c));
  }
}

}  // namespace game
