// Counts heap allocations made on the calling thread while a counter is open, through the
// test executable's replaced operator new.
#pragma once

#include <cstddef>

namespace gamecore::testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  std::size_t Count() const;

 private:
  std::size_t start_;
};

}  // namespace gamecore::testing
