// TileFeature: saved state, switch and animators, path, goal preview, hover and the waves.
#include "gamecore/board/tile_feature.h"

#include <algorithm>

#include "engine/coro/waits.h"
#include "engine/render/animator.h"
#include "gamecore/board/feature_listener.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/combat/perk_tier_stars.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/level_record.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/hud/feature_detail_popup.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/presentation/path_smoother.h"

namespace gamecore {
namespace {

struct State {
  std::vector<engine::Ref<TileFeature>> all;  // every enabled feature
  std::int32_t busyCount = 0;                 // features releasing a wave
};

State& S() {
  static State state;
  return state;
}

bool DialogOpen() {
  const MessageDialog* dialog = MessageDialog::Instance();
  return dialog != nullptr && dialog->IsOpen();
}

// The level record's creature factor; the record's default without a current record.
float CurrentCreatureFactor() {
  if (LevelStore* store = LevelStore::Instance()) {
    if (const LevelRecord* record = store->GetCurrent()) return record->factor;
  }
  return LevelRecord{}.factor;
}

// Releases the wave's busy count when the routine's frame goes, however the wave ended.
class WaveCount {
 public:
  WaveCount(engine::Ref<TileFeature> feature, std::uint64_t serial, void (*release)(TileFeature&, std::uint64_t))
      : feature_(feature), serial_(serial), release_(release) {}
  WaveCount(const WaveCount&) = delete;
  WaveCount& operator=(const WaveCount&) = delete;
  ~WaveCount() {
    if (TileFeature* f = feature_.Get()) release_(*f, serial_);
  }

 private:
  engine::Ref<TileFeature> feature_;
  std::uint64_t serial_;
  void (*release_)(TileFeature&, std::uint64_t);
};

}  // namespace

TileFeature::TileFeature() : activeParameter(engine::Animator::StringToHash(kActiveParameterName)) {}

// --- saved state ---

TileFeatureState TileFeature::CaptureState() const {
  TileFeatureState state;
  state.featureKind = featureKind;
  const PerkBase* perk = GetGameObject().GetComponentInChildren<PerkBase>(true);
  state.perkUses = perk != nullptr ? perk->useCount : 0;
  state.growthCounter = growthCounter;
  state.captured = true;
  state.creaturesPerWave = creaturesPerWave;
  state.remainingUses = remainingUses;
  state.hitPointFactor = hitPointFactor;
  FeatureListener* listener = GetGameObject().GetComponent<FeatureListener>();
  state.listenerValue = listener != nullptr ? listener->GetValue() : 1.0f;
  state.switchedOff = !switchedOn;
  return state;
}

void TileFeature::RestoreState(const TileFeatureState& state) {
  growthCounter = state.growthCounter;
  creaturesPerWave = state.creaturesPerWave;
  remainingUses = state.remainingUses;
  hitPointFactor = state.hitPointFactor;
  switchedOn = !state.switchedOff;
  for (PerkBase* perk : GetGameObject().GetComponentsInChildren<PerkBase>(true)) {
    perk->useCount = state.perkUses;
    const engine::GameObject* parent = perk->GetGameObject().Parent();
    perk->stars = parent != nullptr ? parent->GetComponent<PerkTierStars>() : nullptr;
    perk->RefreshTier();
    if (const PerkTierStars* stars = perk->stars.Get()) {
      CollectionExtensions::SetAllActive(stars->hiddenAfterRestore, false);
    }
  }
  for (FeatureListener* listener : GetGameObject().GetComponentsInChildren<FeatureListener>(true)) {
    listener->SetValue(state.listenerValue);
  }
  if (state.switchedOff) Deactivate();
}

// --- switch and visuals ---

void TileFeature::Activate() {
  switchedOn = true;
  PlayActive();
}

void TileFeature::Deactivate() {
  switchedOn = false;
  StopActive();
  // The paths this feature marked are marked no more.
  if (HexTile* owner = GetComponent<HexTile>()) owner->RefreshNetworkMaterials();
  if (const PerkTierStars* stars = visuals.Get()) CollectionExtensions::ReactivateAll(stars->restartObjects);
}

void TileFeature::SetAnimators(bool value) {
  const PerkTierStars* stars = visuals.Get();
  if (stars == nullptr) return;
  for (const auto& animator : stars->animators) {
    if (engine::Animator* a = animator.Get()) a->SetBool(activeParameter, value);
  }
}

void TileFeature::PlayActive() {
  const HexTile* owner = tile.Get();
  if (switchedOn && owner != nullptr && owner->IsActive()) SetAnimators(true);
}

void TileFeature::StopActive() {
  const HexTile* owner = tile.Get();
  if (owner != nullptr && owner->IsActive()) SetAnimators(false);
}

// --- path and preview ---

bool TileFeature::ShowGroupCells() {
  path.clear();
  const HexTile* owner = tile.Get();
  if (owner == nullptr) return false;
  for (const auto& entry : owner->groups.committedGroup) {
    if (const HexTile* t = entry.Get()) path.push_back(t->GetTransform().Position());
  }
  // A list of tiles that are all gone gives no path to walk.
  if (path.empty()) return false;
  PathSmoother::Smooth(path);
  return true;
}

void TileFeature::CollectGoalPreview() {
  const HexTile* owner = tile.Get();
  const GoalSlot* slot = owner != nullptr ? owner->goalSlot.Get() : nullptr;
  if (slot == nullptr || slot->CurrentGoal() == nullptr) return;
  const auto objects = slot->CurrentGoal()->HintMarkers();
  previewObjects.insert(previewObjects.end(), objects.begin(), objects.end());
}

void TileFeature::HidePreview() {
  for (const auto& object : previewObjects) {
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
  }
  previewObjects.clear();
}

// --- hover ---

void TileFeature::OnHoverEnter() {
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr || InfoPopup::Current() != nullptr || ObjectiveRegistry::IsAnnouncing()) return;
  if (FeatureDetailPopup* popup = hud->FeaturePopup.Get()) popup->Show(*this);
  CollectGoalPreview();
}

void TileFeature::OnHoverExit() {
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr) return;
  if (FeatureDetailPopup* popup = hud->FeaturePopup.Get()) popup->Hide();
  HidePreview();
}

// --- waves ---

void TileFeature::OnWaveEvent() {
  if (switchedOn && ShowGroupCells()) StartCoroutine(WaveRoutine(engine::Ref<TileFeature>(this)));
}

void TileFeature::ReleaseWaveCount(std::uint64_t serial) {
  if (countedWave_ == 0 || (serial != 0 && serial != countedWave_)) return;
  countedWave_ = 0;
  spawning = false;
  --S().busyCount;
}

std::vector<FeatureListener*> TileFeature::LiveListeners() const {
  std::vector<FeatureListener*> live;
  for (const auto& listener : listeners) {
    if (auto* l = dynamic_cast<FeatureListener*>(listener.Get())) live.push_back(l);
  }
  return live;
}

engine::Coroutine TileFeature::WaveRoutine(engine::Ref<TileFeature> self) {
  TileFeature* f = self.Get();
  if (f == nullptr || f->remainingUses == 0) co_return;
  --f->remainingUses;
  co_await engine::NextFrame();
  for (;;) {
    if (self.Get() == nullptr) co_return;
    if (!DialogOpen()) break;
    co_await engine::NextFrame();
  }
  for (;;) {
    f = self.Get();
    if (f == nullptr) co_return;
    if (!f->spawning) break;
    co_await engine::NextFrame();
  }
  if (f->stopRequested) co_return;

  f->spawning = true;
  ++S().busyCount;
  const std::uint64_t serial = ++f->lastWave_;
  f->countedWave_ = serial;
  const WaveCount count(self, serial,
                        [](TileFeature& feature, std::uint64_t wave) { feature.ReleaseWaveCount(wave); });
  int column = 0;
  int row = 0;
  HexGridRegistry::WorldToCellV(f->GetTransform().Position(), column, row);
  const HexCell cell{column, row};
  const float creatureFactor = CurrentCreatureFactor();

  for (std::int32_t spawned = 0;; ++spawned) {
    f = self.Get();
    if (f == nullptr) co_return;
    if (spawned >= f->creaturesPerWave || f->stopRequested) break;

    const std::vector<engine::Vector3> route = f->path;
    // A later round advance found no path and emptied it: nothing more to walk.
    if (route.empty()) break;
    engine::GameObject* object = engine::Instantiate(f->creaturePrefab, route.front(), engine::Quaternion::Identity());
    Creature* creature = object != nullptr ? object->GetComponent<Creature>() : nullptr;
    if (creature != nullptr) {
      creature->SetHitPoints(static_cast<double>(creatureFactor) * static_cast<double>(f->hitPointFactor));
      creature->SetPath(route);
      creature->spawnCell = cell;
      creature->noticeKey = f->killMessageKey;
      creature->link = f->buildingLink;
      // A one-point path (the feature's tile is itself a source) keeps the spawn rotation.
      if (route.size() >= 2) object->GetTransform().SetRotation(engine::Quaternion::LookRotation(route[1] - route[0]));
      if (SessionController* session = SessionController::Instance()) session->RegisterCreature(*creature);
      for (FeatureListener* listener : f->LiveListeners()) listener->OnCreatureSpawned(*creature);
    }

    float countdown = kSpawnInterval;
    while (countdown > 0.0f) {
      co_await engine::NextFrame();
      countdown -= GameClock::ScaledDelta();
    }
  }

  f = self.Get();
  if (f == nullptr) co_return;
  for (FeatureListener* listener : f->LiveListeners()) listener->OnWaveEnded();
  f = self.Get();
  if (f == nullptr) co_return;
  f->ReleaseWaveCount(serial);
  ++f->growthCounter;
  if (f->remainingUses == 0) f->exhausted = true;
  if (f->growthCounter >= 2) {
    f->growthCounter = 0;
    if (f->creaturesPerWave < kMaxCreaturesPerWave) ++f->creaturesPerWave;
  }
}

// --- lifecycle ---

void TileFeature::Awake() {
  listeners.clear();
  for (FeatureListener* listener : GetGameObject().GetComponentsInChildren<FeatureListener>(true)) {
    if (auto* component = dynamic_cast<engine::Component*>(listener)) listeners.emplace_back(component);
  }
  tile = GetComponent<HexTile>();
  switchedOn = true;
}

void TileFeature::OnEnable() {
  SessionController::RoundAdvanced().Add(engine::Delegate<void()>::Member<&TileFeature::OnWaveEvent>(this));
  S().all.emplace_back(this);
}

void TileFeature::Start() {
  visuals = GetGameObject().GetComponentInChildren<PerkTierStars>(true);
  const PerkTierStars* stars = visuals.Get();
  if (stars == nullptr) return;
  SetAnimators(switchedOn);
  HoverTarget* hover = stars->GetGameObject().GetComponentInChildren<HoverTarget>(true);
  if (hover == nullptr) return;
  boundHover_ = hover;
  hover->HoverEntered.Add(engine::Delegate<void()>::Member<&TileFeature::OnHoverEnter>(this));
  hover->HoverExited.Add(engine::Delegate<void()>::Member<&TileFeature::OnHoverExit>(this));
}

void TileFeature::Update() {
  const PerkTierStars* stars = visuals.Get();
  const HoverTarget* hover = stars != nullptr ? stars->hoverTarget.Get() : nullptr;
  if (hover == nullptr || !hover->IsHovered()) return;
  HidePreview();
  CollectGoalPreview();
}

void TileFeature::OnDisable() {
  SessionController::RoundAdvanced().Remove(engine::Delegate<void()>::Member<&TileFeature::OnWaveEvent>(this));
  auto& all = S().all;
  all.erase(std::remove_if(all.begin(), all.end(), [this](const engine::Ref<TileFeature>& f) { return f.Id() == Id(); }),
            all.end());
  // The wave stops with the component and gives its count back once.
  StopAllCoroutines();
  ReleaseWaveCount(0);
}

void TileFeature::OnDestroy() {
  ReleaseWaveCount(0);
  if (HoverTarget* hover = boundHover_.Get()) {
    hover->HoverEntered.Remove(engine::Delegate<void()>::Member<&TileFeature::OnHoverEnter>(this));
    hover->HoverExited.Remove(engine::Delegate<void()>::Member<&TileFeature::OnHoverExit>(this));
  }
}

// --- class state ---

const std::vector<engine::Ref<TileFeature>>& TileFeature::All() { return S().all; }
std::int32_t TileFeature::BusyCount() { return S().busyCount; }

void TileFeature::MarkAllDirty() {
  for (const auto& feature : S().all) {
    if (TileFeature* f = feature.Get()) f->stopRequested = true;
  }
}

bool TileFeature::AnySpawning() { return S().busyCount > 0; }

void TileFeature::Reset() {
  S().all.clear();
  S().busyCount = 0;
}

}  // namespace gamecore
