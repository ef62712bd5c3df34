// Easing for the old layer's animations: an inner interval action run on a
// sine ease-out curve (fast start, gentle stop).
#pragma once

#include "platform/engine/Action.h"

namespace oldui {

class EaseSineOut : public engine::ActionInterval {
 public:
  static EaseSineOut* create(engine::ActionInterval* inner);
  bool init(engine::ActionInterval* inner);
  ~EaseSineOut() override;
  EaseSineOut* clone() const override;
  void startWithTarget(engine::Node* target) override;
  void stop() override;
  void update(float t) override;
  const char* kindName() const override { return "EaseSineOut"; }

 private:
  engine::ActionInterval* inner_ = nullptr;
};

}  // namespace oldui
