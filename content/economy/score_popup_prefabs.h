// The score ledger's three popup prefabs: the floating points text (two text meshes, the text
// and its shadow), its flash and the flash of a big gain. All are pooled and inactive until
// the ledger places and shows them.
#pragma once

namespace gamecore {
class AssetRegistry;
}

namespace content {

inline constexpr const char* kPointsPopupPrefab = "Effects/PointsPopup";
inline constexpr const char* kPopupFlashPrefab = "Effects/PopupFlash";
inline constexpr const char* kBigGainFlashPrefab = "Effects/BigGainFlash";

void RegisterScorePopupPrefabs();

// Gives a level's asset registry the three popup prefabs above.
void AssignScorePopupPrefabs(gamecore::AssetRegistry& registry);

}  // namespace content
