// The record service: the server's short public logs (lottery wins, red
// packets sent and grabbed, worship) kept per record type. Each arriving
// record_info is stored and announced as Record_Data_Change with the record;
// features ask for a type's records with queryRecordInfo and read them with
// getRecordInfo.
#pragma once

#include <cstdint>

#include "qvgame/Record/model/RecordModel.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

class RecordController : public BaseController {
  CLIENT_CLASS(RecordController, BaseController, "qvgame.Record.RecordController")

 public:
  static RecordController* instance();
  void ctor(int);
  void dtor() override;

  void record_info(const core::NetMessage& m);

  // Asks the server for the records of a type; nothing is cleared before they arrive.
  static void queryRecordInfo(int64_t type);
  const RecordModel::Records& getRecordInfo(int64_t type) const;
  void clearRecordByType(int64_t type);

 private:
  RecordModel* modelOrNull() const;
};

}  // namespace game
