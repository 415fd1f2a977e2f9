// Shared test support of the level HUD: keyboard and mouse input, the prompt icons, a level
// store with one record, the shared coroutine runner, a session controller, a small
// localisation table in two languages, and the HUD as the level content builds it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "content/hud/level_hud.h"
#include "content/input/input_ui.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {

// Builds a complete level HUD around one level record so that derived tests can act on it at once.
// SetUp runs in dependency order: the text table and language, the prompt icons, the level store,
// the runner, events and session, and last the HUD that is built on top of them. The helpers then
// drive the HUD as a player would, by raising a button's click or by changing a setting and
// raising the event that announces it. Tests read the outcome back as sprite names and label
// texts.
class LevelHudTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Writes the table and sets the resource root first, so the language list and the "en" texts
    // come from this test's own folder.
    WriteTables();
    Localization::LoadLanguageList();
    Localization::SetLanguage("en");
    content::BuildPromptIcons();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    Frame();  // the store's start loads its slots
    // Assigned after the frame above, so that the loaded slots cannot replace the one record that
    // currentIndex 0 points to.
    levels->records.assign(1, LevelRecord());
    levels->currentIndex = 0;
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    engine::GameObject::Create("Events")->AddComponent<engine::ui::EventSystem>();
    session = engine::GameObject::Create("Session")->AddComponent<SessionController>();
    hud = content::BuildLevelHud();
  }

  // Valid only while slot 0 holds a record, as SetUp leaves it.
  LevelRecord& Record() { return *levels->records[0]; }

  static void Click(const engine::GameObject& object) {
    object.GetComponent<engine::ui::Button>()->OnClick().Raise();
  }
  static std::string SpriteOf(const engine::ui::Image* image) {
    const engine::ui::Sprite* sprite = image != nullptr ? image->GetSprite() : nullptr;
    return sprite != nullptr ? sprite->Name() : std::string("none");
  }
  // A sprite's name, with the pad family folder ("pad3/") written as "pad/".
  static std::string Glyph(const engine::ui::Image* image) {
    std::string name = SpriteOf(image);
    // "pad3/SouthButton" has its slash at 4 and becomes "pad/SouthButton"; "keys/Enter", "none"
    // and a pad name without a slash pass unchanged.
    if (name.rfind("pad", 0) == 0) {
      const std::size_t slash = name.find('/');
      if (slash != std::string::npos) name = "pad" + name.substr(slash);
    }
    return name;
  }
  // SetLanguage alone is not relied on to refresh labels; the event is raised after it, so
  // listeners already read the new language.
  static void SwitchLanguage(const std::string& code) {
    Localization::SetLanguage(code);
    GlobalEvents::LanguageChanged().Raise();
  }
  static void SwitchPresentation(bool gamepad) {
    InputMode::SetMode(gamepad);
    ControlsSettingsPanel::ControlsChanged().Raise();
  }

  LevelStore* levels = nullptr;
  SessionController* session = nullptr;
  GameHud* hud = nullptr;

 private:
  void WriteTables() {
    const std::filesystem::path root = harness().DataFolder() / "content";
    std::filesystem::create_directories(root / Localization::kResourcesFolder);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // root is set.
    std::ofstream(root / Localization::kResourcesFolder / "texts.xml", std::ios::binary)
        << R"(<?xml version="1.0" encoding="utf-8"?>
<texts>
  <language code="en" culture="en-US"><t name="hud.round_label">Round</t><t name="hud.objectives_label">Objectives</t><t name="hud.redraw_label">Redraw</t><t name="upgrades.kind_description">Upgrades of {0}{1}</t><t name="upgrades.kind_general">all</t><t name="upgrades.kind_gated">Traits</t><t name="upgrades.apply">Buy</t><t name="upgrades.apply_gated">Unlock</t><t name="hud.gamepad_hint">Hold RT</t></language>
  <language code="de" culture="de-DE"><t name="hud.round_label">Runde</t><t name="hud.objectives_label">Ziele</t><t name="hud.redraw_label">Neu ziehen</t><t name="upgrades.kind_description">Ausbau {0}{1}</t><t name="upgrades.kind_general">alle</t><t name="upgrades.kind_gated">Eigenschaften</t><t name="upgrades.apply">Kaufen</t><t name="upgrades.apply_gated">Freischalten</t><t name="hud.gamepad_hint">RT halten</t></language>
</texts>
)";
    engine::Resources::SetRoot(root);
  }
};

}  // namespace gamecore::testing
