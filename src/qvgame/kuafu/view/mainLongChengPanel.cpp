/*
 * Shows who holds Dragon City and offers one button whose text and action follow the current map
 * and the state of the statue. Activity data sets statueDown_ and the holder's name, a map change
 * refreshes btnMap_, and both paths end in setBtn. A tap then acts on those two stored values, so
 * it matches the text last drawn.
 */
#include "qvgame/kuafu/view/mainLongChengPanel.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "platform/qv/ColourValue.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.kuafu.view.mainLongChengPanel", mainLongChengPanel);
CLIENT_REGISTER_UI("mainLongChengPanel", {.filename = "qvgame.kuafu.view.mainLongChengPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
void walkTo(int64_t mapId, int gx, int gy, std::function<void()> onArrive) {
  // Without a scene, or for a grid that has no pixel position, nobody moves and onArrive is
  // dropped.
  SceneController* scene = SceneController::instance();
  const auto px = MapUtil::getPixelByGrid(static_cast<int>(mapId), gx, gy);
  if (scene && px) scene->mainPlayerMoveTo(static_cast<int>(mapId), px->x, px->y, std::move(onArrive));
}
void showHolder(qv::Widget* label, const std::string& name) {
  if (!label) return;
  label->setText(name.empty() ? "虚位以待" : name);
  label->setTextColour(*qv::ColourValue::fromHex(name.empty() ? "#00ff00" : "#ffc601"));
}
}  // namespace

void mainLongChengPanel::ctor(const ViewOptions&) {
  addGlobalEventHandler(core::Event::MapChange, [this](const Value&) { setBtn(); });
}

void mainLongChengPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* b = widget("txt_btn")) {
    unbindEvent(b, "Clicked");
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mainLongChengPanel&>(v).onTxtBtnClick(); });
  }
  showHolder(widget("s_lc_txt"), "");
  setBtn();
}

void mainLongChengPanel::updataInfo() {
  if (fubenController* c = fubenController::instance()) _updataInfo(c->model().getActivityData(mapId()));
}

void mainLongChengPanel::_updataInfo(const Value& record) {
  if (!record.isTable()) return;
  const Value statue = record.get("InitValues").get(kValueStatue);
  // Only a value that is present and 0 means the statue is down; a record without it counts as
  // standing. This must be set before setBtn runs, which picks the text by it.
  statueDown_ = !statue.isNil() && statue.asInt() == 0;
  const Value name = record.get("StrValues").get(kTextHolder);
  showHolder(widget("s_lc_txt"), name.isString() ? name.toText() : "");
  setBtn();
}

std::optional<std::string> mainLongChengPanel::btnText(int64_t mapId, bool statueDown) {
  // Other maps have no text: setBtn then leaves the label as it was, and onTxtBtnClick ignores the
  // tap.
  if (mapId != FubenConst::MAP_LC_990) return std::nullopt;
  return statueDown ? "<font color = '#00ff00' align = 'center' underline = 1>前往龙阁</font>"
                    : "<font color = '#ff0000' align = 'center' underline = 1>摧毁雕像</font>";
}

void mainLongChengPanel::setBtn() {
  btnMap_ = MainPlayData::instance().mapId;
  const bool inner = btnMap_ == FubenConst::MAP_LC_991;
  if (qv::Widget* tip = widget("txt_tips")) tip->setVisible(inner);
  qv::Widget* b = widget("txt_btn");
  if (!b) return;
  b->setVisible(!inner);
  if (auto text = btnText(btnMap_, statueDown_)) b->setText(*text);
}

void mainLongChengPanel::onTxtBtnClick() {
  if (btnMap_ != FubenConst::MAP_LC_990) return;
  if (statueDown_) return walkTo(btnMap_, kHallGx, kHallGy, nullptr);
  // The switch to fighting monsters waits for arrival at the statue; the walk to the hall above
  // needs no such step and passes no callback.
  walkTo(btnMap_, kStatueGx, kStatueGy, [] { AIController::setAIState(AI_STATA_KILLLMONSTER); });
}

}  // namespace game
