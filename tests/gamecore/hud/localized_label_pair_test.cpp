// LocalizedLabelPair: the label from its key when enabled and on a language switch, the hidden
// object switched off, and no listening while disabled.
#include "gamecore/hud/localized_label_pair.h"

#include <gtest/gtest.h>

#include "gamecore/foundation/localization.h"
#include "gamecore/hud/hud_names.h"
#include "tests/gamecore/hud/level_hud_fixture.h"

namespace gamecore::testing {
namespace {

using LocalizedLabelPairTest = LevelHudTest;

TEST_F(LocalizedLabelPairTest, TheLabelFollowsTheLanguageWhileEnabled) {
  engine::GameObject* object = engine::GameObject::Create("Pair");
  object->SetActive(false);
  auto* pair = object->AddComponent<LocalizedLabelPair>();
  pair->Label = engine::GameObject::Create("Label", object)->AddComponent<engine::ui::Text>();
  pair->HiddenObject = engine::GameObject::Create("Hidden", object);
  object->SetActive(true);
  EXPECT_EQ(pair->Label->GetText(), Localization::Get(hud_names::kLabelPairKey));
  EXPECT_FALSE(pair->HiddenObject->ActiveSelf());
  pair->Label->SetText("stale");
  object->SetActive(false);
  SwitchLanguage("de");
  EXPECT_EQ(pair->Label->GetText(), "stale");
  object->SetActive(true);  // catches up
  EXPECT_EQ(pair->Label->GetText(), Localization::Get(hud_names::kLabelPairKey));
}

}  // namespace
}  // namespace gamecore::testing
