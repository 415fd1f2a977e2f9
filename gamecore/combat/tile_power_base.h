// TilePowerBase: a one-shot power standing on a tile. While enabled it listens to the placed-tile
// event; at the first placement (anywhere, outside the level editor) at which one of its own
// edges faces an active tile it marks itself fired, runs its kind's effect, plays the favourable
// or unfavourable sound and posts its description as a notice. Kinds 2, 4 and 6 are shown as
// kind 14 until they fire. Every enabled power stands in AllPowers, in enabling order; the
// fired flag and the power's own kind go into the tile's saved record. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/combat/tile_power_visuals.h"

namespace gamecore {

class HexTile;

// The sixteen kinds; the names complete the localisation keys of the powers' texts.
enum class PowerKind : std::int32_t {
  DeckTile = 1,
  ExtraLives = 2,
  EarlyRound = 3,
  StrongerSpawns = 4,
  EasierGoals = 5,
  Reveal = 6,
  FasterAttackers = 7,
  FeaturesOff = 8,
  HelpfulGroup = 9,
  WeakerBuildings = 10,
  TougherCreatures = 11,
  FeaturesBack = 12,
  HarmfulGroup = 13,
  Mystery = 14,
  StrongerAttackers = 15,
  ExtraRedraw = 16,
};

class TilePowerBase : public engine::Component {
 public:
  static constexpr std::int32_t kMysteryKind = 14;
  // Localisation key patterns; {0} is the PowerKind name of the shown kind.
  static constexpr const char* kNameKeyPattern = "power.{0}.name";
  static constexpr const char* kDescriptionKeyPattern = "power.{0}.description";

  bool fired = false;
  engine::Ref<TilePowerVisuals> visuals;  // looked up each time the power is enabled

  // --- the kind's own answers ---
  virtual int GetKind() const = 0;
  // The kind's effect.
  virtual void Activate() = 0;
  virtual std::string GetName() const;
  // The shown kind's text, formatted with this power's own numbers (none for some kinds).
  virtual std::string GetDescription() const;
  // Called after a tile restore has applied the saved fired flag.
  virtual void OnRestored() {}
  // Picks the sound played when the power fires.
  virtual bool IsFavourable() const = 0;
  // The numbers its description is formatted with, in placeholder order.
  virtual std::vector<std::int32_t> TextNumbers() const { return {}; }

  // --- queries ---
  int GetShownKind() const;
  engine::Ref<engine::ui::Sprite> IconOf() const;
  bool HasFired() const { return fired; }
  TilePowerState GetSaveState() const { return {fired, GetKind()}; }
  // Unsubscribes, shows the fired visuals and sets the fired flag.
  void MarkUsed();
  // The name of a kind as the text keys use it; empty outside 1 to 16.
  static std::string KindName(int kind);

  // Whether the current level may hold a power of the kind: play mode 1 (of the edited layout
  // inside the level editor) refuses 2, 3, 4, 7 to 12 and 15; any other value is allowed.
  static bool IsKindAllowed(int kind);

  // --- engine listeners ---
  void OnBoardChanged(HexTile* placed);
  void ShowInfo();
  void HideInfo();

  // The power's own tile and its cell (the area kinds' centre).
  HexTile* OwnTile() const;

  // Every enabled power, in the order it was enabled.
  static const std::vector<engine::Ref<TilePowerBase>>& AllPowers() { return List(); }
  static void InitStatics() { List(); }
  static void Reset() { List().clear(); }

 protected:
  void OnEnable() override;
  // A power restored as fired keeps its fired visuals: the start step shows the ready ones only
  // while the power has not fired (kind 14 runs the step itself when it turns).
  void Start() override {
    if (!fired) RefreshMarkerVisibility();
  }
  void OnDisable() override;
  // Shows the ready visuals, except those a live cell marker over the power's cell hides.
  virtual void RefreshMarkerVisibility();
  void Unsubscribe();
  // The restore hook of kinds 7 and 15: their effect once more, deferred (see the .cpp).
  void ReapplyIfUsed();

 private:
  static std::vector<engine::Ref<TilePowerBase>>& List() {
    static std::vector<engine::Ref<TilePowerBase>> list;
    return list;
  }
  engine::Ref<HoverTarget> boundHover_;
};

}  // namespace gamecore
