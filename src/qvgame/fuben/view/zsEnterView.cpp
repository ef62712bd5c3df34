/*
 * Drives two temple windows through one shared base. Each window on opening first computes its
 * marked floor, then draws the list, and then lets update load the NPC's texts and set the stored
 * refusal. The enter button reads that refusal, then the window's last check, and sends the first
 * dialogue event only if both are empty. The reincarnation window also reruns update when its
 * entry item's count changes in the bag, so cost line and refusal follow a purchase.
 */
#include "qvgame/fuben/view/zsEnterView.h"

#include "qvgame/fuben/FubenController.h"

#include <algorithm>
#include <cstdlib>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "qvgame/MeiRiShouChong/MeiRiShouChongController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/FloorList.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.zsEnterView", zsEnterView);
CLIENT_REGISTER_UI("zsEnterView", {.filename = "qvgame.fuben.view.zsEnterView", .ctrl = "fubenController"});
CLIENT_REGISTER_VIEW("qvgame.fuben.view.rxEnterView", rxEnterView);
CLIENT_REGISTER_UI("rxEnterView", {.filename = "qvgame.fuben.view.rxEnterView", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// Config cells may hold a number or its text; text that does not start with a number gives 0.
int64_t number(const Value& v) { return v.isNumber() ? v.asInt() : std::atoll(v.toText().c_str()); }
constexpr const char* kGreen = "#00ff00";
constexpr const char* kRed = "#ff0000";
std::string coloured(const std::string& text, const char* colour) {
  return std::string("<font color='") + colour + "'>" + text + "</font>";
}
int64_t qualityOf(int64_t itemType) {
  const Value cfg = ConfigManager::getItemData(L(itemType));
  // An item without a config row or colour counts as quality 1, and a colour of 9 would be taken
  // as 7.
  return std::clamp<int64_t>(cfg.isTable() ? cfg.get("name_color").asInt(1) : 1, 1, 7);
}
template <class View>
ViewBindings templeBindings() {
  return ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                      {"enterBtn", [](BaseView& view, const qv::EventArgs&) { static_cast<View&>(view).enter(); }},
                      {"buyBtn", [](BaseView& view, const qv::EventArgs&) {
                         // Only the reincarnation window has buyItem. The compile-time test drops
                         // this body for the other one, so a single table serves both; a buyItem
                         // of 0 means there is nothing to offer.
                         if constexpr (requires(View& v) { v.buyItem(); }) {
                           auto& self = static_cast<View&>(view);
                           if (self.buyItem() > 0) TipController::instance().showQuickBuyTips(self.buyItem());
                         }
                       }}};
}
}  // namespace

// ---- the shared floor list ----

void TempleEnterBase::drawFloors(const std::vector<TempleFloor>& floors) {
  std::vector<std::string> labels;
  for (const TempleFloor& f : floors) labels.push_back(f.label);
  // The mark is passed along with the labels, so marked_ must be set before the floors are drawn.
  FloorList::draw(widget("pgv1"), labels, marked_);
}

void TempleEnterBase::enter() {
  if (sent_) return;
  // The stored refusal comes first and is the only one followed by afterRefusal; a refusal from
  // lastCheck just shows its tip. Both leave the window open.
  if (!refusal_.empty()) {
    TipController::instance().showTip(refusal_);
    afterRefusal();
    return;
  }
  if (const std::string why = lastCheck(); !why.empty()) {
    TipController::instance().showTip(why);
    return;
  }
  HudController* hud = HudController::instance();
  if (!hud) return;
  // Set only once a HUD is there, so a click without one can be repeated, and before the send, so
  // no second event follows.
  sent_ = true;
  hud->send_task_event(1);
  close();
}

// ---- the reincarnation temple ----

namespace {
std::vector<TempleFloor> toFloors(int temple) {
  std::vector<TempleFloor> out;
  for (const auto& [text, threshold] : fubenController::bosses().templeFloors(temple)) out.push_back({text, threshold});
  return out;
}
}  // namespace

const std::vector<TempleFloor>& zsEnterView::ZS_NPC() {
  // Built on the first call and kept for the whole run, so the boss data must be ready by then and
  // later changes to it do not show.
  static const std::vector<TempleFloor> f = toFloors(1);
  return f;
}

int zsEnterView::markedRow(int64_t rebirths) {
  // The loop does not stop at a match, so the last floor that fits wins: with minimums 1, 3 and 5,
  // level 4 marks row 2. Row 1 is also the answer when no floor fits, which is why the entry tests
  // the level again.
  int marked = 1;
  for (size_t i = 0; i < ZS_NPC().size(); ++i)
    if (ZS_NPC()[i].number <= rebirths) marked = static_cast<int>(i) + 1;
  return marked;
}

zsEnterView::Cost zsEnterView::costOf(const std::string& colouredName, int64_t have, int64_t need) {
  Cost c;
  const std::string amount = std::to_string(have) + "/" + std::to_string(need);
  c.line = "消耗" + colouredName + "：" + coloured(amount, have >= need ? kGreen : kRed);
  // Holding 2 of 3 gives a red "2/3" and a refusal; 3 of 3 is green with none.
  if (have < need) c.refusal = colouredName + "不足";
  return c;
}

std::string zsEnterView::entryRefusal(const std::string& itemRefusal, int64_t rebirths, int row) {
  if (!itemRefusal.empty()) return itemRefusal;
  const auto& floors = ZS_NPC();
  // The clamp turns rows 1 to 6 into indexes 0 to 5, so the list must hold all six floors; row 9
  // would read the sixth.
  const int64_t need = floors[static_cast<size_t>(std::clamp(row, 1, kFloors) - 1)].number;
  if (rebirths < need) return "转生等级不足" + std::to_string(need) + "转";
  return "";
}

void zsEnterView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/zsEnterView.ui");
  v.setTyped("EVENT_BINDINGS", templeBindings<zsEnterView>());
}

void zsEnterView::active(const ViewArgs& args) {
  TempleEnterBase::active(args);
  marked_ = markedRow(MainPlayData::instance().getmetemLevel());
  drawFloors(ZS_NPC());
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // Changes of other items or in other packages are ignored. The NPC id is read when the event
    // comes, so the refresh is for the NPC shown then.
    if (entryItem_ > 0 && e.get("item_type").asInt() == entryItem_ &&
        e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
      update(npcId_);
  });
  if (!args.empty()) update(args[0].asInt());
}

void zsEnterView::update(int64_t npcId) {
  npcId_ = npcId;
  const Value row = ConfigManager::getConfig("NpcBossConfig", L(npcId));
  setTitle(row.get("name").toText());
  const Value boss = ConfigManager::getConfig("BossData", L(number(row.get("mapId"))));
  entryItem_ = boss.get("req_itemtype").asInt();
  const int64_t need = boss.get("req_itemtype_num").asInt();
  BagController* bag = BagController::instance();
  // Without a bag the count is 0, which refuses the entry whenever the item is required.
  const int64_t have = entryItem_ > 0 && bag ? bag->getItemCount(entryItem_) : 0;
  buyItem_ = entryItem_ > 0 && ConfigManager::getQuickBuyItems(L(entryItem_)).isTable() ? entryItem_ : 0;
  if (qv::Widget* b = widget("buyBtn")) b->setVisible(buyItem_ > 0);
  std::string cost;
  // update runs again after a purchase, so an earlier shortage has to be cleared or it would go on
  // blocking the button.
  refusal_.clear();
  if (entryItem_ > 0) {
    const std::string name =
        core::Color::getItemNameTxt(Value(ConfigManager::getItemName(L(entryItem_))), qualityOf(entryItem_));
    const Cost c = costOf(name, have, need);
    cost = c.line;
    refusal_ = c.refusal;
  }
  if (qv::Widget* w = widget("s_dest")) w->setText("1." + row.get("dest").toText() + "<br/>2." + cost);
}

std::string zsEnterView::lastCheck() const {
  // The level is read at the click but the floor is the one marked at opening. The item refusal is
  // passed empty because enter has already dealt with it.
  return entryRefusal("", MainPlayData::instance().getmetemLevel(), marked_);
}

// ---- the legend temple ----

const std::vector<TempleFloor>& rxEnterView::RX_NPC() {
  static const std::vector<TempleFloor> f = toFloors(2);
  return f;
}

int rxEnterView::markedRow(int64_t t) {
  int row = 1;
  if (t <= 0) return row;
  // The tens digit of the type picks the floor: a type ending in 34 gives 3 + 1 = 4, and one
  // ending in 72 gives 8, cut to 6. An undecided test counts as no.
  if (BagController::judge_is_sz_equip(t).value_or(false))
    row = std::clamp(static_cast<int>(t % 100 / 10) + 1, 1, kFloors);
  // Tested last so that this gear overrides the digit rule and takes the last floor.
  if (BagController::judge_is_rxsz_equip(t).value_or(false)) row = kFloors;
  return row;
}

std::string rxEnterView::refusalFor(int64_t t) {
  const bool legend = t > 0 && (BagController::judge_is_sz_equip(t).value_or(false) ||
                                BagController::judge_is_rxsz_equip(t).value_or(false));
  return legend ? "" : "未穿戴传说神装";
}

std::string rxEnterView::linkFor(int64_t rechargeDays) {
  return rechargeDays == 1 ? "@use,3,3300,1" : "@use,3,3200,1";
}

int64_t rxEnterView::slotOneType() {
  BagController* bag = BagController::instance();
  // Without a bag the type is 0, which marks row 1 and gives the refusal for missing gear.
  return bag ? bag->getEquipDataByPos(1).get("item_type").asInt() : 0;
}

void rxEnterView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/zsEnterView.ui");
  v.setTyped("EVENT_BINDINGS", templeBindings<rxEnterView>());
}

void rxEnterView::active(const ViewArgs& args) {
  TempleEnterBase::active(args);
  marked_ = markedRow(slotOneType());
  drawFloors(RX_NPC());
  // The layout is shared with the reincarnation temple, whose purchase button has no use here.
  if (qv::Widget* b = widget("buyBtn")) b->setVisible(false);
  if (!args.empty()) update(args[0].asInt());
}

void rxEnterView::update(int64_t npcId) {
  npcId_ = npcId;
  const Value row = ConfigManager::getConfig("NpcBossConfig", L(npcId));
  setTitle(row.get("name").toText());
  if (qv::Widget* w = widget("s_dest")) w->setText(row.get("dest").isNil() ? "" : row.get("dest").toText());
  refusal_ = refusalFor(slotOneType());
}

void rxEnterView::afterRefusal() {
  TransportUtil::instance().split_event_by_str(linkFor(MeiRiShouChongController::getHaveRechargeDays()));
}

}  // namespace game
