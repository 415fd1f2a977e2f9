// Hover targets: entering and leaving, the global switch, clicks, confirm and the variants.
#include "gamecore/interaction/hover_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamecore/presentation/renderer_material_swapper.h"
#include "gamecore/input/input_state.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore {
namespace {

// Makes hover targets that each have a highlight and report their events into one journal. The
// entries do not name the target, so tests call Take between steps to tell which action raised
// what.
class HoverTargetTest : public testing::InputTest {
 protected:
  template <class T = HoverTarget>
  T* Make(const std::string& name = "Target") {
    auto* object = engine::GameObject::Create(name);
    // The member follows the newest target. After a second Make, checks on swapper no longer
    // concern the first one.
    swapper = object->AddComponent<RendererMaterialSwapper>();
    swapper->SetHighlightAmount(0.5f);  // neither state, so every write shows
    T* target = object->AddComponent<T>();
    target->highlight = swapper;
    Watch(*target);
    return target;
  }
  void Watch(HoverTarget& target) {
    // The lambdas copy this shared pointer instead of capturing the fixture, so the journal lives
    // as long as the handlers that write to it.
    auto log = journal;
    target.HoverEntered.Add(engine::Delegate<void()>::Lambda(&target, [log] { log->push_back("Entered"); }));
    target.HoverExited.Add(engine::Delegate<void()>::Lambda(&target, [log] { log->push_back("Exited"); }));
    target.Clicked.Add(engine::Delegate<void()>::Lambda(&target, [log] { log->push_back("Clicked"); }));
    target.SecondaryClicked.Add(engine::Delegate<void()>::Lambda(&target, [log] { log->push_back("Secondary"); }));
  }
  // Returns the entries and empties the same vector in one step, so the handlers' copies of the
  // pointer stay valid.
  std::vector<std::string> Take() { return std::exchange(*journal, {}); }

  RendererMaterialSwapper* swapper = nullptr;
  std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
};

using Seen = std::vector<std::string>;

TEST_F(HoverTargetTest, EnterOnceExitAlways) {
  HoverTarget* target = Make();
  target->Deselect();  // never hovered: the exit still runs
  EXPECT_EQ(Take(), Seen{"Exited"});
  // The amount started at 0.5, so 0 proves that Deselect wrote the highlight although there was no
  // hover to end.
  EXPECT_EQ(swapper->CurrentAmount(), 0.0f);
  target->Select();
  // Already hovered: the second Select must not raise a second Entered.
  target->Select();
  EXPECT_EQ(Take(), Seen{"Entered"});
  EXPECT_TRUE(target->IsHovered());
  EXPECT_EQ(swapper->CurrentAmount(), 1.0f);
  target->Deselect();
  EXPECT_EQ(Take(), Seen{"Exited"});
  EXPECT_FALSE(target->IsHovered());
  EXPECT_EQ(swapper->CurrentAmount(), 0.0f);
}

TEST_F(HoverTargetTest, HoveringDisabledRefusesEnterButKeepsAHoverAndTheRevealShows) {
  auto* reveal = Make<HoverRevealTarget>();
  auto* revealObject = engine::GameObject::Create("Reveal");
  revealObject->SetActive(false);
  reveal->revealObject = revealObject;
  HoverTarget* plain = Make("Plain");
  plain->Select();
  // Drops the Entered of the plain target, so the empty check below is about the refused Select
  // alone.
  Take();
  HoverTarget::SetHoveringEnabled(false);
  reveal->Select();
  // The reveal is independent of the hover: the object appears even though the target refuses to
  // become hovered.
  EXPECT_TRUE(revealObject->ActiveSelf());
  EXPECT_FALSE(reveal->IsHovered());
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(plain->IsHovered());  // the switch does not end a hover that is on
  reveal->Deselect();
  EXPECT_FALSE(revealObject->ActiveSelf());
  // Exited comes from a target that never entered, so listeners cannot count on the two events
  // being paired.
  EXPECT_EQ(Take(), Seen{"Exited"});
}

TEST_F(HoverTargetTest, ClicksAndTheVariantThatLeavesOnClick) {
  HoverTarget* plain = Make("Plain");
  auto* variant = Make<HoverTargetVariant>("Variant");
  plain->Select();
  variant->Select();
  Take();
  // The target has a Click from each of its two click interfaces; the cast picks which one runs.
  static_cast<PrimaryClickTarget*>(plain)->Click();
  EXPECT_EQ(Take(), Seen{"Clicked"});
  EXPECT_TRUE(plain->IsHovered());
  static_cast<SecondaryClickTarget*>(plain)->Click();
  EXPECT_EQ(Take(), Seen{"Secondary"});
  static_cast<PrimaryClickTarget*>(variant)->Click();
  // The order matters here: the variant ends its hover before it reports the click, so a Clicked
  // handler finds it no longer hovered.
  EXPECT_EQ(Take(), (Seen{"Exited", "Clicked"}));
  EXPECT_FALSE(variant->IsHovered());
}

TEST_F(HoverTargetTest, DisablingExitsAHoverOrClearsTheHighlight) {
  HoverTarget* hovered = Make("Hovered");
  hovered->Select();
  Take();
  hovered->SetEnabled(false);
  EXPECT_EQ(Take(), Seen{"Exited"});
  EXPECT_FALSE(hovered->IsEnabled());
  HoverTarget* idle = Make("Idle");
  // This target was never hovered. Disabling it raises no Exited, unlike Deselect, but still takes
  // the highlight from 0.5 to 0.
  idle->SetEnabled(false);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(swapper->CurrentAmount(), 0.0f);
}

TEST_F(HoverTargetTest, ConfirmIsThePadButtonOrEnterForPlayerZero) {
  HoverTarget* target = Make();
  InputState::Initialize();
  auto pad = AssignedPad();
  Key(InputKey::Enter, true);
  Frame();
  EXPECT_TRUE(target->IsConfirmPressed(0));
  EXPECT_FALSE(target->IsConfirmPressed(1));
  // The press is still available after two confirm queries, so asking does not use it up.
  EXPECT_TRUE(InputState::TryConsumeKeyPress(InputKey::Enter, false));  // nothing consumed
  InputState::ConsumeKeyPress(InputKey::Enter);
  // Same frame and key still down: once the press is consumed, it no longer counts as a confirm.
  EXPECT_FALSE(target->IsConfirmPressed(0));
  // Enter is let go first, so that only the pad can make the next confirm true.
  Key(InputKey::Enter, false);
  Frame();
  // Without a platform layout the confirm button is the east face.
  PadButton(*pad, engine::GamepadButton::East, true);
  Frame();
  EXPECT_TRUE(target->IsConfirmPressed(0));
  EXPECT_FALSE(target->IsConfirmPressed(1));
}

}  // namespace
}  // namespace gamecore
