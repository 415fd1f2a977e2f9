// Shuffles, random picks, searches and bulk operations on lists and engine objects. Shuffles
// and picks draw from the shared XorShiftRandom unless told to use the system generator.
//
// Lists are any random-access container with size() and operator[]. A "none" list cannot be
// passed by reference, so only OrEmpty takes a pointer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "gamecore/foundation/xor_shift_random.h"

namespace gamecore {

class CollectionExtensions {
 public:
  // The general-purpose generator, seeded once from the system's entropy (not reproducible).
  static std::mt19937& SystemRandom();

  // Fisher-Yates: for n from the count down to 2, j = XorShiftRandom::Range(n), swap j and
  // n - 1. Draws count - 1 numbers, none for 0 or 1 elements.
  template <class List>
  static void Shuffle(List& list) {
    for (auto n = static_cast<std::int32_t>(list.size()); n > 1;) {
      const std::int32_t j = XorShiftRandom::Range(n);
      --n;
      Swap(list, j, n);
    }
  }

  template <class List>
  static void ShuffleUsing(List& list, bool useShared) {
    if (useShared) {
      Shuffle(list);
      return;
    }
    for (auto n = static_cast<std::int32_t>(list.size()); n > 1;) {
      const std::int32_t j = std::uniform_int_distribution<std::int32_t>(0, n - 1)(SystemRandom());
      --n;
      Swap(list, j, n);
    }
  }

  // The element at XorShiftRandom::RangeBetween(0, count); std::out_of_range for an empty list.
  template <class List>
  static auto& RandomElement(List& list) {
    return At(list, XorShiftRandom::RangeBetween(0, static_cast<std::int32_t>(list.size())));
  }

  // useShared false: the engine's random integer in [0, count).
  template <class List>
  static auto& RandomElementUsing(List& list, bool useShared) {
    if (useShared) return RandomElement(list);
    return At(list, engine::Random::Range(0, static_cast<int>(list.size())));
  }

  // First index of item by ==, -1 when absent.
  template <class List, class T>
  static std::int32_t IndexOf(const List& array, const T& item) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (array[i] == item) return static_cast<std::int32_t>(i);
    }
    return -1;
  }

  template <class List, class T>
  static bool Contains(const List& array, const T& item) {
    return IndexOf(array, item) != -1;
  }

  // (index + offset) mod count moved into 0 .. count - 1; -1 for an empty list.
  template <class List>
  static std::int32_t WrapIndex(const List& list, std::int32_t index, std::int32_t offset) {
    const auto count = static_cast<std::int64_t>(list.size());
    if (count == 0) return -1;
    std::int64_t r = (static_cast<std::int64_t>(index) + offset) % count;
    if (r < 0) r += count;
    return static_cast<std::int32_t>(r);
  }

  // The collection, or a shared empty one of its type when there is none.
  template <class Collection>
  static const Collection& OrEmpty(const Collection* collection) {
    static const Collection empty{};
    return collection != nullptr ? *collection : empty;
  }

  // Destroys every element that is still alive (the object itself: a game object, or only the
  // component), then clears the collection.
  template <class Collection>
  static void DestroyAllAndClear(Collection& collection) {
    for (auto& element : collection) {
      if (auto* object = element.Get()) engine::Runtime::Current().Destroy(object);
    }
    collection.clear();
  }

  // Keeps the first occurrence of every element by ==, in first-seen order.
  template <class T>
  static void RemoveDuplicates(std::vector<T>& list) {
    std::vector<T> distinct;
    distinct.reserve(list.size());
    for (auto& element : list) {
      if (std::find(distinct.begin(), distinct.end(), element) == distinct.end()) distinct.push_back(element);
    }
    list.clear();
    list.insert(list.end(), distinct.begin(), distinct.end());
  }

  // A deep copy: the game's stored types are plain values, so their copy is already deep.
  template <class T>
  static T DeepCopy(const T& value) {
    return value;
  }

  // Sets every object active or inactive in list order; an absent element throws
  // engine::MissingReferenceError after the earlier ones were handled.
  template <class List>
  static void SetAllActive(const List& list, bool active) {
    for (const auto& object : list) object->SetActive(active);
  }

  // Inactive, then active, so its disable and enable handlers run.
  static void Reactivate(engine::GameObject& object) {
    object.SetActive(false);
    object.SetActive(true);
  }

  template <class List>
  static std::int32_t ReactivateAll(const List& list) {
    for (const auto& object : list) Reactivate(*object);
    return static_cast<std::int32_t>(list.size());
  }

  static void Reset();

 private:
  template <class List>
  static void Swap(List& list, std::int32_t a, std::int32_t b) {
    using std::swap;
    swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
  }

  template <class List>
  static auto& At(List& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
      throw std::out_of_range("CollectionExtensions: index " + std::to_string(index) +
                              " is outside a list of " + std::to_string(list.size()));
    }
    return list[static_cast<std::size_t>(index)];
  }
};

}  // namespace gamecore
