// The game object's timer sub-manager. It has no operations of its own: all
// timing goes through the frame scheduler, TimerManager::instance().
#pragma once

#include "core/base/Class.h"

namespace core {

class Timer : public Object {
  CLIENT_CLASS(Timer, Object, "core.Timer")
};

}  // namespace core
