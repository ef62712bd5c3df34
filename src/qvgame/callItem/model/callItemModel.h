// The pending team and guild summons the server keeps for the player, by the
// server's summons id.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct CallRecord {
  int64_t id = 0;
  std::string name;     // the calling player
  int64_t mapId = 0;    // where the caller waits
  int64_t timeout = 0;  // server seconds at which the summons lapses
  int64_t type = 0;     // 1 team, 2 guild
};

class callItemModel : public BaseModel {
  CLIENT_CLASS(callItemModel, BaseModel, "qvgame.callItem.model.callItemModel")

 public:
  static constexpr int64_t kTeam = 1;
  static constexpr int64_t kGuild = 2;
  // The most summons kept at once: a new one past it is left out (the tip
  // and the window show one of a kind at a time).
  static constexpr size_t kMaxRecords = 20;

  void dtor() override { records_.clear(); }

  // Stores the summons of a callmember_info (a record per id, replacing one
  // of the same id), then announces AddCallMemberInfo.
  void set_callmember_info(const core::Value& msg);
  // Removes the summons named by a delcall_record and announces
  // DelCallMemberInfo with it (nothing when it was not stored).
  void set_delcall_record(const core::Value& msg);
  // Removes the first summons of a type and closes the summons window when it
  // shows that type; no event.
  void delRecordByType(int64_t type);

  const std::map<int64_t, CallRecord>& getCallInfo() const { return records_; }
  std::optional<CallRecord> firstOfType(int64_t type) const;

 private:
  std::map<int64_t, CallRecord> records_;
};

}  // namespace game
