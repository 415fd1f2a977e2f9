// CountingObjectiveRecord: the counting objective's part of a session snapshot; four zeros
// stand for no counting objective.
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/io/json_utility.h"

namespace gamecore {

struct CountingObjectiveRecord {
  std::int32_t kind = 0;  // counting kind 1 to 5; 0 = none
  std::int32_t progress = 0;
  std::int32_t target = 0;
  std::int32_t reward = 0;
  friend bool operator==(const CountingObjectiveRecord&, const CountingObjectiveRecord&) = default;
  CountingObjectiveRecord Clone() const { return *this; }
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using R = CountingObjectiveRecord;
    return std::tuple{JsonField{"kind", &R::kind}, JsonField{"progress", &R::progress},
                      JsonField{"target", &R::target}, JsonField{"reward", &R::reward}};
  }
};

}  // namespace gamecore
