// CatalogueEntry: one community level of the game server's catalogue, held by value in the title
// menu's entry list and in each catalogue row's level button.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/json_utility.h"

namespace gamecore {

struct CatalogueEntry {
  std::string authorId;      // back-end id of the uploader
  std::string levelId;
  std::string titleText;     // unescaped on arrival
  std::string descriptionText;
  std::string availabilityText;  // non-empty: available before its layout is known; shown as the creator
  std::int32_t sourceFlag = 0;   // 1 listed for everybody
  std::int32_t orderNumber = 0;  // higher first
  bool firstFlag = false;        // not read
  bool badge = false;
  std::int32_t ratingSum = 0;
  std::int32_t ratingCount = 0;
  std::int64_t extraA = 0;  // not read
  std::int64_t extraB = 0;  // not read

  friend bool operator==(const CatalogueEntry&, const CatalogueEntry&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using R = CatalogueEntry;
    return std::tuple{JsonField{"authorId", &R::authorId},     JsonField{"levelId", &R::levelId},
                      JsonField{"title", &R::titleText},       JsonField{"description", &R::descriptionText},
                      JsonField{"availability", &R::availabilityText}, JsonField{"source", &R::sourceFlag},
                      JsonField{"order", &R::orderNumber},     JsonField{"first", &R::firstFlag},
                      JsonField{"badge", &R::badge},           JsonField{"ratingSum", &R::ratingSum},
                      JsonField{"ratingCount", &R::ratingCount}, JsonField{"extraA", &R::extraA},
                      JsonField{"extraB", &R::extraB}};
  }
};

// The catalogue answer: one field, the array of entries (absent when the answer carries none,
// which is not the same as an empty array).
struct CatalogueAnswer {
  std::optional<std::vector<CatalogueEntry>> entries;
  static constexpr auto JsonFields() { return std::tuple{engine::JsonField{"entries", &CatalogueAnswer::entries}}; }
};

// Order-number order: the higher order number first; equal numbers compare equal.
struct CatalogueOrderNumberComparer {
  // Negative: a goes first; positive: b goes first; 0: equal.
  static int Compare(const CatalogueEntry& a, const CatalogueEntry& b);
  bool operator()(const CatalogueEntry& a, const CatalogueEntry& b) const { return Compare(a, b) < 0; }
};

// Rating order, first rule that decides: the badge first; the higher integer average
// (sum / max(1, count)); the higher rating count; the higher order number; else equal.
struct CatalogueRatingComparer {
  static int Compare(const CatalogueEntry& a, const CatalogueEntry& b);
  bool operator()(const CatalogueEntry& a, const CatalogueEntry& b) const { return Compare(a, b) < 0; }
};

}  // namespace gamecore
