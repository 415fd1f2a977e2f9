// The replaced global operator new behind AllocationCounter.
#include "tests/gamecore/input/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
// The replaced operators take memory from malloc and raise a per-thread count by one for each
// request, while the deletes return it with free and leave the count alone. A counter remembers
// the count at its construction and reports the difference. Nothing is reset, so several counters
// can be open at once.
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would be mistaken for a failed allocation.
  if (size == 0) size = 1;
  void* p = std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Counted before the attempt, so a request that ends in null counts too.
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace gamecore::testing {

AllocationCounter::AllocationCounter() : start_(allocations) {}
AllocationCounter::~AllocationCounter() = default;
std::size_t AllocationCounter::Count() const { return allocations - start_; }

}  // namespace gamecore::testing
