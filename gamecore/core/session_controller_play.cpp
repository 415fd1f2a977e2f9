// SessionController's per-frame side and its turns: lives and the loss path, the game-speed
// steps, gameplay input and the thumbnail key, and the routines that run after a placement.
#include <algorithm>
#include <cmath>

#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/data_tables.h"
#include "gamecore/core/event_sequence_player.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/modal_mode_switch.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/objective27.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/editor/level_thumbnail_capture.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/notice_feed.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/presentation/anchor_point.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Null without a store or a current record. The display, input and thumbnail code test for that,
// while LoseLives, AddLives and SetLives dereference the result at once, so call those only while
// a record is current.
LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

// Takes a pointer to member so that the hub is read only after its null check; without a hub or a
// pool the call is silent.
void PlayHubClip(const AudioClipRef AssetReferenceHub::*clip) {
  AssetReferenceHub* hub = AssetReferenceHub::Instance();
  SfxPool* pool = SfxPool::Instance();
  if (hub != nullptr && pool != nullptr) pool->Play2D(hub->*clip);
}

bool Pressed(LogicalButton button) { return InputState::WasPlayerPressed(InputPlayer::First, button); }
bool PressedUnconsumed(LogicalButton button) {
  return InputState::TryConsumePlayerPress(InputPlayer::First, button, false);
}
bool Held(LogicalButton button) { return InputState::IsPlayerHeld(InputPlayer::First, button); }
bool BindingPressed(KeyBinding binding) { return InputState::WasAnyKeyPressed(KeyBindings::Current(binding)); }

// The record counts rounds from 0 and the HUD shows them from 1, so a stored 4 reads as 5.
void SetRoundText(std::int32_t rounds) {
  GameHud* hud = GameHud::Instance();
  if (hud != nullptr && hud->RoundText) hud->RoundText->SetText(IntStringCache::ToText(rounds + 1));
}

// A text shorter than the prefix compares unequal, because substr from 0 clamps the length.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Opens the help book from gameplay: the pause menu's object shown, its back returning to play.
void OpenHelpBook() {
  if (UiRoot* root = UiRoot::Instance(); root != nullptr && root->PauseMenuObject) {
    root->PauseMenuObject->SetActive(true);
  }
  // Set before ShowHelpBook runs, so that the menu already knows it was opened from play.
  PauseMenu::HelpFromGameplay() = true;
  if (PauseMenu* menu = PauseMenu::Instance()) menu->ShowHelpBook();
}

}  // namespace

// The list pruned here is the one IsBoardQuiet tests for emptiness, and a waiting TurnEndRoutine
// depends on that test.
void SessionController::Update() {
  PruneCreatures();
  HandleGameplayInput();
}

// --- lives ---

void SessionController::RefreshLivesDisplay() {
  GameHud* hud = GameHud::Instance();
  const LevelRecord* r = CurrentRecord();
  if (hud == nullptr || r == nullptr) return;
  if (hud->LivesText) hud->LivesText->SetText(IntStringCache::ToText(r->lives));
  float fill = static_cast<float>(r->lives) / static_cast<float>(livesMaximum);
  // With 15 lives of 20 the bar stands at 0.75, and lives above the maximum clamp to a full bar. 0
  // of 0 gives NaN, which the clamp alone would turn into 0, so it is caught first and shown as
  // full.
  fill = std::isnan(fill) ? 1.0f : std::max(0.0f, std::min(fill, 1.0f));
  if (hud->LivesFill) hud->LivesFill->SetFillAmount(fill);
}

// Takes lives down to 0 at the lowest and starts the loss path on reaching it: 3 lives less 5
// leaves 0. The tile only places the effect, and null, as SetLives passes, skips it.
void SessionController::LoseLives(std::int32_t amount, HexTile* tile) {
  LevelRecord& r = *CurrentRecord();
  // With no lives left a further hit does nothing, so several hits in one frame cannot start the
  // loss routine or call EndLevel again from here.
  if (r.lives <= 0) return;
  r.lives = std::max(0, r.lives - amount);
  RefreshLivesDisplay();
  if (tile != nullptr) {
    AssetRegistry* registry = AssetRegistry::Instance();
    if (registry != nullptr && registry->lifeLostEffect.IsValid()) {
      if (engine::GameObject* effect = PrefabPool::Spawn(registry->lifeLostEffect)) {
        // The effect goes to the anchor's target, or to the anchor itself if it has none. It is
        // moved before it is switched on, so it does not show at its old position first.
        if (auto* anchor = tile->GetGameObject().GetComponentInChildren<AnchorPoint>(true)) {
          engine::GameObject* target = anchor->Target.Get();
          effect->GetTransform().SetPosition((target != nullptr ? target : &anchor->GetGameObject())->GetTransform().Position());
        }
        effect->SetActive(true);
      }
    }
  }
  PlayHubClip(&AssetReferenceHub::lifeLost);
  if (ControlsSettingsPanel::VibrationEnabled()) {
    InputState::StartRumble(InputPlayer::First, DataTables::Get(core_names::kHitRumbleTable));
  }
  if (r.lives > 0) return;
  // Runs on the game manager so that it does not depend on this scene's controller. It starts
  // before EndLevel and waits a frame first, so IsLossSequenceRunning can already answer true
  // while the level is being ended.
  if (GameManager* manager = GameManager::Instance()) lossRoutine = manager->StartCoroutine(LossRoutine());
  if (ControlsSettingsPanel::VibrationEnabled()) {
    InputState::StartRumble(InputPlayer::First, DataTables::Get(core_names::kLossRumbleTable));
  }
  PlayHubClip(&AssetReferenceHub::lastLifeLost);
  EndLevel(false);
}

// Gains may raise the bar's maximum: 18 of 20 plus 5 becomes 23 of 23, a full bar. Take lives away
// through LoseLives instead, since a negative n would bypass the loss path.
void SessionController::AddLives(std::int32_t n) {
  if (n == 0) return;
  LevelRecord& r = *CurrentRecord();
  r.lives += n;
  livesMaximum = std::max(livesMaximum, r.lives);
  RefreshLivesDisplay();
}

void SessionController::SetLives(std::int32_t v) {
  LevelRecord& r = *CurrentRecord();
  // A lower value goes through LoseLives as a difference, so 10 set to 4 loses 6 with its sounds
  // and rumble, and 0 ends the level. A higher value leaves livesMaximum alone.
  if (v < r.lives) {
    LoseLives(r.lives - v, nullptr);
    return;
  }
  r.lives = v;
  RefreshLivesDisplay();
}

bool SessionController::IsLossSequenceRunning() {
  const SessionController* session = Instance();
  return session != nullptr && session->lossRoutine.IsRunning();
}

// Runs on the game manager: the controller is read again after every wait.
engine::Coroutine SessionController::LossRoutine() {
  float timer = kLossDelaySeconds;
  bool seenResults = false;
  co_await engine::NextFrame();
  while (true) {
    timer -= engine::Time::DeltaTime();
    const std::int32_t top = InputContextStack::GetCurrent();
    // Leaves early once the level-complete context has been seen and play is back on top;
    // otherwise the timer decides. With frames of 0.02 s, 0.05 falls to 0.03, 0.01 and then below
    // 0 on the third pass.
    if (seenResults && top == InputContext::Gameplay) break;
    if (top == InputContext::LevelComplete) seenResults = true;
    if (timer <= 0.0f) break;
    co_await engine::NextFrame();
  }
  // The loss sequence counts as running until a playing event sequence is over, even after the
  // delay has passed.
  while (EventSequencePlayer::Instance() != nullptr && EventSequencePlayer::IsRunning()) {
    co_await engine::NextFrame();
  }
  if (SessionController* session = Instance()) session->lossRoutine = engine::CoroutineHandle();
}

// --- game speed ---

void SessionController::SpeedDown() {
  if (ModalModeSwitch::IsOn()) return;
  if (GameClock::IsStopped()) return;
  if (GameClock::IsNormalSpeed()) {
    GameClock::Pause();
  } else if (GameClock::IsDoubleSpeed()) {
    GameClock::SetNormalSpeed();
  }
}

void SessionController::SpeedUp() {
  if (ModalModeSwitch::IsOn()) return;
  if (GameClock::IsStopped()) {
    GameClock::SetNormalSpeed();
  } else if (GameClock::IsNormalSpeed()) {
    GameClock::SetDoubleSpeed();
  }
}

void SessionController::TogglePause() {
  if (ModalModeSwitch::IsOn()) return;
  if (GameClock::IsStopped()) {
    GameClock::Resume();
  } else {
    GameClock::Pause();
  }
}

// --- gameplay input ---

bool SessionController::IsHoveringUpgradeHost() {
  for (const auto& host : UpgradeHost::HostRegistry()) {
    if (!host) continue;
    if (HoverTarget* hover = host->hoverTarget.Get(); hover != nullptr && hover->IsHovered()) return true;
  }
  return false;
}

// Handles at most one action per frame: the first match returns, so the order of the checks is
// their priority.
void SessionController::HandleGameplayInput() {
  if (InputContextStack::GetCurrent() != InputContext::Gameplay) return;
  if (Pressed(LogicalButton::DpadLeft) || BindingPressed(KeyBinding::SpeedDown)) {
    SpeedDown();
    return;
  }
  // Over a hovered upgrade host the d-pad press is left alone, but the bound key still speeds up.
  if ((Pressed(LogicalButton::DpadRight) && !IsHoveringUpgradeHost()) || BindingPressed(KeyBinding::SpeedUp)) {
    SpeedUp();
    return;
  }
  if (Pressed(LogicalButton::DpadDown) || BindingPressed(KeyBinding::TogglePause)) {
    TogglePause();
    return;
  }
  // With nothing to undo the press falls through to the checks below.
  if ((Pressed(LogicalButton::LeftStickPress) || BindingPressed(KeyBinding::Undo)) && UndoHistory::CanUndo()) {
    UndoHistory::Undo();
    return;
  }
  // Speed, pause and undo also work in the level editor; the thumbnail and help keys do not.
  if (editing) return;
  const LevelRecord* r = CurrentRecord();
  if (r != nullptr && r->layout.thumbnailKeyEnabled &&
      (InputState::TryConsumeKeyPress(engine::Key::P, false) || PressedUnconsumed(LogicalButton::RightStickPress))) {
    CaptureThumbnail();
    return;
  }
  if (BindingPressed(KeyBinding::HelpBook) ||
      (Held(LogicalButton::RightTrigger) && PressedUnconsumed(LogicalButton::West))) {
    OpenHelpBook();
    return;
  }
  if (BindingPressed(KeyBinding::HelpBookObjectives) ||
      (Held(LogicalButton::RightTrigger) && PressedUnconsumed(LogicalButton::RightShoulder))) {
    // Must come before OpenHelpBook, which shows the book at once.
    PauseMenu::SetLastHintPage(kSecondHelpPage);
    OpenHelpBook();
  }
}

void SessionController::CaptureThumbnail() {
  // The capture runs on the shared runner and may finish after this controller is destroyed, so
  // the callback holds a checked reference and not a bare this.
  engine::Ref<SessionController> self(this);
  CoroutineRunner::Run(LevelThumbnailCapture([self](std::vector<std::uint8_t> bytes) {
    if (self) self->OnThumbnailCaptured(std::move(bytes));
  }));
}

void SessionController::OnThumbnailCaptured(std::vector<std::uint8_t> bytes) {
  // Read when the bytes arrive, so the file name follows the level that is current then.
  const LevelRecord* r = CurrentRecord();
  if (r == nullptr) return;
  if (auto name = LayoutNames::NameFor(r->layout.levelId, LayoutFile::Thumbnail)) {
    PlatformServices::WriteCloudBytes(*name, bytes);
  }
  if (NoticeFeed* feed = NoticeFeed::Instance()) feed->Post(Localization::Get(core_names::kThumbnailNoticeKey));
}

bool SessionController::IsBoardQuiet() const {
  if (TileFeature::BusyCount() > 0) return false;
  return trackedCreatures.empty();
}

// --- the turn after a placement ---

void SessionController::StartPostPlacement(HexTile* tile) {
  // Past this check the tile is held by Ref, as it may be destroyed while the routine waits.
  if (editing || tile == nullptr) return;
  postPlacementRoutine = StartCoroutine(PostPlacementRoutine(engine::Ref<HexTile>(tile)));
}

engine::Coroutine SessionController::PostPlacementRoutine(engine::Ref<HexTile> tile) {
  while (MapManager::IsBusy()) co_await engine::NextFrame();
  // Tested again after the wait: if the tile is gone, scoring and the round advance are skipped,
  // but the rest of the turn still runs.
  if (tile) {
    ScoreLedger::ScorePlacement(*tile);
    if (auto object = HexGridRegistry::ObjectAt(tile->Cell())) object->OnTilePlaced(tile.Get());
  }
  LevelRecord* r = CurrentRecord();
  if (tile && tile->GetComponent<TileFeature>() != nullptr) {
    r->rounds += 1;
    SetRoundText(r->rounds);
    // Walks a copy, so a feature that changes the live list from StopActive cannot break the loop;
    // entries destroyed on the way read as null.
    for (const auto& feature : std::vector<engine::Ref<TileFeature>>(TileFeature::All())) {
      if (feature) feature->StopActive();
    }
    RoundAdvanced().Raise();
    // Tells TurnEndRoutine, which runs later in this same routine, that there is a round to close.
    roundAdvancePending = true;
    if (r->layout.levelId == TutorialLevelId::Level4 &&
        TileFeature::All().size() == static_cast<std::size_t>(kTutorial4FeatureCount)) {
      if (EventSequencePlayer* player = EventSequencePlayer::Instance()) {
        player->RequestSequence(core_names::kTutorial4FeatureSequenceKey, [] {});
      }
    }
  }
  // In this mode every fifth placement adds a round, at 5, 10 and so on, without raising
  // RoundAdvanced. A feature tile placed fifth therefore adds two rounds.
  if (r->layout.playMode == 1) {
    r->modePlacements += 1;
    if (r->modePlacements % kPlacementsPerModeRound == 0) {
      r->rounds += 1;
      SetRoundText(r->rounds);
    }
  }
  if (StartsWith(r->layout.levelId, level_ids::kLevelIdPrefixB)) {
    PlatformServices::SetStat(core_names::kRoundsStatName, r->rounds);
    // Progress is a fraction of the goal: 20 rounds give 0.5 of the first and 0.25 of the second.
    PlatformServices::SetAchievementProgress(8, static_cast<float>(r->rounds) / kRoundsAchievement8);
    PlatformServices::SetAchievementProgress(9, static_cast<float>(r->rounds) / kRoundsAchievement9);
    if (AchievementManager* achievements = AchievementManager::Instance()) {
      if (r->rounds >= kRoundsAchievement8) achievements->Unlock(8);
      if (r->rounds >= kRoundsAchievement9) achievements->Unlock(9);
    }
  }
  const std::int32_t n = CountActiveTiles();
  if (GameHud* hud = GameHud::Instance(); hud != nullptr && hud->RoundFill) {
    // The bar drains towards the next redraw: 60 active tiles leave 10 over, so it shows 0.8, and
    // at each multiple of 50 it is full again.
    hud->RoundFill->SetFillAmount(1.0f - static_cast<float>(n % kActiveTilesPerRedraw) /
                                               static_cast<float>(kActiveTilesPerRedraw));
  }
  const std::int32_t awards = n / kActiveTilesPerRedraw;
  // Grants only what is new: 120 tiles make 2 awards, so with 1 already recorded 1 redraw is
  // added. Falling below a step and reaching it again grants nothing, because redrawAwards is not
  // lowered here.
  if (awards > r->redrawAwards) {
    const std::int32_t granted = awards - r->redrawAwards;
    r->redraws += granted;
    r->redrawAwards = awards;
    GameHud::RefreshUndoCounter();
    if (NoticeFeed* feed = NoticeFeed::Instance()) {
      feed->Post(CompositeFormat::Format(Localization::Get(core_names::kRedrawNoticeKey), {granted}));
    }
  }
  if (r->layout.levelId == TutorialLevelId::Level2 && tile && tile->kind == 1) {
    // The flags make each step happen once: the first kind-1 tile adds the objective, the second
    // sets its own flag, and later ones change nothing.
    if (!HasLevelFlag(LevelFlag::GuidedKind1Objective)) {
      SetLevelFlag(LevelFlag::GuidedKind1Objective);
      ObjectiveRegistry::Add(std::make_shared<Objective27>());
    } else if (!HasLevelFlag(LevelFlag::SecondKind1Tile)) {
      SetLevelFlag(LevelFlag::SecondKind1Tile);
    }
  }
  // Awaited here and not started separately, so postPlacementRoutine covers the turn end too.
  auto turnEnd = TurnEndRoutine();
  co_await turnEnd;
}

engine::Coroutine SessionController::TurnEndRoutine() {
  co_await engine::NextFrame();
  TurnEnded.Raise();
  // Looks the dialog up on each check, since it may appear or go away during the wait.
  auto busy = [this] {
    MessageDialog* dialog = MessageDialog::Instance();
    return !IsBoardQuiet() || (dialog != nullptr && dialog->IsOpen());
  };
  while (busy()) co_await engine::NextFrame();
  // Fetched after the waits, during which the level may have ended; a record no longer in progress
  // gets no further turn-end work.
  LevelRecord* r = CurrentRecord();
  if (!r->inProgress) co_return;
  for (const auto& feature : std::vector<engine::Ref<TileFeature>>(TileFeature::All())) {
    if (!feature) continue;
    feature->PlayActive();
    // PlayActive comes first, then the exhausted mark is cleared; the feature is switched off only
    // if it has no uses left.
    if (feature->exhausted) {
      feature->exhausted = false;
      if (feature->remainingUses == 0) feature->Deactivate();
    }
  }
  // Only a turn in which a feature tile was placed resets the factor and plays the clip; after
  // other placements the factor stays as it is.
  if (roundAdvancePending) {
    roundAdvancePending = false;
    r->factor = kFactorAfterClosedRound;
    PlayHubClip(&AssetReferenceHub::turnEnd);
  }
  ScoreLedger::SetRounds();
  postPlacementRoutine = engine::CoroutineHandle();
}

}  // namespace gamecore
