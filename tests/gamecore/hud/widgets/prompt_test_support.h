// Shared test support of the prompt entries: the content's prompt icons, a platform back-end
// whose confirm layout the test sets, and entries on images that start with the sprite "kept".
#pragma once

#include <memory>
#include <string>

#include "content/input/input_ui.h"
#include "gamecore/hud/widgets/input_prompt_entry.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/hud/hud_test_support.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore::testing {

using Mode = InputPromptEntry::PromptButtonMode;

inline std::string NameOf(const engine::ui::Sprite* sprite) { return sprite != nullptr ? sprite->Name() : "none"; }

class PromptTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    content::BuildPromptIcons();
    PlatformServices::Register(&backend);
    keep = engine::ui::Sprite::Create("kept");
  }
  std::shared_ptr<InputPromptEntry> MakeEntry(int key, int button, Mode mode) {
    auto entry = std::make_shared<InputPromptEntry>();
    entry->Image = engine::GameObject::Create("Glyph")->AddComponent<engine::ui::Image>();
    entry->Image->SetSprite(keep);
    entry->KeyboardKey = key;
    entry->PadButton = button;
    entry->Mode = mode;
    return entry;
  }
  FakePlatformBackend backend;
  engine::ui::Sprite* keep = nullptr;
};

}  // namespace gamecore::testing
