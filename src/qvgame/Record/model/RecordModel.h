// The client's copy of the server's public logs: per record type the records
// as they arrived. Artifact-treasure records run newest first, every other
// type oldest first. Nothing is trimmed or de-duplicated; readers limit what
// they show.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class RecordModel : public BaseModel {
  CLIENT_CLASS(RecordModel, BaseModel, "qvgame.Record.model.RecordModel")

 public:
  using Records = std::vector<core::Value>;
  // Records kept per type (the oldest give way) and the types kept (a record
  // of a further type is dropped).
  static constexpr size_t kMaxPerType = 200;
  static constexpr size_t kMaxTypes = 64;
  void ctor() {}
  void dtor() override { recordData_.clear(); }

  // Stores a record ({type, user_name, data, attrs}) by the insertion rule.
  void setRecord(const core::Value& record);
  // The stored list of a type; an empty list (not stored) when it has none.
  const Records& records(int64_t type) const;
  void clear(int64_t type) { recordData_[type].clear(); }

 private:
  std::map<int64_t, Records> recordData_;
};

}  // namespace game
