// CosSinUtil: cosine and sine of whole degrees from two tables, for effects
// that orbit a character every frame.
#pragma once

#include <array>

namespace CosSinUtil {

// Entry k is the library cosine (sine) of k degrees, k = 0..359.
extern const std::array<double, 360> COS_VALUE;
extern const std::array<double, 360> SIN_VALUE;

// The entry of the nearest whole degree (halves up), reduced into 0..359.
double cos(double angle);
double sin(double angle);

}  // namespace CosSinUtil
