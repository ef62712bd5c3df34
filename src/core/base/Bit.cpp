/*
 * Computes bitwise results arithmetically on doubles and keeps flag words as decoded digit arrays.
 * The and, or and xor operations share one digit loop and differ only in the combiner they pass.
 * Loading a word decodes it, stores the digits, then reports the differences; later flag reads and
 * edits touch only those stored digits.
 */
#include "core/base/Bit.h"

#include <cmath>
#include <utility>

namespace core {

namespace bit {
namespace {

// The floored remainder modulo 2: 0 or 1 for whole numbers of either sign.
double mod2(double v) { return v - std::floor(v / 2) * 2; }

template <class Combine>
double digits(double left, double right, Combine combine) {
  // An infinite or undefined operand has no digits (halving it never ends).
  if (!std::isfinite(left) || !std::isfinite(right)) return 0;
  // The loop stops when left runs out, so the larger operand goes there; swapping is harmless
  // because every combiner is symmetric. For 6 and 3, andOp adds only weight 2.
  if (left < right) std::swap(left, right);
  double result = 0, weight = 1;
  while (left != 0) {
    result += weight * combine(mod2(left), mod2(right));
    weight *= 2;
    left = std::trunc(left / 2);
    right = std::trunc(right / 2);
  }
  return result;
}

}  // namespace

double andOp(double l, double r) {
  return digits(l, r, [](double a, double b) { return a == 1 && b == 1 ? 1.0 : 0.0; });
}
double orOp(double l, double r) {
  return digits(l, r, [](double a, double b) { return a == 1 || b == 1 ? 1.0 : 0.0; });
}
double xorOp(double l, double r) {
  return digits(l, r, [](double a, double b) { return a + b == 1 ? 1.0 : 0.0; });
}
double notOp(double l) { return -l - 1; }
double lShiftOp(double l, double n) { return l * std::pow(2.0, n); }
double rShiftOp(double l, double n) { return std::floor(l / std::pow(2.0, n)); }
bool boolAndOp(double l, double r) { return andOp(l, r) != 0; }

}  // namespace bit

// Greedy subtraction from the top weight: 5 sets d[29] and d[31].
bitNew::Digits bitNew::d2b(double arg) {
  Digits d{};
  double weight = 2147483648.0;  // 2^31
  for (int i = 0; i < 32; ++i, weight /= 2) {
    if (arg >= weight) {
      d[i] = 1;
      arg -= weight;
    }
  }
  return d;
}

void bitNew::setNums(const std::vector<double>& nums) {
  for (size_t n = 0; n < nums.size(); ++n) {
    int word = static_cast<int>(n) + 1;
    double value = nums[n];
    // An unloaded word counts as 0, so loading 0 first leaves it undecoded and setBits has no
    // effect there.
    if (value == num(word)) continue;
    Digits fresh = d2b(value);
    auto it = bits_.find(word);
    Digits old = it == bits_.end() ? Digits{} : it->second;
    // Stored before the callbacks run, so getBits inside one sees the new digits while num still
    // returns the old value.
    bits_[word] = fresh;
    for (int j = 1; j <= 32; ++j) {
      if (fresh[j - 1] != old[j - 1] && callback_) callback_(32 * word - j + 1, fresh[j - 1]);
    }
    nums_[word] = value;
  }
}

double bitNew::num(int word) const {
  auto it = nums_.find(word);
  return it == nums_.end() ? 0 : it->second;
}

int* bitNew::digit(int key) {
  if (key < 1) return nullptr;
  int word = (key + 31) / 32;
  auto it = bits_.find(word);
  if (it == bits_.end()) return nullptr;
  // Key 33 gives word 2, index 31; key 32 gives word 1, index 0.
  return &it->second[31 - (key - 1) % 32];
}

int bitNew::getBits(int key) const {
  int* d = const_cast<bitNew*>(this)->digit(key);
  return d ? *d : 0;
}

void bitNew::setBits(int key) {
  if (int* d = digit(key)) *d = 1;
}

void bitNew::deletBits(int key) {
  if (int* d = digit(key)) *d = 0;
}

}  // namespace core
