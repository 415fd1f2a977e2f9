// Creature: hits, deaths, the frame update, materials and the health bar.
#include "gamecore/combat/creature.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/coro/waits.h"
#include "engine/render/particle_system.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/burn_effect.h"
#include "gamecore/combat/combat_names.h"
#include "gamecore/combat/corrosion_effect.h"
#include "gamecore/combat/mark_effect.h"
#include "gamecore/combat/material_property_preset.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/slow_effect.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/hud/creature_detail_popup.h"
#include "gamecore/hud/fill_bar.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/health_bar_widget.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/presentation/smooth_look_at.h"

namespace gamecore {

namespace {

// The number of ambient sounds playing across all creatures. Whoever raises it must lower it
// again, or the slot stays taken until Reset.
int& AmbientSlots() {
  static int count = 0;
  return count;
}

float EngineTime() { return static_cast<float>(engine::Time::ScaledTime()); }

}  // namespace

Creature::Creature() = default;
Creature::~Creature() = default;

int Creature::FadePropertyId() {
  // Looked up on first use and kept, since the fades need it every frame.
  static const int id = engine::Material::PropertyToId(combat_names::kCreatureFadeProperty);
  return id;
}

int Creature::AmbientCount() { return AmbientSlots(); }

void Creature::Reset() { AmbientSlots() = 0; }

engine::Transform& Creature::Body() const {
  engine::GameObject* model = body.Get();
  return model != nullptr ? model->GetTransform() : GetTransform();
}

void Creature::ReplayObject(engine::GameObject* object) {
  if (object == nullptr) return;
  // Switching it off first makes an object that is already on start afresh.
  object->SetActive(false);
  object->SetActive(true);
}

// --- lifecycle ---

void Creature::Awake() {
  // Has to precede the speed, which a caller may have set before this component existed to receive
  // it.
  movement = GetComponent<SmoothLookAt>();
  if (SmoothLookAt* m = movement.Get()) m->SetSpeed(speed);
  BuildMaterialEntries();
  timedEffects.clear();
  // Each creature owns one of each kind for life, and Update ticks them in this order.
  timedEffects.push_back(std::make_unique<BurnEffect>(*this));
  timedEffects.push_back(std::make_unique<CorrosionEffect>(*this));
  timedEffects.push_back(std::make_unique<MarkEffect>(*this));
  timedEffects.push_back(std::make_unique<SlowEffect>(*this));
  // OnDestroy removes this listener; otherwise the clock would call a destroyed creature.
  GameClock::SpeedChanged().Add(engine::Delegate<void()>::Member<&Creature::OnGameSpeedChanged>(this));
}

// Gives the creature its own copy of each material that can fade, so fading one creature leaves
// others with the same shared material alone. Renderers that are inactive now get no entry.
void Creature::BuildMaterialEntries() {
  const int fade = FadePropertyId();
  for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(false)) {
    if (dynamic_cast<engine::MeshRenderer*>(renderer) == nullptr &&
        dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) == nullptr) {
      continue;
    }
    // A renderer of a creature nested inside this one belongs to that creature.
    if (renderer->GetGameObject().GetComponentInParent<Creature>(true) != this) continue;
    // All entries of one renderer share this array, so swapping one slot later keeps what the
    // other slots currently show.
    auto array = std::make_shared<std::vector<engine::Ref<engine::Material>>>(renderer->SharedMaterials());
    const std::vector<MaterialPropertyPreset*> presets = renderer->GetGameObject().GetComponents<MaterialPropertyPreset>();
    for (std::size_t j = 0; j < array->size(); ++j) {
      const engine::Material* shared = (*array)[j].Get();
      // A material without the fade property stays shared and gets no entry.
      if (shared == nullptr || !shared->HasFloat(fade)) continue;
      engine::Material* copy = engine::Material::Instantiate(*shared);
      (*array)[j] = copy;
      MaterialEntry entry;
      entry.renderer = renderer;
      entry.materials = array;
      entry.slot = static_cast<std::int32_t>(j);
      entry.instanced = copy;
      // Read before the fade is set to 1 below. The other way round the base would be 1, and the
      // creature would stay hidden.
      entry.baseValue = copy->GetFloat(fade);
      for (MaterialPropertyPreset* preset : presets) {
        if (preset->materialSlot == entry.slot && copy->HasFloat(engine::Material::PropertyToId(preset->propertyName))) {
          entry.presets.emplace_back(preset);
        }
      }
      copy->SetFloat(fade, 1.0f);
      materialEntries.push_back(std::move(entry));
    }
    // Assigned once all slots are done, as the renderer works from its own list until it is given
    // this one.
    renderer->SetSharedMaterials(*array);
  }
}

void Creature::Start() {
  ApplyMaterialPreset(0);
  StartCoroutine(AppearRoutine(engine::Ref<Creature>(this)));
}

// Gives back what outlives the component: the material copies, which the engine doesn't free along
// with the object, the ambient slot and the clock listener.
void Creature::OnDestroy() {
  for (MaterialEntry& entry : materialEntries) {
    engine::Material::Destroy(entry.instanced.Get());
    engine::Material::Destroy(entry.state.Get());
  }
  for (const auto& effect : effects) effect->OnOwnerDestroyed();
  if (ambientPlaying) {
    ambientPlaying = false;
    --AmbientSlots();
  }
  GameClock::SpeedChanged().Remove(engine::Delegate<void()>::Member<&Creature::OnGameSpeedChanged>(this));
}

// --- frame ---

void Creature::Update() {
  const float now = EngineTime();
  // Done before the hit point test, so that the display still goes off while a killed creature
  // fades.
  if (engine::GameObject* display = hitDisplay.Get()) display->SetActive(now - lastHitTime < kHitDisplaySeconds);
  if (hitPoints <= 0.0) return;
  // By index: an effect's tick may attach further effects.
  for (std::size_t i = 0; i < timedEffects.size(); ++i) timedEffects[i]->Tick();
  for (std::size_t i = 0; i < effects.size(); ++i) effects[i]->Tick();
  UpdateAmbient(now);
  // A creature its effects killed this frame is fading out, and never reaches the goal.
  if (hitPoints <= 0.0) return;
  SmoothLookAt* m = movement.Get();
  // Step reports the end of the path. Nothing may follow that uses the creature as alive, since
  // ReachGoal despawns it.
  if (m != nullptr && m->Step()) ReachGoal();
}

// Takes one of the shared slots when a sound starts and gives it back when it ends. Update stops
// calling this once the creature is dead, so a slot still held then is returned by OnDestroy.
void Creature::UpdateAmbient(float now) {
  if (now - lastAmbientTry >= kAmbientTrySeconds) {
    // The engine's random source: ambient sound never shifts the game's own draws.
    if (!ambientPlaying && engine::Random::Range(0, 100) < kAmbientChancePercent &&
        AmbientSlots() < kAmbientSlots && ambientSource.Get() != nullptr && !ambientClips.empty()) {
      ++AmbientSlots();
      engine::AudioSource* source = ambientSource.Get();
      source->clip = ambientClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ambientClips.size())))];
      source->Play();
      ambientPlaying = true;
    }
    // Reset whether or not a sound started, so a failed draw waits the full interval too.
    lastAmbientTry = now;
  }
  if (ambientPlaying) {
    const engine::AudioSource* source = ambientSource.Get();
    // Also checked in the frame the sound starts, so a source that doesn't play returns its slot
    // at once.
    ambientPlaying = source != nullptr && source->IsPlaying();
    if (!ambientPlaying) --AmbientSlots();
  }
}

// Fades from hidden to the base value in one game-clock second. With a base of 0.2, halfway
// through gives 1 - 0.8 * 0.5 = 0.6.
engine::Coroutine Creature::AppearRoutine(engine::Ref<Creature> self) {
  const int fade = FadePropertyId();
  float t = 0.0f;
  while (t < 1.0f) {
    // Resolved anew after each wait, because the creature may be destroyed between two frames.
    Creature* c = self.Get();
    if (c == nullptr) co_return;
    t += GameClock::ScaledDelta();
    for (MaterialEntry& entry : c->materialEntries) {
      if (engine::Material* m = entry.instanced.Get()) m->SetFloat(fade, 1.0f - (1.0f - entry.baseValue) * t);
    }
    co_await engine::NextFrame();
  }
  Creature* c = self.Get();
  if (c == nullptr) co_return;
  for (MaterialEntry& entry : c->materialEntries) {
    // The last step usually carries t past 1, so the exact base value is written at the end.
    if (engine::Material* m = entry.instanced.Get()) m->SetFloat(fade, entry.baseValue);
  }
}

// --- hit points ---

void Creature::RefreshHitPointBar() {
  const HealthBarWidget* widget = healthBar.Get();
  FillBar* bar = widget != nullptr ? widget->hitPointBar.Get() : nullptr;
  if (bar != nullptr) bar->SetValue(FillBar::FromHitPoints(hitPoints));
}

// Makes the creature full at the given value. It doesn't raise the changed event, unlike the other
// methods that alter hit points.
void Creature::SetHitPoints(double value) {
  hitPoints = value;
  maxHitPoints = value;
  const HealthBarWidget* widget = healthBar.Get();
  if (FillBar* bar = widget != nullptr ? widget->hitPointBar.Get() : nullptr) {
    bar->SetMaximum(FillBar::Truncate(value));
    bar->SetValue(FillBar::FromHitPoints(value));
  }
}

// Both values grow alike, so the missing hit points stay the same: 30 of 50 raised by 20 becomes
// 50 of 70.
void Creature::RaiseHitPoints(double amount, bool skipGrow) {
  hitPoints += amount;
  maxHitPoints += amount;
  changed.Raise();
  const HealthBarWidget* widget = healthBar.Get();
  if (FillBar* bar = widget != nullptr ? widget->hitPointBar.Get() : nullptr) {
    bar->SetMaximum(FillBar::Truncate(maxHitPoints));
    bar->SetValue(FillBar::FromHitPoints(hitPoints));
  }
  if (!skipGrow) StartCoroutine(GrowRoutine(engine::Ref<Creature>(this)));
}

void Creature::Heal(double amount) {
  // Capped at the maximum: 45 of 50 healed by 20 ends at 50.
  hitPoints = std::min(hitPoints + amount, maxHitPoints);
  changed.Raise();
  RefreshHitPointBar();
}

// Returns what is left for the creature to take. TakeDamage doesn't ask the shield itself, so a
// caller that wants it to count must pass the amount through here first.
double Creature::AbsorbByShield(double amount, int kind) {
  ShieldEffect* shield = GetEffect<ShieldEffect>();
  if (shield == nullptr || !shield->IsActive()) return amount;
  // Armour wear is stopped entirely and doesn't use up the shield.
  if (kind == 7) return 0.0;
  return shield->Absorb(nullptr, amount);
}

void Creature::TakeDamage(int sourceId, double amount, engine::Ref<AttackerBase> attacker, int kind) {
  // Further hits on a corpse are ignored, so a creature is killed and credited once.
  if (hitPoints <= 0.0) return;
  lastHitTime = EngineTime();
  // Armour goes first and may lower the amount; what it lets through is taken from the hit points.
  if (ArmourEffect* armour = GetEffect<ArmourEffect>()) amount = armour->Absorb(amount, kind);
  // Kind 7 wears down armour only.
  if (kind != 7) hitPoints -= amount;
  changed.Raise();
  RefreshHitPointBar();
  if (hitPoints > 0.0) return;
  // The host's kill: its count, its kill event and the hub's kill event.
  if (AttackerBase* live = attacker.Get()) {
    if (UpgradeHost* host = live->GetOwner()) host->AddKill();
  }
  OnKilled(sourceId);
}

void Creature::OnKilled(int /*sourceId*/) {
  // Comes first, so that the effects' hooks find a creature with 0 hit points whose fade has
  // begun.
  Die();
  // By index, because a hook may attach effects and so move the vector's storage.
  for (std::size_t i = 0; i < effects.size(); ++i) {
    effects[i]->OnOwnerKilled();
    effects[i]->OnOwnerGone();
  }
}

void Creature::Die() {
  ApplyMaterialPreset(1);
  // The fatal hit may have left a negative value.
  hitPoints = 0.0;
  // The fade runs on the game manager so that it outlives the creature's own routines.
  if (GameManager* manager = GameManager::Instance()) {
    manager->StartCoroutine(DeathRoutine(engine::Ref<Creature>(this)));
  } else {
    StartCoroutine(DeathRoutine(engine::Ref<Creature>(this)));
  }
  if (HealthBarWidget* widget = healthBar.Get()) widget->GetGameObject().SetActive(false);
  const AssetRegistry* registry = AssetRegistry::Instance();
  // Leaving here skips just the death effect, which is why that comes last.
  if (registry == nullptr || !registry->creatureDeathEffect.IsValid()) return;
  if (engine::GameObject* effect = PrefabPool::Spawn(registry->creatureDeathEffect)) {
    const engine::GameObject* display = hitDisplay.Get();
    // Placed at the hit display when there is one, otherwise at the model.
    effect->GetTransform().SetPosition(display != nullptr ? display->GetTransform().Position() : Body().Position());
    effect->SetActive(true);
  }
}

engine::Coroutine Creature::DeathRoutine(engine::Ref<Creature> self) {
  const int fade = FadePropertyId();
  Creature* c = self.Get();
  if (c == nullptr) co_return;
  // Continues from the level set by SetRendererLevel, as both use the same scale. Level 0 takes
  // two game-clock seconds, level 0.5 starts at t = 1 and takes one, and level 1 skips the loop.
  float t = c->rendererLevel * 2.0f;
  while (t < 2.0f) {
    t += GameClock::ScaledDelta();
    for (MaterialEntry& entry : c->materialEntries) {
      if (engine::Material* m = entry.instanced.Get()) m->SetFloat(fade, (1.0f - entry.baseValue) * t * 0.5f);
    }
    co_await engine::NextFrame();
    // Gone meanwhile (it reached the goal as the level ended): nothing left to fade.
    c = self.Get();
    if (c == nullptr) co_return;
  }
  for (MaterialEntry& entry : c->materialEntries) {
    if (engine::Material* m = entry.instanced.Get()) m->SetFloat(fade, 1.0f);
  }
  c->Despawn();
}

void Creature::Despawn() {
  // Reaching the goal and the end of the death fade can both ask for this; the second request is
  // dropped.
  if (GetGameObject().IsPendingDestroy()) return;
  engine::Runtime::Current().Destroy(&GetGameObject());
}

engine::Coroutine Creature::GrowRoutine(engine::Ref<Creature> self) {
  Creature* c = self.Get();
  if (c == nullptr) co_return;
  // The effect plays at once, while the model grows only after the wait.
  CollectionExtensions::ReactivateAll(c->growEffectObjects);
  float waited = 0.0f;
  while (waited < kGrowWaitSeconds) {
    co_await engine::NextFrame();
    waited += GameClock::ScaledDelta();
  }
  // The creature may have died and been destroyed during the wait.
  c = self.Get();
  if (c == nullptr) co_return;
  engine::Transform& model = c->Body();
  // Multiplies the present scale, so repeated raises add up: two of them scale the model by the
  // square of kGrowScale.
  model.SetLocalScale(model.LocalScale() * kGrowScale);
  if (engine::Renderer* growth = c->growthRenderer.Get()) {
    growth->GetTransform().SetLocalScale(growth->GetTransform().LocalScale() * kGrowRendererScale);
  }
}

// --- movement ---

void Creature::SetSpeed(float value) {
  // Kept even when there is no movement component yet; Awake passes it on.
  speed = value;
  if (SmoothLookAt* m = movement.Get()) m->SetSpeed(value);
}

void Creature::SetPath(const std::vector<engine::Vector3>& points) {
  // Without a movement component the points are dropped, not stored, so this belongs after Awake.
  if (SmoothLookAt* m = movement.Get()) m->SetPath(points);
}

float Creature::RemainingDistance() const {
  const SmoothLookAt* m = movement.Get();
  return m != nullptr ? m->PathLength - m->distance : 0.0f;
}

void Creature::CopyStatsFrom(const Creature& source, float factor) {
  spawnCell = source.spawnCell;
  // Taken from the source's maximum, so it also works for a source that has just died: a factor of
  // 0.5 and a maximum of 200 give 100, at full health.
  SetHitPoints(static_cast<double>(factor) * source.maxHitPoints);
  SmoothLookAt* mine = movement.Get();
  const SmoothLookAt* theirs = source.movement.Get();
  // An empty path isn't copied, which leaves this creature's own in place.
  if (mine != nullptr && theirs != nullptr && !theirs->points.empty()) mine->CopyFrom(*theirs);
}

void Creature::ReachGoal() {
  if (SessionController* session = SessionController::Instance()) {
    // The cell must be read before Despawn. The tile found there may be empty, and the lives are
    // lost regardless.
    const HexCell cell = HexGridRegistry::WorldToCellPacked(Body().Position());
    const engine::Ref<HexTile> tile = HexGridRegistry::TileAt(cell);
    session->LoseLives(LivesCost(), tile.Get());
  }
  // The effects hear that their owner is gone, but not that it was killed, and no host gets a
  // kill.
  for (std::size_t i = 0; i < effects.size(); ++i) effects[i]->OnOwnerGone();
  Despawn();
}

// --- effects ---

CreatureEffect& Creature::AddEffect(std::unique_ptr<CreatureEffect> effect) {
  // Needs a non-null effect, and takes the reference before the pointer is moved away. It stays
  // valid when the vector grows, since the effect itself lives on the heap.
  CreatureEffect& added = *effect;
  effects.push_back(std::move(effect));
  // Attached after it is stored, so lookups made during Attach can already find it.
  added.Attach(*this);
  return added;
}

// --- materials ---

void Creature::ApplyMaterialPreset(std::int32_t key) {
  for (MaterialEntry& entry : materialEntries) {
    engine::Material* m = entry.instanced.Get();
    if (m == nullptr) continue;
    for (const auto& ref : entry.presets) {
      const MaterialPropertyPreset* preset = ref.Get();
      if (preset != nullptr && preset->stateKey == key) m->SetFloat(preset->propertyName, preset->value);
    }
  }
}

// Swaps each slot between the creature's own copy and the state material. Fades keep writing to
// the hidden copy, so switching back shows its current value.
void Creature::SetMaterialState(bool on) {
  for (MaterialEntry& entry : materialEntries) {
    engine::Renderer* renderer = entry.renderer.Get();
    if (renderer == nullptr || entry.materials == nullptr) continue;
    auto& array = *entry.materials;
    const auto slot = static_cast<std::size_t>(entry.slot);
    if (on) {
      // Copied on first use and kept for later switches; OnDestroy frees it.
      if (entry.state.Get() == nullptr) {
        const engine::Material* look = stateMaterial.Get();
        if (look == nullptr) continue;
        entry.state = engine::Material::Instantiate(*look);
      }
      array[slot] = entry.state;
    } else {
      array[slot] = entry.instanced;
    }
    renderer->SetSharedMaterials(array);
  }
}

void Creature::SetMaterialKeyword(const std::string& keyword, bool on) {
  for (MaterialEntry& entry : materialEntries) {
    engine::Material* m = entry.instanced.Get();
    // Materials whose shader lacks the keyword are skipped.
    if (m != nullptr && m->HasLocalKeyword(keyword)) m->SetKeyword(keyword, on);
  }
}

void Creature::SetRendererLevel(float level) {
  // Remembered for DeathRoutine, which starts its fade from here.
  rendererLevel = level;
  const int fade = FadePropertyId();
  for (MaterialEntry& entry : materialEntries) {
    engine::Material* m = entry.instanced.Get();
    if (m == nullptr) continue;
    const float target = (1.0f - entry.baseValue) * level;
    // An undefined level would otherwise spread into the material.
    if (std::isnan(target)) continue;
    // The larger value wins, so this can hide a creature further but not bring it back: lowering
    // the level leaves the fade where it was.
    m->SetFloat(fade, std::max(m->GetFloat(fade), target));
  }
}

// --- health bar ---

void Creature::AttachHealthBar(HealthBarWidget& widget) {
  healthBar = &widget;
  if (FillBar* bar = widget.hitPointBar.Get()) {
    bar->SetMaximum(FillBar::Truncate(hitPoints));
    bar->SetValue(FillBar::FromHitPoints(hitPoints));
  }
  if (FillBar* bar = widget.shieldBar.Get()) {
    // Starts out empty; the shield bar is reached later through GetShieldBar.
    bar->SetMaximum(1);
    bar->SetValue(0);
  }
}

// Null without a health bar or without a shield bar in it, so callers must test the result.
FillBar* Creature::GetShieldBar() const {
  const HealthBarWidget* widget = healthBar.Get();
  return widget != nullptr ? widget->shieldBar.Get() : nullptr;
}

// --- presentation ---

void Creature::OnGameSpeedChanged() {
  const float multiplier = GameClock::GetSpeed();
  // Inactive children are included, so an effect switched on later already runs at the present
  // game speed.
  for (engine::ParticleSystem* system : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    system->simulationSpeed = multiplier;
  }
}

void Creature::OnPointerEnter() {
  // An open info popup or a running announcement keeps the details from appearing over it.
  if (InfoPopup::Current() != nullptr || ObjectiveRegistry::IsAnnouncing()) return;
  const GameHud* hud = GameHud::Instance();
  if (CreatureDetailPopup* popup = hud != nullptr ? hud->CreaturePopup.Get() : nullptr) popup->Show(*this);
}

// Hides without the test that showing makes, so details opened before an announcement still close
// when the pointer leaves.
void Creature::OnPointerExit() {
  const GameHud* hud = GameHud::Instance();
  if (CreatureDetailPopup* popup = hud != nullptr ? hud->CreaturePopup.Get() : nullptr) popup->Hide();
}

}  // namespace gamecore
