// OneTimeObjectiveBase: rows, texts, reward and pooled markers of the one-time objectives.
#include "gamecore/economy/one_time_objective_base.h"

#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/foundation/global_events.h"

namespace gamecore {

// Provides the texts, reward payment, row handling and board markers shared by objectives that pay
// once. A derived Setup can take the row, listen for language changes and draw the row text; its
// Cleanup must undo the listening and release the markers it placed. Markers come from a pool and
// are tracked in a list the derived class owns. The lookup helpers return null when they find
// nothing live.
std::string OneTimeObjectiveBase::GetTitle() { return Localized(economy_names::kTitleSuffix); }

std::string OneTimeObjectiveBase::GetText() { return Localized(economy_names::kTextSuffix, {Highlight(Reward)}); }

engine::GameObject* OneTimeObjectiveBase::SpawnMarker(engine::Vector3 position) {
  const AssetRegistry* assets = AssetRegistry::Instance();
  if (assets == nullptr || !assets->ObjectiveMarkerPrefab.IsValid()) return nullptr;
  engine::GameObject* marker = PrefabPool::Spawn(assets->ObjectiveMarkerPrefab);
  // Positioned before it is switched on, so a reused marker does not appear at its previous place.
  marker->GetTransform().SetPosition(position);
  marker->SetActive(true);
  return marker;
}

void OneTimeObjectiveBase::PlaceMarker(MarkerList& markers, engine::Vector3 position) {
  // A marker that could not be spawned is not listed, so callers need no check of their own.
  if (engine::GameObject* marker = SpawnMarker(position)) markers.emplace_back(marker);
}

void OneTimeObjectiveBase::PlaceMarkerOnCell(MarkerList& markers, HexCell cell) {
  PlaceMarker(markers, HexGridRegistry::CellToWorld(cell));
}

void OneTimeObjectiveBase::ReleaseMarkers(MarkerList& markers) {
  for (const auto& marker : markers) {
    // Markers destroyed in the meantime are skipped. As the list ends up empty, a second release
    // does nothing.
    if (engine::GameObject* live = marker.Get()) live->SetActive(false);
  }
  markers.clear();
}

UpgradeHost* OneTimeObjectiveBase::FirstHost() {
  for (const auto& host : UpgradeHost::HostRegistry()) {
    // Dead references are passed over, so this is the first live host, not necessarily the first
    // entry. The answer can change between calls as hosts come and go.
    if (UpgradeHost* live = host.Get()) return live;
  }
  return nullptr;
}

HexTile* OneTimeObjectiveBase::FacingTile(TileEdge& side) {
  const std::optional<HexCell> cell = side.GetFacingCell();
  // A side may face no cell at all; that gives null, just like a cell without a live tile.
  if (!cell) return nullptr;
  return HexGridRegistry::TileAt(*cell).Get();
}

bool OneTimeObjectiveBase::IsLiveUnheld(HexTile* tile) {
  return tile != nullptr && !HexTile::IsHeld(engine::Ref<HexTile>(tile));
}

void OneTimeObjectiveBase::TakeEntry(ObjectiveHudEntry* entry) {
  // The row has to be stored first, because ShowMarker works on the stored Entry.
  ObjectiveBase::Setup(entry);
  ShowMarker(false);
}

void OneTimeObjectiveBase::ListenForLanguage() {
  GlobalEvents::LanguageChanged().Add(engine::Delegate<void()>::Member<&OneTimeObjectiveBase::OnLanguageChanged>(this));
}

void OneTimeObjectiveBase::StopListeningForLanguage() {
  // Must match the delegate added in ListenForLanguage, method and object alike, or the event
  // keeps a pointer to this objective.
  GlobalEvents::LanguageChanged().Remove(engine::Delegate<void()>::Member<&OneTimeObjectiveBase::OnLanguageChanged>(this));
}

void OneTimeObjectiveBase::RenderEntry() { SetLabel(Localized(economy_names::kEntrySuffix, {Highlight(Reward)})); }

// Pays on each call and does not complete the objective, so the derived class must see to it that
// it runs once. A locked ledger adds nothing.
void OneTimeObjectiveBase::PayReward() { ScoreLedger::AddObjectivePoints(Reward); }

}  // namespace gamecore
