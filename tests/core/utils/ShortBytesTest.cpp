#include "core/utils/ShortBytes.h"

#include <gtest/gtest.h>

#include <string>

// Runs of every length up to well past the word-sized cases: alike runs
// compare equal, and a single differing byte anywhere in a run is seen,
// whichever of the overlapping words holds it.
TEST(ShortBytes, SeesADifferenceAtEveryPlaceOfEveryLength) {
  const std::string base = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
  for (size_t n = 0; n <= 40; ++n) {
    std::string other = base;
    EXPECT_TRUE(core::sameBytes(base.data(), other.data(), n)) << n;
    for (size_t at = 0; at < n; ++at) {
      other[at] ^= 0x20;
      EXPECT_FALSE(core::sameBytes(base.data(), other.data(), n)) << n << " at " << at;
      other[at] = base[at];
    }
    // Bytes past the run are never compared.
    other[n] ^= 0x20;
    EXPECT_TRUE(core::sameBytes(base.data(), other.data(), n)) << n << " past the run";
  }
}
