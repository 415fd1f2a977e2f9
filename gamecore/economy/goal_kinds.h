// The goal kinds: seven classes for the nine goal types. Each listens to the events that can
// change its measure while bound, recomputes its current value and has the owner's goal slot
// check it. Goals are plain objects owned by shared pointers; a bound goal is the current goal
// of its owner's slot, which unbinds it before letting it go.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/economy/goal_base.h"

namespace gamecore {

class PerkBase;
class SessionController;

// Types 1 to 3: grow the network of one edge kind (4, 5 or 1) on the owner.
class EdgeGroupGoal : public GoalBase {
 public:
  EdgeGroupGoal(HexTile* owner, std::shared_ptr<UnlockableBase> reward, std::int32_t required, std::int32_t start,
                std::int32_t edgeKind);
  std::int32_t edgeKind = 0;  // EdgeKind

  gamecore::GoalType GoalType() const override { return gamecore::GoalType::Network4Group; }
  void Bind() override;
  void Unbind() override;
  void Refresh() override;
  std::int32_t UpdatePreview() override;
  bool SupportsBonus() const override { return true; }
  engine::ui::Sprite* GetIcon() const override;
  engine::ui::Sprite* GetRewardIcon() const override;
  bool IsExpired() const override;
  GoalRecord CaptureRecord() const override;
  std::shared_ptr<GoalBase> Clone() const override;

  // The largest member count of the networks of kind k over the tile's matching edges.
  static std::int32_t LargestNetwork(HexTile& tile, std::int32_t k, bool withPreview);
  // Some matching edge's committed or preview network of kind k has an open end.
  static bool HasOpenNetwork(HexTile& tile, std::int32_t k);
  // An edge of this kind counts for a network of kind k.
  static bool EdgeMatches(std::int32_t edgeKind, std::int32_t k);

 private:
  void OnTilePlaced(HexTile* placed);
};

// The connector-group answer: the list holding the tile with the most kind-1 tiles, that
// count, and the count in the tile's own list.
struct ConnectorGroupAnswer {
  const TileList* list = nullptr;
  std::int32_t count = 0;
  std::int32_t own = 0;
};

// Type 4: bring many kind-1 tiles into the owner's connector group.
class TileGroupCountGoal : public GoalBase {
 public:
  TileGroupCountGoal(HexTile* owner, std::shared_ptr<UnlockableBase> reward, std::int32_t required);

  gamecore::GoalType GoalType() const override { return gamecore::GoalType::TileGroupCount; }
  void Bind() override;
  void Unbind() override;
  void Refresh() override;
  std::int32_t UpdatePreview() override;
  bool SupportsBonus() const override { return true; }
  engine::ui::Sprite* GetIcon() const override;
  std::string GetDescription() const override { return AmountDescription(); }
  GoalRecord CaptureRecord() const override;
  std::vector<engine::Ref<engine::GameObject>> HintMarkers() const override;
  std::shared_ptr<GoalBase> Clone() const override;

  static ConnectorGroupAnswer LargestConnectorGroup(const HexTile& tile, bool preview);

 private:
  void OnTilePlaced(HexTile* placed);
};

// Type 5: raise the tier of the owner's perk to exactly the required tier.
class PerkTierGoal : public GoalBase {
 public:
  PerkTierGoal(HexTile* owner, std::shared_ptr<UnlockableBase> reward, std::int32_t required);

  gamecore::GoalType GoalType() const override { return gamecore::GoalType::PerkTier; }
  void Bind() override;
  void Unbind() override;
  void Refresh() override;
  std::int32_t UpdatePreview() override;
  bool SupportsBonus() const override { return false; }
  engine::ui::Sprite* GetIcon() const override;
  std::string GetDescription() const override { return AmountDescription(); }
  GoalRecord CaptureRecord() const override;
  std::vector<engine::Ref<engine::GameObject>> HintMarkers() const override;
  std::shared_ptr<GoalBase> Clone() const override;

  // 5 from 1000 uses, 4 from 500, 3 from 200, 2 from 100, 1 from 50; 0 without a perk.
  static std::int32_t TierOf(const HexTile& tile);

 private:
  engine::Ref<PerkBase> boundPerk_;
};

// The longest connector group list holding the tile, and its length.
struct GroupSizeAnswer {
  const TileList* list = nullptr;
  std::int32_t size = 0;
};

// Type 6: grow the connector group the owner belongs to.
class TileGroupSizeGoal : public GoalBase {
 public:
  TileGroupSizeGoal(HexTile* owner, std::shared_ptr<UnlockableBase> reward, std::int32_t required, std::int32_t start);

  gamecore::GoalType GoalType() const override { return gamecore::GoalType::TileGroupSize; }
  void Bind() override;
  void Unbind() override;
  void Refresh() override;
  std::int32_t UpdatePreview() override;
  bool SupportsBonus() const override { return true; }
  engine::ui::Sprite* GetIcon() const override;
  std::string GetDescription() const override { return AmountDescription(); }
  GoalRecord CaptureRecord() const override;
  std::vector<engine::Ref<engine::GameObject>> HintMarkers() const override;
  std::shared_ptr<GoalBase> Clone() const override;

  static GroupSizeAnswer LargestGroup(const HexTile& tile, bool preview);

 private:
  void OnTilePlaced(HexTile* placed);
};

// Type 7: close all six sides of the owner.
class SurroundGoal : public GoalBase {
 public:
  static constexpr std::int32_t kRequired = 6;
  SurroundGoal(HexTile* owner, std::shared_ptr<UnlockableBase> reward, std::int32_t required);

  gamecore::GoalType GoalType() const override { return gamecore::GoalType::Surround; }
  void Bind() override;
  void Unbind() override;
  void Refresh() override;
  std::int32_t UpdatePreview() override;
  bool SupportsBonus() const override { return false; }
  engine::ui::Sprite* GetIcon() const override;
  GoalRecord CaptureRecord() const override;
  std::vector<engine::Ref<engine::GameObject>> HintMarkers() const override;
  std::shared_ptr<GoalBase> Clone() const override;

  // Sides facing a live tile, plus neighbour cells closed by their board object or outside
  // the map.
  static std::int32_t CountClosedSides(HexTile& tile);

 private:
  void OnTilePlaced(HexTile* placed);
};

// Type 8: play exactly the required number of rounds without a kind-1 or kind-2 tile joining
// the owner's group.
class RoundsGoal : public GoalBase {
 public:
  RoundsGoal(HexTile* owner, std::shared_ptr<UnlockableBase> reward, std::int32_t required);
  std::int32_t startRounds = 0;  // the rounds counter when counting began

  gamecore::GoalType GoalType() const override { return gamecore::GoalType::Rounds; }
  void Bind() override;
  void Unbind() override;
  void Refresh() override;
  std::int32_t UpdatePreview() override;
  bool SupportsBonus() const override { return false; }
  engine::ui::Sprite* GetIcon() const override;
  std::string GetDescription() const override { return AmountDescription(); }
  GoalRecord CaptureRecord() const override;
  std::vector<engine::Ref<engine::GameObject>> HintMarkers() const override;
  std::shared_ptr<GoalBase> Clone() const override;

  void OnTilePlaced(HexTile* placed);

 private:
  std::int32_t Measure() const;
  engine::Ref<SessionController> boundSession_;
};

// Type 9: connect every kind-1 side of the owner.
class ConnectEdgesGoal : public GoalBase {
 public:
  ConnectEdgesGoal(HexTile* owner, std::shared_ptr<UnlockableBase> reward, std::int32_t required);

  gamecore::GoalType GoalType() const override { return gamecore::GoalType::ConnectEdges; }
  void Bind() override;
  void Unbind() override;
  void Refresh() override;
  std::int32_t UpdatePreview() override;
  bool SupportsBonus() const override { return false; }
  engine::ui::Sprite* GetIcon() const override;
  std::string GetDescription() const override { return AmountDescription(); }
  GoalRecord CaptureRecord() const override;
  std::vector<engine::Ref<engine::GameObject>> HintMarkers() const override;
  std::shared_ptr<GoalBase> Clone() const override;

  // Kind-1 sides of the tile whose facing tile is live.
  static std::int32_t CountConnected(HexTile& tile);

 private:
  void OnTilePlaced(HexTile* placed);
};

}  // namespace gamecore
