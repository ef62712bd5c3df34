/*
 * Builds the cross-server hub window with its camp and activity pages, and the tracking panel of
 * the cross server's main city. kuafuBaseView holds the page table and opens the page its first
 * argument names. kuafuView and kuafuAct fill themselves from controllers and config tables
 * whenever they are activated, and their buttons hand over to requests or transport events.
 * mainKFZCPanel lists links to characters, some of them only while their area is open.
 */
#include "qvgame/kuafu/view/kuafuViews.h"

#include <cstdlib>

#include "config/ActivityHallData.h"
#include "config/ItemData.h"
#include "config/GameFacts.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Common.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.kuafu.view.kuafuBaseView", kuafuBaseView);
CLIENT_REGISTER_UI("kuafuBaseView",
                   {.filename = "qvgame.kuafu.view.kuafuBaseView", .ctrl = "kuafuController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.kuafu.view.kuafuView", kuafuView);
CLIENT_REGISTER_UI("kuafuView", {.filename = "qvgame.kuafu.view.kuafuView", .ctrl = "kuafuController"});
CLIENT_REGISTER_VIEW("qvgame.kuafu.view.kuafuAct", kuafuAct);
CLIENT_REGISTER_UI("kuafuAct", {.filename = "qvgame.kuafu.view.kuafuAct", .ctrl = "kuafuController"});
CLIENT_REGISTER_VIEW("qvgame.kuafu.view.mainKFZCPanel", mainKFZCPanel);
CLIENT_REGISTER_UI("mainKFZCPanel", {.filename = "qvgame.kuafu.view.mainKFZCPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
void onClick(BaseView& v, qv::Widget* w, std::function<void()> f) {
  if (!w) return;
  v.unbindEvent(w, "Clicked");
  v.bindEvent(w, "Clicked", [f](BaseView&, const qv::EventArgs&) { f(); });
}
// The character on the cross server's main city that takes a player home.
constexpr int64_t kHomeNpc = 90004;
}  // namespace

// ---------------------------------------------------------------- the window

void kuafuBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin6.ui");
  v.set("TITLE_NAME", "跨    服");
  // The order of the entries gives the page numbers that active's first argument and changePage
  // use, so inserting a page in the middle shifts the numbers callers pass. The last entry's
  // sys_id, 14300, is also the one kuafuView checks for its Dragon City label.
  v.setTyped("PAGECONFIG", PageConfig{{.tilte = "跨\n服", .uiName = "kuafuView"},
                                      {.tilte = "挑\n战", .uiName = "bossBaseKF"},
                                      {.tilte = "活\n动", .uiName = "kuafuAct"},
                                      {.tilte = "神\n龙", .uiName = "SLSZBaseView", .sys_id = 8340,
                                       .hideNoOpen = true, .red_dot = 3710},
                                      {.tilte = "龙\n城", .uiName = "LongchengView", .sys_id = 14300,
                                       .hideNoOpen = true, .red_dot = 4720}});
}

void kuafuBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // An absent or non-numeric first argument means page 1. A page already shown is not selected
  // again, and page 1 takes the place of one that can't be selected.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  if (curSelcetIndex() != page && !selectPage(page)) selectPage(1);
}

// index2 selects inside the page that index1 names, which works only if that page is itself a
// BaseBigView. For a plain page, or one not in pageUIs, just the outer selection is made.
void kuafuBaseView::changePage(int index1, int index2) {
  selectPage(index1);
  auto it = pageUIs().find(index1);
  if (it == pageUIs().end()) return;
  if (auto* page = dynamic_cast<BaseBigView*>(it->second.lock().get())) page->selectPage(index2);
}

// ---------------------------------------------------------------- the camps

std::vector<std::string> kuafuView::campLabels(const std::map<int64_t, int64_t>& camps, int64_t home) {
  // Slots count from 1, slot[0] stays unused and 0 means no camp. With 101 on server 5, 102 on
  // server 7, 103 on server 9 and home 7, slot 1 gets 101, slot 3 gets 102 and slot 2 gets 103, so
  // the home camp comes last whatever its number.
  int64_t slot[4] = {0, 0, 0, 0};
  int next = 1;
  for (int64_t c : {101, 102, 103}) {
    auto it = camps.find(c);
    const int64_t s = it == camps.end() ? 0 : it->second;
    if (s > 0 && s != home && next <= 3) slot[next++] = c;
    else if (s > 0 && s == home) slot[3] = c;
  }
  std::vector<std::string> out;
  for (int i = 1; i <= 3; ++i) {
    auto name = kuafuConst::KFCAMP_NAME().find(slot[i]);
    // A camp that is absent or has server 0 took no slot above, so a slot left at 0 reads as
    // waiting for a match.
    const std::string camp = slot[i] && name != kuafuConst::KFCAMP_NAME().end() ? name->second : "等待匹配";
    out.push_back(camp + (i < 3 ? "[外服]" : "[本服]"));
  }
  return out;
}

void kuafuView::active(const ViewArgs& args) {
  BaseView::active(args);
  const bool away = GameData::instance().isKuaFu();
  setText(widgetAt("startBtn/s_btnName"), away ? "回到本服" : "进入跨服");
  // Asks again at tap time instead of capturing away, which was read when the page was activated.
  onClick(*this, widget("startBtn"), [] {
    if (GameData::instance().isKuaFu()) GlobalController::instance().queryLeaveServer();
    else GlobalController::instance().queryEntererver(101);
  });
  // The cross-server 3v3 arena's window.
  onClick(*this, widget("btn_3v3"), [] {
    core::UI::instance().close("kuafuBaseView");
    TransportUtil::instance().split_event_by_str("@use,3,36000,1");
  });
  const auto labels = campLabels(kuafuController::getCampsInfo(), MainPlayData::instance().server_id.asInt());
  for (size_t i = 0; i < labels.size(); ++i) setText(widget("s_name" + std::to_string(i + 1)), labels[i]);
  if (qv::Widget* l = widget("lab_longcheng"))
    l->setVisible(!TransportUtil::instance().is_open_sys_only_day(Value(int64_t{14300})));
}

// ---------------------------------------------------------------- the activities

const std::vector<kuafuAct::Row>& kuafuAct::rows() {
  // The first number keys both the config record and the open check, the second is a lang id for
  // the time text. guildBattle changes the picture and what the enter button does.
  static const std::vector<Row> r = {{11, 182, false}, {6, 201, false}, {7, 204, true}};
  return r;
}

void kuafuAct::active(const ViewArgs& args) {
  BaseView::active(args);
  auto* list = dynamic_cast<qv::ListView*>(widget("act_list"));
  qv::Widget* templ = widget("list_item_base");
  if (!list || !templ) return;
  templ->setVisible(false);
  list->removeAllItems();
  activehallController* hall = activehallController::instance();
  for (size_t i = 0; i < rows().size(); ++i) {
    const Row& r = rows()[i];
    qv::Widget* row = templ->clone("act" + std::to_string(i + 1));
    row->setVisible(true);
    list->pushBackCustomItem(row);
    const Value rec = ConfigManager::getActDataByLivenId(1, r.activity);
    setText(row->getChild("name"), rec.isTable() ? rec.get("name").toText() : "");
    setText(row->getChild("lab"), core::Common::lang(r.timeText));
    const Value prizes = rec.get("prize_item");
    for (int k = 1; k <= 4; ++k)
      if (qv::Widget* tile = row->getChild("award" + std::to_string(k))) {
        // Prizes are read from position 1. With two prizes, k = 1 and 2 show their items, while k
        // = 3 and 4 get item 0 and hide their tiles.
        const int64_t item = static_cast<size_t>(k) <= prizes.size() ? prizes.get(int64_t{k}).asInt() : 0;
        tile->setVisible(item > 0);
        if (item <= 0) continue;
        core::AwardFormats::setItemIcon(tile, item);
        setText(tile->getChild("name"), ConfigManager::getItemName(Value(item)));
        onClick(*this, tile, [item] { TipController::instance().showItemTips(item); });
      }
    // The guild battle's row has a picture of its own.
    if (r.guildBattle)
      if (qv::Widget* bg = row->getChild("bg")) bg->setPicture("ui/jpg/a_guild_act_1.jpg");
    const std::string desc = rec.get("desc").toText();
    onClick(*this, row->getChild("help"), [desc] { TipController::instance().showTextTips(desc); });
    qv::Widget* enter = row->getChild("s_btn_enter");
    if (!enter) continue;
    enter->setIntParam("index", static_cast<int>(i + 1));
    // The button is disabled when the activity is closed, and also when there is no hall
    // controller to ask.
    setWidgetEnabled(enter, hall && hall->checkActIsOpen(r.activity));
    const int64_t link = rec.get("link").asInt();
    const bool guild = r.guildBattle;
    // The guild battle has a request of its own; the other rows run the jump_id text of their
    // JumplinkData record. A link without a record just closes the window.
    onClick(*this, enter, [link, guild] {
      if (guild) {
        core::Network::instance().sendMsg("enter_guild_ctf", {});
      } else {
        const Value jump = ConfigManager::getConfig("JumplinkData", Value(link));
        if (jump.isTable()) TransportUtil::instance().split_event_by_str(jump.get("jump_id").toText());
      }
      core::UI::instance().close("kuafuBaseView");
    });
  }
}

// ---------------------------------------------------------------- the main city's panel

std::vector<mainKFZCPanel::Link> mainKFZCPanel::links(bool godDomainOpen, bool dragonHillOpen) {
  // The id goes into the markup's value as well as the npc field, because active passes on the
  // text alone and the id would otherwise be lost to the link rows.
  auto row = [](int64_t npc, const std::string& text) {
    return Link{"<font underline=1 touch=true value=" + std::to_string(npc) + ">" + text + "</font>", npc};
  };
  // These two rows come first and the three BOSS rows below come last in each case. The gated rows
  // go between them, so there are 5 rows with both areas closed and 7 with both open.
  std::vector<Link> out = {row(90001, "圣域BOSS  (公共)"), row(90007, "暗殿BOSS  (公共)")};
  if (godDomainOpen) out.push_back(row(90012, "神域BOSS  (危险)"));
  if (dragonHillOpen) out.push_back(row(90013, "神龙山庄"));
  for (const auto& [npc, text] : std::vector<std::pair<int64_t, std::string>>{
           {90009, "九黎BOSS"}, {90010, "蚩尤BOSS"}, {90011, "轩辕BOSS"}})
    out.push_back(row(npc, text));
  return out;
}

void mainKFZCPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  setText(widgetAt("exitBtn"), "返回本服");
  if (qv::Widget* t = widget("timeTxt")) t->setVisible(false);
  // godDomainOpen() returns a callable that may be unset, so it is tested before being called;
  // unset counts as closed.
  const bool godDomain = kuafuController::godDomainOpen() && kuafuController::godDomainOpen()();
  const bool dragonHill = TransportUtil::instance().is_open_sys(Value(int64_t{13100}));
  std::vector<std::string> lines;
  for (const Link& l : links(godDomain, dragonHill)) lines.push_back(l.text);
  showNpcLinks("linkList", "link_row", "link", lines);
}

// Sends the player to the home character and does not request leaving the server here. Without a
// scene controller nothing happens.
void mainKFZCPanel::exit() {
  if (SceneController* scene = SceneController::instance()) scene->playerGotoNpc(0, kHomeNpc);
}

}  // namespace game
