// RegisteredUiRefresher: sits on a selectable and links it, for each of the four navigation
// directions, to the first of an ordered list of candidates that is alive and active in the
// hierarchy, so navigation skips hidden elements. Every live refresher is in one registry, so
// RefreshAll re-links them all after the visible set changed. A refresher registers when it
// wakes, applies its links once at start and unregisters when it is destroyed (a hidden one
// stays registered); the registry keeps registration order. Main thread only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class RegisteredUiRefresher : public engine::Component {
 public:
  using Candidates = std::vector<engine::Ref<engine::ui::Selectable>>;

  // In order of preference; filled in the scene.
  Candidates UpCandidates;
  Candidates DownCandidates;
  Candidates LeftCandidates;
  Candidates RightCandidates;

  // Applies every registered refresher in registration order.
  static void RefreshAll();
  // Links the selectable on this refresher's object; nothing when it has none.
  void Apply();
  // Explicit navigation (wrap-around kept) to the first usable candidate of each direction.
  void ApplyTo(engine::ui::Selectable& selectable) const;
  // The first candidate that is alive and whose object is active in the hierarchy (interactable
  // or not); none for a missing list or when none qualifies.
  static engine::ui::Selectable* FirstUsable(const Candidates* candidates);

  // Adds this refresher to the registry (once) and removes it again.
  void Register();
  void Unregister();

  engine::ui::Selectable* Up() const { return FirstUsable(&UpCandidates); }
  engine::ui::Selectable* Down() const { return FirstUsable(&DownCandidates); }
  engine::ui::Selectable* Left() const { return FirstUsable(&LeftCandidates); }
  engine::ui::Selectable* Right() const { return FirstUsable(&RightCandidates); }

  // The registered refreshers, in registration order.
  static const std::vector<engine::Ref<RegisteredUiRefresher>>& Registered();
  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// RefreshAllTrigger: a scene component whose two handlers each re-link every registered refresher.
class RefreshAllTrigger : public engine::Component {
 public:
  void OnShown() { RegisteredUiRefresher::RefreshAll(); }
  void OnChanged() { RegisteredUiRefresher::RefreshAll(); }
};

}  // namespace gamecore
