/*
 * Fills a two-map entry window from the NPC's config row and sends the dialogue event of the
 * chosen map. Opening it picks the first map before update loads title, text and awards, so there
 * is a valid choice from the start. The award ids are kept in one list and the tiles refer to it
 * by index, which lets a later update reuse the tiles for other awards.
 */
#include "qvgame/fuben/view/sqEnterView.h"

#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.sqEnterView", sqEnterView);
CLIENT_REGISTER_UI("sqEnterView", {.filename = "qvgame.fuben.view.sqEnterView", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr float kTile = 64, kTileGap = 80;
const char* const kMapNames[2] = {"熔岩秘境", "寒冰秘境"};
std::string plain(const std::string& t) { return "<font color='#b19e83'>" + t + "</font>"; }
std::string green(const std::string& t) { return "<font color='#00ff00'>" + t + "</font>"; }
}  // namespace

std::string sqEnterView::waitText(int64_t serverDay) {
  // Day 3 gives 5 - 3 = 2 days left; day 5 gives 0 and so an empty text, which enter takes as
  // open.
  const int64_t d = kOpenDay - serverDay;
  return d > 0 ? std::to_string(d) + "天后开启" : "";
}

void sqEnterView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/sqEnterView.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"enterBtn", [](BaseView& view, const qv::EventArgs&) { static_cast<sqEnterView&>(view).enter(); }},
                          {"map1", [](BaseView& view, const qv::EventArgs&) { static_cast<sqEnterView&>(view).pick(1); }},
                          {"map2", [](BaseView& view, const qv::EventArgs&) { static_cast<sqEnterView&>(view).pick(2); }}});
}

void sqEnterView::active(const ViewArgs& args) {
  BaseEnterView::active(args);
  pick(1);
  if (!args.empty()) update(args[0].asInt());
}

void sqEnterView::pick(int map) {
  choice_ = map == 2 ? kSecondMapEvent : kFirstMapEvent;
  for (int i = 1; i <= 2; ++i) {
    // Follows the same fallback as the line setting the choice: a number other than 2 marks the
    // first map, so mark and event agree.
    const bool on = i == map || (map != 2 && i == 1);
    if (qv::Widget* name = widget("mapName" + std::to_string(i)))
      name->setText(on ? green(kMapNames[i - 1]) : plain(kMapNames[i - 1]));
    if (qv::Widget* tick = widget("tick" + std::to_string(i))) tick->setText(on ? "✔" : "");
  }
}

void sqEnterView::update(int64_t npcId) {
  npcId_ = npcId;
  const Value row = ConfigManager::getConfig("NpcBossConfig", L(npcId));
  setTitle(row.get("name").toText());
  if (qv::Widget* w = widget("s_dest")) w->setText(row.get("dest").toText());
  awards_.clear();
  const Value items = row.get("item").get(MainPlayData::instance().job);
  // The award list is read from index 1 up to the first entry that is not positive; entries after
  // such a gap are not shown.
  for (int64_t i = 1; items.get(i).asInt() > 0; ++i) awards_.push_back(items.get(i).asInt());
  qv::Widget* rowW = widget("awardRow");
  if (!rowW) return;
  // Centres the row: three awards start 80 * 2 / 2 = 80 left of the middle and sit at -80, 0 and
  // +80. The value is read only when there is an award to place.
  const float left = rowW->getWidth() / 2 - kTileGap * static_cast<float>(awards_.size() - 1) / 2;
  // Runs past the awards on purpose, to hide tiles left from a longer list. After five awards, a
  // list of three hides the fourth and fifth tile and ends at the missing sixth.
  for (size_t i = 0;; ++i) {
    const std::string name = "award" + std::to_string(i + 1);
    qv::Widget* tile = rowW->getChild(name);
    if (i >= awards_.size()) {
      if (!tile) break;
      tile->setVisible(false);
      continue;
    }
    if (!tile) {
      tile = rowW->createChild(name, "Picturebox");
      tile->setSize(kTile, kTile);
      tile->setTouchEnabled(true);
      // Bound once, when the tile is created, and holding the index rather than the item, so a
      // reused tile shows the tip of the current award.
      bindEvent(tile, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<sqEnterView&>(v).showAwardTip(i); });
    }
    tile->setPosition({left + kTileGap * static_cast<float>(i), rowW->getHeight() / 2});
    tile->setVisible(true);
    ItemTiles::draw(tile, Value::table({{"item_type", L(awards_[i])}}));
  }
}

void sqEnterView::showAwardTip(size_t index) {
  if (index >= awards_.size()) return;
  TipController::ItemTip tip;
  tip.item_type = awards_[index];
  TipController::instance().showItemCommTips(tip);
}

void sqEnterView::enter() {
  if (sent_) return;
  if (const std::string wait = waitText(GameData::instance().getServerStartDay()); !wait.empty()) {
    TipController::instance().showTip(wait);
    // Leaves before the sent flag is set, so the button works again on a later click.
    return;
  }
  HudController* hud = HudController::instance();
  if (!hud) return;
  sent_ = true;
  hud->send_task_event(static_cast<size_t>(choice_));
  close();
}

}  // namespace game
