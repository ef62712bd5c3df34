/*
 * Fills both tables during static initialisation; each lookup then rounds its angle to an index
 * instead of calling the maths library.
 */
#include "core/utils/CosSinUtil.h"

#include <cmath>

namespace CosSinUtil {

namespace {

std::array<double, 360> table(double (*f)(double)) {
  std::array<double, 360> t{};
  for (int k = 0; k < 360; ++k) t[k] = f(k * M_PI / 180);
  return t;
}

int entry(double angle) {
  double k = std::floor(angle + 0.5);
  // 359.6 rounds to 360 and wraps to 0; -90.4 rounds to -90 and wraps to 270.
  k -= 360 * std::floor(k / 360);
  int i = int(k);
  return i >= 0 && i < 360 ? i : 0;
}

}  // namespace

const std::array<double, 360> COS_VALUE = table([](double a) { return std::cos(a); });
const std::array<double, 360> SIN_VALUE = table([](double a) { return std::sin(a); });

double cos(double angle) { return COS_VALUE[entry(angle)]; }
double sin(double angle) { return SIN_VALUE[entry(angle)]; }

}  // namespace CosSinUtil
