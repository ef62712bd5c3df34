/*
 * Keeps a bounded list of records per type and hands out references to those lists.
 */
#include "qvgame/Record/model/RecordModel.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.Record.model.RecordModel", RecordModel);

void RecordModel::setRecord(const core::Value& record) {
  const int64_t type = record.get("type").asInt();
  // The limit applies to new types only: with 64 types held, a known type still gets its record.
  if (!recordData_.count(type) && recordData_.size() >= kMaxTypes) return;
  Records& list = recordData_[type];
  if (type == GameConsts::RECORD_TYPE::RECORD_TYPE_ARTIFACT_TREASURE) {
    // Newest sits first here, so the oldest is at the back; below it is the reverse.
    if (list.size() >= kMaxPerType) list.pop_back();
    list.insert(list.begin(), record);
  } else {
    if (list.size() >= kMaxPerType) list.erase(list.begin());
    list.push_back(record);
  }
}

const RecordModel::Records& RecordModel::records(int64_t type) const {
  static const Records none;
  auto it = recordData_.find(type);
  return it == recordData_.end() ? none : it->second;
}

}  // namespace game
