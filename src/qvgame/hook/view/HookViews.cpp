#include "qvgame/hook/view/HookViews.h"

#include <algorithm>

#include "config/ItemData.h"
#include "config/WorldData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mall/MallController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/subcontroller/CombatScene.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.hook.view.HookBaseView", HookBaseView);
CLIENT_REGISTER_UI("HookBaseView", {.filename = "qvgame.hook.view.HookBaseView", .ctrl = "HookController",
                                    .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.hook.view.HookView", HookView);
CLIENT_REGISTER_UI("HookView", {.filename = "qvgame.hook.view.HookView", .ctrl = "HookController"});
CLIENT_REGISTER_VIEW("qvgame.hook.view.QuickUse", QuickUse);
CLIENT_REGISTER_UI("QuickUse", {.filename = "qvgame.hook.view.QuickUse", .ctrl = "HookController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace HC = HookConsts;
std::string num(int64_t v) { return std::to_string(v); }
HookController* ctrl() { return HookController::instance(); }
std::string shortNum(int64_t v) { return core::UIUtil::getFormatNum(static_cast<double>(v)).toText(); }
}  // namespace

std::string hookButtonText(bool hanging, bool rewardPending) {
  if (rewardPending) return "领取奖励";
  return hanging ? "停止挂机" : "开始挂机";
}

void HookBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin2.ui");
  v.set("TITLE_NAME", "挂  机");
  PageConfig rows(1);
  rows[0].tilte = "普通挂机";
  rows[0].uiName = "HookView";
  v.setTyped("PAGECONFIG", rows);
}

void HookBaseView::active(const ViewArgs& args) {
  BaseBigView3::active(args);
  if (curSelcetIndex() != 1) selectPage(1);
}

void HookBaseView::close() {
  HookController* c = ctrl();
  if (!c || !c->model().isOffline()) return BaseBigView3::close();
  TipController::instance().showConfirm("提示", "关闭将退出离线挂机状态，是否确认关闭!", "停止挂机", "继续挂机", [] {
    if (HookController* h = ctrl()) {
      if (h->model().isOffline()) h->stop_offline_onhook();
    }
    core::UI::instance().close("HookBaseView");
  }, nullptr);
}

void HookView::ctor(const ViewOptions&) {
  onClick<HookView>(*this, widget("hookBtn"), [](HookView& v) { v.pressHook(); });
  onClick<HookView>(*this, widget("funcBtn"), [](HookView& v) { v.pressFunc(); });
  onClick<HookView>(*this, widget("buyVip"), [](HookView&) { tequanController::openTequanView(tequanConst::PAGETQ); });
  onClick<HookView>(*this, widget("helpBtn"), [](HookView&) { TipController::instance().showTextTips(core::Common::lang(17)); });
}

// Closing the page claims a reward that the closing touch did not just claim.
void HookView::dtor() {
  HookController* c = ctrl();
  if (c && c->model().isAward() && !claimedByTouch_ && !c->claimPending()) c->get_offline_award(hookAwards(c->model()));
}

void HookView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* w = widget("title1")) w->setPicture("ui/title/gj_jyjc.png");
  if (qv::Widget* w = widget("title2")) w->setPicture("ui/title/gj_gjsy.png");
  const MainPlayData& me = MainPlayData::instance();
  auto* list = dynamic_cast<qv::ListView*>(widget("hookLv"));
  if (qv::Widget* templ = list ? list->getItemTemplate() : nullptr) {
    list->removeAllItems();
    const Value rows = ConfigManager::getHookData(static_cast<int>(me.job));
    for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
      const Value row = rows.get(static_cast<int64_t>(i));
      const int64_t id = row.get("id").asInt(), combat = row.get("combat").asInt();
      qv::Widget* item = templ->clone("place" + num(id));
      item->setVisible(true);
      if (qv::Widget* w = item->getChild("nameTxt")) w->setText(row.get("name").asString());
      if (qv::Widget* w = item->getChild("conditionTxt")) {
        w->setText("战力≥" + num(combat));
        w->setTextColour(me.getFight() >= combat ? qv::ColourValue::fromBytes(0, 0xff, 0) : qv::ColourValue::fromBytes(0xff, 0, 0));
      }
      if (qv::Widget* w = item->getChild("expTxt")) w->setText(shortNum(row.get("exp").asInt() * 60) + "/小时");
      if (qv::Widget* w = item->getChild("forceTxt")) w->setText(shortNum(row.get("sp_exp").asInt() * 60) + "/小时");
      if (qv::Widget* w = item->getChild("hookingTxt")) w->setVisible(false);
      list->pushBackCustomItem(item);
    }
    list->jumpToIndex(0);
  }
  if (qv::Widget* w = widget("icon")) {
    w->setPicture(core::UIUtil::getItemIcon(HC::DOUBLE_EXP_ITEM));
    w->setVisible(true);
  }
  drawBuff();
  drawState();
  countItems();
  const int64_t bonus[] = {50, 100, 200};
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* w = widget("vipLab" + num(i)))
      w->setText("离线经验加成<font color='#ffff00'>" + num(bonus[i - 1]) + "%</font>(" +
                 (tequanController::isHasTequan(i) ? "<font color='#00ff00'>已激活</font>" : "<font color='#ff0000'>未激活</font>") +
                 ")");
}

void HookView::deactive() {
  if (buffTimer_ != core::kNoTimer) killTimer(buffTimer_);
  buffTimer_ = core::kNoTimer;
}

void HookView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() != MT::MODULE_TYPE_OFFLINE_ONHOOK || !ctrl()) return;
    ctrl()->model().parserData(r.get("IntValues"));
    drawState();
  });
  addGlobalEventHandler(core::Event::AddStatus, [this](const Value&) { drawBuff(); });
  addGlobalEventHandler(core::Event::RemoveStatus, [this](const Value&) { drawBuff(); });
  // Counted again when a multi-experience item of the normal bag changes.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL &&
        HC::MUL_ITEMS2().count(e.get("item_type").asInt()))
      countItems();
  });
  // A teleport while the page is open leaves the player standing, without automatic play.
  addGlobalEventHandler(core::Event::MainPlayerTeleport, [](const Value&) {
    if (SceneController* scene = SceneController::instance())
      if (scene::SceneViewPort* v = scene->view()) v->mainPlayerIdle();
    AIController::setAIState(0);
  });
}

void HookView::drawState() {
  HookController* c = ctrl();
  if (!c) return;
  const HookRecord& m = c->model();
  if (qv::Widget* w = widget("hookTxt")) w->setText(hookButtonText(m.isOffline(), m.isAward()));
  if (qv::Widget* w = widget("hookBtn")) w->setText(hookButtonText(m.isOffline(), m.isAward()));
  if (auto* list = dynamic_cast<qv::ListView*>(widget("hookLv")))
    for (qv::Widget* item : list->getItems())
      if (qv::Widget* w = item->getChild("hookingTxt")) w->setVisible(m.isOffline() && item->getName() == "place" + num(m.iHookId));
  drawRewards();
}

void HookView::drawRewards() {
  HookController* c = ctrl();
  auto* grid = dynamic_cast<qv::ListView*>(widget("hookItemLv"));
  qv::Widget* templ = grid ? grid->getItemTemplate() : nullptr;
  if (!c || !templ) return;
  grid->removeAllItems();
  const std::vector<HookAward> awards = hookAwards(c->model());
  for (size_t i = 0; i < awards.size(); ++i) {
    const HookAward& a = awards[i];
    qv::Widget* cell = templ->clone("award" + num(static_cast<int64_t>(i + 1)));
    cell->setVisible(true);
    if (qv::Widget* w = cell->getChild("icon")) w->setPicture(a.item ? core::UIUtil::getItemIcon(a.item) : "");
    if (qv::Widget* w = cell->getChild("count")) w->setText(shortNum(a.amount));
    if (qv::Widget* w = cell->getChild("name")) w->setText(ConfigManager::getItemName(a.item));
    grid->pushBackCustomItem(cell);
  }
}

void HookView::drawBuff() {
  auto* scene = SceneController::instance();
  auto vo = scene ? scene->getMainPlayerVo() : nullptr;
  auto status = vo ? vo->getStatusInfo(HC::MUL_STA_ID) : nullptr;
  if (buffTimer_ != core::kNoTimer) killTimer(buffTimer_);
  buffTimer_ = core::kNoTimer;
  if (!status || status->isOverTime()) {
    if (qv::Widget* w = widget("itemNameTxt")) w->setText("多倍经验符");
    if (qv::Widget* w = widget("itemStateTxt")) w->setText("未使用");
    if (qv::Widget* w = widget("icon")) w->setVisible(false);
    return;
  }
  const int64_t power = status->getPower() / 10000;
  auto idx = HC::MUL_ITEMS_POWER().find(power);
  const int64_t item = idx != HC::MUL_ITEMS_POWER().end() && idx->second <= HC::MUL_ITEMS().size()
                           ? HC::MUL_ITEMS()[idx->second - 1]
                           : 0;
  if (qv::Widget* w = widget("icon")) {
    w->setPicture(item ? core::UIUtil::getItemIcon(item) : "");
    w->setVisible(true);
  }
  if (qv::Widget* w = widget("itemNameTxt")) w->setText(item ? ConfigManager::getItemName(item) : "");
  auto tick = [status](BaseView& v, double) {
    if (qv::Widget* w = v.widget("itemStateTxt")) w->setText(core::Time::getHMSByTime(static_cast<double>(status->getLeftTime()) / 1000));
  };
  tick(*this, 0);
  buffTimer_ = setTimer(1.0, tick);
}

void HookView::countItems() {
  BagController* bag = BagController::instance();
  int64_t held = 0;
  for (int64_t t : HC::MUL_ITEMS()) held += bag ? bag->getItemCount(t) : 0;
  if (qv::Widget* w = widget("haveNum")) w->setText("持有数量:" + num(held));
  buyMode_ = held == 0 && MallController::getLimmitCount(HC::DOUBLE_EXP_ITEM) < HC::DAILY_BUYS;
  if (qv::Widget* w = widget("btnName")) w->setText(buyMode_ ? "购买并使用" : "使 用");
}

void HookView::pressFunc() {
  if (buyMode_) {
    BagController::sendQuickBuy(HC::DOUBLE_EXP_ITEM, 1);
    if (MainPlayData::instance().getGold() >= ConfigManager::getItemData(HC::DOUBLE_EXP_ITEM).get("price_gold").asNumber())
      TipController::instance().showUserItemEffect(HC::DOUBLE_EXP_ITEM, 1);
    return;
  }
  Value list = Value::array();
  int64_t i = 0;
  for (int64_t t : HC::MUL_ITEMS()) list.set(core::Key(++i), Value(t));
  core::UI::instance().open("QuickUse", this, ViewArgs{list});
}

void HookView::pressHook() {
  HookController* c = ctrl();
  if (!c) return;
  HookRecord& m = c->model();
  if (m.isOffline()) {
    c->stop_offline_onhook();
    if (m.isAward()) {
      claimedByTouch_ = true;
      c->get_offline_award(hookAwards(m));
    }
    return;
  }
  if (m.isAward()) {
    claimedByTouch_ = true;
    c->get_offline_award(hookAwards(m));
    c->closeTheHookView();
    return;
  }
  const int64_t need = ConfigManager::getHookDataById(Value(HC::FIRST_PLACE)).get("combat").asInt();
  if (MainPlayData::instance().getFight() < need) return TipController::instance().showTip("战力不足,不能挂机");
  auto* scene = SceneController::instance();
  const std::optional<core::Point> at = scene ? scene->getMainPlayerPosition() : std::nullopt;
  const bool safe = at && scene::combatWorld().isSafetyPixs(*at);
  if (safe) return c->start_offline_onhook();
  TipController::instance().showConfirm("提示", core::Common::lang(18), "确定", "取消", [] {
    if (HookController* h = ctrl()) h->start_offline_onhook();
  }, nullptr);
}

// --- quick use ---

void QuickUse::ctor(const ViewOptions&) {
  onClick<QuickUse>(*this, widget("closeBtn"), [](QuickUse& v) { v.close(); });
}

void QuickUse::active(const ViewArgs& args) {
  BaseView::active(args);
  if (!items_.empty() || args.empty()) return;  // opened again: the rows stay
  const Value list = args[0];
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) items_.push_back(list.get(static_cast<int64_t>(i)).asInt());
  auto* view = dynamic_cast<qv::ListView*>(widget("itemlv"));
  qv::Widget* templ = view ? view->getItemTemplate() : nullptr;
  BagController* bag = BagController::instance();
  if (!templ) return;
  view->removeAllItems();
  for (size_t i = 0; i < items_.size(); ++i) {
    const int64_t t = items_[i];
    qv::Widget* row = templ->clone("item" + num(static_cast<int64_t>(i + 1)));
    row->setVisible(true);
    row->setIntParam("item_type", t);
    if (qv::Widget* w = row->getChild("icon")) w->setPicture(core::UIUtil::getItemIcon(t));
    if (qv::Widget* w = row->getChild("countTxt")) w->setText(num(bag ? bag->getItemCount(t) : 0) + "个");
    if (qv::Widget* w = row->getChild("name")) {
      w->setText(ConfigManager::getItemName(t));
      const int64_t q = ConfigManager::getItemData(t).get("name_color").asInt();
      if (core::Color::COLOR_ITEM.has(q)) w->setTextColour(core::Color::COLOR_ITEM[q]);
    }
    if (qv::Widget* b = row->getChild("btn")) onClick<QuickUse>(*this, b, [t](QuickUse& v) { v.use(t); });
    view->pushBackCustomItem(row);
  }
}

void QuickUse::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (e.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
    const int64_t t = e.get("item_type").asInt();
    if (auto* view = dynamic_cast<qv::ListView*>(widget("itemlv")))
      for (qv::Widget* row : view->getItems())
        if (row->getIntParam("item_type") == t)
          if (qv::Widget* w = row->getChild("countTxt")) w->setText(num(e.get("count").asInt()) + "个");
  });
}

std::optional<int64_t> QuickUse::have_same_buff() {
  auto* scene = SceneController::instance();
  auto vo = scene ? scene->getMainPlayerVo() : nullptr;
  auto status = vo ? vo->getStatusInfo(HC::MUL_STA_ID) : nullptr;
  if (!status) return std::nullopt;
  return status->getPower() / 10000;
}

void QuickUse::use(int64_t itemType) {
  auto useNow = [itemType] {
    BagController* bag = BagController::instance();
    const std::vector<int64_t> ids = bag ? bag->getItemsById(itemType) : std::vector<int64_t>{};
    if (ids.empty()) return TipController::instance().showTip("物品不足");
    core::Network::instance().sendMsg("use_item", {Value(ids.front()), Value(0), Value(0)});
  };
  const auto& items = HC::MUL_ITEMS();
  const bool multi = std::find(items.begin(), items.end(), itemType) != items.end();
  const std::optional<int64_t> running = multi ? have_same_buff() : std::nullopt;
  if (running) {
    auto idx = HC::MUL_ITEMS_POWER().find(*running);
    const int64_t granting = idx != HC::MUL_ITEMS_POWER().end() && idx->second <= items.size() ? items[idx->second - 1] : 0;
    if (granting != itemType) {
      TipController::instance().showConfirm("", "继续使用将覆盖当前状态，是否确认使用?", "确定", "取消", useNow, nullptr);
      return;
    }
  }
  useNow();
}

}  // namespace game
