// The catalogue's two orders.
#include "gamecore/menus/catalogue_entry.h"

#include <algorithm>

namespace gamecore {
namespace {

// Higher first: negative when a's value is the higher.
int HigherFirst(std::int32_t a, std::int32_t b) { return a > b ? -1 : (a < b ? 1 : 0); }

// Integer division drops the fraction: sums 14 and 15 over 4 ratings both give 3, leaving the
// order to the next rule. The minimum of 1 avoids dividing by zero for an unrated entry.
std::int32_t AverageRating(const CatalogueEntry& entry) {
  return entry.ratingSum / std::max<std::int32_t>(1, entry.ratingCount);
}

}  // namespace

int CatalogueOrderNumberComparer::Compare(const CatalogueEntry& a, const CatalogueEntry& b) {
  return HigherFirst(a.orderNumber, b.orderNumber);
}

int CatalogueRatingComparer::Compare(const CatalogueEntry& a, const CatalogueEntry& b) {
  const std::int32_t averageA = AverageRating(a);
  const std::int32_t averageB = AverageRating(b);
  // Decided before any rating, so a badged entry averaging 1 precedes an unbadged one averaging 5.
  if (a.badge != b.badge) return a.badge ? -1 : 1;
  if (const int byAverage = HigherFirst(averageA, averageB); byAverage != 0) return byAverage;
  if (const int byCount = HigherFirst(a.ratingCount, b.ratingCount); byCount != 0) return byCount;
  return HigherFirst(a.orderNumber, b.orderNumber);
}

}  // namespace gamecore
