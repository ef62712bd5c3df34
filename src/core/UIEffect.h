// The view-effect sub-manager of the game object.
#pragma once

#include "core/base/Class.h"

namespace qv {
class Widget;
}

namespace core {

class UIEffect : public Object {
  CLIENT_CLASS(UIEffect, Object, "core.UIEffect")

 public:
  enum UI_EFFECT { FADE = 1 };
  void createActionByUIEffect(int effect) { (void)effect; }
  // Fades the widget out and in again, forever, once per `time` seconds.
  void runFlash(qv::Widget* widget, double time = 1.0);
};

}  // namespace core
