// The economy's pooled board markers: the objective marker the guided and event objectives put
// on cells and buildings (no return delay: it stays until its objective releases it), and the
// two level-up markers of a scoring group (over the held tile and over each member tile). Also
// the help-book media the guided and event objectives show, by their help page.
#pragma once

namespace gamecore {
class AssetRegistry;
class HowToPlayBook;
}  // namespace gamecore

namespace content {

inline constexpr const char* kObjectiveMarkerPrefab = "Effects/ObjectiveMarker";
inline constexpr const char* kLevelUpMarkerPrefab = "Effects/LevelUpMarker";
inline constexpr const char* kMemberLevelUpMarkerPrefab = "Effects/MemberLevelUpMarker";

void RegisterObjectiveMarkerPrefabs();

// Gives a level's asset registry the three markers above.
void AssignObjectiveMarkerPrefabs(gamecore::AssetRegistry& registry);

// Adds the guided and event objectives' clips and pictures to the book.
void AssignObjectiveHelpMedia(gamecore::HowToPlayBook& book);

}  // namespace content
