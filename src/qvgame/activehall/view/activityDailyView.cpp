/*
 * Turns the day's activity rows into list entries and keeps progress, bar and boxes in step with
 * the module data. On opening, the rows are filtered and sorted, the bar and boxes are filled at
 * once, and timers are queued that build the entries one by one and then choose the first. Points,
 * claims and progress are not stored in the view but read through activehallController whenever
 * they are drawn, so a module update only needs a redraw. Timers, taps and the choice all use
 * positions in itemData_ counted from 1, so its order must not change while the page is open.
 */
#include "qvgame/activehall/view/activityDailyView.h"

#include <algorithm>

#include "config/ActivityHallData.h"
#include "config/MessageGrowthData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activehall.view.activityDailyView", activityDailyView);
CLIENT_REGISTER_UI("activityDailyView",
                   {.filename = "qvgame.activehall.view.activityDailyView", .ctrl = "activehallController"});

namespace {
using core::Value;
namespace C = activehallConst;
namespace MT = GameConsts::MODULE_TYPE;
using Hall = activehallController;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
void setText(qv::Widget* parent, const std::string& name, const std::string& t) {
  if (qv::Widget* w = parent ? parent->getChild(name) : nullptr) w->setText(t);
}
Value tier(int box) { return ConfigManager::getLivenessPrizeData(L(box)); }
// Capped at 300, so a box with a req_exp above that could not be reached however many points the
// player has.
int64_t points() { return std::min(Hall::getModuleData(C::Module_Key_CurHuoYue, MT::MODULE_TYPE_LIVENESS), activityDailyView::kShownMax); }
// The claim flags follow the points key: box 3 is read at Module_Key_CurHuoYue + 3, and only the
// value 1 means claimed.
bool claimed(int box) { return Hall::getModuleData(C::Module_Key_CurHuoYue + box, MT::MODULE_TYPE_LIVENESS) == 1; }
int64_t progressOf(const Value& record, int64_t livenessId) {
  // A record may name its own counter in model_id; with 0 there, the liveness id itself is the
  // key.
  const int64_t model = record.get("model_id").asInt();
  return Hall::getModuleData(model != 0 ? model : livenessId, MT::MODULE_TYPE_LIVENESS_CTL);
}
std::string progressText(int64_t p, int64_t need) { return std::to_string(p) + "/" + std::to_string(need); }
}  // namespace

void activityDailyView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/activityView.ui"); }

std::vector<int64_t> activityDailyView::segmentValues(int64_t p) {
  // Each segment takes what it can hold and passes on the rest: 180 points give 50, 50, 50, 30 and
  // 0. Negative points count as 0.
  int64_t left = std::clamp<int64_t>(p, 0, kShownMax);
  std::vector<int64_t> out;
  for (int64_t cap : kSegments) {
    out.push_back(std::min(left, cap));
    left = std::max<int64_t>(0, left - cap);
  }
  return out;
}

std::string activityDailyView::levelText(int64_t levelLimit) {
  // Thousands are rebirths and the remainder is the level: 80 gives "80级", while 2080 gives "2 转"
  // and its 80 is dropped.
  const int64_t z = levelLimit / 1000, l = levelLimit % 1000;
  return z == 0 ? std::to_string(l) + "级" : std::to_string(z) + " 转";
}

void activityDailyView::ctor(const ViewOptions&) {
  // The entry template is cloned for each row; it stays out of the list.
  if (qv::Widget* t = widget("itembase")) {
    // Hidden here, so buildEntry has to make each clone visible again; without a template it
    // builds nothing.
    template_ = t;
    t->setVisible(false);
  }
  // Subscribed here and not in active(), so that reopening the page does not add another handler.
  addGlobalEventHandler(core::Event::UpdateActiveModel, [this](const Value&) { updateModudata(); });
}

void activityDailyView::active(const ViewArgs& args) {
  BaseView::active(args);
  // itemTabs_ holds raw pointers to the list's items, so it is emptied before the list removes
  // them.
  itemData_.clear();
  itemTabs_.clear();
  selected_ = 0;
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_listView"))) list->removeAllItems();
  const Value today = ConfigManager::getActivityShowData(C::Activity_Type_Daily);
  for (size_t i = 1; i <= today.size(); ++i) {
    const Value row = today.get(static_cast<int64_t>(i));
    // A row without its liveness record is left out.
    if (row.isTable() && ConfigManager::getLivenessData(row.get("liveness_id")).isTable()) itemData_.push_back(row);
  }
  // Highest level first, with ties in configuration order. buildEntry puts unfinished rows in at
  // the top, which turns them round: unfinished levels 80, 60 and 40 end up as 40, 60, 80 on
  // screen, while finished ones are appended and stay 80, 60, 40.
  std::stable_sort(itemData_.begin(), itemData_.end(), [](const Value& a, const Value& b) {
    return ConfigManager::getLivenessData(a.get("liveness_id")).get("level_limit").asInt() >
           ConfigManager::getLivenessData(b.get("liveness_id")).get("level_limit").asInt();
  });
  const char* titles[] = {"活动名称", "参与条件", "完成进度", "获得活跃", "操作"};
  for (int i = 1; i <= 5; ++i)
    if (qv::Widget* t = widget("s_title_lab" + std::to_string(i))) t->setText(titles[i - 1]);
  // One build per row, each its own frame; the first entry is chosen after them.
  for (size_t i = 1; i <= itemData_.size(); ++i) {
    const int index = static_cast<int>(i);
    const size_t at = pending_.size();
    // The slot exists before its timer is set, and the callback finds it by position, which stays
    // valid when later pushes move the vector's storage.
    pending_.push_back(core::kNoTimer);
    pending_[at] = setTimer(kBuildStep * static_cast<double>(i), [index, at](BaseView& v, double) {
      auto& self = static_cast<activityDailyView&>(v);
      self.killTimer(self.pending_[at]);
      self.pending_[at] = core::kNoTimer;
      self.buildEntry(index);
    });
  }
  const size_t at = pending_.size();
  // Due one step after the last build, so that the entries already have their marks when
  // selectItem goes through them. With 8 rows the builds are due at 0.01 to 0.08 and the choice at
  // 0.09.
  pending_.push_back(setTimer(kBuildStep * static_cast<double>(itemData_.size() + 1), [at](BaseView& v, double) {
    auto& self = static_cast<activityDailyView&>(v);
    self.killTimer(self.pending_[at]);
    self.pending_[at] = core::kNoTimer;
    self.selectItem(1);
  }));
  setClickBox();
  addBoxEffect();
  setProgerssBar();
  setProgerssHYValue();
}

void activityDailyView::deactive() {
  // Builds and the choice still pending do nothing once the page has closed.
  for (core::TimerId id : pending_)
    if (id != core::kNoTimer) killTimer(id);
  pending_.clear();
  // addBoxEffect skips boxes that are still in the map, so it must be emptied here for the next
  // opening to create effects again. A stored effect may be null.
  for (auto& [box, show] : effectTab_)
    if (show.second) show.second->destroy();
  effectTab_.clear();
  BaseView::deactive();
}

void activityDailyView::buildEntry(int index) {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listView"));
  if (!list || !template_ || index < 1 || static_cast<size_t>(index) > itemData_.size()) return;
  const Value& row = itemData_[static_cast<size_t>(index - 1)];
  const int64_t id = row.get("liveness_id").asInt();
  const Value record = ConfigManager::getLivenessData(L(id));
  qv::Widget* item = template_->clone("item" + std::to_string(index));
  item->setVisible(true);
  const int64_t need = record.get("condtion").asInt(), p = progressOf(record, id);
  setText(item, "lab1", std::string(record.get("name").asView()));
  setText(item, "lab2", levelText(record.get("level_limit").asInt()));
  if (qv::Widget* l2 = item->getChild("lab2")) l2->setTextColour(core::Color::GREEN);
  setText(item, "lab3", progressText(p, need));
  setText(item, "lab4", "+" + std::to_string(record.get("exp").asInt()));
  if (qv::Widget* rule = widget("s_txt_rule")) rule->setText(row.get("desc").toText());
  if (qv::Widget* bg = item->getChild("bg1")) bg->setVisible(index % 2 == 0);
  if (qv::Widget* bg = item->getChild("bg2")) bg->setVisible(index % 2 == 1);
  if (qv::Widget* mark = item->getChild("select")) mark->setVisible(false);
  item->setTouchEnabled(true);
  // The item carries its index because its place in the list shifts when later rows are inserted
  // above it.
  item->setIntParam("index", index);
  bindEvent(item, "Clicked", [](BaseView& v, const qv::EventArgs& e) {
    static_cast<activityDailyView&>(v).selectItem(static_cast<int>(e.sender->getIntParam("index")));
  });
  qv::Widget* go = item->getChild("btn_go");
  const int64_t type = record.get("type").asInt();
  // A record of type 0 leads nowhere and loses its button and lab5. Otherwise the button carries
  // the liveness id, from which onClickJump reads the record again.
  if (type != 0 && go) {
    go->setIntParam("type", type);
    go->setIntParam("id", id);
    bindEvent(go, "Clicked", [](BaseView& v, const qv::EventArgs& e) {
      static_cast<activityDailyView&>(v).onClickJump(e.sender->getIntParam("id"));
    });
  } else {
    if (go) {
      go->setVisible(false);
      go->setTouchEnabled(false);
    }
    if (qv::Widget* l5 = item->getChild("lab5")) l5->setVisible(false);
  }
  // A need of 0 counts as finished even without progress. Inserting at the top and appending at
  // the end keeps unfinished rows above finished ones, whatever order they are built in.
  if (p >= need) {
    setText(item, "lab3", "已完成");
    for (const char* name : {"lab2", "lab3", "lab4", "btn_go"})
      if (qv::Widget* w = item->getChild(name)) {
        setWidgetEnabled(w, false);
        w->setTextColour(core::Color::GRAY);
      }
    list->pushBackCustomItem(item);
  } else {
    list->insertCustomItem(item, 0);
  }
  itemTabs_.push_back({item, id, need});
}

void activityDailyView::selectItem(int index) {
  // An index outside itemData_ leaves the rules and rewards as they are, but it is still stored
  // and clears the marks.
  if (index >= 1 && static_cast<size_t>(index) <= itemData_.size()) {
    const Value& row = itemData_[static_cast<size_t>(index - 1)];
    setRewardItem(Hall::getAwardByLivenessId(row.get("liveness_id").asInt(), C::Activity_Type_Daily));
    if (qv::Widget* rule = widget("s_txt_rule")) rule->setText(row.get("desc").toText());
  }
  selected_ = index;
  for (const Entry& e : itemTabs_)
    if (qv::Widget* mark = e.item->getChild("select")) mark->setVisible(e.item->getIntParam("index") == index);
}

void activityDailyView::setRewardItem(const Value& items) {
  for (int k = 1; k <= 3; ++k) {
    qv::Widget* slot = widget("s_item_" + std::to_string(k));
    if (!slot) continue;
    // Slots past the end of the list read as 0 and are hidden like ids that are not positive: two
    // items leave the third slot hidden.
    const int64_t type = static_cast<size_t>(k) <= items.size() ? items.get(int64_t{k}).asInt() : 0;
    slot->setVisible(type > 0);
    if (type <= 0) continue;
    if (qv::Widget* icon = slot->getChild("icon")) icon->setPicture(core::AwardFormats::getAwardIcon({type, type, 1}).value_or(""));
    setText(slot, "count", "");
    slot->setTouchEnabled(true);
    bindEvent(slot, "Clicked", [type](BaseView&, const qv::EventArgs&) {
      TipController::ItemTip tip;
      tip.item_type = type;
      TipController::instance().showItemCommTips(tip);
    });
  }
}

void activityDailyView::setProgerssBar() {
  const int64_t p = points();
  if (qv::Widget* hy = widget("txt_hy")) hy->setText(std::to_string(p));
  const std::vector<int64_t> fills = segmentValues(p);
  // Each bar shows a percentage of its own segment: 180 points put the fourth at 60, and 250
  // points put the fifth at 50, since that one holds 100.
  for (int i = 1; i <= kBoxes; ++i)
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_pro_bar" + std::to_string(i))))
      bar->setValue(100.0 * static_cast<double>(fills[static_cast<size_t>(i - 1)]) / static_cast<double>(kSegments[i - 1]));
  setAwardBoxState();
}

void activityDailyView::setAwardBoxState() {
  // A box that is reached but not yet claimed keeps the "box_c_" picture; the effect from
  // addBoxEffect sets it apart.
  for (int i = 1; i <= kBoxes; ++i)
    if (qv::Widget* box = widget("s_award_" + std::to_string(i)))
      box->setPicture((claimed(i) ? "box_o_" : "box_c_") + std::to_string(i) + ".png");
}

void activityDailyView::setClickBox() {
  for (int i = 1; i <= kBoxes; ++i)
    if (qv::Widget* box = widget("s_award_" + std::to_string(i))) {
      box->setIntParam("box", i);
      box->setTouchEnabled(true);
      bindEvent(box, "Clicked", [](BaseView& v, const qv::EventArgs& e) {
        static_cast<activityDailyView&>(v).OnClickBox(static_cast<int>(e.sender->getIntParam("box")));
      });
    }
}

void activityDailyView::OnClickBox(int box) {
  if (box < 1 || box > kBoxes) return;
  const Value t = tier(box);
  // Points are tested before the claim: a box out of reach shows its item, or kNoTierItem when the
  // tier has none, and only a reached box can answer that it was claimed or send the request.
  if (points() < t.get("req_exp").asInt()) {
    const int64_t item = t.get("itemtype").asInt();
    TipController::ItemTip tip;
    tip.item_type = item > 0 ? item : kNoTierItem;
    return TipController::instance().showItemCommTips(tip);
  }
  if (claimed(box)) return TipController::instance().showTip("每天只能领取1次");
  // Nothing is marked as claimed here. The picture and effect change once the module data holds
  // the claim and updateModudata runs.
  core::Network::instance().sendMsg("take_active_prize", {L(box)});
}

void activityDailyView::addBoxEffect() {
  const int64_t p = points();
  for (int i = 1; i <= kBoxes; ++i) {
    qv::Widget* box = widget("s_award_" + std::to_string(i));
    // The effectTab_ test keeps a box from getting a second effect, whose handle would replace the
    // first.
    if (!box || effectTab_.count(i) || p < tier(i).get("req_exp").asInt() || claimed(i)) continue;
    effectTab_[i] = core::EffectShows::addEffect2(box, C::BoxEffectId_New);
  }
}

void activityDailyView::removeEffect(int box) {
  // A box without an effect is left alone, so updateModudata can call this for claimed boxes on
  // each update.
  auto it = effectTab_.find(box);
  if (it == effectTab_.end()) return;
  if (it->second.second) it->second.second->destroy();
  effectTab_.erase(it);
}

void activityDailyView::setProgerssHYValue() {
  // Requirements and prices come from the tier records alone, so they are filled on opening and
  // not on module updates.
  for (int i = 1; i <= kBoxes; ++i) {
    const Value t = tier(i);
    if (qv::Widget* need = widget("txt_hy_" + std::to_string(i))) need->setText(std::to_string(t.get("req_exp").asInt()));
    if (qv::Widget* worth = widget("worth" + std::to_string(i))) setText(worth, "value", std::to_string(t.get("price").asInt()));
  }
}

void activityDailyView::updateModudata() {
  setProgerssBar();
  // Rows whose build timer has not fired are not in itemTabs_ yet; they read the current progress
  // when they are built.
  for (const Entry& e : itemTabs_) {
    const Value record = ConfigManager::getLivenessData(L(e.livenessId));
    setText(e.item, "lab3", progressText(progressOf(record, e.livenessId), e.condtion));
  }
  for (int i = 1; i <= kBoxes; ++i)
    if (claimed(i)) removeEffect(i);
}

void activityDailyView::onClickJump(int64_t livenessId) {
  const Value record = ConfigManager::getLivenessData(L(livenessId));
  // Without a record the jump ends here and the window stays open.
  if (!record.isTable()) return;
  const int64_t type = record.get("type").asInt();
  if (type == 1) {
    // link1 is a window id and a page: {12, 3} opens the window named by entry 12 and turns it to
    // page 3. Page 0 leaves the window as it opened, and only a BaseBigView can be turned.
    const Value link = record.get("link1");
    const int64_t windowId = link.get(int64_t{1}).asInt(), page = link.get(int64_t{2}).asInt();
    if (windowId != 0) {
      const std::string name = ConfigManager::getBaodianNameData(L(windowId)).get("name").toText();
      if (!name.empty()) {
        core::UI::instance().open(name);
        if (auto* tabs = dynamic_cast<BaseBigView*>(core::UI::instance().getOpenedUI(name)); tabs && page != 0)
          tabs->onClickPageIndex(static_cast<int>(page));
      } else {
        core::clog("界面不存在:" + std::to_string(windowId));
      }
    } else {
      core::clog("界面Id存在:" + std::to_string(windowId));
    }
  } else if (type == 2) {
    // The teleport is a callback that may be unset, hence the test before the call.
    if (TransportUtil::instance().activityTeleport) TransportUtil::instance().activityTeleport(record.get("link0").asInt());
  }
  // Also reached when no window was found or the type is neither 1 nor 2, so the hall closes then
  // too.
  core::UI::instance().close(C::kWindow);
}

}  // namespace game
