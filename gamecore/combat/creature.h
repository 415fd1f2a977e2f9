// Creature: the moving enemy of a level. It walks its path through its SmoothLookAt, carries hit
// points and its effects (lasting ones in attach order, and the four timed ones), takes typed
// damage and either dies (kill credit, death fade) or reaches the end of its path and costs
// lives. Main thread only.
//
// Frame order: hit display; nothing more at 0 hit points; timed effects, then effects; the
// ambient sound; the step along the path, whose arrival ends the frame in ReachGoal.
// Clocks: movement, appear, death fade, grow wait and effects count the game clock's scaled
// delta; the hit display and the ambient tries use the engine's scaled time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/combat/creature_effect.h"
#include "gamecore/combat/timed_effect_base.h"

namespace gamecore {

class AttackerBase;
class FillBar;
class HealthBarWidget;
class MaterialPropertyPreset;
class SmoothLookAt;

// One instanced material slot of a creature renderer.
struct MaterialEntry {
  engine::Ref<engine::Renderer> renderer;
  // The renderer's material array, shared by the entries of one renderer and written back to it.
  std::shared_ptr<std::vector<engine::Ref<engine::Material>>> materials;
  std::int32_t slot = 0;
  engine::Ref<engine::Material> instanced;  // owned: the slot's material copied
  engine::Ref<engine::Material> state;      // owned: made on first use from the state material
  float baseValue = 0.0f;                   // the fade property of the copy when it was made
  std::vector<engine::Ref<MaterialPropertyPreset>> presets;
};

class Creature : public engine::Component {
 public:
  static constexpr float kStartSpeed = 5.0f;
  static constexpr float kHitDisplaySeconds = 1.0f;
  static constexpr float kAmbientTrySeconds = 10.0f;
  static constexpr int kAmbientChancePercent = 25;
  static constexpr int kAmbientSlots = 15;  // game-wide
  static constexpr float kGrowWaitSeconds = 1.5f;
  static constexpr float kGrowScale = 1.15f;
  static constexpr float kGrowRendererScale = 0.86956525f;  // 1 / 1.15 as float

  Creature();
  ~Creature() override;

  double hitPoints = 0.0;
  double maxHitPoints = 0.0;
  float speed = kStartSpeed;
  // The model: position for cells, effects and popups, scale for growth; the creature's own
  // object when unset.
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::GameObject> aimPoint;  // where attackers aim
  engine::Ref<engine::GameObject> hitDisplay;
  engine::Ref<engine::GameObject> shieldVisual;
  std::vector<engine::Ref<engine::GameObject>> regenerationVisuals;
  std::vector<engine::Ref<engine::GameObject>> speedVisuals;
  std::vector<engine::Ref<engine::GameObject>> spawnerVisuals;
  std::vector<engine::Ref<engine::GameObject>> growthVisuals;
  std::vector<engine::Ref<engine::GameObject>> growEffectObjects;
  engine::Ref<engine::Renderer> growthRenderer;
  engine::Ref<engine::GameObject> corrosionVisual;
  engine::Ref<engine::GameObject> burnVisual;
  engine::Ref<engine::GameObject> slowVisual;
  std::array<engine::Ref<engine::GameObject>, 2> markVisuals;
  std::array<engine::Ref<engine::GameObject>, 4> impactObjects;
  std::array<engine::Ref<engine::GameObject>, 4> splashHitObjects;
  engine::Ref<engine::Material> stateMaterial;  // template of the hidden look
  engine::Ref<HealthBarWidget> healthBar;       // attached at registration
  std::vector<MaterialEntry> materialEntries;
  std::vector<std::unique_ptr<TimedEffectBase>> timedEffects;  // burn, corrosion, mark, slow
  std::vector<std::unique_ptr<CreatureEffect>> effects;        // attach order
  float lastHitTime = -1000.0f;  // engine scaled time of the last accepted hit
  std::vector<engine::Ref<engine::AudioClip>> ambientClips;
  engine::Ref<engine::AudioSource> ambientSource;
  bool ambientPlaying = false;  // holds one of the game-wide ambient slots
  float lastAmbientTry = 0.0f;
  float rendererLevel = 0.0f;  // last SetRendererLevel; where the death fade starts
  engine::Ref<SmoothLookAt> movement;
  HexCell spawnCell;     // the cell of the feature that released it
  std::string noticeKey; // shown when a hunted creature dies; empty for none
  // The boost building whose firing the releasing feature carried; none without one.
  engine::Ref<engine::Component> link;
  engine::Event<> changed;  // every change of hit points

  // --- virtual operations ---
  virtual std::int32_t LivesCost() const { return 1; }
  virtual void SetPath(const std::vector<engine::Vector3>& points);
  virtual void TakeDamage(int sourceId, double amount, engine::Ref<AttackerBase> attacker, int kind);
  virtual void OnKilled(int sourceId);
  virtual void Die();
  // The level has ended or its board is cleared: a live creature dies.
  virtual void OnLevelEnd() {
    if (hitPoints > 0.0) Die();
  }
  virtual float RemainingDistance() const;
  virtual void Despawn();
  virtual bool IsTargetable() const { return true; }

  // --- hit points ---
  double AbsorbByShield(double amount, int kind);
  void SetHitPoints(double value);
  void RaiseHitPoints(double amount, bool skipGrow);
  void Heal(double amount);
  bool IsAlive() const { return hitPoints > 0.0; }

  // --- movement and stats ---
  void SetSpeed(float value);
  void CopyStatsFrom(const Creature& source, float factor);

  // --- effects ---
  // Appends the effect, then attaches it; returns it.
  CreatureEffect& AddEffect(std::unique_ptr<CreatureEffect> effect);
  template <class T>
  T* GetEffect() const {
    for (const auto& effect : effects) {
      if (auto* t = dynamic_cast<T*>(effect.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetTimedEffect() const {
    for (const auto& effect : timedEffects) {
      if (auto* t = dynamic_cast<T*>(effect.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  bool HasEffect() const {
    return GetEffect<T>() != nullptr;
  }

  // --- materials ---
  void SetMaterialState(bool on);
  void SetMaterialKeyword(const std::string& keyword, bool on);
  virtual void SetRendererLevel(float level);
  void ApplyMaterialPreset(std::int32_t key);

  // --- health bar ---
  void AttachHealthBar(HealthBarWidget& widget);
  // The widget's shield bar; null without a live widget.
  FillBar* GetShieldBar() const;

  // The end of the path: lives lost, effects told, the object destroyed.
  void ReachGoal();
  // Particle systems follow the game speed.
  void OnGameSpeedChanged();
  // The pointer's hover over the creature's collider: the detail popup.
  void OnPointerEnter();
  void OnPointerExit();

  // The body's transform (the creature's own while no body is set).
  engine::Transform& Body() const;

  // Deactivates and activates a live object again (restarts its effects).
  static void ReplayObject(engine::GameObject* object);
  // The fade property's id, looked up once.
  static int FadePropertyId();
  // Creatures holding an ambient slot, game-wide.
  static int AmbientCount();
  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnMouseEnter() override { OnPointerEnter(); }
  void OnMouseExit() override { OnPointerExit(); }

 private:
  void BuildMaterialEntries();
  void RefreshHitPointBar();
  void UpdateAmbient(float now);
  static engine::Coroutine AppearRoutine(engine::Ref<Creature> self);
  static engine::Coroutine DeathRoutine(engine::Ref<Creature> self);
  static engine::Coroutine GrowRoutine(engine::Ref<Creature> self);
};

}  // namespace gamecore
