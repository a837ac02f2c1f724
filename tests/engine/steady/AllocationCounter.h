#pragma once
// This test program replaces the global operator new with one that counts, so a test can show
// that a stretch of running frames allocates nothing. Counting is process-wide; the tests of this
// program run one at a time.
#include <cstdint>

namespace gs::test {

// Heap allocations made through operator new since the program started.
uint64_t allocationCount();

// Allocations made while it lives.
class AllocationWatch {
 public:
  AllocationWatch() : mStart(allocationCount()) {}
  uint64_t count() const { return allocationCount() - mStart; }

 private:
  uint64_t mStart;
};

}  // namespace gs::test
