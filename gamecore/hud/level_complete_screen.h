// LevelCompleteScreen: the results screen over a finished level (won or lost). Enabling it runs
// the whole results flow once: score, best and the leaderboard, the rank before and after a new
// best, the rating row and achievement of community levels, the finished-level statistics of
// catalogue levels, the play-time report and the next level. Then it waits for restart, next
// level or the return to the title; the first of these marks the screen as leaving, and every
// later exit (a second key in the same frame, a click, the game manager's back) does nothing.
// Input context 4 is on top while it is up. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "engine/io/json_utility.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "gamecore/board/map_layout_record.h"

namespace gamecore {

class LevelCompleteScreen : public engine::Component {
 public:
  // The live screen, or null.
  static LevelCompleteScreen* Instance();

  engine::Ref<engine::ui::Text> headingLabel;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Text> newRecordLabel;     // enabled only for a new best
  engine::Ref<engine::ui::Text> previousRankLabel;  // shown once the rank before submission is known
  engine::Ref<engine::ui::Text> previousRankText;
  engine::Ref<engine::GameObject> rankChangeMarker;  // shown with the rank after the submission
  engine::Ref<engine::ui::Text> newRankText;
  engine::Ref<engine::ui::Text> ratingLabel;  // enabled only for community levels
  // The rating row: element 0 is grade 3, element 1 grade 2, element 2 grade 1.
  std::array<engine::Ref<engine::ui::Image>, 3> ratingImages;
  engine::Ref<engine::GameObject> optionalObjectA;  // deactivated on enable
  engine::Ref<engine::GameObject> optionalObjectB;
  engine::Ref<engine::ui::Text> caption1;
  engine::Ref<engine::ui::Text> caption2;
  engine::Ref<engine::ui::Text> caption3;
  engine::Ref<engine::ui::Image> backPrompt;
  engine::Ref<engine::ui::Text> caption4;
  engine::Ref<engine::ui::Image> restartPrompt;
  engine::Ref<engine::GameObject> nextLevelGroup;  // active only when a next level exists
  engine::Ref<engine::ui::Text> caption5;
  engine::Ref<engine::ui::Image> nextPrompt;
  engine::Ref<engine::ui::Sprite> ratingSprite3, ratingSprite3Selected;
  engine::Ref<engine::ui::Sprite> ratingSprite2, ratingSprite2Selected;
  engine::Ref<engine::ui::Sprite> ratingSprite1, ratingSprite1Selected;

  // Button handlers. The three exits do nothing once the screen is leaving.
  void Restart();
  void NextLevel();
  void BackToTitle();
  void Vote(std::int32_t grade);
  void OpenWebPage();
  // Only while the Steam back-end exists.
  void OpenStorePage();

  bool HasNextLevel() const;
  void RefreshPrompts();
  void SetLabels();
  void StartRecordRanking(const std::string& levelId, std::int32_t score);

  // The layout after the current level in the title menu's three lists, or the empty layout.
  MapLayoutRecord FindNextLevel() const;
  // Unloads the results scene, then returns to the title.
  static engine::Coroutine SceneUnloadRoutine();
  // Returns to the title, then starts the level after the screen's from its beginning.
  static engine::Coroutine NextLevelRoutine(engine::Ref<LevelCompleteScreen> screen);

  // Marks grade g in the rating row (none for a grade outside 1 to 3).
  void MarkGrade(std::int32_t grade);
  // An exit has started; later exits do nothing.
  bool IsLeaving() const { return leaving_; }

  // Level-id tests, by ordinal comparison.
  static bool IsCatalogueLevel(const std::string& levelId);
  static bool IsCommunityLevel(const std::string& levelId, bool ownLayoutFlag);

  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Marks the screen leaving; false when it already was.
  bool BeginLeaving();
  void RunRestart();
  void RunNextLevel();
  void RecordFinishedLevel(const std::string& levelId);

  bool leaving_ = false;
  engine::Subscription bindingsSubscription_;
};

// The player's grade of a level as the rating server answers it; 0 (or any value outside 1 to
// 3) is no grade.
struct LevelRatingAnswer {
  std::int32_t grade = 0;
  static constexpr auto JsonFields() { return std::tuple{engine::JsonField{"grade", &LevelRatingAnswer::grade}}; }
};

// The rating requests, run on the screen: the player's earlier grade, and a new vote.
engine::Coroutine LevelRatingFetchRoutine(engine::Ref<LevelCompleteScreen> screen, std::string levelId);
engine::Coroutine LevelRatingVoteRoutine(engine::Ref<LevelCompleteScreen> screen, std::int32_t grade);

}  // namespace gamecore
