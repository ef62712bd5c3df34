/*
 * Fills a temple NPC's entry window from config and gates the enter button on the entry item. The
 * update method does the work: it reads the NPC's row, draws awards and floors, then compares the
 * bag's count with the boss row's demand and leaves the outcome in tipsText_. The enter method
 * trusts that stored text instead of counting again, so it must be fresh; a listener for item
 * count changes reruns update for that reason. An empty tipsText_ means entry may be asked for.
 */
#include "qvgame/boss/view/bossEnterMaYa.h"

#include <algorithm>
#include <cstdlib>

#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "platform/qv/RichMarkup.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/FloorList.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossEnterMaYa", bossEnterMaYa);
CLIENT_REGISTER_UI("bossEnterMaYa", {.filename = "qvgame.boss.view.bossEnterMaYa", .ctrl = "bossController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// The mapId cell may arrive as a number or as text; text that does not start with digits becomes
// 0.
int64_t number(const Value& v) { return v.isNumber() ? v.asInt() : std::atoll(v.toText().c_str()); }
// Falls back to quality 1 when the item has no config row, and clamps the rest to 1..7, so a
// name_color of 9 is used as 7.
int64_t qualityOf(int64_t itemType) {
  const Value cfg = ConfigManager::getItemData(L(itemType));
  return std::clamp<int64_t>(cfg.isTable() ? cfg.get("name_color").asInt(1) : 1, 1, 7);
}
}  // namespace

namespace {
std::vector<bossEnterMaYa::Floor> toFloors(const std::vector<bossConst::Floor>& rows) {
  std::vector<bossEnterMaYa::Floor> out;
  for (const bossConst::Floor& r : rows) out.push_back({r.text, r.threshold});
  return out;
}
}  // namespace

// The static local converts the shared table once, on the first call, and the returned reference
// stays valid for later callers.
const std::vector<bossEnterMaYa::Floor>& bossEnterMaYa::MY_NPC() {
  static const std::vector<Floor> f = toFloors(bossConst::MY_NPC());
  return f;
}

const std::vector<bossEnterMaYa::Floor>& bossEnterMaYa::WS_NPC() {
  static const std::vector<Floor> f = toFloors(bossConst::WS_NPC());
  return f;
}

// The last floor whose threshold is met wins, so the list has to be in ascending order. With
// thresholds 0, 3 and 6, five reincarnations mark floor 2. An empty list gives 0, which matches no
// row.
int bossEnterMaYa::markedFloor(const std::vector<Floor>& floors, int64_t rebirths) {
  int marked = 1;
  for (size_t i = 0; i < floors.size(); ++i)
    if (rebirths >= floors[i].minRebirths) marked = static_cast<int>(i) + 1;
  return floors.empty() ? 0 : marked;
}

// Holding exactly the need is enough: 3/3 leaves the refusal empty, 2/3 fills it. The name comes
// with its colour markup, so the refusal carries markup too.
bossEnterMaYa::Cost bossEnterMaYa::costOf(const std::string& name, int64_t held, int64_t need) {
  Cost c;
  if (held < need) c.refusal = name + "不足";
  c.line = "<font align='right'>消耗" + name + ":" +
           bossConst::coloured(std::to_string(held) + "/" + std::to_string(need), held >= need) + "</font>";
  return c;
}

void bossEnterMaYa::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossEnterMaYa.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"enterBtn", [](BaseView& view, const qv::EventArgs&) { static_cast<bossEnterMaYa&>(view).enter(); }},
                          {"buyBtn", [](BaseView& view, const qv::EventArgs&) {
                             auto& self = static_cast<bossEnterMaYa&>(view);
                             if (self.buyItem() > 0) TipController::instance().showQuickBuyTips(self.buyItem());
                           }}});
}

void bossEnterMaYa::active(const ViewArgs& args) {
  BaseEnterView::active(args);
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // The buyItme_ > 0 test keeps events from refilling a window that asks for no item; changes in
    // other packages are passed over, as they do not concern the normal bag.
    if (buyItme_ > 0 && e.get("item_type").asInt() == buyItme_ &&
        e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
      update(npcId_);
  });
  if (!args.empty()) update(args[0].asInt());
}

void bossEnterMaYa::update(int64_t npcId) {
  npcId_ = npcId;
  MainPlayData& me = MainPlayData::instance();
  const Value row = ConfigManager::getConfig("NpcBossConfig", L(npcId));
  setTitle(row.get("name").toText());
  const Value items = row.get("item").get(me.job);
  for (int i = 1; i <= kAwards; ++i) {
    qv::Widget* tile = widget("item" + std::to_string(i));
    if (!tile) continue;
    const int64_t type = items.get(static_cast<int64_t>(i)).asInt();
    tile->setVisible(type > 0);
    // A tapped award shows its item's tip.
    ItemTiles::drawTappable(*this, tile, type);
  }
  // The floors, the one the reincarnations reach marked.
  const std::vector<Floor>& floors = floorsOf(npcId);
  marked_ = markedFloor(floors, me.getmetemLevel());
  std::vector<std::string> labels;
  for (const Floor& f : floors) labels.push_back(f.label);
  FloorList::draw(widget("pgv1"), labels, marked_);
  // The entry item: none asked hides the cost.
  tipsText_.clear();
  // Cleared together with tipsText_ before the early return below, so an NPC without a cost cannot
  // inherit the item or the refusal of the one shown before.
  buyItme_ = 0;
  const Value boss = ConfigManager::getConfig("BossData", L(number(row.get("mapId"))));
  const int64_t item = boss.get("req_itemtype").asInt(), need = boss.get("req_itemtype_num").asInt();
  qv::Widget* costBg = widget("xioahaoBg");
  if (costBg) costBg->setVisible(item > 0);
  if (qv::Widget* w = widget("s_limitDest")) w->setVisible(item > 0);
  if (qv::Widget* b = widget("buyBtn")) b->setVisible(item > 0);
  if (item <= 0) return;
  buyItme_ = item;
  BagController* bag = BagController::instance();
  // Without a bag controller the count is 0, which refuses entry whenever the need is positive.
  const int64_t held = bag ? bag->getItemCount(item) : 0;
  const std::string name = core::Color::getItemNameTxt(Value(ConfigManager::getItemName(L(item))), qualityOf(item));
  const Cost c = costOf(name, held, need);
  tipsText_ = c.refusal;
  if (qv::Widget* w = widget("s_limitDest")) w->setText(c.line);
}

void bossEnterMaYa::enter() {
  if (sent_) return;
  // A refusal is set only after buyItme_ has been given a positive item, so the purchase tip has
  // an item to offer here.
  if (!tipsText_.empty()) {
    TipController::instance().showQuickBuyTips(buyItme_);
    // The refusal names the item in its colour; a tip shows its plain words.
    TipController::instance().showTip(qv::richMarkupPlainText(tipsText_));
    return;
  }
  HudController* hud = HudController::instance();
  if (!hud) return;
  // Set before the send and the close, so a second press during either finds the request already
  // made. It stays false on the paths that return earlier, which lets the player buy the item and
  // press again.
  sent_ = true;
  hud->send_task_event(1);
  close();
}

}  // namespace game
