// SessionController: the instance and its start and end, the level flags and parameters, the
// level builds (new, restore, reload, editor), the intro, the level end and the creature
// register.
#include "gamecore/core/session_controller.h"

#include <algorithm>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_instance.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/creature.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/event_sequence_player.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/prefab_holder.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/health_bar_widget.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/economy/level_objectives.h"
#include "gamecore/economy/objective16.h"
#include "gamecore/economy/objective19.h"
#include "gamecore/economy/objective25.h"
#include "gamecore/economy/objective26.h"
#include "gamecore/economy/objective28.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/economy/unlock_tracker.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/widgets/step_progress_bar.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/health_bar_billboard.h"
#include "gamecore/presentation/render_effect_driver.h"
#include "gamecore/presentation/sfx_pool.h"
#include "gamecore/core/asset_reference_hub.h"

namespace gamecore {
namespace {

// A copy of the registry's tile list, safe to walk while tiles are destroyed or registered.
std::vector<engine::Ref<HexTile>> RegisteredTiles() {
  // The entries are weak references: a tile destroyed during a walk tests false, which is why each
  // caller checks the tile before using it.
  const auto view = HexGridRegistry::GetTiles();
  return std::vector<engine::Ref<HexTile>>(view.begin(), view.end());
}

// Gives null without a store or without a current level. The flag and parameter queries allow for
// that; the level builds and EndLevel dereference the result and so need a current level.
LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

void DestroyObject(engine::Object* object) {
  // Does nothing when no runtime exists, for instance while the engine is being taken down.
  if (auto* runtime = engine::Runtime::TryCurrent()) runtime->Destroy(object);
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal: "ab"
// does not start with "abc".
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsPrefixALevel(const LevelRecord& r) { return StartsWith(r.layout.levelId, level_ids::kLevelIdPrefixA); }

bool IsTutorial12(const LevelRecord& r) {
  return r.layout.levelId == TutorialLevelId::Level1 || r.layout.levelId == TutorialLevelId::Level2;
}

// The member pointer selects which of the hub's clips to play, so callers need not look up the
// hub. Without a hub or a sound pool the call is silent.
void PlayHubClip(const AudioClipRef AssetReferenceHub::*clip) {
  AssetReferenceHub* hub = AssetReferenceHub::Instance();
  SfxPool* pool = SfxPool::Instance();
  if (hub != nullptr && pool != nullptr) pool->Play2D(hub->*clip);
}

bool LoadDone(const std::shared_ptr<engine::AsyncOperation>& operation) {
  // A load that gave no operation counts as finished; otherwise the routines waiting on it would
  // never go on.
  return operation == nullptr || operation->IsDone();
}

// The first call of a loading phase also sets the total to 100, which makes the closing step of
// 100 a full bar.
void SetProgress(std::int32_t step, bool setTotal) {
  StepProgressBar* bar = StepProgressBar::Instance();
  if (bar == nullptr) return;
  bar->SetStep(step);
  if (setTotal) bar->SetTotal(100);
}

// The two join passes that link every tile into its connector group after a build.
void JoinAllGroups() {
  // The second pass begins once every live tile has joined, so a tile visited early in the first
  // pass gets another chance to link with tiles visited after it. Materials are refreshed only
  // then.
  const auto tiles = RegisteredTiles();
  for (const auto& tile : tiles) {
    if (tile) tile->JoinGroup(false);
  }
  for (const auto& tile : tiles) {
    if (!tile) continue;
    tile->JoinGroup(false);
    tile->RefreshNetworkMaterials();
  }
}

// The gauge empties as active tiles approach the next multiple. If the step were 10, 23 tiles
// would give 1 - 3/10 = 0.7, and 30 would give 1.0, since the remainder is 0 again. The casts
// prevent integer division.
float RedrawGaugeFill(std::int32_t activeTiles) {
  return 1.0f - static_cast<float>(activeTiles % SessionController::kActiveTilesPerRedraw) /
                    static_cast<float>(SessionController::kActiveTilesPerRedraw);
}

}  // namespace

SessionController* SessionController::Instance() { return engine::SceneInstance<SessionController>::Get(); }

// The event belongs to the process and not to one controller, so listeners stay subscribed across
// level scenes until they remove themselves or Reset drops them.
engine::Event<>& SessionController::RoundAdvanced() {
  static engine::Event<> event("SessionController::RoundAdvanced");
  return event;
}

void SessionController::Reset() {
  engine::SceneInstance<SessionController>::Reset();
  RoundAdvanced().RemoveAllListeners();
}

// --- start and end ---

void SessionController::Awake() {
  // What is claimed, pushed and subscribed here on shared objects is undone in OnDestroy; a new
  // entry of that kind needs its counterpart there.
  engine::SceneInstance<SessionController>::Claim(this);
  InputContextStack::Push(InputContext::Gameplay);
  engine::Time::SetTimeScale(1.0f);
  if (GameManager* manager = GameManager::Instance()) {
    manager->focusChanged.Add(engine::Delegate<void(bool)>::Member<&SessionController::OnFocusLost>(this));
  }
  if (GameHud* hud = GameHud::Instance()) {
    if (engine::GameObject* object = hud->CaptureButton.Get()) {
      if (auto* button = object->GetComponent<engine::ui::Button>()) {
        button->OnClick().Add(engine::Delegate<void()>::Member<&SessionController::CaptureThumbnail>(this));
      }
    }
  }
}

void SessionController::OnFocusLost(bool lost) {
  // The setting is read at each focus change. While it is off the time scale is left alone in both
  // directions, so gaining focus does not override a scale set elsewhere.
  if (!GeneralSettingsPanel::PauseWhenUnfocused()) return;
  engine::Time::SetTimeScale(lost ? 0.0f : 1.0f);
}

void SessionController::OnDestroy() {
  if (GameManager* manager = GameManager::Instance()) {
    // Removal needs a delegate equal to the one added in Awake: the same method bound to the same
    // object. The game manager would otherwise keep calling into a destroyed controller.
    manager->focusChanged.Remove(engine::Delegate<void(bool)>::Member<&SessionController::OnFocusLost>(this));
  }
  // The time scale is global, and a controller destroyed while focus is lost would leave the next
  // scene frozen at 0.
  engine::Time::SetTimeScale(1.0f);
  // Entries may already be empty because a creature died earlier, so each is tested before its
  // object is destroyed.
  for (const auto& creature : trackedCreatures) {
    if (creature) DestroyObject(&creature->GetGameObject());
  }
  trackedCreatures.clear();
  InputContextStack::PopIfTop(InputContext::Gameplay);
  // The undo list belongs to this level: a later level must not restore into it.
  UndoHistory::Clear();
  engine::SceneInstance<SessionController>::Release(this);
}

// --- level flags and parameters ---

bool SessionController::HasLevelFlag(std::int32_t id) {
  const LevelRecord* r = CurrentRecord();
  return r != nullptr && std::find(r->levelFlags.begin(), r->levelFlags.end(), id) != r->levelFlags.end();
}

void SessionController::SetLevelFlag(std::int32_t id) {
  LevelRecord* r = CurrentRecord();
  // Keeps the list free of duplicates: setting an id twice leaves one entry. Without a current
  // level the request is dropped.
  if (r == nullptr || HasLevelFlag(id)) return;
  r->levelFlags.push_back(id);
}

std::string SessionController::GetLevelId() {
  const LevelRecord* r = CurrentRecord();
  return r != nullptr ? r->layout.levelId : std::string();
}

// The first pair with the key wins. A result of 0 can mean a stored 0, an absent key or no current
// level, and callers cannot tell these apart.
std::int32_t SessionController::GetLayoutParameter(std::int32_t key) {
  const LevelRecord* r = CurrentRecord();
  if (r == nullptr) return 0;
  for (const LayoutParameter& pair : r->layout.parameters) {
    if (pair.key == key) return pair.value;
  }
  return 0;
}

std::int32_t SessionController::CountActiveTiles() {
  std::int32_t count = 0;
  for (const auto& tile : RegisteredTiles()) {
    if (tile && tile->IsActive()) ++count;
  }
  return count;
}

// --- level reset and board clearing ---

void SessionController::ResetLevelState() {
  // Brings the record and the global level state to their starting values. It leaves the board's
  // tiles alone; the builds pair it with ClearBoard.
  LevelRecord& r = *CurrentRecord();
  r.rounds = 0;
  r.lives = r.layout.startLives;
  r.levelFlags.clear();
  r.modePlacements = 0;
  r.redrawAwards = 0;
  r.goalCounter = 0;
  r.completedGoals = 0;
  r.objectMoves = 0;
  // Must follow the assignment of r.lives above, since the maximum of a new level is its starting
  // number of lives.
  livesMaximum = r.lives;
  // A routine from the last placement could otherwise go on and change the counters just set to
  // zero.
  if (postPlacementRoutine.IsValid()) {
    StopCoroutine(postPlacementRoutine);
    postPlacementRoutine = engine::CoroutineHandle();
  }
  ObjectiveRegistry::Clear();
  BoostBuilding::ResetGlobalMultiplier();
  HexTile::ResetIdCounter();
  // NewLevelRoutine later reads this radius back to work out the cells to clear, so it has to be
  // set before the build gets there.
  HexTile::SetClearRadius(r.layout.clearRadius);
  PrefabPool::Clear();
  GameClock::SetNormalSpeed();
  // A snapshot of the previous attempt (or another level) must not be restored into this one.
  UndoHistory::Clear();
}

// Destroys what is registered and then empties the registry itself, so that it holds no old
// entries when the next content is loaded. Creatures are told that the level ended but stay in
// trackedCreatures.
void SessionController::ClearBoard() {
  for (const auto& tile : RegisteredTiles()) {
    if (tile) DestroyObject(&tile->GetGameObject());
  }
  for (const auto& object : HexGridRegistry::GetObjects()) {
    if (object) DestroyObject(&object->GetGameObject());
  }
  HexGridRegistry::Clear();
  for (const auto& creature : trackedCreatures) {
    if (creature) creature->OnLevelEnd();
  }
}

// --- new level ---

engine::Coroutine SessionController::NewLevelRoutine() {
  // Builds a level in order: random state, level counters, empty board, content, display and
  // systems, then group joins and cleared cells once the map is idle. It is spread over frames, so
  // other code can run between the steps.
  LevelRecord* r = CurrentRecord();
  r->inProgress = !IsPrefixALevel(*r);
  // The first placement saves this level's board; until then the record holds none, so a board
  // saved for an earlier level cannot come back under this one.
  r->snapshot = SessionSnapshot{};
  r->redraws = kNewLevelRedraws;
  // A layout seed of 0 asks for a different random sequence each time; any other value makes the
  // level's sequence repeatable. Seeding comes before the reset and the loading so that their
  // draws already belong to that sequence.
  std::int32_t seed = r->layout.randomSeed;
  if (seed == 0) seed = engine::Random::Range(0, 2147483647);
  XorShiftRandom::Seed(seed);
  ResetLevelState();
  ClearBoard();
  RenderEffectDriver::ResetEffect();
  co_await engine::NextFrame();
  // Loading goes on after this call returns. The code that walks the finished tiles therefore
  // comes after the wait on IsBusy further down.
  if (MapManager* map = MapManager::Instance()) map->LoadBoardContent(r->layout.content);
  co_await engine::NextFrame();
  SetupLevelHud();
  // Comes after ResetLevelState, which empties the objective registry and would remove what is
  // chosen here.
  LevelObjectiveChoice();
  StartLevelSystems();
  while (MapManager::IsBusy()) co_await engine::NextFrame();
  std::vector<HexCell> cells;
  // Collects the occupied cells: active tiles, and inactive ones that carry at least one
  // attachment.
  for (const auto& tile : RegisteredTiles()) {
    if (tile && (tile->IsActive() || tile->attachmentA || tile->attachmentB)) cells.push_back(tile->Cell());
  }
  JoinAllGroups();
  // The surroundings are computed from the occupied cells with the level's clear radius. The
  // occupied cells are then appended, so they are cleared themselves whether or not the expansion
  // returned them.
  std::vector<HexCell> cleared = HexTile::ExpandCells(cells, HexTile::ClearRadius(), false);
  cleared.insert(cleared.end(), cells.begin(), cells.end());
  for (const HexCell cell : cleared) HexGridRegistry::ClearCell(cell, true);
  if (!IsPrefixALevel(*r)) ObjectiveRegistry::AddRandomCountingObjective();
  // Set last. When a finished level is reloaded the flag stays true during the build, so an
  // EndLevel call in that time cannot end the half-built level.
  levelEnded = false;
}

void SessionController::SetupLevelHud() {
  const LevelRecord& r = *CurrentRecord();
  if (UpcomingTileStrip* strip = UpcomingTileStrip::Instance()) {
    // The count is set before ResetSlots so that the slots are rebuilt with it.
    if (IsTutorial12(r)) strip->VisibleCount = 1;
    strip->ResetSlots();
  }
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr) return;
  hud->CloseCurrentPopup();
  // The display counts from 1 while the record counts from 0; the restore shows rounds + 1 for the
  // same reason.
  if (hud->RoundText) hud->RoundText->SetText(IntStringCache::ToText(1));
  if (hud->CaptureButton) hud->CaptureButton->SetActive(r.layout.thumbnailKeyEnabled);
  if (hud->RoundFill) hud->RoundFill->SetFillAmount(RedrawGaugeFill(CountActiveTiles()));
  GameHud::RefreshUndoCounter();
  RefreshLivesDisplay();
}

void SessionController::StartLevelSystems() {
  if (MapManager* map = MapManager::Instance()) map->BeginLevel();
  if (TileDeck* deck = TileDeck::Instance()) deck->Reset();
  ScoreLedger::Reset();
  UnlockTracker::Rebuild(true);
  GameClock::SetNormalSpeed();
}

// --- restore ---

engine::CoroutineHandle SessionController::RestoreSnapshot(SessionSnapshot snapshot, bool callerShowsLoading) {
  // The fit index is marked not ready before the routine starts and is rebuilt near its end, so it
  // is not taken as valid while the board is being replaced.
  PlacementFitIndex::ClearReady();
  return StartCoroutine(RestoreSessionRoutine(snapshot, callerShowsLoading));
}

// The snapshot is a by-value parameter and therefore lives in the coroutine's own frame. It stays
// intact over the waits even if the undo history or the record that supplied it changes.
engine::Coroutine SessionController::RestoreSessionRoutine(SessionSnapshot s, bool callerShowsLoading) {
  // A post-placement routine still running belongs to the placement being undone: it must
  // neither score the undone tile nor end a turn after the deck was stopped.
  if (postPlacementRoutine.IsValid()) {
    StopCoroutine(postPlacementRoutine);
    postPlacementRoutine = engine::CoroutineHandle();
  }
  // Stopped before the first wait, so the deck cannot go on dealing onto the board about to be
  // removed.
  if (TileDeck* deck = TileDeck::Instance()) deck->StopRoutine();
  if (!callerShowsLoading) {
    auto load = engine::SceneManager::LoadSceneAsync(core_names::kLoadingScene);
    // The lambda holds its own shared pointer, which keeps the operation alive as long as the wait
    // needs it.
    auto done = [load] { return LoadDone(load); };
    co_await engine::WaitUntil(done);
    SetProgress(0, true);
  }
  BoostBuilding::ResetGlobalMultiplier();
  HexTile::ResetIdCounter();
  roundAdvancePending = false;
  levelEnded = false;
  LevelRecord* r = CurrentRecord();
  r->rounds = s.rounds;
  r->lives = s.lives;
  r->factor = s.factor;
  // The maximum never falls below the floor. If the floor were 5, a snapshot with 3 lives would
  // give 5 and one with 8 lives would give 8.
  livesMaximum = std::max(kRestoreLivesMaximumFloor, r->lives);
  // The layout's board settings and clear radius: upgrades restored below raise the radius
  // again, so it starts from the layout's value at every restore.
  HexTile::SetClearRadius(r->layout.clearRadius);
  if (MapManager* map = MapManager::Instance()) map->CopyLayoutSettings();
  ClearBoard();
  co_await engine::NextFrame();
  RenderEffectDriver::ResetEffect();
  ObjectiveRegistry::Clear();
  co_await engine::NextFrame();
  // Two frames have passed, so the current record is fetched again instead of relying on the
  // earlier pointer.
  r = CurrentRecord();
  BoostBuilding::AttackMultiplier() = r->snapshot.boostFactor;
  // The cast keeps the 32 bits of the generator state when the stored number is negative: -1
  // becomes 4294967295.
  const auto savedState = static_cast<std::uint32_t>(s.rngState);
  XorShiftRandom::SetState(savedState);
  // Clears once more right before loading, so anything registered during the two waited frames
  // does not mix with the restored content.
  ClearBoard();
  if (MapManager* map = MapManager::Instance()) map->LoadBoardContent(s.content);
  ScoringGroup::RestoreLevels(s.groupLevels);
  if (TileDeck* deck = TileDeck::Instance()) deck->Restore(s);
  if (GameHud* hud = GameHud::Instance()) {
    if (hud->RoundFill) hud->RoundFill->SetFillAmount(RedrawGaugeFill(CountActiveTiles()));
  }
  GameHud::RefreshUndoCounter();
  // Has to come after ObjectiveRegistry::Clear above, and before the saved counting objective is
  // put back below.
  LevelObjectiveChoice();
  RefreshLivesDisplay();
  if (GameHud* hud = GameHud::Instance()) {
    if (hud->RoundText) hud->RoundText->SetText(IntStringCache::ToText(r->rounds + 1));
  }
  ScoreLedger::Reset();
  if (UpcomingTileStrip* strip = UpcomingTileStrip::Instance()) {
    if (IsTutorial12(*r)) strip->VisibleCount = 1;
    strip->ResetSlots();
  }
  UnlockTracker::Rebuild(false);
  // The steps since the first SetState may have drawn random numbers. Setting the state again lets
  // the score and objective restore start from the saved point.
  XorShiftRandom::SetState(savedState);
  // Follows ScoreLedger::Reset; the other order would throw the restored score away.
  ScoreLedger::Restore(s.score);
  ObjectiveRegistry::RestoreCountingObjective(s.countingObjective);
  // Set a third time so that draws made while restoring the objective do not shift the sequence
  // either. The same snapshot then goes on with the same numbers.
  XorShiftRandom::SetState(savedState);
  while (MapManager::IsBusy()) co_await engine::NextFrame();
  // Groups and the fit index depend on the complete board, so both wait until the map is no longer
  // busy.
  JoinAllGroups();
  PlacementFitIndex::Rebuild();
  if (CameraRig* rig = CameraRig::Instance()) rig->ResetView();
  // Started but not awaited: the turn end runs beside the rest of this routine.
  StartCoroutine(TurnEndRoutine());
  for (const PlacedObjectRecord& object : s.content.objects) {
    const HexCell cell{object.x, object.y};
    // Only saved objects whose cell has no marker get the effect. The check needs the loading to
    // be finished, or a marker still to come would count as missing.
    if (!HexGridRegistry::MarkerAt(cell)) RenderEffectDriver::TriggerFixed(HexGridRegistry::CellToWorld(cell));
  }
  // Matches the condition at the start: the loading scene is unloaded here only if this routine
  // loaded it. Otherwise the caller owns it.
  if (!callerShowsLoading) {
    SetProgress(100, false);
    engine::SceneManager::UnloadSceneAsync(core_names::kLoadingScene);
  }
}

// --- reload ---

engine::CoroutineHandle SessionController::ReloadLevel() {
  PlacementFitIndex::ClearReady();
  // The deck is stopped before the loading scene is requested, so it cannot deal while the old
  // board waits for removal.
  if (TileDeck* deck = TileDeck::Instance()) deck->StopRoutine();
  return StartCoroutine(ReloadRoutine());
}

engine::Coroutine SessionController::ReloadRoutine() {
  auto load = engine::SceneManager::LoadSceneAsync(core_names::kLoadingScene);
  auto done = [load] { return LoadDone(load); };
  co_await engine::WaitUntil(done);
  SetProgress(0, true);
  // The board is cleared and the state reset here and again inside NewLevelRoutine, so both steps
  // must tolerate running twice in a row.
  ClearBoard();
  co_await engine::NextFrame();
  ResetLevelState();
  co_await engine::NextFrame();
  auto build = NewLevelRoutine();
  // Awaiting the build keeps the steps below from touching a partly built level.
  co_await build;
  while (MapManager::IsBusy()) co_await engine::NextFrame();
  if (CameraRig* rig = CameraRig::Instance()) rig->ResetView();
  // Must come after the build: the tutorial sequences add objectives, and the build's reset
  // empties the objective registry.
  StartLevelIntro();
  PlacementFitIndex::Rebuild();
  SetProgress(100, false);
  engine::SceneManager::UnloadSceneAsync(core_names::kLoadingScene);
}

// --- editor ---

void SessionController::OpenLayoutInEditor(const MapLayoutRecord& layout) {
  editing = true;
  // The layout is copied, so the editor's state does not depend on the caller's record.
  // RefreshEditorPalette reads this copy and therefore runs last.
  editedLayout = layout;
  ClearBoard();
  if (MapManager* map = MapManager::Instance()) map->LoadBoardContent(layout.content);
  RenderEffectDriver::ClearEffect();
  RefreshEditorPalette();
}

void SessionController::RefreshEditorPalette() {
  LevelEditorController* editor = LevelEditorController::Instance();
  if (editor == nullptr) return;
  editor->RefreshCategory();
  // Without a name for the layout's thumbnail no cloud read is started. The bytes go to the
  // editor's receiver, not to this controller.
  if (auto name = LayoutNames::NameFor(editedLayout.levelId, LayoutFile::Thumbnail)) {
    PlatformServices::ReadCloudBytes(*name, editor->ThumbnailReceiver());
  }
}

// --- intro ---

void SessionController::StartLevelIntro() {
  // The intro text and the tutorial sequence are independent: a level may have either, both or
  // neither. Other level ids request no sequence.
  const LevelRecord& r = *CurrentRecord();
  if (!r.layout.introKey.empty()) {
    if (MessageDialog* dialog = MessageDialog::Instance()) {
      dialog->ShowMessage("", Localization::Get(r.layout.introKey), [] {});
    }
  }
  EventSequencePlayer* player = EventSequencePlayer::Instance();
  if (player == nullptr) return;
  const std::string& id = r.layout.levelId;
  if (id == TutorialLevelId::Level1) {
    // The objective is added when the player calls back, not at the request. The lambda captures
    // nothing, so the callback does not depend on this controller being alive.
    player->RequestSequence(core_names::kTutorialSequenceKeys[0], [] { AddObjective16(); });
  } else if (id == TutorialLevelId::Level2) {
    player->RequestSequence(core_names::kTutorialSequenceKeys[1], [] { AddObjective19(); });
  } else if (id == TutorialLevelId::Level3) {
    player->RequestSequence(core_names::kTutorialSequenceKeys[2], [] { AddObjective25(); });
  } else if (id == TutorialLevelId::Level4) {
    player->RequestSequence(core_names::kTutorialSequenceKeys[3], [] { AddObjectives28And26(); });
  }
}

void SessionController::AddObjective16() { ObjectiveRegistry::Add(std::make_shared<Objective16>()); }
void SessionController::AddObjective19() { ObjectiveRegistry::Add(std::make_shared<Objective19>()); }
void SessionController::AddObjective25() { ObjectiveRegistry::Add(std::make_shared<Objective25>()); }

void SessionController::AddObjectives28And26() {
  ObjectiveRegistry::Add(std::make_shared<Objective28>());
  ObjectiveRegistry::Add(std::make_shared<Objective26>());
}

// --- level end ---

void SessionController::EndLevel(bool won) {
  // Closing overlays and the victory sound come before the once-only check, so a repeated call
  // still does both. Everything after the check happens once per level.
  CloseOverlaysToGameplay(InputContext::Gameplay);
  if (won) PlayHubClip(&AssetReferenceHub::levelWon);
  if (levelEnded) return;
  levelEnded = true;
  LevelRecord& r = *CurrentRecord();
  // Cleared before the save routine starts, so the stored record does not offer a finished level
  // for continuation.
  r.inProgress = false;
  if (GameManager* manager = GameManager::Instance()) {
    // The save is started on the game manager so that it does not hang on the life of this
    // controller.
    if (LevelStore* store = LevelStore::Instance()) manager->StartCoroutine(store->SaveRoutine());
  }
  for (const auto& creature : trackedCreatures) {
    if (creature) creature->OnLevelEnd();
  }
  TileFeature::MarkAllDirty();
  // A loss goes straight towards the results scene. A win first passes through the end message
  // and, where the layout has one, the outro text.
  if (!won) {
    StartResultsScene();
    return;
  }
  // The third object move is the first to satisfy this; two are not enough.
  if (r.objectMoves > 2) {
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Unlock(20);
  }
  // The goal type is used as an index into the text keys below, so values outside 0 to 3 must not
  // reach it.
  if (r.layout.goalType < 0 || r.layout.goalType > 3) return;
  const char* textKey = core_names::kLevelEndTextKeys[r.layout.goalType];
  if (MessageDialog* dialog = MessageDialog::Instance()) {
    // The dialog may close after this controller is destroyed; the Ref then tests false and the
    // callback does nothing.
    engine::Ref<SessionController> self(this);
    dialog->ShowMessage(Localization::Get(core_names::kLevelEndTitleKey), Localization::Get(textKey), [self] {
      if (self) self->OnEndMessageClosed();
    });
  }
}

// Second stage of a won level: shows the outro if there is one and moves to the results when it
// closes, or moves there directly.
void SessionController::OnEndMessageClosed() {
  const LevelRecord& r = *CurrentRecord();
  if (r.layout.outroKey.empty()) {
    StartResultsScene();
    return;
  }
  if (MessageDialog* dialog = MessageDialog::Instance()) {
    engine::Ref<SessionController> self(this);
    dialog->ShowMessage("", Localization::Get(r.layout.outroKey), [self] {
      if (self) self->StartResultsScene();
    });
  }
}

void SessionController::StartResultsScene() { StartCoroutine(ResultsSceneRoutine()); }

engine::Coroutine SessionController::ResultsSceneRoutine() {
  while (lossRoutine.IsRunning()) co_await engine::NextFrame();
  // The wait for the loss routine can take several frames, in which another overlay may have
  // opened, so the overlays are closed again just before the scene change.
  CloseOverlaysToGameplay(InputContext::Gameplay);
  engine::SceneManager::LoadSceneAsync(core_names::kResultsScene);
}

// Takes at most one step. The pause menu and the upgrade panel are closed through the game
// manager's back handling; any other context on top is logged as an error and stays open.
void SessionController::CloseOverlaysToGameplay(std::int32_t context) {
  const std::int32_t top = InputContextStack::GetCurrent();
  if (top == context) return;
  if (top == InputContext::PauseMenu || top == InputContext::UpgradePanel) {
    if (GameManager* manager = GameManager::Instance()) manager->HandleBack();
    return;
  }
  std::string line = std::string(core_names::kOverlayCloseError) + InputContextExtensions::Name(top);
  if (top == InputContext::MessageDialog) {
    MessageDialog* dialog = MessageDialog::Instance();
    line += core_names::kOverlayCloseDialogText;
    // The text of the open dialog is added to the log line so that it shows which message was in
    // the way.
    if (dialog != nullptr && dialog->messageText) line += dialog->messageText->GetText();
  }
  engine::Debug::LogError(line);
}

// --- creature tracking ---

void SessionController::RegisterCreature(Creature& creature) {
  trackedCreatures.emplace_back(&creature);
  engine::Bounds bounds;
  // A creature without a collider keeps default bounds, and its bar is still created.
  if (auto* collider = creature.GetComponent<engine::Collider>()) bounds = collider->GetBounds();
  SpawnHealthBar(0, creature, bounds);
}

void SessionController::SpawnHealthBar(std::int32_t variant, Creature& creature, const engine::Bounds& bounds) {
  // A creature that already has a shield bar gets no second bar from here.
  if (creature.GetShieldBar()) return;
  PrefabHolder* holder = PrefabHolder::Instance();
  if (holder == nullptr) return;
  engine::GameObject& model = creature.Body().GetGameObject();
  // The bar becomes a child of the model, so it follows the creature and its position below is
  // local to the model.
  engine::GameObject* bar = engine::Instantiate(holder->healthBarPrefab, &model);
  if (bar == nullptr) return;
  const int layer =
      engine::Layers::NameToLayer(variant == 0 ? core_names::kHealthBarLayer : core_names::kHealthBarLayerAlt);
  SetLayerRecursive(*bar, layer);
  const float scaleY = model.GetTransform().LocalScale().y;
  // The gap of 3 is divided by the model's scale because the parent's scale multiplies it again:
  // at scale 2 the local gap is 1.5, which appears as 3. With center 1 and extent 1 the height is
  // 1 + 1 + 1.5 = 3.5.
  const float h = bounds.center.y + bounds.extents.y + 3.0f / scaleY;
  bar->GetTransform().SetLocalPosition(engine::Vector3(0.0f, h, 0.0f));
  engine::Camera* mainCamera = engine::Camera::Main();
  // Canvas, billboard and widget are each optional on the prefab; a missing one just leaves its
  // part of the setup out.
  if (auto* canvas = bar->GetComponent<engine::ui::Canvas>()) canvas->SetWorldCamera(mainCamera);
  if (auto* billboard = bar->GetComponent<HealthBarBillboard>()) billboard->camera = mainCamera;
  if (auto* widget = bar->GetComponent<HealthBarWidget>()) creature.AttachHealthBar(*widget);
}

// A layer applies to one object only, so the bar's children are visited one by one, depth first.
void SessionController::SetLayerRecursive(engine::GameObject& object, std::int32_t layer) {
  object.SetLayer(layer);
  engine::Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) SetLayerRecursive(transform.GetChild(i).GetGameObject(), layer);
}

void SessionController::PruneCreatures() {
  // Nothing is removed while another context is on top or the clock is stopped, so the list keeps
  // its entries during a pause.
  if (trackedCreatures.empty() || InputContextStack::GetCurrent() != InputContext::Gameplay || GameClock::IsStopped()) {
    return;
  }
  for (std::size_t i = 0; i < trackedCreatures.size();) {
    const engine::Ref<Creature>& creature = trackedCreatures[i];
    if (!creature || creature->hitPoints <= 0.0) {
      // The index stays put after an erase, because the next entry moves into the gap. In a list
      // of three with the second dead, the third moves to index 1 and is tested next. The
      // reference taken above is invalid from here on.
      trackedCreatures.erase(trackedCreatures.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace gamecore

namespace gamecore {

// Shared by the new level and the restore, which both empty the objective registry beforehand.
// Without a current level nothing is chosen.
void SessionController::LevelObjectiveChoice() {
  if (const LevelRecord* r = CurrentRecord()) gamecore::LevelObjectiveChoice::Run(r->layout);
}

}  // namespace gamecore
