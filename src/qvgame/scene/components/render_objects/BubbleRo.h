// A speech bubble above a scene object: a monster's line or a nearby chat
// message, shown for a few seconds after each line. Its content is a clone of
// the scene-UI template "sayBase" in the main screen's scene-UI layer (which
// the scene view moves with the map); its own pooled node carries nothing and
// only keeps its place among the object's parts.
#pragma once

#include <string>

#include "platform/engine/Action.h"
#include "platform/engine/Weak.h"
#include "qvgame/scene/components/render_objects/base/BaseRo.h"

namespace qv {
class Widget;
}

namespace scene {

class BubbleRo : public BaseRo {
 public:
  // Seconds a line stays up.
  static constexpr float kShowSeconds = 3.2f;
  // Background height at creation, and its margin over the laid-out text.
  static constexpr float kStartHeight = 180;
  static constexpr float kTextMargin = 24;

  BubbleRo();
  ~BubbleRo() override;

  void setPosition(double x, double y) override;
  void setParent(engine::Node* parent, std::optional<int> zOrder = std::nullopt) override;
  bool notFlip() const override { return true; }
  // Shows the line and hides the bubble kShowSeconds later.
  void updateContent(const std::string& content);
  // Stops the pending hide, removes the widget and gives the node back.
  void destroy() override;

  qv::Widget* getBubble() const { return bubble_.get(); }
  qv::Widget* getBackground() const { return bg_.get(); }
  qv::Widget* getText() const { return txt_.get(); }
  const std::string& getContent() const { return content_; }

 private:
  void stopHide();

  engine::Weak<qv::Widget> bubble_, bg_, txt_;
  std::string content_;
  // The last hide scheduled, and the scene node running it.
  engine::RefPtr<engine::Action> hide_;
  engine::Weak<engine::Node> hideHost_;
};

}  // namespace scene
