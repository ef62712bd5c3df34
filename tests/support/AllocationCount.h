// Counts the bytes this thread asks of operator new while a counter lives, for
// tests that bound what a piece of code allocates. The test binary replaces
// the global operator new and delete to do so.
#pragma once

#include <cstddef>

namespace testsupport {

class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  // Bytes asked for since the counter was made (freed ones included).
  size_t bytes() const { return bytes_; }

 private:
  size_t bytes_ = 0;
  size_t* outer_;
};

}  // namespace testsupport
