// Bit operations on the client's numbers and flag sets over 32-bit words.
//
// bit: bitwise operations computed digit by digit on whole numbers of any
// size up to 2^53 (no 32-bit limit). bitNew: a flag set over a list of 32-bit
// words, flags numbered from 1: flag k is bit (k - 1) mod 32 of word
// ceil(k / 32), least significant bit first, with a callback for every flag
// that a load changes.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "core/base/Class.h"

namespace core {

namespace bit {
double andOp(double left, double right);
double orOp(double left, double right);
double xorOp(double left, double right);
// -left - 1.
double notOp(double left);
// left * 2^num, with no width limit.
double lShiftOp(double left, double num);
// floor(left / 2^num): towards minus infinity for negative numbers.
double rShiftOp(double left, double num);
bool boolAndOp(double left, double right);
}  // namespace bit

class bitNew : public Object {
  CLIENT_CLASS(bitNew, Object, "core.base.bitNew")

 public:
  // Called with the flag number and its new digit.
  using ChangeCallback = std::function<void(int flag, int digit)>;
  // 32 digits, most significant first (digit 1 weighs 2^31, digit 32 weighs 1).
  using Digits = std::array<int, 32>;

  bitNew() = default;
  // create<bitNew>(callback), or create<bitNew>() for a set without one.
  void ctor(ChangeCallback callback = nullptr) { callback_ = std::move(callback); }

  // Loads the words (word 1 first) and reports every flag that changed.
  void setNums(const std::vector<double>& nums);
  // The flag's digit; 0 when its word was never decoded.
  int getBits(int key) const;
  // Sets / clears a flag in an already decoded word (no callback, nums unchanged).
  void setBits(int key);
  void deletBits(int key);
  void setChangeCallBack(ChangeCallback callback) { callback_ = std::move(callback); }

  static Digits d2b(double arg);

  // The last value loaded for a word (1-based); 0 when never loaded.
  double num(int word) const;

 private:
  int* digit(int key);
  std::map<int, double> nums_;
  std::map<int, Digits> bits_;
  ChangeCallback callback_;
};

}  // namespace core
