// The building's flag zone and set-up helper.
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/trigger_flag_zone.h"
#include "gamecore/combat/turn_toward_helper.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/session_controller.h"

namespace gamecore {

// Links creatures and buildings to their surroundings: a zone hides a creature's flag on entry and
// shows it on exit, while the helper sets up a host's attacker and turns transforms toward
// creatures. Turning relies on the signed angle, whose sign picks the direction and whose size
// limits the step.
void TriggerFlagZone::React(engine::Collider& other, bool entering) {
  Creature* creature = other.GetGameObject().GetComponentInParent<Creature>(true);
  if (creature == nullptr || !engine::IsAlive(creature) || !creature->Enabled()) return;
  FlagEffect* flag = creature->GetEffect<FlagEffect>();
  if (flag == nullptr) return;
  if (entering) {
    flag->Hide();
  } else {
    flag->Show();
  }
  // The material follows the flag's state as read after the change, not the direction of the
  // crossing.
  creature->SetMaterialState(flag->IsActive());
}

void TurnTowardHelper::SetupBuilding() {
  UpgradeHost* h = host.Get();
  if (h == nullptr) return;
  h->SetupAttacker(0);
  if (SessionController::GetLevelId() == UpgradeHost::kDoubleRangeLevelId) {
    // Doubling needs the attacker made by the setup above and must precede the refresh below; a
    // base range of 30 becomes 60.
    if (AttackerBase* attacker = h->GetAttacker()) attacker->baseRange = attacker->baseRange * 2.0f;
  }
  h->RefreshAttackers();
}

float TurnTowardHelper::SignedAngleTo(const engine::Transform& t, const Creature* c) {
  if (c == nullptr || !engine::IsAlive(c)) return 0.0f;
  engine::Vector3 d = c->GetTransform().Position() - t.Position();
  d.y = 0.0f;
  const engine::Vector3 forward = t.Forward();
  const float angle = engine::Vector3::Angle(forward, d);
  // The height of the cross product gives the side: facing +z, a creature toward +x yields +90.
  // One straight behind counts as positive.
  return engine::Vector3::Dot(engine::Vector3::Cross(forward, d), engine::Vector3::Up()) >= 0.0f ? angle : -angle;
}

void TurnTowardHelper::TurnToward(engine::Transform& t, const Creature* c, float degreesPerSecond) {
  if (c == nullptr || !engine::IsAlive(c)) return;
  const float a = SignedAngleTo(t, c);
  if (std::fabs(a) < kDeadBandDegrees) return;
  // The step never passes the target: at -30 degrees, 90 per second and 0.1 s it turns -9, while
  // 0.5 s would turn exactly -30.
  const float step = std::fmin(std::fabs(a), degreesPerSecond * GameClock::ScaledDelta());
  t.Rotate(engine::Vector3::Up(), a > 0.0f ? step : -step, engine::Space::Self);
}

}  // namespace gamecore
