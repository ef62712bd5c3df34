// StatusVo: the client's copy of one status that the server put on an actor
// (a buff, a debuff, a shield, a dig in progress). Plain data made from one
// status message; over once the server clears its bit or its end time passes.
#pragma once

#include <cstdint>
#include <memory>

#include "core/base/Value.h"

class StatusVo : public core::Referent {
 public:
  // From a `status_info` record; `timeout` is kept 50 ms later than sent.
  explicit StatusVo(const core::Value& message);

  int id = 0;
  int64_t level = 0;
  int64_t owner_id = 0;
  int64_t role_id = 0;
  int64_t power = 0;
  int64_t seconds = 0;
  int64_t times = 0;
  int64_t state = 0;
  int64_t timeout = 0;  // server milliseconds
  bool serIsOVer = false;

  // Milliseconds left on the server clock; negative once past.
  int64_t getLeftTime() const;
  bool isOverTime() const { return serIsOVer || getLeftTime() <= 0; }
  // The server cleared the status's bit.
  void remove() { serIsOVer = true; }
  bool isMainPlayer() const;
  bool isNeedID(int64_t actorId = 0) const { return role_id == actorId; }
  int64_t getPower() const { return power; }
  // The boss shield's maximum and current points.
  int64_t getHDMaxHp() const { return hasLevel_ ? level : 1; }
  int64_t getHDHp() const { return power; }
  void destroy() {}

 private:
  bool hasLevel_ = false;
};

using StatusPtr = std::shared_ptr<StatusVo>;
