/*
 * Runs the panel's two pages on data read once in ctor(): the presets in rows_ and the model
 * offsets in offsets_. Both lists end in fillRow(), which stores a row number on the widget; a
 * click reads it back and hands it to gm::sendGmRow. The offset editor keeps its state in
 * modelId_, x_ and y_. A new model goes through showModel(), a new offset through apply(), and
 * only onSave() puts the numbers into offsets_ and writes them out.
 */
#include "qvgame/global/view/GmTestView.h"

#include <filesystem>

#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/GlobalHooks.h"


namespace game {

void GmTestView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/TestGM.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"closeBtn", bind(&GmTestView::onClose)},
                                            {"serch", bind(&GmTestView::onTextChanged), "TextChanged"},
                                            {"pgv1", bind(&GmTestView::onItemAdd), "ItemAdd"},
                                            {"pgv2", bind(&GmTestView::onItemAdd2), "ItemAdd"},
                                            {"btn1", bind(&GmTestView::onBtn1)},
                                            {"btn2", bind(&GmTestView::onBtn2)},
                                            {"btn3", bind(&GmTestView::onBtn3)},
                                            {"jian", bind(&GmTestView::onJian)},
                                            {"jia", bind(&GmTestView::onJia)},
                                            {"jianX", bind(&GmTestView::onJianX)},
                                            {"jiaX", bind(&GmTestView::onJiaX)},
                                            {"jianY", bind(&GmTestView::onJianY)},
                                            {"jiaY", bind(&GmTestView::onJiaY)},
                                            {"saveBtn", bind(&GmTestView::onSave)}});
}
CLIENT_REGISTER_VIEW("qvgame.global.view.GmTestView", GmTestView);

void GmTestView::addUIRow() {
  auto& list = core::UIDefine::instance().UI_LIST;
  if (list.count("GmTestView")) return;
  core::UIRow r;
  r.filename = "qvgame.global.view.GmTestView";
  r.ctrl = "GlobalController";
  r.order = core::UI_ORDER_TIP - 40;
  r.style = core::UI_STYLE::NONE;
  list["GmTestView"] = r;
}

// The second page stays hidden until updateIndex() gets an id. A modelId_ of 0 means that no model
// is chosen, which showModel() relies on.
void GmTestView::ctor() {
  if (qv::Widget* page2 = widget("page2")) page2->setVisible(false);
  rows_ = gm::loadGmRows();
  offsets_ = gm::loadOffsets(gm::offsetFile());
  modelId_ = 0;
  x_ = y_ = 0;
}

void GmTestView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* list = dynamic_cast<qv::ListView*>(widget("pgv1"))) {
    list->jumpToTop();
    // Needs the rows_ filled by ctor(). The items are indexed from 0, while preset rows count from
    // 1, so onItemAdd adds one.
    list->setItemCount(static_cast<int>(rows_.size()));
    list->refreshItems();
  }
  if (auto* box = dynamic_cast<qv::EditBox*>(widget("serch"))) box->setPlaceholder("输入文字搜索");
  setOpenOreMergeDay();
}

void GmTestView::updateIndex(std::optional<int> id) {
  if (!id) return;
  if (qv::Widget* page1 = widget("page1")) page1->setVisible(false);
  if (qv::Widget* page2 = widget("page2")) page2->setVisible(true);
}

void GmTestView::onTextChanged(const qv::EventArgs&) {
  qv::Widget* box = widget("serch");
  // Clearing the box keeps the last results on show; a search for an empty text would give none
  // and blank the list.
  if (!box || box->getText().empty()) return;
  results_ = gm::searchGm(rows_, box->getText());
  if (auto* list = dynamic_cast<qv::ListView*>(widget("pgv2"))) {
    list->jumpToTop();
    list->setItemCount(static_cast<int>(results_.size()));
    list->refreshItems();
  }
}

void GmTestView::onItemAdd2(const qv::EventArgs& e) {
  const size_t i = static_cast<size_t>(e.index);
  // A result carries the preset's own row number, not its place among the results: if result 0
  // holds row 7, its click sends preset 7. An index past the results becomes 0, which fillRow()
  // hides.
  fillRow(e.item, i < results_.size() ? results_[i].row : 0);
}

void GmTestView::fillRow(qv::Widget* row, int gmRow) {
  if (!row) return;
  if (gmRow < 1 || gmRow > static_cast<int>(rows_.size())) {
    row->setVisible(false);
    return;
  }
  if (qv::Widget* name = row->getChild("name")) name->setText(rows_[gmRow - 1].name);
  row->setIntParam("index", gmRow);
  // The old handler goes first, so that a widget filled a second time does not send its preset
  // twice on one click.
  unbindEvent(row, "Clicked");
  bindEvent(row, "Clicked", bind(&GmTestView::OnItemClick));
  row->setVisible(true);
}

void GmTestView::OnItemClick(const qv::EventArgs& e) {
  qv::Widget* row = e.sender;
  if (!row || !row->hasParam("index")) return;
  gm::sendGmRow(rows_, static_cast<int>(row->getIntParam("index")));
}

// std::stoll reads the number the text begins with, so "12a" gives 12. Text without a number, or
// with one beyond 64 bits, throws and gives 0, as a missing box does.
int64_t GmTestView::numberIn(const char* box) const {
  qv::Widget* w = widget(box);
  if (!w) return 0;
  try {
    return std::stoll(w->getText());
  } catch (const std::exception&) {
    return 0;
  }
}

void GmTestView::setText(const char* name, const std::string& text) const {
  if (qv::Widget* w = widget(name)) w->setText(text);
}

void GmTestView::onBtn1(const qv::EventArgs&) {
  modelId_ = numberIn("inputID");
  showModel();
}
void GmTestView::onBtn2(const qv::EventArgs&) {
  x_ = numberIn("inputX");
  apply();
}
void GmTestView::onBtn3(const qv::EventArgs&) {
  y_ = numberIn("inputY");
  apply();
}

namespace {

constexpr const char* kPreview = "gmPreview";

// The offset the scene draws a model with: its row of the loaded offsets
// table, or none when the table or the row is missing.
gm::Offset sceneOffset(int64_t modelId) {
  // A table that is not loaded is asked for only if its file exists. Whatever throws in the lookup
  // also ends as {0, 0}, so a model without a row is still drawn, just unshifted.
  try {
    if (!ConfigManager::isLoaded("frameOffeset")) {
      std::error_code ec;
      if (!std::filesystem::exists(ConfigManager::tableFile("frameOffeset"), ec)) return {};
    }
    const core::Value row = ConfigManager::getConfig("frameOffeset", core::Value(modelId));
    return {row.get("x").asInt(), row.get("y").asInt()};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

engine::Node* GmTestView::preview() const {
  qv::Widget* box = widget("modelNode");
  return box ? box->getChildByName(kPreview) : nullptr;
}

// Removes the old preview first, also for id 0, where nothing new is drawn. x_ and y_ are taken
// from offsets_ again, so unsaved edits are dropped: with 5 stored and x_ stepped to 12, going to
// the next id and back shows 5.
void GmTestView::showModel() {
  if (qv::Widget* box = widget("modelNode")) box->removeChildByName(kPreview);
  if (modelId_ == 0) return;
  auto it = offsets_.find(modelId_);
  x_ = it == offsets_.end() ? 0 : it->second.x;
  y_ = it == offsets_.end() ? 0 : it->second.y;
  setText("inputX", std::to_string(x_));
  setText("inputY", std::to_string(y_));
  setText("inputID", std::to_string(modelId_));
  if (qv::Widget* box = widget("modelNode")) {
    // The preview starts at the offset from the table frameOffeset, not from offsets_; x_ and y_
    // move it once apply() runs.
    const gm::Offset at = sceneOffset(modelId_);
    core::EffectShows::addModelInWidget(box, modelId_, static_cast<float>(at.x), static_cast<float>(at.y), 1,
                                        kPreview);
  }
}

void GmTestView::apply() {
  // Offsets count from the middle of the box: in a box 200 wide, an x_ of -15 puts the model at
  // 85.
  if (qv::Widget* box = widget("modelNode"))
    if (engine::Node* model = box->getChildByName(kPreview))
      model->setPosition(box->getWidth() / 2 + static_cast<float>(x_), box->getHeight() / 2 + static_cast<float>(y_));
  setText("inputX", std::to_string(x_));
  setText("inputY", std::to_string(y_));
}

void GmTestView::onSave(const qv::EventArgs&) {
  // The whole table is written, so offsets_ must hold the entries loaded in ctor() as well as the
  // edited one.
  offsets_[modelId_] = {x_, y_};
  gm::saveOffsets(offsets_, gm::offsetFile());
}

void GmTestView::setOpenOreMergeDay() {
  GameData& data = GameData::instance();
  setText("kf_day_cnt", std::to_string(data.getServerStartDay()));
  setText("kf_hf_day_cnt", std::to_string(GlobalHooks::crossServerMergeDay()()));
  setText("hf_day_cnt", std::to_string(data.getServerMergetDay()));
  setText("hf_cnt", std::to_string(data.getServerMergetCnt()));
  setText("kf_time_date", core::Time::getTimeStamp2(data.getCurServerTime()));
  const int64_t merge = data.getMergeTimeStamp();
  // A merge time of 0 is shown as a plain 0 instead of being turned into a date.
  setText("hf_time_date", merge == 0 ? "0" : core::Time::getTimeStamp2(static_cast<double>(merge)));
}

}  // namespace game
