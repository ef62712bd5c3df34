// The base of every feature model: a dispatcher of its own model-level events
// that also reaches the game-wide bus and the connection.
#pragma once

#include <vector>

#include "core/base/EventDispatcher.h"
#include "core/base/Value.h"

namespace game {

class BaseModel : public core::EventDispatcher {
  CLIENT_CLASS(BaseModel, core::EventDispatcher, "qvgame.mvc.BaseModel")

 public:
  void ctor() {}
  // The model's reset, called on relogin; feature models override it.
  virtual void dtor() {}

  void fireGlobalEvent(core::EventId id, const core::Value& args = core::Value());
  void sendNetMsg(int64_t id, const std::vector<core::Value>& args = {});
};

}  // namespace game
