/*
 * Fills the teleport page from config rows whenever it is shown and sends the chosen teleport to
 * the server. The map buttons and the list rows are filled by the same method, which stores the
 * row's id and its refusal on the widget; the tap handler reads them back and does not work them
 * out again. Shortcut buttons carry their jump text in the same way. A sent teleport closes the
 * map window, a refused one shows a tip and leaves it open.
 */
#include "qvgame/miniMap/view/ChuangSongView.h"

#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/miniMap/MiniMapController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.miniMap.view.ChuangSongView", ChuangSongView);
CLIENT_REGISTER_UI("ChuangSongView", {.filename = "qvgame.miniMap.view.ChuangSongView", .ctrl = "MiniMapController"});

namespace {
using core::Value;
constexpr int kButtons = 6;
constexpr int64_t kFirstButtonRow = 2000;  // button i shows row 2000 + i
constexpr int64_t kFirstListRow = 2005;    // list row k shows row 2005 + k
constexpr int64_t kFifthButtonDay = 7;
}  // namespace

void ChuangSongView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mapChuansong.ui");
  v.set("TITLE_NAME", "传  送");
}

ChuangSongView::Refusal ChuangSongView::refusalOf(int64_t id) {
  const Value row = ConfigManager::getConfig("ActiveTeleport", Value(id));
  const int64_t req = row.get("level_req").asInt();
  const MainPlayData& me = MainPlayData::instance();
  // One number holds two kinds of requirement: below 1000 it is the level itself, from 1000 up its
  // thousands are the reincarnation level. So 80 asks for level 80, and 2000 for reincarnation
  // level 2.
  if (req >= 1000) return me.getmetemLevel() < req / 1000 ? Reincarnation : None;
  return me.getLevel() < req ? Level : None;
}

const char* ChuangSongView::refusalText(Refusal r) {
  switch (r) {
    case Level: return "等级不足";
    case Reincarnation: return "转生等级不足";
    default: return "";
  }
}

void ChuangSongView::fillEntry(qv::Widget* entry, int64_t id) {
  if (!entry) return;
  const Value row = ConfigManager::getConfig("ActiveTeleport", Value(id));
  const Refusal r = refusalOf(id);
  qv::Widget* label = dynamic_cast<qv::Widget*>(entry->getChildByName("name"));
  if (!label) label = entry;
  label->setText(row.get("des").toText());
  // The colour is saved once, before the label is first recoloured. Reading it again on a later
  // fill could take the grey of a refusal for the entry's own colour.
  if (!entry->hasParam("colour")) entry->setStringParam("colour", label->getTextColour().toHex());
  label->setTextColour(r == None ? qv::ColourValue::fromHex(entry->getStringParam("colour")).value_or(core::Color::WHITE)
                                 : core::Color::GRAY);
  // A refused entry stays touchable so that its tap shows the refusal.
  entry->setIntParam("teleport", row.get("id").isNil() ? id : row.get("id").asInt());
  entry->setIntParam("refusal", r);
  bindEvent(entry, "Clicked", bind(&ChuangSongView::onEntry));
}

void ChuangSongView::active(const ViewArgs& args) {
  BaseView::active(args);
  const Value links = ConfigManager::getConfig("BottomData", Value(int64_t(103))).get("link_id");
  for (int i = 1; i <= kButtons; ++i) {
    qv::Widget* btn = widget("uiBtn" + std::to_string(i));
    if (!btn) continue;
    // The link table is keyed from 1 like the buttons; a button without an entry gets
    // kDefaultLink.
    Value id = links.isTable() ? links.get(core::Key(int64_t(i))) : Value();
    const int64_t linkId = id.isNil() ? kDefaultLink : id.asInt();
    const Value link = ConfigManager::getConfig("JumplinkData", Value(linkId));
    btn->setText(link.get("name").toText());
    btn->setStringParam("jump", link.get("jump_id").toText());
    bindEvent(btn, "Clicked", bind(&ChuangSongView::onShortcut));
  }
  for (int i = 1; i <= kButtons; ++i) {
    qv::Widget* btn = widget("mapBtn" + std::to_string(i));
    if (!btn) continue;
    fillEntry(btn, kFirstButtonRow + i);
    if (i == 5) btn->setVisible(GameData::instance().getServerStartDay() >= kFifthButtonDay);
  }
  if (auto* list = dynamic_cast<qv::ListView*>(widget("mapList"))) {
    // The handler is bound before the count is set, because it is what fills the rows. Going
    // through 0 drops the rows of an earlier showing, whose refusals may be out of date.
    bindEvent(list, "ItemAdd", bind(&ChuangSongView::onListItem));
    list->setItemCount(0);
    list->setItemCount(kListRows);
    list->jumpToIndex(0);
  }
}

void ChuangSongView::onListItem(const qv::EventArgs& e) {
  // The index counts from 0 and the rows from 1: index 0 shows row 2006, index 11 row 2017.
  if (e.item && e.index >= 0) fillEntry(e.item, kFirstListRow + e.index + 1);
}

void ChuangSongView::onEntry(const qv::EventArgs& e) {
  if (!e.sender) return;
  const auto r = static_cast<Refusal>(e.sender->getIntParam("refusal"));
  if (r != None) {
    TipController::instance().showTip(refusalText(r));
    return;
  }
  core::Network::instance().sendMsg("teleport_event", {Value(static_cast<long long>(e.sender->getIntParam("teleport")))});
  if (MiniMapController* c = MiniMapController::instance()) c->closeMapView();
}

void ChuangSongView::onShortcut(const qv::EventArgs& e) {
  if (e.sender) TransportUtil::instance().split_event_by_str(e.sender->getStringParam("jump"));
}

}  // namespace game
