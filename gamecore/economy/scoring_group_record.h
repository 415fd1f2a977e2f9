// ScoringGroupRecord: one levelled scoring group in the session snapshot, named by one of its
// live members (the member's tile cell and its side on that tile), with the group's level and
// the levels already paid. A restore hands the values back to that member's group before the
// board's networks are linked again, so levels paid before an undo or a resume are not paid
// twice.
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/io/json_utility.h"

namespace gamecore {

struct ScoringGroupRecord {
  std::int32_t x = 0;     // the member's tile cell
  std::int32_t y = 0;
  std::int32_t side = 0;  // the member's side index on its tile (0 to 5)
  std::int32_t level = 0;
  std::int32_t awardedLevels = 0;
  friend bool operator==(const ScoringGroupRecord&, const ScoringGroupRecord&) = default;

  static constexpr auto JsonFields() {
    using engine::JsonField;
    using S = ScoringGroupRecord;
    return std::tuple{JsonField{"x", &S::x}, JsonField{"y", &S::y}, JsonField{"side", &S::side},
                      JsonField{"level", &S::level}, JsonField{"awardedLevels", &S::awardedLevels}};
  }
};

}  // namespace gamecore
