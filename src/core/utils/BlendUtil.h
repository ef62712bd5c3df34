// The client's four blend modes: source and destination factors, valued as
// the OpenGL ES blend-function constants.
#pragma once

#include <cstdint>
#include <utility>

namespace core::BlendUtil {

enum Factor : uint32_t {
  kZero = 0,                  // GL_ZERO
  kOne = 1,                   // GL_ONE
  kSrcAlpha = 0x0302,         // GL_SRC_ALPHA
  kOneMinusSrcAlpha = 0x0303  // GL_ONE_MINUS_SRC_ALPHA
};

struct BlendFunc {
  uint32_t src;
  uint32_t dst;
  bool operator==(const BlendFunc&) const = default;
};

// No blending: the source replaces the destination.
constexpr BlendFunc disable() { return {kOne, kZero}; }
// Normal blending of colours already multiplied by their alpha.
constexpr BlendFunc alpha_premultiplied_blend() { return {kOne, kOneMinusSrcAlpha}; }
// Normal alpha blending.
constexpr BlendFunc alpha_blend() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
// Additive blending, for glowing effects.
constexpr BlendFunc alpha_add() { return {kSrcAlpha, kOne}; }

}  // namespace core::BlendUtil
