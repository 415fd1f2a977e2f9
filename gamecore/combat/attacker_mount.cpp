// AttackerMount: spawning, the frame's step and the range display.
#include "gamecore/combat/attacker_mount.h"

#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/renderer.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/presentation/renderer_material_swapper.h"

namespace gamecore {

// Keeps one mounted prefab instance and its attacker in two refs, which are emptied before a new
// spawn so that a failed build leaves nothing to drive. After a spawn has passed on the range
// indicator and the host, the frame step drives that attacker and turns the pivot, and the range
// display uses it to find the renderers to highlight. A prefab without an AttackerBase is still
// held as the instance and destroyed with the mount, but the frame step skips it.
AttackerBase* AttackerMount::SpawnAttacker(UpgradeHost& host) {
  if (engine::GameObject* old = instance.Get()) engine::Runtime::Current().DestroyImmediate(old);
  instance.Reset();
  attacker.Reset();
  engine::GameObject* parent = holder.Get();
  engine::GameObject* made = engine::Instantiate(attackerPrefab, parent);
  if (made == nullptr) return nullptr;
  instance = made;
  if (parent != nullptr) parent->SetActive(true);
  AttackerBase* spawned = made->GetComponent<AttackerBase>();
  attacker = spawned;
  if (spawned != nullptr) {
    spawned->rangeIndicator = rangeIndicator;
    spawned->SetOwner(&host);
  }
  return spawned;
}

void AttackerMount::HideHolder() {
  if (engine::GameObject* h = holder.Get()) h->SetActive(false);
}

void AttackerMount::ShowRange(bool show) {
  engine::GameObject* indicator = rangeIndicator.Get();
  const bool shown = indicator != nullptr && indicator->ActiveInHierarchy();
  AttackerBase* a = attacker.Get();
  RendererMaterialSwapper* swapper = highlight.Get();
  // Visibility is read before the indicator is switched below, so asking again for a range that is
  // already visible does not swap the materials a second time.
  if (a != nullptr && swapper != nullptr && shown != show) {
    std::vector<engine::Ref<engine::Renderer>> renderers;
    for (engine::Renderer* renderer : a->GetGameObject().GetComponentsInChildren<engine::Renderer>(true)) {
      renderers.emplace_back(renderer);
    }
    swapper->SetEmphasis(show, renderers);
  }
  if (indicator != nullptr) indicator->SetActive(show);
}

void AttackerMount::UpdateMount() {
  if (!instance.IsAlive()) return;
  AttackerBase* a = attacker.Get();
  if (a == nullptr) return;
  const engine::Ref<AttackerBase> alive(a);
  a->SortTargets();
  a->SpawnPendingShots();
  // The attacker may be gone once its shots have spawned, so the ref is tested before the raw
  // pointer is used again.
  if (!alive.IsAlive()) return;
  a->PruneTargets();
  const auto& targets = a->targets;
  engine::GameObject* turn = pivot.Get();
  if (turn == nullptr) return;
  // Pruning works on the in-range list, so a ref in targets can still be null here; the first one
  // that resolves sets the aim.
  for (const engine::Ref<Creature>& ref : targets) {
    const Creature* first = ref.Get();
    if (first == nullptr) continue;
    engine::Vector3 d = AimPointOf(*first) - turn->GetTransform().Position();
    const float length = d.Magnitude();
    // At 1e-5 or less the direction becomes zero, which avoids dividing by a length near zero.
    d = length > 1e-5f ? d / length : engine::Vector3::Zero();
    turn->GetTransform().SetRotation(engine::Quaternion::LookRotation(d, engine::Vector3::Up()) *
                                     engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    break;
  }
}

void AttackerMount::OnDestroy() {
  if (engine::GameObject* made = instance.Get()) engine::Runtime::Current().Destroy(made);
}

}  // namespace gamecore
