// The orders an attacker sorts its in-range creatures by: progress (remaining distance) and one
// per target mode. Each compares two creature handles (< 0: a first, > 0: b first, 0: equal);
// a missing, destroyed or dead creature sorts after every live one, except under
// TargetKeepOrderComparer, which finds every pair equal.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/core/object.h"

namespace gamecore {

class Attacker;
class Creature;
class UpgradeHost;

// The target modes.
enum class TargetMode : int { Leading = 0, Priority = 1, Weakest = 2, Strongest = 3 };

// The enumerator name of a target mode, from which the mode's text keys are formed; empty for a
// value outside the enumeration.
constexpr std::string_view TargetModeName(int mode) {
  constexpr std::array<std::string_view, 4> names = {"Leading", "Priority", "Weakest", "Strongest"};
  return mode >= 0 && mode < 4 ? names[static_cast<std::size_t>(mode)] : std::string_view();
}

class TargetComparer {
 public:
  virtual ~TargetComparer() = default;
  virtual int Compare(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const = 0;
  int operator()(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const { return Compare(a, b); }

  // Differences below the float 0.001 compare equal.
  static constexpr double kTolerance = static_cast<double>(0.001f);
  // The dead-or-missing rule: sets decided and returns the order when one of the two is gone
  // or dead.
  static int DeadLast(const Creature* a, const Creature* b, bool& decided);
};

// Mode 0: every pair equal.
class TargetKeepOrderComparer : public TargetComparer {
 public:
  int Compare(const engine::Ref<Creature>&, const engine::Ref<Creature>&) const override { return 0; }
};

// The progress order: less remaining distance first.
class TargetVirtualValueComparer : public TargetComparer {
 public:
  int Compare(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const override;
};

// Mode 2: fewer hit points first.
class TargetValueAscendingComparer : public TargetComparer {
 public:
  int Compare(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const override;
};

// Mode 3: more hit points first.
class TargetValueDescendingComparer : public TargetComparer {
 public:
  int Compare(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const override;
};

// Mode 1: the higher trait score first.
class TargetPriorityComparer : public TargetComparer {
 public:
  TargetPriorityComparer(engine::Ref<UpgradeHost> host, engine::Ref<Attacker> attacker)
      : host_(host), attacker_(attacker) {}
  int Compare(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const override;
  // The trait score of one live creature.
  float Score(const Creature& x) const;

 private:
  engine::Ref<UpgradeHost> host_;
  engine::Ref<Attacker> attacker_;
};

}  // namespace gamecore
