// The names of the platform statistics the game sets through PlatformServices::SetStat, as the
// platform's statistic definitions spell them.
#pragma once

namespace gamecore::stat_names {

// The kind-4 sides of the largest network built beside an all-kind-6 tile.
inline constexpr char kLargestNetwork[] = "stat_largest_network";

}  // namespace gamecore::stat_names
