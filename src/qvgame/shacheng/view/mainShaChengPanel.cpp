/*
 * Shows the state of the siege and walks the player to the next goal. An update reaches
 * _updataInfo, which refreshes the holder label, the button and the countdown and hands the holder
 * to shachengController. The button follows the player's own map: setBtnTxt notes that map along
 * with the text, and onTxtBtnClick acts on the noted one. In the palace the walk ends in atThrone,
 * which sends the touch to the server.
 */
#include "qvgame/shacheng/view/mainShaChengPanel.h"

#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "platform/qv/ColourValue.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/shacheng/constData/shachengConst.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.shacheng.view.mainShaChengPanel", mainShaChengPanel);
// The name here is the one the arrival callback in onTxtBtnClick passes to getOpenedUI.
CLIENT_REGISTER_UI("mainShaChengPanel", {.filename = "qvgame.shacheng.view.mainShaChengPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
namespace SK = shachengConst;
std::string ownGuildName() {
  GuildController* g = GuildController::instance();
  return g ? g->getGuildName().value_or("") : std::string();
}
// The grid cell is turned into pixels first. Without a scene or a pixel position nothing moves and
// onArrive is dropped.
void walkTo(int64_t mapId, int gx, int gy, std::function<void()> onArrive, int radius = 0) {
  SceneController* scene = SceneController::instance();
  const auto px = MapUtil::getPixelByGrid(static_cast<int>(mapId), gx, gy);
  if (scene && px) scene->mainPlayerMoveTo(static_cast<int>(mapId), px->x, px->y, std::move(onArrive), radius);
}
}  // namespace

void mainShaChengPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainShaChengView.ui"); }

void mainShaChengPanel::ctor(const ViewOptions&) {
  addGlobalEventHandler(core::Event::MapChange, [this](const Value& e) { onMapChange(e); });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) { onPlayerData(e); });
}

void mainShaChengPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* b = widget("txt_btn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mainShaChengPanel&>(v).onTxtBtnClick(); });
  setBtnTxt("");
}

// Without the reset, the next stay would compare its first holder with this one and could miss a
// capture.
void mainShaChengPanel::deactive() {
  // The throne holder lives for one stay in the siege maps.
  if (shachengController* c = shachengController::instance()) c->setTempGuild(0);
  mainBaseView::deactive();
}

int64_t mainShaChengPanel::currentMapId() { return MainPlayData::instance().mapId; }

void mainShaChengPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  setBtnTxt("");
}

void mainShaChengPanel::updataInfo() {
  fubenController* c = fubenController::instance();
  if (!c) return;
  // The values are fetched by the base's map id, while the button goes by the map the player
  // stands on.
  _updataInfo(c->model().getActivityData(mapId()));
}

void mainShaChengPanel::_updataInfo(const Value& record) {
  if (!record.isTable()) return;
  const Value ints = record.get("InitValues"), strs = record.get("StrValues");
  holderId_ = ints.get(kValueHolder).asInt();
  const Value name = strs.get(kTextHolder);
  const std::string holder = name.isString() ? std::string(name.asView()) : std::string();
  statueDown_ = ints.get(kValueStatue).asInt() > 0;
  const int64_t end = ints.get(kValueEnd).asInt();
  if (!holder.empty()) {
    shownHolder_ = holder;
    showHolder(holder);
  } else if (qv::Widget* label = widget("s_bh_txt")) {
    // No holder: the label keeps its text and turns green.
    label->setTextColour(*qv::ColourValue::fromHex(kNoHolderColour));
  }
  // Painted after statueDown_ is read, since the text in the royal city depends on it.
  setBtnTxt(holder);
  if (shachengController* c = shachengController::instance()) {
    // The effect compares the new holder with the one still stored, so it comes before
    // setTempGuild; the other way round the two would be equal and no capture would show.
    c->show_succ_effect(holderId_);
    c->setTempGuild(holderId_);
  }
  // Last: an end already reached closes the panel at once.
  if (end > 0)
    setTime(end, [this] {
      // The siege is over: the panel takes its leave (the base's leaving step) and closes.
      if (fubenController* c = fubenController::instance()) c->exitActivity(activityId());
    });
}

void mainShaChengPanel::showHolder(const std::string& name) {
  if (qv::Widget* label = widget("s_bh_txt")) {
    // A guild's name is the player's text, never markup.
    label->setText(name);
    label->setTextColour(*qv::ColourValue::fromHex(kHolderColour));
  }
}

std::optional<std::string> mainShaChengPanel::btnText(int64_t mapId, const std::string& holderName,
                                                      const std::string& ownGuildName, bool statueDown) {
  if (mapId == SK::MapId_201) {
    // Names are compared, not ids. Holder A with own guild B gives red; A with A, or no holder,
    // gives green.
    const char* colour = holderName.empty() || holderName == ownGuildName ? "#00ff00" : "#ff0000";
    return std::string("<font color = ") + colour + " align = 'center' underline = 1>占领王座</font>";
  }
  if (mapId == SK::MapId_200)
    return statueDown ? "<font color = '#00ff00' align = 'center' underline = 1>前往皇宫</font>"
                      : "<font color = '#ff0000' align = 'center' underline = 1>摧毁雕像</font>";
  return std::nullopt;
}

void mainShaChengPanel::setBtnTxt(const std::string& holderName) {
  // Noted even when the map has no text: the old wording stays on the button, but a click then
  // does nothing.
  btnMap_ = currentMapId();
  const auto text = btnText(btnMap_, holderName, ownGuildName(), statueDown_);
  if (!text) return;
  if (qv::Widget* b = widget("txt_btn")) b->setText(*text);
}

void mainShaChengPanel::onTxtBtnClick() {
  // The player picked a way: automatic play gives way to the walk.
  if (btnMap_ == SK::MapId_201 || btnMap_ == SK::MapId_200) AIController::setAIState(AI_STATA_NONE);
  if (btnMap_ == SK::MapId_201) {
    // The panel may be gone on arrival: the open one is asked.
    walkTo(btnMap_, kThroneGx, kThroneGy, [] {
      if (auto* v = dynamic_cast<mainShaChengPanel*>(core::UI::instance().getOpenedUI("mainShaChengPanel"))) v->atThrone();
    }, kThroneRadius);
  } else if (btnMap_ == SK::MapId_200) {
    // With the statue down the walk goes to the gate and nothing runs on arrival. Otherwise it
    // goes to the statue, and automatic fighting, switched off for the walk, starts on arrival.
    if (statueDown_) walkTo(btnMap_, kGateGx, kGateGy, nullptr);
    else walkTo(btnMap_, kStatueGx, kStatueGy, [] { AIController::setAIState(AI_STATA_KILLLMONSTER); });
  }
}

// Guild and holder are checked on arrival, not at the click, because either can change during the
// walk.
void mainShaChengPanel::atThrone() {
  const int64_t own = GuildController::getUserGuildID();
  auto& tips = TipController::instance();
  if (own <= 0) return tips.showTip("请先加入行会");
  shachengController* c = shachengController::instance();
  if (c && own == c->getTempGuild()) return tips.showTip("本行会已占领王座");
  SceneController* scene = SceneController::instance();
  // The throne itself, not whatever else of the palace is in view.
  auto throne = scene ? scene->getInteractiveByConfigId(kThroneType) : nullptr;
  if (!throne) return;
  // The config id finds the throne, but the message carries that object's own interactive id.
  core::Network::instance().sendMsg("active_mapinteractive", {Value(throne->getInteractiveId())});
}

// No holder name is passed, so in the palace the button is green until the next update;
// statueDown_ keeps its last value.
void mainShaChengPanel::onMapChange(const Value&) { setBtnTxt(""); }

void mainShaChengPanel::onPlayerData(const Value& e) {
  if (e.get("key").asInt() != AttributeConsts::_ROLEATTRIB_GUILD_NAME) return;
  // A rename from A to B while A is shown relabels at once, without waiting for a siege update. An
  // empty old or new name is no rename and changes nothing.
  const Value old = e.get("oldvalue"), now = e.get("value");
  const std::string before = old.isString() ? std::string(old.asView()) : std::string();
  const std::string after = now.isString() ? std::string(now.asView()) : std::string();
  // The player's own holding guild was renamed.
  if (!before.empty() && before == shownHolder_ && !after.empty()) {
    shownHolder_ = after;
    showHolder(after);
  }
}

}  // namespace game
