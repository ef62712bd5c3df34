// Equality of short byte runs (names, table keys) without a call: runs of up
// to 32 bytes are compared as overlapping words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace core {

namespace detail {
// Whether the first and the last word of n bytes (one to two words long) are alike.
template <class Word>
inline bool sameEnds(const char* a, const char* b, size_t n) {
  Word a0, a1, b0, b1;
  std::memcpy(&a0, a, sizeof(Word));
  std::memcpy(&b0, b, sizeof(Word));
  std::memcpy(&a1, a + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b1, b + n - sizeof(Word), sizeof(Word));
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}
}  // namespace detail

// Whether the n bytes at a and at b are alike.
inline bool sameBytes(const char* a, const char* b, size_t n) {
  if (n >= 8 && n <= 16) return detail::sameEnds<uint64_t>(a, b, n);
  if (n > 16 && n <= 32) return detail::sameEnds<uint64_t>(a, b, 16) && detail::sameEnds<uint64_t>(a + n - 16, b + n - 16, 16);
  if (n >= 4 && n < 8) return detail::sameEnds<uint32_t>(a, b, n);
  if (n < 4) {
    for (size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  return std::memcmp(a, b, n) == 0;
}

}  // namespace core
