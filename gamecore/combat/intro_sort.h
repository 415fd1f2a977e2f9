// IntroSort: the list sort the attackers order their targets with. An unstable introspective
// sort: ranges of at most 16 elements are sorted by insertion (which keeps equal elements in
// their order), larger ones are partitioned around a median-of-three pivot, and past a depth
// limit of 2 x (floor(log2 n) + 1) partitions a range is finished by heapsort. The comparer
// returns < 0, 0 or > 0; it need not be a strict weak order (equal within a tolerance is
// allowed), and the sort never reads outside the range whatever it answers.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace gamecore {

class IntroSort {
 public:
  static constexpr std::ptrdiff_t kInsertionLimit = 16;

  template <class T, class Compare>
  static void Sort(std::vector<T>& items, Compare compare) {
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(items.size());
    if (n < 2) return;
    Introspective(items, compare, 0, n - 1, 2 * (FloorLog2(n) + 1));
  }

 private:
  static int FloorLog2(std::ptrdiff_t n) {
    int r = 0;
    while (n > 1) {
      n >>= 1;
      ++r;
    }
    return r;
  }

  template <class T, class Compare>
  static void SwapIfGreater(std::vector<T>& a, Compare& compare, std::ptrdiff_t i, std::ptrdiff_t j) {
    if (i != j && compare(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]) > 0) {
      std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
    }
  }

  template <class T>
  static void Swap(std::vector<T>& a, std::ptrdiff_t i, std::ptrdiff_t j) {
    if (i != j) std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
  }

  template <class T, class Compare>
  static void Introspective(std::vector<T>& a, Compare& compare, std::ptrdiff_t lo, std::ptrdiff_t hi, int depth) {
    while (hi > lo) {
      const std::ptrdiff_t size = hi - lo + 1;
      if (size <= kInsertionLimit) {
        if (size == 2) {
          SwapIfGreater(a, compare, lo, hi);
        } else if (size == 3) {
          SwapIfGreater(a, compare, lo, hi - 1);
          SwapIfGreater(a, compare, lo, hi);
          SwapIfGreater(a, compare, hi - 1, hi);
        } else {
          Insertion(a, compare, lo, hi);
        }
        return;
      }
      if (depth == 0) {
        Heap(a, compare, lo, hi);
        return;
      }
      --depth;
      const std::ptrdiff_t p = Partition(a, compare, lo, hi);
      Introspective(a, compare, p + 1, hi, depth);
      hi = p - 1;
    }
  }

  // Median of three at lo, mid, hi; the pivot parks at hi - 1 while the two scans meet.
  template <class T, class Compare>
  static std::ptrdiff_t Partition(std::vector<T>& a, Compare& compare, std::ptrdiff_t lo, std::ptrdiff_t hi) {
    const std::ptrdiff_t mid = lo + (hi - lo) / 2;
    SwapIfGreater(a, compare, lo, mid);
    SwapIfGreater(a, compare, lo, hi);
    SwapIfGreater(a, compare, mid, hi);
    const T pivot = a[static_cast<std::size_t>(mid)];
    Swap(a, mid, hi - 1);
    std::ptrdiff_t left = lo;
    std::ptrdiff_t right = hi - 1;
    while (left < right) {
      // Bounded scans: the median-of-three ends stop them for a consistent comparer; the
      // bounds keep an inconsistent one inside the range.
      while (left < hi - 1 && compare(a[static_cast<std::size_t>(++left)], pivot) < 0) {
      }
      while (right > lo && compare(pivot, a[static_cast<std::size_t>(--right)]) < 0) {
      }
      if (left >= right) break;
      Swap(a, left, right);
    }
    if (left != hi - 1) Swap(a, left, hi - 1);
    return left;
  }

  template <class T, class Compare>
  static void Insertion(std::vector<T>& a, Compare& compare, std::ptrdiff_t lo, std::ptrdiff_t hi) {
    for (std::ptrdiff_t i = lo; i < hi; ++i) {
      T t = a[static_cast<std::size_t>(i + 1)];
      std::ptrdiff_t j = i;
      while (j >= lo && compare(t, a[static_cast<std::size_t>(j)]) < 0) {
        a[static_cast<std::size_t>(j + 1)] = a[static_cast<std::size_t>(j)];
        --j;
      }
      a[static_cast<std::size_t>(j + 1)] = t;
    }
  }

  // Heapsort of a[lo..hi], the heap's node k (1-based) at lo + k - 1.
  template <class T, class Compare>
  static void Heap(std::vector<T>& a, Compare& compare, std::ptrdiff_t lo, std::ptrdiff_t hi) {
    const std::ptrdiff_t n = hi - lo + 1;
    for (std::ptrdiff_t i = n / 2; i >= 1; --i) DownHeap(a, compare, i, n, lo);
    for (std::ptrdiff_t i = n; i > 1; --i) {
      Swap(a, lo, lo + i - 1);
      DownHeap(a, compare, 1, i - 1, lo);
    }
  }

  template <class T, class Compare>
  static void DownHeap(std::vector<T>& a, Compare& compare, std::ptrdiff_t i, std::ptrdiff_t n, std::ptrdiff_t lo) {
    T d = a[static_cast<std::size_t>(lo + i - 1)];
    while (i <= n / 2) {
      std::ptrdiff_t child = 2 * i;
      if (child < n && compare(a[static_cast<std::size_t>(lo + child - 1)], a[static_cast<std::size_t>(lo + child)]) < 0) {
        ++child;
      }
      if (!(compare(d, a[static_cast<std::size_t>(lo + child - 1)]) < 0)) break;
      a[static_cast<std::size_t>(lo + i - 1)] = a[static_cast<std::size_t>(lo + child - 1)];
      i = child;
    }
    a[static_cast<std::size_t>(lo + i - 1)] = d;
  }
};

}  // namespace gamecore
