/*
 * Passes each record_info message to the model and then to the event bus, and serves readers from
 * the model's lists. Work on the model goes through modelOrNull, so without one an arriving record
 * is announced but not kept, reads give an empty list and clears do nothing.
 */
#include "qvgame/Record/RecordController.h"

#include "core/base/EventBus.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Record, {.dic = "Record",
                                          .ctrl = "RecordController",
                                          .model = "RecordModel",
                                          .protocol = std::vector<int64_t>{18000}});
CLIENT_REGISTER_CONTROLLER("qvgame.Record.RecordController", RecordController);

RecordController* RecordController::instance() { return Globals::instance().as<RecordController>("RecordController"); }

void RecordController::ctor(int) { bindSocketHandler("record_info", &RecordController::record_info); }

void RecordController::dtor() {
  if (RecordModel* m = modelOrNull()) m->dtor();
}

RecordModel* RecordController::modelOrNull() const {
  return dynamic_cast<RecordModel*>(const_cast<RecordController*>(this)->getModel());
}

void RecordController::record_info(const core::NetMessage& m) {
  const core::Value record = m.record();
  // Stored before the event goes out, so a listener that calls getRecordInfo finds the new record,
  // unless the model dropped it.
  if (RecordModel* model = modelOrNull()) model->setRecord(record);
  core::EventBus::instance().dispatchEvent(core::Event::Record_Data_Change, record);
}

void RecordController::queryRecordInfo(int64_t type) {
  core::Network::instance().sendMsg("query_record", {core::Value(type)});
}

const RecordModel::Records& RecordController::getRecordInfo(int64_t type) const {
  // The shared empty list lets the method return a reference when there is no model. Otherwise the
  // caller gets the live list, which later records change.
  static const RecordModel::Records none;
  RecordModel* model = modelOrNull();
  return model ? model->records(type) : none;
}

void RecordController::clearRecordByType(int64_t type) {
  if (RecordModel* model = modelOrNull()) model->clear(type);
}

}  // namespace game
