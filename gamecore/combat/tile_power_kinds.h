// The tile power kinds other than 14 (which turns into one of these; see tile_power_kind14.h).
// They have no fields; each answers its kind, its effect, its sound choice, the numbers its
// description shows and, for 7 and 15, a restore hook.
//   1 a kind-7 tile enters the deck after position 0     9 a group of type-6 objects nearby
//   2 two more lives                                     10 fired buildings' creatures x 0.9
//   3 a new round for the round listeners               11 the level's creature factor x 1.1
//   4 spawn modifiers within 5 steps x 1.1              12 features within 3 steps back on,
//   5 kind-0 goals within 5 steps x 0.8                     their tiles' rewards taken back
//   6 the cells within 7 steps revealed                 13 a group of type-4 objects nearby
//   7 attack rate of kind-0 hosts within 5 steps x 1.1  15 their damage x 1.1
//   8 features within 3 steps switched off, goals gone  16 one more redraw
#pragma once

#include "engine/core/prefab.h"
#include "gamecore/combat/tile_power_base.h"

namespace gamecore {

class TilePowerKind1 : public TilePowerBase {
 public:
  int GetKind() const override { return 1; }
  void Activate() override;
  bool IsFavourable() const override { return true; }
};

class TilePowerKind2 : public TilePowerBase {
 public:
  static constexpr std::int32_t kLives = 2;
  int GetKind() const override { return 2; }
  void Activate() override;
  bool IsFavourable() const override { return true; }
  std::vector<std::int32_t> TextNumbers() const override { return {kLives}; }
};

class TilePowerKind3 : public TilePowerBase {
 public:
  int GetKind() const override { return 3; }
  void Activate() override;
  bool IsFavourable() const override { return false; }
};

class TilePowerKind4 : public TilePowerBase {
 public:
  static constexpr int kRadius = 5;
  static constexpr float kFactor = 1.1f;
  int GetKind() const override { return 4; }
  void Activate() override;
  bool IsFavourable() const override { return false; }
  std::vector<std::int32_t> TextNumbers() const override { return {kRadius, 10}; }
};

class TilePowerKind5 : public TilePowerBase {
 public:
  static constexpr int kRadius = 5;
  static constexpr float kFactor = 0.8f;
  int GetKind() const override { return 5; }
  void Activate() override;
  bool IsFavourable() const override { return true; }
  std::vector<std::int32_t> TextNumbers() const override { return {kRadius, 20}; }
};

class TilePowerKind6 : public TilePowerBase {
 public:
  static constexpr int kRadius = 7;
  int GetKind() const override { return 6; }
  void Activate() override;
  bool IsFavourable() const override { return true; }
  std::vector<std::int32_t> TextNumbers() const override { return {kRadius}; }
};

class TilePowerKind7 : public TilePowerBase {
 public:
  static constexpr int kRadius = 5;
  static constexpr float kFactor = 1.1f;
  int GetKind() const override { return 7; }
  void Activate() override;
  bool IsFavourable() const override { return true; }
  std::vector<std::int32_t> TextNumbers() const override { return {kRadius, 10}; }
  void OnRestored() override { ReapplyIfUsed(); }
};

class TilePowerKind8 : public TilePowerBase {
 public:
  static constexpr int kRadius = 3;
  int GetKind() const override { return 8; }
  void Activate() override;
  bool IsFavourable() const override { return true; }
  std::vector<std::int32_t> TextNumbers() const override { return {kRadius}; }
};

// Kinds 9 and 13: a group of board objects of one type on a plain object's cell near the power.
class TilePowerGroupPlacer : public TilePowerBase {
 public:
  static constexpr int kRadius = 2;
  static constexpr int kCellFilter = 17;  // tiles allowed, neighbour test skipped
  void Activate() override;
  std::vector<std::int32_t> TextNumbers() const override { return {kRadius}; }

 protected:
  virtual std::int32_t ObjectType() const = 0;
  virtual engine::PrefabRef SpawnEffect() const = 0;
};

class TilePowerKind9 : public TilePowerGroupPlacer {
 public:
  int GetKind() const override { return 9; }
  bool IsFavourable() const override { return true; }

 protected:
  std::int32_t ObjectType() const override { return 6; }
  engine::PrefabRef SpawnEffect() const override;
};

class TilePowerKind10 : public TilePowerBase {
 public:
  static constexpr float kFactor = 0.9f;
  int GetKind() const override { return 10; }
  void Activate() override;
  bool IsFavourable() const override { return true; }
  std::vector<std::int32_t> TextNumbers() const override { return {10}; }
};

class TilePowerKind11 : public TilePowerBase {
 public:
  static constexpr float kFactor = 1.1f;
  int GetKind() const override { return 11; }
  void Activate() override;
  bool IsFavourable() const override { return false; }
  std::vector<std::int32_t> TextNumbers() const override { return {10}; }
};

class TilePowerKind12 : public TilePowerBase {
 public:
  static constexpr int kRadius = 3;
  int GetKind() const override { return 12; }
  void Activate() override;
  bool IsFavourable() const override { return false; }
  std::vector<std::int32_t> TextNumbers() const override { return {kRadius}; }
};

class TilePowerKind13 : public TilePowerGroupPlacer {
 public:
  int GetKind() const override { return 13; }
  bool IsFavourable() const override { return false; }

 protected:
  std::int32_t ObjectType() const override { return 4; }
  engine::PrefabRef SpawnEffect() const override;
};

class TilePowerKind15 : public TilePowerBase {
 public:
  static constexpr int kRadius = 5;
  static constexpr float kFactor = 1.1f;
  int GetKind() const override { return 15; }
  void Activate() override;
  bool IsFavourable() const override { return true; }
  std::vector<std::int32_t> TextNumbers() const override { return {kRadius, 10}; }
  void OnRestored() override { ReapplyIfUsed(); }
};

// No restore hook: the redraw it added is already in the running count (undo) and in the saved
// record (resume).
class TilePowerKind16 : public TilePowerBase {
 public:
  int GetKind() const override { return 16; }
  void Activate() override;
  bool IsFavourable() const override { return true; }
};

}  // namespace gamecore
