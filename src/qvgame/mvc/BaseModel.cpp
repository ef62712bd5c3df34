/*
 * Passes a model's events to the game-wide bus and its messages to the connection, keeping no
 * state here.
 */
#include "qvgame/mvc/BaseModel.h"

#include "core/base/EventBus.h"
#include "core/net/Network.h"

namespace game {

void BaseModel::fireGlobalEvent(core::EventId id, const core::Value& args) {
  core::EventBus::instance().dispatchEvent(id, args);
}

void BaseModel::sendNetMsg(int64_t id, const std::vector<core::Value>& args) { core::Network::instance().sendMsg(id, args); }

}  // namespace game
