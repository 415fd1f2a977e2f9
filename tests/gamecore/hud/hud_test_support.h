// Shared test support of the in-game interface: localisation tables written into a temporary
// content folder, language switches as the general settings make them, and labelled Text
// objects.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/ui/graphic.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/number_culture.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

class HudTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    root_ = harness().DataFolder() / "content";
    std::filesystem::create_directories(root_ / Localization::kResourcesFolder);
    WriteTables();
    Localization::LoadLanguageList();
    Localization::SetLanguage("en");
  }

  // Two languages; "fmt.bad" holds a stray brace and "fmt.two" needs two arguments.
  void WriteTables() {
    std::ofstream(root_ / Localization::kResourcesFolder / "texts.xml", std::ios::binary)
        << R"(<?xml version="1.0" encoding="utf-8"?>
<texts>
  <language code="en" culture="en-US"><t name="title">Title</t><t name="other">Other</t><t name="value">Value {0}</t><t name="fmt.bad">Bad {0</t><t name="fmt.two">{0} and {1}</t></language>
  <language code="de" culture="de-DE"><t name="title">Titel</t><t name="other">Anderes</t><t name="value">Wert {0}</t><t name="fmt.bad">Schlecht {0</t><t name="fmt.two">{0} und {1}</t></language>
</texts>
)";
    engine::Resources::SetRoot(root_);
  }

  // What the general settings do on a language switch.
  static void SwitchLanguage(const std::string& code) {
    Localization::SetLanguage(code);
    NumberCulture::SetByName(Localization::CultureNameOf(code));
    GlobalEvents::LanguageChanged().Raise();
  }

  static engine::ui::Text* MakeText(const std::string& name, const std::string& authored = "authored") {
    auto* object = engine::GameObject::Create(name);
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetText(authored);
    return text;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace gamecore::testing
