// OneTimeObjectiveBase: what the guided chain's steps and the event objectives share. Each pays
// a fixed reward once, shows the HUD row's side marker, renders its row text with the
// highlighted reward (again on every language change), and may place pooled objective markers
// on the board. The class's own listeners are added in its Setup and removed in its Cleanup.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/economy/objective_base.h"

namespace gamecore {

class HexTile;
class TileEdge;
class UpgradeHost;

class OneTimeObjectiveBase : public ObjectiveBase {
 public:
  using MarkerList = std::vector<engine::Ref<engine::GameObject>>;

  explicit OneTimeObjectiveBase(std::int32_t reward) : Reward(reward) {}

  const std::int32_t Reward;

  std::string GetTitle() override;
  // The description with the highlighted reward.
  std::string GetText() override;

  // An objective marker from the pool, placed at position and switched on; null (nothing
  // placed) when the scene's asset registry has no marker prefab.
  static engine::GameObject* SpawnMarker(engine::Vector3 position);
  // Places a marker at position and appends it to markers.
  static void PlaceMarker(MarkerList& markers, engine::Vector3 position);
  // Places a marker on the cell's world position.
  static void PlaceMarkerOnCell(MarkerList& markers, HexCell cell);
  // Switches every marker off in list order (each goes back to its pool), then empties the list.
  static void ReleaseMarkers(MarkerList& markers);

  // The first host of the upgrade-host registry, or null.
  static UpgradeHost* FirstHost();
  // The live tile a side faces, or null.
  static HexTile* FacingTile(TileEdge& side);
  // A live tile that is not held.
  static bool IsLiveUnheld(HexTile* tile);

 protected:
  // Entry := entry; the main marker hidden and the side marker shown.
  void TakeEntry(ObjectiveHudEntry* entry);
  void ListenForLanguage();
  void StopListeningForLanguage();
  // The row's text: the entry key's text with the highlighted reward.
  void RenderEntry();
  void PayReward();

 private:
  void OnLanguageChanged() { RenderEntry(); }
};

}  // namespace gamecore
