// Colour of the widget system: four float components in 0..1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct ColourValue {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;  // the default alpha when built from three components

  constexpr ColourValue() = default;
  constexpr ColourValue(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  // From 8-bit components.
  static constexpr ColourValue fromBytes(int red, int green, int blue, int alpha = 255) {
    return ColourValue(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
  }
  // "#rrggbb" or "#rrggbbaa" (the "#" optional); nothing for any other text.
  static std::optional<ColourValue> fromHex(std::string_view text);
  // "#rrggbb" of the colour (alpha left out).
  std::string toHex() const;

  uint8_t redByte() const { return toByte(r); }
  uint8_t greenByte() const { return toByte(g); }
  uint8_t blueByte() const { return toByte(b); }
  uint8_t alphaByte() const { return toByte(a); }

  bool operator==(const ColourValue& o) const = default;

  static uint8_t toByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
  }

  static const ColourValue White;
  static const ColourValue Black;
  static const ColourValue ZERO;  // (0, 0, 0, 0)
};

}  // namespace qv
