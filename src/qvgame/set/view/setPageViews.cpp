/*
 * Fills the settings pages from the controller's stored values and writes changes back to it. In
 * the list pages initPage names the lists, fillList asks for the rows, and fillRow binds a row's
 * widgets to numeric keys through bindCheck or bindSlider. The handlers hold the key and not the
 * value, so initPage can run again to show what is stored now. The sliders of a page share one
 * drag and one timer. The pick-up page has fixed widgets in place of lists and opens a selector
 * for its level and colour buttons.
 */
#include "qvgame/set/view/setPageViews.h"

#include <cstdio>

#include "core/UIDefine.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.set.view.setBaohuView", setBaohuView);
CLIENT_REGISTER_VIEW("qvgame.set.view.setXiTongView", setXiTongView);
CLIENT_REGISTER_VIEW("qvgame.set.view.setShiQuView", setShiQuView);
CLIENT_REGISTER_VIEW("qvgame.set.view.setOtherView", setOtherView);
CLIENT_REGISTER_UI("setBaohuView", {.filename = "qvgame.set.view.setBaohuView", .ctrl = "setController"});
CLIENT_REGISTER_UI("setXiTongView", {.filename = "qvgame.set.view.setXiTongView", .ctrl = "setController"});
CLIENT_REGISTER_UI("setShiQuView", {.filename = "qvgame.set.view.setShiQuView", .ctrl = "setController"});
CLIENT_REGISTER_UI("setOtherView", {.filename = "qvgame.set.view.setOtherView", .ctrl = "setController"});

namespace {

namespace S = setConst;
constexpr int64_t kRecordType = GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SET;

// Swaps in the first %s and leaves the rest alone, so "%s%" with 50 gives "50%"; the lone % needs
// no escape, as this is no printf format.
std::string replaced(const std::string& format, const std::string& v) {
  const size_t at = format.find("%s");
  return at == std::string::npos ? format : format.substr(0, at) + v + format.substr(at + 2);
}

qv::Checkbox* box(qv::Widget* w) { return dynamic_cast<qv::Checkbox*>(w); }
qv::ProgressBar* bar(qv::Widget* w) { return dynamic_cast<qv::ProgressBar*>(w); }

}  // namespace

// --- common rows ---

int64_t setPageView::value(int64_t key) {
  setController* c = setController::instance();
  return c ? c->getValueByKey(key) : 0;
}

void setPageView::store(int64_t key, int64_t v) {
  if (setController* c = setController::instance()) c->setSetValue(key, v);
}

void setPageView::active(const ViewArgs& args) {
  BaseView::active(args);
  initPage();
}

void setPageView::deactive() { stopDrag(); }

void setPageView::setLabel(qv::Widget* label, const std::string& format, int64_t v) {
  if (label) label->setText(replaced(format, std::to_string(v)));
}

// Can run again for the same widgets when a list is refilled or initPage repeats, so the old
// handlers are unbound; two label handlers would flip the box twice and leave it as it was. A
// stored 1 shows as ticked, while 0 or 2 shows unticked.
void setPageView::bindCheck(qv::Widget* w, qv::Widget* label, int64_t key) {
  qv::Checkbox* check = box(w);
  if (!check) return;
  check->setChecked(value(key) == 1);
  unbindEvent(check, "ValueChanged");
  bindEvent(check, "ValueChanged", [key](BaseView& v, const qv::EventArgs& e) {
    auto& page = static_cast<setPageView&>(v);
    store(key, e.value != 0 ? 1 : 0);
    page.afterStore(key);
  });
  if (!label) return;
  label->setTouchEnabled(true);
  unbindEvent(label, "Clicked");
  bindEvent(label, "Clicked", [check, key](BaseView& v, const qv::EventArgs&) {
    check->setChecked(!check->isChecked());
    store(key, check->isChecked() ? 1 : 0);
    static_cast<setPageView&>(v).afterStore(key);
  });
}

void setPageView::bindSlider(qv::Widget* w, qv::Widget* label, int64_t key, std::string format) {
  qv::ProgressBar* slider = bar(w);
  if (!slider) return;
  const int64_t now = value(key);
  slider->setPercent(static_cast<double>(now));
  setLabel(label, format, now);
  // The handlers find their widgets through this entry when they run. Binding the key again
  // replaces the entry, so a running drag timer follows the new widgets and not the old ones.
  sliders_[key] = {slider, label, format};
  for (const char* e : {"TouchBegan", "ValueChanged", "TouchEnded", "TouchLeaved"}) unbindEvent(slider, e);
  bindEvent(slider, "TouchBegan", [key](BaseView& v, const qv::EventArgs&) {
    auto& page = static_cast<setPageView&>(v);
    // Ends an earlier drag first: there is one dragTimer_, and overwriting its id would leave the
    // old timer with nothing to kill it.
    page.stopDrag();
    page.dragging_ = key;
    page.dragTimer_ = page.setTimer(0.1, [key](BaseView& view, double) {
      auto& p = static_cast<setPageView&>(view);
      const SliderRow& row = p.sliders_[key];
      setLabel(row.label, row.format, static_cast<int64_t>(bar(row.slider)->getPercent()));
    });
  });
  // While the finger is down only the label follows; a report without a touch is stored.
  bindEvent(slider, "ValueChanged", [key](BaseView& v, const qv::EventArgs& e) {
    auto& page = static_cast<setPageView&>(v);
    if (page.dragging_ == key) return;
    store(key, static_cast<int64_t>(e.value));
    const SliderRow& row = page.sliders_[key];
    setLabel(row.label, row.format, static_cast<int64_t>(e.value));
  });
  // Serves both ways a touch can end. The first clears dragging_, so if the other follows it
  // returns at the check. Dragging from 40 to 55.8 stores 55, as the cast drops the fraction;
  // coming back to 40 stores nothing.
  auto release = [key](BaseView& v, const qv::EventArgs&) {
    auto& page = static_cast<setPageView&>(v);
    if (page.dragging_ != key) return;
    page.stopDrag();
    const SliderRow& row = page.sliders_[key];
    const auto final = static_cast<int64_t>(bar(row.slider)->getPercent());
    setLabel(row.label, row.format, final);
    if (final != value(key)) store(key, final);
  };
  bindEvent(slider, "TouchEnded", release);
  bindEvent(slider, "TouchLeaved", release);
}

// Can be called without a drag, when it just resets the fields. -1 stands for no key, so no slider
// may use it as its key.
void setPageView::stopDrag() {
  dragging_ = -1;
  if (dragTimer_ != core::kNoTimer) killTimer(dragTimer_);
  dragTimer_ = core::kNoTimer;
}

void setPageView::fillList(const std::string& name, int rows) {
  auto* list = dynamic_cast<qv::ListView*>(widget(name));
  if (!list) return;
  unbindEvent(list, "ItemAdd");
  // Bound before the count is set, so that rows added by that call get filled. List indexes start
  // at 0 and rows at 1: index 0 arrives in fillRow as row 1.
  bindEvent(list, "ItemAdd", [name](BaseView& v, const qv::EventArgs& e) {
    if (e.item) static_cast<setPageView&>(v).fillRow(name, e.index + 1, e.item);
  });
  list->setItemCount(rows);
  list->refreshItems();
}

// --- protection ---

void setBaohuView::initPage() { fillList("setList", 4); }

void setBaohuView::fillRow(const std::string&, int i, qv::Widget* item) {
  static constexpr const char* kNames[] = {"生命保护", "魔法保护", "回城保护", "随机"};
  // A key with no stored value hides its row, unlike a stored 0. Visibility is set both ways
  // because a reused row may have been hidden before.
  const bool filled = !setController::instance()->getSetData().get(S::BH_LEFT_ID + i).isNil();
  item->setVisible(filled);
  if (!filled) return;
  if (qv::Widget* name = item->getChild("name")) name->setText(kNames[i - 1]);
  if (qv::Checkbox* check = box(item->getChild("checkBtn"))) check->setChecked(value(S::BH_LEFT_ID + i) == 1);
  bindSlider(item->getChild("valueSlider"), item->getChild("labDes"), S::BH_SLIDER_ID + i, S::BAOHU_TITLE_TEXT[i - 1]);
}

// --- system ---

void setXiTongView::active(const ViewArgs& args) {
  GlobalController::instance().queryModuleInfo(kRecordType);
  setPageView::active(args);
}

void setXiTongView::initPage() {
  fillList("topList", 2);
  fillList("midList", static_cast<int>(S::SHOW_TITLE.size()));
  fillList("bottomList", static_cast<int>(S::SHOW_TITLE_XITONG.size()));
}

void setXiTongView::fillRow(const std::string& list, int i, qv::Widget* item) {
  if (list == "topList") {
    if (qv::Widget* name = item->getChild("labName")) name->setText(i == 1 ? "背景音量" : "音效音量");
    bindSlider(item->getChild("valueSlider"), item->getChild("labValue"), S::XT_SLIDER_ID + i, "%s%");
  } else if (list == "midList") {
    if (qv::Widget* name = item->getChild("name")) name->setText(S::SHOW_TITLE[static_cast<size_t>(i - 1)]);
    bindCheck(item->getChild("checkBtn"), item->getChild("clickNode"), S::XT_SHOW_ID + i);
  } else {
    if (qv::Widget* name = item->getChild("name")) name->setText(S::SHOW_TITLE_XITONG[static_cast<size_t>(i - 1)]);
    // Row 1 is key XT_LEFT_ID + 3. The bottom list of setOtherView shows the same titles with the
    // same keys, so the two offsets must change together.
    bindCheck(item->getChild("checkBtn"), item->getChild("clickNode"), S::XT_LEFT_ID + 2 + i);
  }
}

// --- pick-up ---

std::string setShiQuView::levelText(int64_t v) {
  // Whole division: 2500 reads "2转" just like 2000, while 999 is still "999级".
  return v >= 1000 ? std::to_string(v / 1000) + "转" : std::to_string(v) + "级";
}

void setShiQuView::active(const ViewArgs& args) {
  setPageView::active(args);
  // Done here and not in initPage, which runs again after a tick and would bind these handlers
  // repeatedly. The child label is bound too, so a tap on the text opens the same selector.
  for (int i = 1; i <= 4; ++i) {
    qv::Widget* btn = widget("levelBtn_" + std::to_string(i));
    if (!btn) continue;
    for (qv::Widget* w : {btn, btn->getChild("level")}) {
      if (!w) continue;
      w->setTouchEnabled(true);
      bindEvent(w, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<setShiQuView&>(v).openSelector(i); });
    }
  }
}

void setShiQuView::initPage() {
  for (size_t i = 1; i <= S::CHECK_BTN_INDEX_TO_ID.size(); ++i) {
    qv::Widget* w = widget("checkBtn_" + std::to_string(i));
    bindCheck(w, w ? w->getChild("lab") : nullptr, S::CHECK_BTN_INDEX_TO_ID[i - 1]);
  }
  for (size_t i = 1; i <= S::SELECT_BTN_INDEX_TO_ID.size(); ++i) {
    qv::Widget* btn = widget("levelBtn_" + std::to_string(i));
    qv::Widget* label = btn ? btn->getChild("level") : nullptr;
    if (!label) continue;
    const int64_t v = value(S::SELECT_BTN_INDEX_TO_ID[i - 1]);
    // Odd buttons hold a level and even ones a colour, the same split openSelector uses. A colour
    // value below 1 or without a name leaves just "色".
    if (i % 2 == 1) {
      label->setText(levelText(v));
    } else {
      const auto name = BagConst::ITEM_COLOR_NAME.find(v);
      label->setText(replaced("%s色", v >= 1 && name != BagConst::ITEM_COLOR_NAME.end() ? name->second.c_str() : ""));
    }
  }
}

// Runs after a tick box is stored; the selector stores without it and calls initPage itself.
void setShiQuView::afterStore(int64_t) { initPage(); }

void setShiQuView::openSelector(int i) {
  TipController::SelectTip tip;
  tip.align = 1;
  tip.parent = widget("levelBtn_" + std::to_string(i));
  const int64_t key = S::SELECT_BTN_INDEX_TO_ID[static_cast<size_t>(i - 1)];
  const bool level = i % 2 == 1;
  if (level) {
    tip.showTab.assign(S::AUTO_SELECT_EQUIP_SHOW.begin(), S::AUTO_SELECT_EQUIP_SHOW.end());
  } else {
    tip.showTab.assign(S::AUTO_SELECT_FUZHUANG_SHOW.begin(), S::AUTO_SELECT_FUZHUANG_SHOW.end());
  }
  std::weak_ptr<BaseView> self = shared_from_this();
  tip.callFunc = [self, key, level](int k) {
    auto page = std::dynamic_pointer_cast<setShiQuView>(self.lock());
    // k counts from 1: choice 1 reads entry 0, and a k of 0 wraps to a huge index that the size
    // checks turn down. The value is stored even if the page has gone meanwhile; the redraw alone
    // needs it.
    const size_t at = static_cast<size_t>(k - 1);
    if (level && at < S::AUTO_SELECT_EQUIP_VALUE.size()) store(key, S::AUTO_SELECT_EQUIP_VALUE[at]);
    if (!level && at < S::AUTO_SELECT_FUZHUANG_VALUE.size()) store(key, S::AUTO_SELECT_FUZHUANG_VALUE[at]);
    if (page) page->initPage();
  };
  TipController::instance().showGlobalSelectTip(tip);
}

// --- other ---

void setOtherView::active(const ViewArgs& args) {
  GlobalController::instance().queryModuleInfo(kRecordType);
  setPageView::active(args);
}

void setOtherView::initPage() {
  fillList("bottomList", static_cast<int>(S::SHOW_TITLE_XITONG.size()));
  const bool petSkin = MainPlayData::instance().getAllLevel() >= kPetSkinLevel;
  if (qv::Widget* panel = widget("petSkin")) panel->setVisible(petSkin);
  // Below the level the panel is hidden and its list is left unfilled.
  if (petSkin) fillList("skinList", static_cast<int>(S::PET_SKIN_SETLIST_NAME.size()));
}

void setOtherView::fillRow(const std::string& list, int i, qv::Widget* item) {
  const bool skins = list == "skinList";
  const char* label = skins ? S::PET_SKIN_SETLIST_NAME[static_cast<size_t>(i - 1)] : S::SHOW_TITLE_XITONG[static_cast<size_t>(i - 1)];
  if (qv::Widget* name = item->getChild("name")) name->setText(label);
  bindCheck(item->getChild("checkBtn"), item->getChild("clickNode"),
            skins ? S::PET_SKIN_SWALLOW_INDEX + i : S::XT_LEFT_ID + 2 + i);
}

}  // namespace game
