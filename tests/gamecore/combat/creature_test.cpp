// Creature: typed hits through shield and armour, kill credit, the walk to the goal and its
// lost lives, the level's end on the last life, and the appear and death fades.
#include "gamecore/combat/creature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/input/mouse.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/burn_effect.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/spawn_on_death_effect.h"
#include "gamecore/combat/combat_names.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/hud/creature_detail_popup.h"
#include "gamecore/hud/fill_bar.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/health_bar_widget.h"
#include "gamecore/presentation/smooth_look_at.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

// Spawns creatures through the combat fixture, hits them directly or lets StepFrames move, fade
// and sound them, then reads hit points, bars, materials and the level's record. CountChange and
// CountKill are bound to events by delegates that hold this fixture, so a test that subscribes
// also unsubscribes. GoogleTest builds a new fixture for each test, so both counters start at 0.
// Where a creature may be destroyed, a Ref is taken first: it turns null, while the raw pointer
// would dangle.
class CreatureTest : public testing::CombatTest {
 public:
  int changes = 0;
  int kills = 0;
  void CountChange() { ++changes; }
  void CountKill() { ++kills; }
};

TEST_F(CreatureTest, HitsByKindThroughShieldAndArmour) {
  struct Case {
    const char* name;
    int kind;
    double fraction;  // below 0: no armour
    float shield;     // shield factor on 100 hit points; below 0: no shield
    double amount;
    double hitPoints;
    double armourValue;
    double shieldPoints;
    bool breaks;
  };
  // Kinds 1 and 8 cost hit points, cut by the armour: 10 * (1 - 0.9) = 1, and the armour value
  // stays at 90. Kind 7 costs no hit points and comes off the armour value instead, 90 - 10 = 80.
  // A shield factor of 0.3 on 100 hit points makes 30 points. Fields for an absent armour or
  // shield are not checked.
  const Case cases[] = {
      {"kind 1 bare", 1, -1, -1, 10, 90, 0, 0, false},
      {"kind 7 bare", 7, -1, -1, 10, 100, 0, 0, false},
      {"kind 8 bare", 8, -1, -1, 10, 90, 0, 0, false},
      {"kind 1 armour 0.9", 1, 0.9, -1, 10, 99, 90, 0, false},
      {"kind 8 armour 0.9", 8, 0.9, -1, 10, 99, 90, 0, false},
      {"kind 7 armour 0.9", 7, 0.9, -1, 10, 100, 80, 0, false},
      {"kind 7 past the armour", 7, 0.9, -1, 100, 100, -10, 0, false},
      {"shield 30 hit for 30", 1, -1, 0.3f, 30, 100, 0, 0, false},
      {"shield 30 hit for 31", 1, -1, 0.3f, 31, 99, 0, 0, true},
      {"kind 7 on a shield", 7, -1, 0.3f, 30, 100, 0, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Creature* creature = Spawn(100.0);
    ArmourEffect* armour = nullptr;
    ShieldEffect* shield = nullptr;
    if (c.fraction >= 0) armour = static_cast<ArmourEffect*>(&creature->AddEffect(std::make_unique<ArmourEffect>(c.fraction)));
    if (c.shield >= 0) shield = static_cast<ShieldEffect*>(&creature->AddEffect(std::make_unique<ShieldEffect>(c.shield)));
    changes = 0;
    // Subscribing after the effects are added keeps any change they raise out of the count.
    creature->changed.Add(engine::Delegate<void()>::Member<&CreatureTest::CountChange>(this));
    // A hit goes to the shield first and what is left goes on to the creature: 31 on 30 points
    // leaves 1, which costs one hit point. Kind 7 leaves the shield's points alone.
    const double left = creature->AbsorbByShield(c.amount, c.kind);
    creature->TakeDamage(0, left, nullptr, c.kind);
    EXPECT_NEAR(creature->hitPoints, c.hitPoints, 1e-4);
    // The hit raises the event once even where the shield took it all or kind 7 cost no hit
    // points.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(creature->healthBar->hitPointBar->Value(), FillBar::FromHitPoints(creature->hitPoints));
    if (armour != nullptr) {
      EXPECT_NEAR(armour->armourValue, c.armourValue, 1e-4);
      // The armour value may fall below 0, as in 90 - 100 = -10, but the fraction stops at 0, so
      // worn-out armour does not increase later damage.
      if (c.armourValue < 0) {
        EXPECT_EQ(armour->fraction, 0.0);
      }
    }
    if (shield != nullptr) {
      EXPECT_NEAR(shield->points, c.shieldPoints, 1e-5);
      // Using up exactly 30 points does not break the shield; it takes damage beyond them.
      EXPECT_EQ(shield->fading, c.breaks);
    }
    creature->changed.Remove(engine::Delegate<void()>::Member<&CreatureTest::CountChange>(this));
  }
}

TEST_F(CreatureTest, ADeadCreatureTakesNoHitAndRaisesNothing) {
  Creature* creature = Spawn(10.0);
  creature->TakeDamage(0, 10.0, nullptr, 1);
  const float lastHit = creature->lastHitTime;
  // Added after the killing hit, so that hit's own change is not counted.
  creature->changed.Add(engine::Delegate<void()>::Member<&CreatureTest::CountChange>(this));
  // Moves the game clock on, so that a second hit which wrote lastHitTime would be noticed. The
  // dead creature is still there because it is fading out.
  StepFrames(1, kFrame);
  creature->TakeDamage(0, 5.0, nullptr, 1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(creature->lastHitTime, lastHit);
  EXPECT_EQ(creature->hitPoints, 0.0);
}

TEST_F(CreatureTest, ALiveAttackersKillCreditsItsHostOnceAndABurnNever) {
  GameplayEventHub::CreatureKilled().Add(engine::Delegate<void()>::Member<&CreatureTest::CountKill>(this));
  AttackerBase* attacker = MakeAttacker();
  Creature* shot = Spawn(10.0);
  shot->TakeDamage(3, 6.0, attacker, 1);
  // The second hit kills, 6 + 6 against 10 hit points. The third strikes a dead creature and must
  // not count the kill again.
  shot->TakeDamage(3, 6.0, attacker, 1);
  shot->TakeDamage(3, 6.0, attacker, 1);
  EXPECT_EQ(attacker->GetOwner()->GetKillCount(), 1);
  EXPECT_EQ(kills, 1);

  Creature* burnt = Spawn(0.5);
  // The burn has no attacker to credit, and its kill does not raise CreatureKilled either, so both
  // counts stay at 1.
  burnt->GetTimedEffect<BurnEffect>()->Start(0);
  StepFrames(10, kFrame);
  EXPECT_EQ(burnt->hitPoints, 0.0);
  EXPECT_EQ(attacker->GetOwner()->GetKillCount(), 1);
  EXPECT_EQ(kills, 1);
  // The hub is static and outlives the fixture, so a listener left here would point at a destroyed
  // object. The checks above are EXPECTs because a failed ASSERT would return before this line.
  GameplayEventHub::CreatureKilled().RemoveAllListeners();
}

TEST_F(CreatureTest, ASpeedFiveCreatureArrivesOnFrame29AndCostsOneLife) {
  Creature* creature = Spawn(10.0, {{0, 0, 0}, {10, 0, 0}});
  const engine::Ref<Creature> ref(creature);
  StepFrames(28, kFrame);
  ASSERT_NE(ref.Get(), nullptr);
  EXPECT_EQ(Record().lives, 20);
  // Speed 5 moves 5 / 16 = 0.3125 a frame, so 28 frames make 8.75. The next frame reaches 9.0625,
  // which counts as arrival although the path is 10 long.
  EXPECT_FLOAT_EQ(creature->movement->distance, 8.75f);
  StepFrames(1, kFrame);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(Record().lives, 19);
}

TEST_F(CreatureTest, ReachingTheGoalOnTheLastLifeEndsTheLevelAndTheDeathFadeEndsQuietly) {
  // This bare world has no leaderboard service: the results screen's flow stops there.
  ExpectLog(engine::LogType::Exception, "LevelCompleteScreen: no LeaderboardService");
  Record().lives = 1;
  Creature* walker = Spawn(10.0, {{0, 0, 0}, {1, 0, 0}});
  // Its goal is 40 units off, so it cannot arrive itself; its death comes from the level's end.
  Creature* bystander = Spawn(10.0, {{50, 0, 0}, {90, 0, 0}});
  const engine::Ref<Creature> walkerRef(walker);
  const engine::Ref<Creature> bystanderRef(bystander);
  StepFrames(1, kFrame);
  EXPECT_EQ(walkerRef.Get(), nullptr);
  EXPECT_TRUE(session->levelEnded);
  EXPECT_FALSE(session->levelWon);
  EXPECT_EQ(Record().lives, 0);
  // The level's end killed the others, which fade out and go.
  ASSERT_NE(bystanderRef.Get(), nullptr);
  EXPECT_EQ(bystander->hitPoints, 0.0);
  // 40 frames are 2.5 s, longer than the death fade.
  StepFrames(40, kFrame);
  EXPECT_EQ(bystanderRef.Get(), nullptr);
}

TEST_F(CreatureTest, ItAppearsOverOneSecondAndFadesOutWhenItDies) {
  Creature* creature = Spawn(10.0);
  const engine::Ref<Creature> ref(creature);
  ASSERT_EQ(creature->materialEntries.size(), 1u);
  const engine::Ref<engine::Material> skin = creature->materialEntries[0].instanced;
  const int fade = Creature::FadePropertyId();
  EXPECT_FLOAT_EQ(skin->GetFloat(fade), 1.0f);
  StepFrames(8, kFrame);
  // Half of the one-second fade is over after 8 frames. The tolerance is a little more than one
  // frame's step of 0.0625.
  EXPECT_NEAR(skin->GetFloat(fade), 0.5f, 0.07f);
  StepFrames(16, kFrame);
  // 24 frames are past the end of the fade, so the value has settled.
  EXPECT_FLOAT_EQ(skin->GetFloat(fade), content::kCreatureBodyFade);

  creature->TakeDamage(0, 20.0, nullptr, 1);
  EXPECT_FALSE(creature->healthBar->GetGameObject().ActiveSelf());
  StepFrames(16, kFrame);
  // Dying takes twice as long as appearing: half-way after a full second, and gone within 33
  // frames, just over two seconds.
  EXPECT_NEAR(skin->GetFloat(fade), 0.5f, 0.07f);
  StepFrames(17, kFrame);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(skin.Get(), nullptr);  // the copy went with its creature
}

TEST_F(CreatureTest, AFlagShowsTheHiddenLookUntilARevealAndSpawnOnDeathSwitchesItsKeywordOff) {
  Creature* creature = Spawn(10.0);
  // A reference, not a copy, so the materials set by the effects below show through it.
  const MaterialEntry& entry = creature->materialEntries.at(0);
  auto& flag = static_cast<FlagEffect&>(creature->AddEffect(std::make_unique<FlagEffect>()));
  ASSERT_NE(entry.state.Get(), nullptr);
  EXPECT_EQ(entry.renderer->SharedMaterial(), entry.state.Get());
  flag.Hide();
  EXPECT_EQ(entry.renderer->SharedMaterial(), entry.instanced.Get());
  flag.Show();
  EXPECT_EQ(entry.renderer->SharedMaterial(), entry.state.Get());
  flag.Expire();
  EXPECT_EQ(entry.renderer->SharedMaterial(), entry.instanced.Get());

  // The keyword works in reverse: it is on while the creature has no spawn-on-death effect and
  // goes off when one is added.
  EXPECT_TRUE(entry.instanced->IsKeywordEnabled(combat_names::kSpawnOnDeathKeyword));
  creature->AddEffect(std::make_unique<SpawnOnDeathEffect>(0.5f));
  EXPECT_FALSE(entry.instanced->IsKeywordEnabled(combat_names::kSpawnOnDeathKeyword));
}

TEST_F(CreatureTest, AtMostFifteenCreaturesPlayAnAmbientSoundAndASlotComesBackWhenTheSoundEnds) {
  // An hour-long clip: a sound, once playing, holds its slot for the whole test.
  engine::AudioClip* clip = engine::AudioClip::CreateSilent("Growl", 100, 1, 360000);
  std::vector<Creature*> creatures;
  // One creature more than the limit, so a missing limit would show as 16.
  for (int i = 0; i < 16; ++i) {
    Creature* creature = Spawn(10.0);
    creature->ambientSource = creature->GetGameObject().AddComponent<engine::AudioSource>();
    creature->ambientClips = {clip};
    creatures.push_back(creature);
  }
  // 400 s in quarter-second frames: forty tries each.
  StepFrames(1600, 0.25);
  int playing = 0;
  for (const Creature* creature : creatures) playing += creature->ambientPlaying ? 1 : 0;
  EXPECT_EQ(playing, 15);
  // The shared count must agree with the creatures' own flags, or slots would leak or be handed
  // out twice.
  EXPECT_EQ(Creature::AmbientCount(), 15);
  for (Creature* creature : creatures) {
    if (!creature->ambientPlaying) continue;
    creature->ambientSource->Stop();
    break;
  }
  // The slot is given back when the creature's next frame finds its sound stopped, and nobody else
  // takes it in that same frame.
  StepFrames(1, 0.25);
  EXPECT_EQ(Creature::AmbientCount(), 14);
}

TEST_F(CreatureTest, RegistrationGivesABarThatTracksHitPoints) {
  Creature* creature = Spawn(80.0);
  HealthBarWidget* bar = creature->healthBar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->hitPointBar->Maximum(), 80);
  EXPECT_EQ(bar->shieldBar->Maximum(), 1);
  creature->TakeDamage(0, 20.5, nullptr, 1);
  // 80 - 20.5 = 59.5 is shown as 59: the bar rounds down while the creature keeps the fraction.
  EXPECT_EQ(bar->hitPointBar->Value(), 59);
  EXPECT_FLOAT_EQ(bar->hitPointBar->fillImage->FillAmount(), 59.0f / 80.0f);
  // 59.5 + 100 stops at the maximum of 80.
  creature->Heal(100.0);
  EXPECT_EQ(creature->hitPoints, 80.0);
  creature->RaiseHitPoints(20.0, true);
  EXPECT_EQ(bar->hitPointBar->Maximum(), 100);
  EXPECT_EQ(bar->hitPointBar->Value(), 100);
}

TEST_F(CreatureTest, ThePointerOverItsColliderShowsItsDetailPopupAndLeavingHidesIt) {
  auto* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* hud = engine::GameObject::Create("Hud")->AddComponent<GameHud>();
  hud->CreaturePopup = engine::GameObject::Create("Popup")->AddComponent<CreatureDetailPopup>();
  auto mouse = engine::InputSystem::AddMouse();
  // Straight ahead of the camera, which stands unturned at the origin, so a ray through the middle
  // of the screen meets the collider.
  Creature* creature = Spawn(10.0, {}, content::kFeatureCreaturePrefab, {0.0f, 0.0f, 30.0f});
  const float cx = static_cast<float>(camera->PixelWidth()) / 2.0f;
  const float cy = static_cast<float>(camera->PixelHeight()) / 2.0f;
  // A queued event takes effect in the next frame, so each move is followed by a step.
  engine::InputSystem::QueueEvent(engine::InputEvent::MouseMoveTo(cx, cy));
  StepFrames(1, kFrame);
  EXPECT_EQ(hud->CreaturePopup->target.Get(), creature);
  EXPECT_EQ(InfoPopup::Current(), hud->CreaturePopup.Get());
  engine::InputSystem::QueueEvent(engine::InputEvent::MouseMoveTo(0.0f, 0.0f));
  StepFrames(1, kFrame);
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  EXPECT_FALSE(hud->CreaturePopup->GetGameObject().ActiveSelf());
  // The input system is shared between tests, so the mouse is taken out again.
  engine::InputSystem::RemoveDevice(*mouse);
}

}  // namespace
}  // namespace gamecore
