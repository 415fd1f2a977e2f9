// LevelCompleteScreen: the results flow, the new-best ranking chain, the finished-level
// statistics, the per-frame exits and the next level.
#include "gamecore/hud/level_complete_screen.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/scene_manager.h"
#include "engine/coro/waits.h"
#include "engine/input/key.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/level_complete_names.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/session_reporter.h"
#include "gamecore/platform/steam_platform.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

namespace names = level_complete_names;

// Shows the results of a finished level, records them and leads on to a restart, the next level or
// the title. OnEnable fills the screen and compares the total with the stored best; a better total
// starts a chain of leaderboard calls that runs outside the screen and writes ranks back as
// answers arrive. Late answers are dropped once the results context is no longer on top. The three
// exits share the leaving_ latch, so only the first one requested runs, and the longer exits run
// on other objects because they unload the results scene.
constexpr int kRestartPadButton = 3;  // west face
constexpr int kNextPadButton = 4;     // north face

// For objects the flow cannot go on without: a null one throws with the given text. Optional
// services are tested for null at their call sites instead.
template <class T>
T& Required(T* object, const char* what) {
  if (object == nullptr) throw engine::MissingReferenceError(what);
  return *object;
}

// Switches the Text component, not its object, and skips a label that is unassigned or destroyed.
// WriteText treats labels the same way.
void SetShown(const engine::Ref<engine::ui::Text>& text, bool on) {
  if (engine::ui::Text* t = text.Get()) t->SetEnabled(on);
}

void WriteText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

bool StartsWith(const std::string& id, const char* prefix) { return id.starts_with(prefix); }

// Guards the asynchronous answers and BackToTitle: false once the screen has closed or another
// context lies above it.
bool ResultsOnTop() { return InputContextStack::GetCurrent() == InputContext::LevelComplete; }

// Reads only the first entry. A first entry with Number 7 gives "7"; an empty answer gives the
// placeholder "-".
std::string RankText(const std::vector<TWSharedValue>& entries) {
  if (entries.empty()) return names::kNoRankPlaceholder;
  return IntStringCache::ToText(entries.front().Number);
}

// The state of one new best's ranking chain. The chain submits the result exactly once: in the
// first fetch's answer or, when the fetch ends without one, right after it. The callbacks it
// hands on hold it until they have run.
struct LevelCompleteCallbacks : std::enable_shared_from_this<LevelCompleteCallbacks> {
  // Held as a Ref because answers can arrive after the screen is destroyed; it is resolved again
  // in each callback.
  engine::Ref<LevelCompleteScreen> screen;
  std::string levelId;
  std::int32_t score = 0;
  // Set by the first Submit. It blocks a second submission and also marks a first-fetch answer as
  // too late.
  bool submitted = false;

  // shared_from_this requires the object to be owned by a shared_ptr already, so the chain must be
  // created with make_shared, as StartRecordRanking does.
  LeaderboardService::EntriesCallback First() {
    return [self = shared_from_this()](const std::vector<TWSharedValue>& entries) { self->OnFirstFetch(entries); };
  }

  void Submit() {
    if (submitted) return;
    submitted = true;
    if (LeaderboardService* service = LeaderboardService::Instance()) {
      service->SubmitDefault(levelId, score, [self = shared_from_this()] { self->OnSubmitted(); });
    }
  }

  void OnFirstFetch(const std::vector<TWSharedValue>& entries) {
    if (submitted) return;  // a retried fetch answering after the chain went on without it
    // Only the display depends on the screen; the submission below goes ahead even when the player
    // has already left.
    if (ResultsOnTop()) {
      if (LevelCompleteScreen* s = screen.Get()) {
        SetShown(s->previousRankLabel, true);
        WriteText(s->previousRankText, RankText(entries));
        SetShown(s->previousRankText, true);
      }
    }
    // Submitting only after this answer keeps the displayed rank the one from before the new
    // score.
    Submit();
  }

  void OnSubmitted() {
    // The second fetch waits for the submission to report back, so that its answer can include the
    // new score. Nobody would see it after the results have closed, so it is not requested then.
    if (!ResultsOnTop() || levelId.empty()) return;
    if (LeaderboardService* service = LeaderboardService::Instance()) {
      service->StartCoroutine(service->FetchEntries(
          levelId, 0, [self = shared_from_this()](const std::vector<TWSharedValue>& entries) { self->OnSecondFetch(entries); }));
    }
  }

  void OnSecondFetch(const std::vector<TWSharedValue>& entries) {
    if (!ResultsOnTop()) return;
    LevelCompleteScreen* s = screen.Get();
    if (s == nullptr) return;
    WriteText(s->newRankText, RankText(entries));
    SetShown(s->newRankText, true);
    // The marker appears together with the new rank, so it stays hidden when the chain stops
    // early.
    if (engine::GameObject* marker = s->rankChangeMarker.Get()) marker->SetActive(true);
  }
};

// Runs on the leaderboard service, which outlives the screen: the first fetch, then the
// submission when the fetch gave no answer.
engine::Coroutine RecordRankingRoutine(engine::Ref<LeaderboardService> service,
                                       std::shared_ptr<LevelCompleteCallbacks> callbacks) {
  // If the fetch answered, OnFirstFetch has already submitted and the call below does nothing. If
  // it ended silently, or the service is gone, the call below takes its place.
  if (LeaderboardService* s = service.Get()) co_await s->FetchEntries(callbacks->levelId, 0, callbacks->First());
  callbacks->Submit();
}

}  // namespace

LevelCompleteScreen* LevelCompleteScreen::Instance() { return engine::SceneInstance<LevelCompleteScreen>::Get(); }
void LevelCompleteScreen::Reset() { engine::SceneInstance<LevelCompleteScreen>::Reset(); }
void LevelCompleteScreen::Awake() { engine::SceneInstance<LevelCompleteScreen>::Claim(this); }
void LevelCompleteScreen::OnDestroy() {
  bindingsSubscription_ = engine::Subscription();
  engine::SceneInstance<LevelCompleteScreen>::Release(this);
}

// Goes by the id's prefix alone: "tw-b-04" counts, "tutorial-3" does not.
bool LevelCompleteScreen::IsCatalogueLevel(const std::string& levelId) {
  return std::any_of(std::begin(names::kCategoryPrefixes), std::end(names::kCategoryPrefixes),
                     [&levelId](const char* prefix) { return StartsWith(levelId, prefix); });
}

// What remains after the game's own levels are ruled out: no category prefix, no "tutorial-"
// prefix and the layout flag off. An id such as "abc" with the flag off qualifies.
bool LevelCompleteScreen::IsCommunityLevel(const std::string& levelId, bool ownLayoutFlag) {
  return !IsCatalogueLevel(levelId) && !StartsWith(levelId, names::kFurtherPrefix) && !ownLayoutFlag;
}

void LevelCompleteScreen::OnEnable() {
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&LevelCompleteScreen::RefreshPrompts>(this));
  // The subscription reports only later changes, so the prompts are also set once here.
  RefreshPrompts();
  SetLabels();
  GameClock::SetNormalSpeed();
  InputContextStack::Push(InputContext::LevelComplete);

  Required(SessionController::Instance(), "LevelCompleteScreen: no SessionController");
  const std::string levelId = SessionController::GetLevelId();
  LeaderboardService& leaderboard = Required(LeaderboardService::Instance(), "LevelCompleteScreen: no LeaderboardService");
  // The best is read before anything is submitted, so the comparison below is against earlier
  // results and not this one.
  const std::int32_t best = leaderboard.GetBestEntry(levelId);
  const std::int32_t total = ScoreLedger::GetTotal();

  WriteText(scoreText, IntStringCache::ToText(total));
  // The rank fields start hidden on each opening; the ranking chain turns them on when it has
  // something to show.
  SetShown(previousRankLabel, false);
  SetShown(previousRankText, false);
  SetShown(newRankText, false);
  if (engine::GameObject* marker = rankChangeMarker.Get()) marker->SetActive(false);
  // Grade 0 matches none of the three images, so all of them get their normal sprite.
  MarkGrade(0);

  LevelStore* levels = LevelStore::Instance();
  const LevelRecord* record = levels != nullptr ? levels->GetCurrent() : nullptr;
  // Without a current record the flag counts as off and the id alone decides.
  const bool community = IsCommunityLevel(levelId, record != nullptr && record->layout.thumbnailKeyEnabled);
  SetShown(ratingLabel, community);
  for (const auto& image : ratingImages) {
    if (engine::ui::Image* i = image.Get()) i->SetEnabled(community);
  }

  // Strictly greater: with a best of 500, a total of 500 is no new record and takes the other
  // branch, which still submits the result but waits for no answer.
  if (total > best) {
    SetShown(newRecordLabel, true);
    StartRecordRanking(levelId, total);
    if (SfxPool* pool = SfxPool::Instance()) {
      if (AssetReferenceHub* hub = AssetReferenceHub::Instance()) pool->Play2D(hub->resultsScreen);
    }
  } else {
    SetShown(newRecordLabel, false);
    leaderboard.Submit(levelId, -1, std::string(), total, nullptr);
  }

  if (community) {
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Unlock(names::kCommunityAchievement);
    StartCoroutine(LevelRatingFetchRoutine(this, levelId));
  }
  if (IsCatalogueLevel(levelId)) RecordFinishedLevel(levelId);

  GameHud& hud = Required(GameHud::Instance(), "LevelCompleteScreen: no GameHud");
  // The HUD stays hidden while this screen is enabled; OnDisable shows it again.
  hud.GetGameObject().SetActive(false);
  if (SessionReporter* reporter = SessionReporter::Instance()) reporter->Report(false);
  if (engine::GameObject* group = nextLevelGroup.Get()) group->SetActive(HasNextLevel());
  if (engine::GameObject* object = optionalObjectA.Get()) object->SetActive(false);
  if (engine::GameObject* object = optionalObjectB.Get()) object->SetActive(false);
}

// Treats the saved list as a set and derives the statistics from the whole list, so replaying a
// level sends the same numbers again instead of counting it twice.
void LevelCompleteScreen::RecordFinishedLevel(const std::string& levelId) {
  ProgressStore& progress = Required(ProgressStore::Instance(), "LevelCompleteScreen: no ProgressStore");
  // A reference into the progress store's data: the push_back below changes what Save writes.
  std::vector<std::string>& finished = progress.Data.otherLevels;
  const bool added = std::find(finished.begin(), finished.end(), levelId) == finished.end();
  if (added) finished.push_back(levelId);

  AchievementManager* achievements = AchievementManager::Instance();
  const auto n = static_cast<std::int32_t>(finished.size());
  // The progress is a fraction of the target: 9 finished levels of 18 report 0.5.
  PlatformServices::SetStat(names::kFinishedLevelsStat, n);
  PlatformServices::SetAchievementProgress(names::kFinishedLevelsAchievement,
                                           static_cast<float>(n) / names::kFinishedLevelsTarget);
  // The 18 here and the 6 in the loop repeat kFinishedLevelsTarget and kCategoryTarget as
  // integers; change each pair together, or the unlock and the reported progress will disagree.
  if (n >= 18 && achievements != nullptr) achievements->Unlock(names::kFinishedLevelsAchievement);
  for (int k = 0; k < 3; ++k) {
    // Recounted per category on each call: with ids "tw-a-1", "tw-a-2" and "tw-c-1" the counts are
    // 2, 0 and 1, and the first category reports 2 / 6.
    const auto count = static_cast<std::int32_t>(std::count_if(
        finished.begin(), finished.end(),
        [k](const std::string& id) { return StartsWith(id, names::kCategoryPrefixes[k]); }));
    PlatformServices::SetStat(names::kCategoryStats[k], count);
    PlatformServices::SetAchievementProgress(names::kCategoryAchievements[k],
                                             static_cast<float>(count) / names::kCategoryTarget);
    if (count >= 6 && achievements != nullptr) achievements->Unlock(names::kCategoryAchievements[k]);
  }
  // A quit from the results would otherwise lose the finished level.
  if (added) progress.Save();
}

// Undoes what OnEnable set up. The HUD is optional here, unlike in OnEnable, because it may
// already be gone when scenes are torn down.
void LevelCompleteScreen::OnDisable() {
  bindingsSubscription_ = engine::Subscription();
  if (GameHud* hud = GameHud::Instance()) hud->GetGameObject().SetActive(true);
  InputContextStack::PopIfTop(InputContext::LevelComplete);
}

void LevelCompleteScreen::Update() {
  // While another context lies on top, its key presses must not also restart or advance the level.
  if (InputContextStack::GetCurrent() != InputContext::LevelComplete) return;
  const bool restart = InputState::WasPlayerPressed(InputPlayer::First, static_cast<LogicalButton>(kRestartPadButton)) ||
                       InputState::WasKeyPressed(engine::Key::Enter) || InputState::WasKeyPressed(engine::Key::Space);
  // Restart is tested first and returns, so it wins when both buttons are pressed in the same
  // frame.
  if (restart) {
    Restart();
    return;
  }
  // Without a next level the button does nothing, in line with the group that OnEnable hides.
  if (!HasNextLevel()) return;
  if (InputState::WasPlayerPressed(InputPlayer::First, static_cast<LogicalButton>(kNextPadButton)) ||
      InputState::WasKeyPressed(engine::Key::C)) {
    NextLevel();
  }
}

// A one-way latch: the first caller gets true and later ones false. It keeps a double press, or
// two different exits, from unloading the results scene twice.
bool LevelCompleteScreen::BeginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void LevelCompleteScreen::Restart() {
  if (!BeginLeaving()) return;
  engine::SceneManager::UnloadSceneAsync(core_names::kResultsScene);
  Required(SessionController::Instance(), "LevelCompleteScreen: no SessionController").ReloadLevel();
}

void LevelCompleteScreen::NextLevel() {
  if (!BeginLeaving()) return;
  // Run outside the screen, because the routine unloads the screen's scene and must carry on
  // afterwards.
  CoroutineRunner::Run(NextLevelRoutine(this));
}

void LevelCompleteScreen::BackToTitle() {
  // Tested before the latch, so a refused call does not use up the one permitted exit.
  if (!ResultsOnTop()) return;
  if (!BeginLeaving()) return;
  Required(GameManager::Instance(), "LevelCompleteScreen: no GameManager").StartCoroutine(SceneUnloadRoutine());
}

void LevelCompleteScreen::Vote(std::int32_t grade) { StartCoroutine(LevelRatingVoteRoutine(this, grade)); }

void LevelCompleteScreen::OpenWebPage() { PlatformServices::OpenUrl(names::kWebPageUrl); }

void LevelCompleteScreen::OpenStorePage() {
  if (SteamPlatform* steam = SteamPlatform::Instance()) steam->OpenOverlayWebPage();
}

// FindNextLevel reports "none" as a record with an empty level id.
bool LevelCompleteScreen::HasNextLevel() const { return !FindNextLevel().levelId.empty(); }

// Runs on enable and after each controls change. The restart and next icons must name the inputs
// that Update reads; Space also restarts but has no icon. Without an icon library the images keep
// their present sprites.
void LevelCompleteScreen::RefreshPrompts() {
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  if (icons == nullptr) return;
  engine::ui::Sprite* restart = nullptr;
  engine::ui::Sprite* next = nullptr;
  engine::ui::Sprite* back = nullptr;
  if (InputMode::IsGamepadMode()) {
    restart = icons->IconForButton(InputPlayer::First, kRestartPadButton);
    next = icons->IconForButton(InputPlayer::First, kNextPadButton);
    // The cancel button's id is looked up rather than fixed, unlike the other two pad buttons.
    back = icons->IconForButton(InputPlayer::First, CoreHelpers::CancelButtonId());
  } else {
    restart = icons->IconForControlIndex(static_cast<int>(engine::Key::Enter));
    next = icons->IconForControlIndex(static_cast<int>(engine::Key::C));
    back = icons->IconForControlIndex(static_cast<int>(engine::Key::Escape));
  }
  if (engine::ui::Image* image = restartPrompt.Get()) image->SetSprite(restart);
  if (engine::ui::Image* image = nextPrompt.Get()) image->SetSprite(next);
  if (engine::ui::Image* image = backPrompt.Get()) image->SetSprite(back);
}

void LevelCompleteScreen::SetLabels() {
  WriteText(headingLabel, Localization::Get(names::kHeadingKey));
  WriteText(newRecordLabel, Localization::Get(names::kNewRecordKey));
  WriteText(previousRankLabel, Localization::Get(names::kRankCaptionKey));
  WriteText(ratingLabel, Localization::Get(names::kRatingPromptKey));
  WriteText(caption1, Localization::Get(names::kCaption1Key));
  WriteText(caption2, Localization::Get(names::kCaption2Key));
  WriteText(caption3, Localization::Get(names::kCaption3Key));
  WriteText(caption4, Localization::Get(names::kCaption4Key));
  WriteText(caption5, Localization::Get(names::kCaption5Key));
}

void LevelCompleteScreen::StartRecordRanking(const std::string& levelId, std::int32_t score) {
  // Without an id there is no ranking to ask for, so the chain is not started and the rank fields
  // stay hidden.
  if (levelId.empty()) return;
  LeaderboardService& service = Required(LeaderboardService::Instance(), "LevelCompleteScreen: no LeaderboardService");
  auto callbacks = std::make_shared<LevelCompleteCallbacks>();
  callbacks->screen = this;
  callbacks->levelId = levelId;
  callbacks->score = score;
  // The coroutine holds its own share of the callbacks, so they live on after this function
  // returns.
  service.StartCoroutine(RecordRankingRoutine(&service, callbacks));
}

// Shows one grade as chosen and the others as normal. The images run from grade 3 down to grade 1,
// so image i stands for grade 3 - i: grade 2 selects the image at index 1.
void LevelCompleteScreen::MarkGrade(std::int32_t grade) {
  const engine::Ref<engine::ui::Sprite>* normal[3] = {&ratingSprite3, &ratingSprite2, &ratingSprite1};
  const engine::Ref<engine::ui::Sprite>* chosen[3] = {&ratingSprite3Selected, &ratingSprite2Selected,
                                                      &ratingSprite1Selected};
  for (int i = 0; i < 3; ++i) {
    engine::ui::Image* image = ratingImages[static_cast<std::size_t>(i)].Get();
    if (image == nullptr) continue;
    image->SetSprite(grade == 3 - i ? chosen[i]->Get() : normal[i]->Get());
  }
}

// Finds the current level among the menu's buttons and returns the layout of the one after it,
// crossing into the following list at a list's end. With lists {A, B} and {C}, A leads to B, B to
// C, and C to an empty record. The result is also empty without a current record or menu, or when
// no button carries the id.
MapLayoutRecord LevelCompleteScreen::FindNextLevel() const {
  LevelStore* levels = LevelStore::Instance();
  const LevelRecord* record = levels != nullptr ? levels->GetCurrent() : nullptr;
  const FrontEndMenu* menu = FrontEndMenu::Instance();
  if (record == nullptr || menu == nullptr) return MapLayoutRecord{};
  const std::string& id = record->layout.levelId;
  // The menu's groups have fixed slots; a slot without a live button is not part of its list.
  std::vector<std::vector<const LevelButton*>> lists;
  // The lists are rebuilt with live buttons only, so "next" steps over empty slots and the last
  // live button counts as the end of its list.
  for (const std::vector<engine::Ref<LevelButton>>& group : menu->OrderedLevelLists()) {
    std::vector<const LevelButton*>& list = lists.emplace_back();
    for (const engine::Ref<LevelButton>& button : group) {
      if (const LevelButton* live = button.Get()) list.push_back(live);
    }
  }
  for (std::size_t k = 0; k < lists.size(); ++k) {
    const std::vector<const LevelButton*>& list = lists[k];
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The first button with the id decides; later duplicates are not looked at.
      if (list[i]->GetLayout().levelId != id) continue;
      const LevelButton* next = nullptr;
      if (i + 1 < list.size()) {
        next = list[i + 1];
      } else if (k + 1 < lists.size() && !lists[k + 1].empty()) {
        next = lists[k + 1].front();
      }
      return next != nullptr ? next->GetLayout() : MapLayoutRecord{};
    }
  }
  return MapLayoutRecord{};
}

engine::Coroutine LevelCompleteScreen::SceneUnloadRoutine() {
  // The unload may yield no operation, in which case the wait is skipped. Otherwise the results
  // scene is fully gone before the quit to the title begins.
  const std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(core_names::kResultsScene);
  while (unload != nullptr && !unload->IsDone()) co_await engine::NextFrame();
  co_await PauseMenu::QuitToTitleRoutine();
}

engine::Coroutine LevelCompleteScreen::NextLevelRoutine(engine::Ref<LevelCompleteScreen> screen) {
  MapLayoutRecord next;
  // The next level is worked out and copied before the unload, since the screen that finds it does
  // not survive that step.
  if (LevelCompleteScreen* s = screen.Get()) next = s->FindNextLevel();
  co_await SceneUnloadRoutine();
  // Fetched after the return to the title rather than before, so that the menu in place by then is
  // the one that starts the level.
  FrontEndMenu& menu = Required(FrontEndMenu::Instance(), "LevelCompleteScreen: no FrontEndMenu");
  co_await menu.PlayFromStartRoutine(next);
}

}  // namespace gamecore
