// ScoreLedgerSnapshot: the score ledger's part of a session snapshot, saved with the level
// record in this field order. The two goal counters come last: a record written before they
// were kept reads them as 0.
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/io/json_utility.h"

namespace gamecore {

struct ScoreLedgerSnapshot {
  std::int32_t kills = 0;
  std::int32_t placementPoints = 0;
  std::int32_t networkCount = 0;
  std::int32_t objectivePoints = 0;
  std::int32_t networkLevels = 0;
  std::int32_t rounds = 0;
  bool locked = false;
  std::int32_t goalsCompleted = 0;
  std::int32_t goalPoints = 0;
  friend bool operator==(const ScoreLedgerSnapshot&, const ScoreLedgerSnapshot&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using S = ScoreLedgerSnapshot;
    return std::tuple{JsonField{"kills", &S::kills},
                      JsonField{"placementPoints", &S::placementPoints},
                      JsonField{"networkCount", &S::networkCount},
                      JsonField{"objectivePoints", &S::objectivePoints},
                      JsonField{"networkLevels", &S::networkLevels},
                      JsonField{"rounds", &S::rounds},
                      JsonField{"locked", &S::locked},
                      JsonField{"goalsCompleted", &S::goalsCompleted},
                      JsonField{"goalPoints", &S::goalPoints}};
  }
};

}  // namespace gamecore
