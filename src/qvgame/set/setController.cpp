/*
 * Ties the settings model to the server, the audio player, other features and setAutoUse. A server
 * record enters through onModuleInfo, which fills the model, sends back missing values, sets enter
 * and applies the whole map. A single change goes through setSetValue, which stores, sends and
 * applies just that key. Effects on other features pass through the shared Appliers, and ctor must
 * run before item or player events arrive, since it creates autoUse_.
 */
#include "qvgame/set/setController.h"

#include "core/Audio.h"
#include "core/GameHost.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/view/setBaseView.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::set, {.dic = "set", .ctrl = "setController", .model = "setModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.set.setController", setController);

namespace {

using core::Value;
constexpr int64_t kRecordType = GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SET;

Value uintList(const std::vector<int64_t>& v) {
  Value list = Value::array();
  for (int64_t x : v) list.push(Value(x));
  return list;
}

template <class F, class... A>
void applyIf(const F& f, A... args) {
  // An applier that was not wired is skipped, as calling an empty std::function would throw.
  if (f) f(args...);
}

}  // namespace

setController* setController::instance() { return Globals::instance().as<setController>("setController"); }

// The appliers belong to the current runtime and not to a controller, so they can be wired without
// one and dtor leaves them in place.
setController::Appliers& setController::appliers() { return core::Runtime::current().get<Appliers>(); }

setModel& setController::model() const {
  auto* m = dynamic_cast<setModel*>(const_cast<setController*>(this)->getModel());
  if (!m) platform::raise("the settings model is missing");
  return *m;
}

void setController::ctor(int) {
  // The callbacks look up the model and enter at each call, so clearing enter in dtor stops the
  // automatic reactions at once. Capturing `this` holds because the controller owns autoUse_.
  autoUse_ = std::make_unique<setAutoUse>(setAutoUse::Context{
      [this]() -> setModel& { return model(); },
      [this] { return enter; },
      [] {
        const auto& has = appliers().hasMainPlayer;
        return has && has();
      }});
}

// The reset keeps the controller's listeners: the next login's record loads.
void setController::dtor() {
  model().dtor();
  // The object is emptied but kept, because UpdateItem and autoUse() dereference autoUse_ without
  // a check.
  autoUse_->reset();
  enter = false;
}

void setController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &setController::onModuleInfo);
  addGlobalEventHandler(core::Event::UpdateItem, &setController::UpdateItem);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, core::HandlerKey::unique(),
                        [this](const Value& change) { autoUse_->onPlayerData(change); });
}

void setController::onModuleInfo(const Value& record) {
  // Records of other modules come through the same event and are ignored.
  if (record.get("type").asInt() != kRecordType) return;
  setModel& m = model();
  const setModel::Missing missing = m.initSetValue(record.get("IntValues"), MainPlayData::instance().job);
  if (!missing.keys.empty()) send(missing);
  // enter is set after the model is filled, so automatic use does not compare HP and MP with
  // thresholds that are not there yet.
  enter = true;
  applyIf(appliers().tempZhuanbanTips);
  for (int kind : {setAutoUse::kPotions, setAutoUse::kRecall, setAutoUse::kRandom}) autoUse_->buyCheck(kind);
  applyAll();
}

// What the map reaches outside this feature, all of it: the pick-up filter,
// the scene's hide toggles and quick hide, the audio and the chat channels.
void setController::applyAll() {
  setModel& m = model();
  Appliers& a = appliers();
  applyIf(a.onSetDropChange);
  for (int64_t i = 1; i <= 9; ++i) applyIf(a.setActorShow, setConst::XT_SHOW_ID + i, m.getValueByKey(setConst::XT_SHOW_ID + i));
  applyIf(a.setShowStateAll, m.getValueByKey(setConst::KSPB));
  applyAudio();
  applyIf(a.initChatSet);
}

void setController::send(const setModel::Missing& values) {
  // Keys and values travel as parallel lists, the first value belonging to the first key.
  core::Network::instance().sendMsg(
      "set_module_data", {Value(kRecordType), uintList(values.keys), uintList(values.values), Value::array(), Value::array()});
}

void setController::applyAudio() {
  if (core::Audio* audio = core::GameHost::current().audio()) audio->updateSet();
}

void setController::setSetValue(int64_t key, int64_t value) {
  // The model is written first because the audio player and buyCheck read the new value back from
  // it.
  model().setSetValue(key, value);
  send({{key}, {value}});
  Appliers& a = appliers();
  // The first matching range wins, and its bounds are exclusive: XT_SHOW_ID and XT_SHOW_EDN
  // themselves reach no toggle.
  if (key > setConst::SQ_CKECK_ID)
    applyIf(a.onSetDropChange);
  else if (key > setConst::XT_SHOW_ID && key < setConst::XT_SHOW_EDN)
    applyIf(a.setActorShow, key, value);
  else if (key == setConst::XT_SLIDER_ID + 1 || key == setConst::XT_SLIDER_ID + 2)
    applyAudio();
  else if (key == setConst::XT_AUTO_BUY_MED && value == 1)
    autoUse_->buyCheck(setAutoUse::kPotions);
  // This test stands outside the chain, so quick hide is applied even if its key falls into one of
  // the ranges above.
  if (key == setConst::KSPB) applyIf(a.setShowStateAll, value);
}

int64_t setController::getValueByKey(int64_t key) { return model().getValueByKey(key); }

const Value& setController::getSetData() { return model().getSetData(); }

void setController::setDefValues() {
  send(model().setDefValues());
  // The cast gives null when the window does not exist, and then only the model and the server get
  // the defaults.
  if (auto* window = dynamic_cast<SettingsWindow*>(getView("setBaseView"))) window->setDefValues();
}

void setController::openPublicView() {
  if (!core::UI::instance().isOpened("setPublicView")) core::UI::instance().open("setPublicView");
}

void setController::closePublicView() {
  if (core::UI::instance().isOpened("setPublicView")) core::UI::instance().close("setPublicView");
}

}  // namespace game
