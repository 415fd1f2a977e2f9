// The target orders and the priority score.
#include "gamecore/combat/target_comparers.h"

#include <cmath>

#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/burn_effect.h"
#include "gamecore/combat/corrosion_effect.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/regeneration_effect.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/slow_effect.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/session_controller.h"

namespace gamecore {

// Orders an attacker's candidate creatures by distance left, hit points or a trait score. Each
// comparer here first asks DeadLast, which settles pairs with a missing or dead creature and sets
// decided; only when it leaves the pair open may the handles be dereferenced. The distance and
// hit-point orders then share ByValue, while the priority order compares Score results, computed
// afresh at each comparison from the attacker's flags and the upgrades of its host.
int TargetComparer::DeadLast(const Creature* a, const Creature* b, bool& decided) {
  decided = true;
  if (a == nullptr) return 1;
  if (b == nullptr) return -1;
  if (a->hitPoints <= 0.0) return 1;
  if (b->hitPoints <= 0.0) return -1;
  decided = false;
  return 0;
}

namespace {

// Ascending order with a tolerance: 3 against 5 gives -1, while 5 against 5.0004 counts as equal.
int ByValue(double a, double b) {
  const double d = a - b;
  if (std::fabs(d) < TargetComparer::kTolerance) return 0;
  return d < 0.0 ? -1 : 1;
}

}  // namespace

int TargetVirtualValueComparer::Compare(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const {
  bool decided = false;
  const int dead = DeadLast(a.Get(), b.Get(), decided);
  if (decided) return dead;
  return ByValue(a->RemainingDistance(), b->RemainingDistance());
}

int TargetValueAscendingComparer::Compare(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const {
  bool decided = false;
  const int dead = DeadLast(a.Get(), b.Get(), decided);
  if (decided) return dead;
  return ByValue(a->hitPoints, b->hitPoints);
}

int TargetValueDescendingComparer::Compare(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const {
  bool decided = false;
  const int dead = DeadLast(a.Get(), b.Get(), decided);
  if (decided) return dead;
  // The swapped arguments turn the ascending order round: 30 against 80 becomes ByValue(80, 30) =
  // 1, so the stronger b goes first.
  return ByValue(b->hitPoints, a->hitPoints);
}

int TargetPriorityComparer::Compare(const engine::Ref<Creature>& a, const engine::Ref<Creature>& b) const {
  bool decided = false;
  const int dead = DeadLast(a.Get(), b.Get(), decided);
  if (decided) return dead;
  const float sa = Score(*a.Get());
  const float sb = Score(*b.Get());
  if (std::fabs(sa - sb) < 0.001f) return 0;
  // The signs are the reverse of ByValue, since the higher score goes first: 100 against 50 gives
  // -1.
  return sa > sb ? -1 : 1;
}

float TargetPriorityComparer::Score(const Creature& x) const {
  const Attacker* t = attacker_.Get();
  // Without an attacker every score is 0, so live creatures compare equal.
  if (t == nullptr) return 0.0f;
  const UpgradeHost* h = host_.Get();
  auto hostHas = [h](int id) { return h != nullptr && h->HasUpgrade(id); };
  float s = 0.0f;
  if (t->bouncing && hostHas(1)) {
    const BurnEffect* burn = x.GetTimedEffect<BurnEffect>();
    if (burn != nullptr && !burn->IsRunning()) s += 50.0f;
  }
  // Traits add up: a creature not yet slowed that also regenerates gets 50 + 50 = 100 here when
  // the host has upgrade 15.
  if (t->slowing) {
    const SlowEffect* slow = x.GetTimedEffect<SlowEffect>();
    if (slow != nullptr && !slow->IsRunning()) s += 50.0f;
    if (hostHas(15)) {
      const RegenerationEffect* regeneration = x.GetEffect<RegenerationEffect>();
      if (regeneration != nullptr && regeneration->IsActive()) s += 50.0f;
    }
  }
  if (t->corroding) {
    const CorrosionEffect* corrosion = x.GetTimedEffect<CorrosionEffect>();
    // Armour and upgrade 20 count only while no corrosion runs: together they give 50 + 15 = 65,
    // and a creature already corroding gets 0 here.
    if (corrosion != nullptr && !corrosion->IsRunning()) {
      const ArmourEffect* armour = x.GetEffect<ArmourEffect>();
      if (armour != nullptr && armour->IsActive()) s += 50.0f;
      const UpgradeHost* owner = t->GetOwner();
      if (owner != nullptr && owner->HasUpgrade(20)) s += 15.0f;
    }
  }
  if (t->preferCrowds) {
    if (const SessionController* session = SessionController::Instance()) {
      const engine::Vector3 at = x.GetTransform().Position();
      for (const engine::Ref<Creature>& ref : session->trackedCreatures) {
        const Creature* other = ref.Get();
        if (other == &x || !IsLiveCreature(other)) continue;
        // Comparing squares avoids a root, and a distance equal to the radius counts as inside.
        // Five live neighbours, at 10 each, weigh as much as one 50-point trait.
        if ((other->GetTransform().Position() - at).SqrMagnitude() <= Attacker::kCrowdRadiusSquared) s += 10.0f;
      }
    }
  }
  if (t->shieldBreaker) {
    const ShieldEffect* shield = x.GetEffect<ShieldEffect>();
    if (shield != nullptr && !shield->IsActive()) s += 50.0f;
  }
  if (t->preferFlagged && x.HasEffect<FlagEffect>()) s += 50.0f;
  return s;
}

}  // namespace gamecore
