#include "qvgame/set/setController.h"

#include "GameMode.h"
#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/set/constData/setConst.h"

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
  if (f) f(args...);
}

}  // namespace

setController* setController::instance() { return Globals::instance().as<setController>("setController"); }

setController::Appliers& setController::appliers() { return core::Runtime::current().get<Appliers>(); }

setModel& setController::model() const {
  auto* m = dynamic_cast<setModel*>(const_cast<setController*>(this)->getModel());
  if (!m) platform::raise("the settings model is missing");
  return *m;
}

// The reset keeps the controller's listeners: the next login's record loads.
void setController::dtor() {
  model().dtor();
  enter = false;
}

void setController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &setController::onModuleInfo);
}

void setController::onModuleInfo(const Value& record) {
  if (record.get("type").asInt() != kRecordType) return;
  setModel& m = model();
  const setModel::Missing missing = m.initSetValue(record.get("IntValues"), MainPlayData::instance().job);
  if (!missing.keys.empty()) send(missing);
  enter = true;
  Appliers& a = appliers();
  applyIf(a.tempZhuanbanTips);
  for (int what : {1, 2, 3}) applyIf(a.autoBuyCheck, what);
  applyIf(a.onSetDropChange);
  for (int64_t i = 1; i <= 9; ++i) applyIf(a.setActorShow, setConst::XT_SHOW_ID + i, m.getValueByKey(setConst::XT_SHOW_ID + i));
  applyIf(a.setShowStateAll, m.getValueByKey(setConst::KSPB));
  applyAudio();
  applyIf(a.initChatSet);
}

void setController::send(const setModel::Missing& values) {
  core::Network::instance().sendMsg(
      "set_module_data", {Value(kRecordType), uintList(values.keys), uintList(values.values), Value::array(), Value::array()});
}

void setController::applyAudio() {
  if (GameMode* g = Game(); g && g->Audio) g->Audio->updateSet();
}

void setController::setSetValue(int64_t key, int64_t value) {
  model().setSetValue(key, value);
  send({{key}, {value}});
  Appliers& a = appliers();
  if (key > setConst::SQ_CKECK_ID)
    applyIf(a.onSetDropChange);
  else if (key > setConst::XT_SHOW_ID && key < setConst::XT_SHOW_EDN)
    applyIf(a.setActorShow, key, value);
  else if (key == setConst::XT_SLIDER_ID + 1 || key == setConst::XT_SLIDER_ID + 2)
    applyAudio();
  else if (key == setConst::XT_AUTO_BUY_MED && value == 1)
    applyIf(a.autoBuyCheck, 1);
  if (key == setConst::KSPB) applyIf(a.setShowStateAll, value);
}

int64_t setController::getValueByKey(int64_t key) { return model().getValueByKey(key); }

const Value& setController::getSetData() { return model().getSetData(); }

void setController::setDefValues() { send(model().setDefValues()); }

}  // namespace game
