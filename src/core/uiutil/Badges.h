// Animated markers, arrows, selection pictures and badges on widgets.
// One part of the UI helper toolkit; callers reach it through core::UIUtil.
#pragma once

#include "core/uiutil/Common.h"

namespace core {

class Badges {
 public:
  static void runFlashEffect(qv::Widget* w, float sx, float sy, bool keepPicture = false);
  static void stopFlashEffect(qv::Widget* w);
  static void addFlashEffect(qv::Widget* w, float sx = 1.1f, float sy = 1.3f, float offx = 0, float offy = 0,
                             const std::string& picture = "");
  static void removeFlashEffect(qv::Widget* w);
  static bool isFlashing(const qv::Widget* w);
  static void runArrowAction(qv::Widget* w, float dx, float dy);
  static void runRotation(qv::Widget* w, double duration, double angle, std::function<void()> done = nullptr);
  struct ArrowOptions {
    qv::Widget* parent = nullptr;
    std::string imgpath;  // default "zhishi.png"
    float offx = 0, offy = 0;
    bool isRevers = false, upAndDown = false;
  };
  static void addArrow(const ArrowOptions& o);
  static void removeArrow(qv::Widget* w);
  static qv::Widget* addArrowEffect(qv::Widget* w, float offx = 0, float offy = 0, const std::string& textPicture = "");
  static void removeArrowEffect(qv::Widget* w);
  // Steps to wrap in an endless sequence (not started).
  static std::vector<qv::ActionPtr> moveArrow(float moveDis = 10, float moveTime = 0.3f, float delyTime = 0.05f);
  static std::vector<qv::ActionPtr> breathShow(float maxScale = 1.1f, float minScale = 1, float moveTime = 0.5f,
                                               float delyTime = 0.15f);
  // Only one widget shows the selection picture at a time.
  static void playSelectEffect(qv::Widget* w, std::optional<float> width = std::nullopt,
                               std::optional<float> height = std::nullopt);
  void setMatchIconViisble(qv::Widget* w, bool visible, float x = 0, float y = 0);
  void addRedDot(qv::Widget* w, float offx = 0, float offy = 0);
  void removeRedDot(qv::Widget* w);
  void setRedDocVisible(qv::Widget* w, bool visible, float x = 0, float y = 0);
};

}  // namespace core
