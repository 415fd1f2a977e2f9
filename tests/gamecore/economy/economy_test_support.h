// Test support of the economy: a level store with a current record, the HUD's score widget,
// objectives panel, row prefab and hint panel, a recording sound pool with the hub's clips, and
// a session controller that records level ends. The registry is cleared before the harness
// checks the static events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/graphic.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/foundation/thread_dispatcher.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "engine/ui/rect_transform.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/hint_panel.h"
#include "gamecore/hud/objective_hud_entry.h"
#include "gamecore/hud/score_widget.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

// Records every level end, in order (true: won).
class FakeSessionController : public SessionController {
 public:
  std::vector<bool> ends;
  void EndLevel(bool won) override {
    ends.push_back(won);
    SessionController::EndLevel(won);
  }
};

class EconomyTest : public GameTest {
 protected:
  static constexpr std::int32_t kSeed = 20240601;

  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject* object = engine::GameObject::Create("store");
    object->AddComponent<ThreadDispatcher>();
    store = object->AddComponent<LevelStore>();
    store->records.resize(LevelStore::kSlotCount);
    StepFrames(1);
    XorShiftRandom::Seed(kSeed);
  }

  void TearDown() override {
    ObjectiveRegistry::Clear();
    GameTest::TearDown();
  }

  LevelRecord& Record() { return *store->GetCurrent(); }
  MapLayoutRecord& Layout() { return Record().layout; }

  // The sound pool and the hub whose clips the ledger and objectives play.
  FakeSfxPool* MakeSounds() {
    engine::GameObject* object = engine::GameObject::Create("sounds");
    hub = object->AddComponent<AssetReferenceHub>();
    hub->objectivePoints = "objectivePoints";
    hub->surroundedTileBonus = "sixSides";
    hub->countingObjectiveAdvanced = "countingDone";
    sounds = object->AddComponent<FakeSfxPool>();
    return sounds;
  }

  FakeSessionController* MakeSession() {
    session = engine::GameObject::Create("session")->AddComponent<FakeSessionController>();
    return session;
  }

  // The HUD with its score widget, objectives panel and row prefab, and hint panel.
  GameHud* MakeHud() {
    engine::GameObject* root = engine::GameObject::Create("Hud");
    hud = root->AddComponent<GameHud>();
    engine::GameObject* widgetObject = engine::GameObject::Create("ScoreWidget", root);
    widgetObject->SetActive(false);
    widget = widgetObject->AddComponent<ScoreWidget>();
    widget->scoreText = engine::GameObject::Create("Score", widgetObject)->AddComponent<engine::ui::Text>();
    widget->rankText = engine::GameObject::Create("Rank", widgetObject)->AddComponent<engine::ui::Text>();
    widget->fillImage = engine::GameObject::Create("Fill", widgetObject)->AddComponent<engine::ui::Image>();
    widget->bestMarker = engine::GameObject::Create("Best", widgetObject);
    hud->ScoreWidget = widget;
    hud->ObjectivesPanel = engine::GameObject::Create("Objectives", root);
    hud->ObjectiveRowPrefab = engine::PrefabRegistry::Register("Test/ObjectiveRow", [] {
      engine::GameObject* row = engine::GameObject::Create("Row");
      row->AddComponent<engine::ui::RectTransform>();
      auto* entry = row->AddComponent<ObjectiveHudEntry>();
      engine::GameObject* label = engine::GameObject::Create("Label", row);
      label->AddComponent<engine::ui::RectTransform>();
      entry->DescriptionText = label->AddComponent<engine::ui::Text>();
      entry->LevelObjectiveMark = engine::GameObject::Create("Main", row);
      entry->SideObjectiveMark = engine::GameObject::Create("Side", row);
      entry->HighlightOverlay = engine::GameObject::Create("Highlight", row)->AddComponent<engine::ui::Image>();
      return row;
    });
    engine::GameObject* hintObject = engine::GameObject::Create("Hint", root);
    hintObject->SetActive(false);
    hint = hintObject->AddComponent<HintPanel>();
    hint->TitleText = engine::GameObject::Create("Title", hintObject)->AddComponent<engine::ui::Text>();
    hint->BodyText = engine::GameObject::Create("Body", hintObject)->AddComponent<engine::ui::Text>();
    // The hint's routine runs on the shared runner.
    engine::GameObject::Create("Runner", root)->AddComponent<CoroutineRunner>();
    hud->HintPanel = hint;
    return hud;
  }

  // The row of a registered objective.
  static ObjectiveHudEntry* RowOf(const ObjectiveBase& objective) { return objective.Entry.Get(); }
  static std::string LabelOf(const ObjectiveBase& objective) {
    const ObjectiveHudEntry* row = objective.Entry.Get();
    return row != nullptr && row->DescriptionText.Get() != nullptr ? row->DescriptionText->GetText() : std::string();
  }

  // The registered objectives of a class.
  template <class T>
  static std::vector<T*> RegisteredOf() {
    std::vector<T*> found;
    for (const auto& objective : ObjectiveRegistry::Registered()) {
      if (auto* t = dynamic_cast<T*>(objective.get())) found.push_back(t);
    }
    return found;
  }

  LevelStore* store = nullptr;
  AssetReferenceHub* hub = nullptr;
  FakeSfxPool* sounds = nullptr;
  FakeSessionController* session = nullptr;
  GameHud* hud = nullptr;
  ScoreWidget* widget = nullptr;
  HintPanel* hint = nullptr;
};

}  // namespace gamecore::testing
