// UnlockableBase and its kinds: the rewards that a goal, the upgrade panel or a restore grants
// to a tile. Unlockables carry no state; a new object is made for every grant. Kinds 1 to 7
// and 12 act on the building's attacker through the tile's upgrade host, 8 to 11 change the
// tile itself, 13 only counts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gamecore {

class HexTile;
class Attacker;

class UnlockableBase {
 public:
  virtual ~UnlockableBase() = default;
  // The UnlockableKind, 1 to 13.
  virtual std::int32_t Id() const = 0;
  virtual void ApplyToTile(HexTile& tile) = 0;
  // Undoes the reward; no kind has anything to undo.
  virtual void Revert() {}
  // The localized name of the reward's kind.
  virtual std::string GetName() const;
  std::string GetDescription() const;
};

// A reward for the building on the tile: handed to the tile's upgrade host.
class HostUnlockable : public UnlockableBase {
 public:
  void ApplyToTile(HexTile& tile) override;
};

// A reward that the host passes on to its attacker.
class AttackerUnlockable : public HostUnlockable {
 public:
  virtual bool IsAvailableFor(std::int32_t /*kind*/) const { return true; }
  // attacker: the host's attacker, or null when the host's attacker is not an Attacker.
  virtual void ApplyToAttacker(Attacker* /*attacker*/) {}
};

// Kinds 1 to 5 and 7: switch on the kind's trait and add its gated upgrade to the host.
class TraitUnlockable : public AttackerUnlockable {
 public:
  void ApplyToAttacker(Attacker* attacker) override;

 protected:
  virtual int TraitIndex() const = 0;    // AttackerTrait number, 1 to 7
  virtual std::int32_t GatedUpgrade() const = 0;
};

class Unlockable1 : public TraitUnlockable {
 public:
  std::int32_t Id() const override { return 1; }

 protected:
  int TraitIndex() const override { return 1; }
  std::int32_t GatedUpgrade() const override { return 53; }
};

class Unlockable2 : public TraitUnlockable {
 public:
  std::int32_t Id() const override { return 2; }

 protected:
  int TraitIndex() const override { return 2; }
  std::int32_t GatedUpgrade() const override { return 54; }
};

class Unlockable3 : public TraitUnlockable {
 public:
  std::int32_t Id() const override { return 3; }

 protected:
  int TraitIndex() const override { return 4; }
  std::int32_t GatedUpgrade() const override { return 52; }
};

class Unlockable4 : public TraitUnlockable {
 public:
  std::int32_t Id() const override { return 4; }

 protected:
  int TraitIndex() const override { return 3; }
  std::int32_t GatedUpgrade() const override { return 55; }
};

class Unlockable5 : public TraitUnlockable {
 public:
  std::int32_t Id() const override { return 5; }

 protected:
  int TraitIndex() const override { return 6; }
  std::int32_t GatedUpgrade() const override { return 57; }
};

// Scales the host by 3, switches on trait 7 and refreshes the host tile's edges; adds no upgrade.
class Unlockable6 : public AttackerUnlockable {
 public:
  static constexpr float kScale = 3.0f;
  std::int32_t Id() const override { return 6; }
  void ApplyToAttacker(Attacker* attacker) override;
};

class Unlockable7 : public TraitUnlockable {
 public:
  std::int32_t Id() const override { return 7; }

 protected:
  int TraitIndex() const override { return 5; }
  std::int32_t GatedUpgrade() const override { return 56; }
};

// Switches the tile's feature off, with the feature-off sound and the feature-off event.
class Unlockable8 : public UnlockableBase {
 public:
  std::int32_t Id() const override { return 8; }
  void ApplyToTile(HexTile& tile) override;
};

// Destroys the tile's perk and its tier stars.
class Unlockable9 : public UnlockableBase {
 public:
  std::int32_t Id() const override { return 9; }
  void ApplyToTile(HexTile& tile) override;
};

// As 8, silently, and not on a tile carrying a boost building.
class Unlockable10 : public UnlockableBase {
 public:
  std::int32_t Id() const override { return 10; }
  void ApplyToTile(HexTile& tile) override;
};

// As 9, but not on a tile carrying a boost building.
class Unlockable11 : public UnlockableBase {
 public:
  std::int32_t Id() const override { return 11; }
  void ApplyToTile(HexTile& tile) override;
};

// One free upgrade point for the attacker's host.
class Unlockable12 : public AttackerUnlockable {
 public:
  std::int32_t Id() const override { return 12; }
  void ApplyToAttacker(Attacker* attacker) override;
};

// Nothing: a goal reward that only counts.
class Unlockable13 : public UnlockableBase {
 public:
  std::int32_t Id() const override { return 13; }
  void ApplyToTile(HexTile& /*tile*/) override {}
};

}  // namespace gamecore
