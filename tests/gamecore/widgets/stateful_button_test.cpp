// Tests of the stateful button: its events and operations against its states (sprite, objects,
// selection object, tint and the four shader floats), the release routine and the fader clock.
#include "gamecore/widgets/stateful_button.h"

#include <functional>

#include "content/input/input_ui.h"
#include "engine/core/time.h"
#include "gamecore/widgets/ui_material_faders.h"
#include "gamecore/widgets/widget_names.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

// Calls a button's event handlers and operations directly and compares the look that results with
// expected values. Build makes the button and records its parts in the fixture, and Read turns
// their current state into a Look. The later tests cover waking and destruction, a lost target
// image, and a release routine that needs a software cursor and a further frame. The last ones
// check the fader's clock and a button that has no fader.
const engine::Color kNormal{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kActive{1.0f, 0.8f, 0.2f, 1.0f};

// The members describe the button built last, since each Build call overwrites them. Read must
// therefore be given that same button.
class StatefulButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    normalSprite = engine::ui::Sprite::Create("normal");
    activeSprite = engine::ui::Sprite::Create("active");
  }

  // A button built inactive, so it wakes with its fields set.
  StatefulButton* Build(bool withFader = false) {
    engine::GameObject* object = RectObject("Button", 100, 100, 200, 80);
    object->SetActive(false);
    auto* image = object->AddComponent<engine::ui::Image>();
    // NormalSprite and NormalColor are not assigned anywhere here. The button takes them from this
    // image and from the label when it wakes, so both must have their looks before the activation
    // below.
    image->SetSprite(normalSprite);
    engineButton = object->AddComponent<engine::ui::Button>();
    auto* label = engine::GameObject::Create("Label", object)->AddComponent<engine::ui::Text>();
    label->SetColor(kNormal);
    decoration = engine::GameObject::Create("Glow", object);
    selection = engine::GameObject::Create("Frame", object);
    auto* button = object->AddComponent<StatefulButton>();
    button->TargetImage = image;
    button->ActiveSprite = activeSprite;
    button->ActiveObjects = {decoration};
    button->SelectionObject = selection;
    button->ActiveColor = kActive;
    button->TintGraphic = label;
    // Added after the button but before the activation. Nothing assigns the button's Fader by
    // hand, so the two find each other as they wake.
    if (withFader) object->AddComponent<UIMaterialFaders>();
    object->SetActive(true);
    return button;
  }

  // Read fills this by position, so the order of the fields must match the order of its list.
  struct Look {
    bool activeSprite = false;
    bool objects = false;
    bool selectionObject = false;
    bool activeTint = false;
    float selection = 0, hover = 0, enabled = 1, mark = 0;
  };
  // It follows the material pointer unchecked, so the button must already have woken and made its
  // copy.
  Look Read(const StatefulButton& button) const {
    const engine::Material& m = *button.GetMaterialInstance();
    return {button.TargetImage->GetSprite() == activeSprite,
            decoration->ActiveSelf(),
            selection->ActiveSelf(),
            button.TintGraphic->GetColor() == kActive,
            m.GetFloat(kShaderSelectionProperty),
            m.GetFloat(kShaderHoverProperty),
            m.GetFloat(kShaderEnabledProperty),
            m.GetFloat(kShaderMarkProperty)};
  }

  engine::ui::Sprite* normalSprite = nullptr;
  engine::ui::Sprite* activeSprite = nullptr;
  engine::ui::Button* engineButton = nullptr;
  engine::GameObject* decoration = nullptr;
  engine::GameObject* selection = nullptr;
};

TEST_F(StatefulButtonTest, EventsAndOperationsAgainstStates) {
  using Steps = std::function<void(StatefulButtonTest&, StatefulButton&)>;
  // The expected fields come in the same order as those of Look, with the four floats last.
  struct Case {
    const char* name;
    Steps steps;
    bool activeSprite, objects, selectionObject, activeTint;
    float selection, hover, enabled, mark;
  };
  const auto enter = [](StatefulButtonTest& t, StatefulButton& b) { auto e = t.Pointer(); b.OnPointerEnter(e); };
  const auto exit = [](StatefulButtonTest& t, StatefulButton& b) { auto e = t.Pointer(); b.OnPointerExit(e); };
  const auto down = [](StatefulButtonTest& t, StatefulButton& b) { auto e = t.Pointer(); b.OnPointerDown(e); };
  const auto rightDown = [](StatefulButtonTest& t, StatefulButton& b) {
    auto e = t.Pointer(engine::ui::PointerButton::Right);
    b.OnPointerDown(e);
  };
  const auto select = [](StatefulButtonTest& t, StatefulButton& b) { auto e = t.Base(); b.OnSelect(e); };
  const auto deselect = [](StatefulButtonTest& t, StatefulButton& b) { auto e = t.Base(); b.OnDeselect(e); };
  // Both steps are captured by value, so the combined one stays valid after the arguments are
  // gone. The comma runs the first before the second.
  const auto then = [](Steps a, Steps b) {
    return [a, b](StatefulButtonTest& t, StatefulButton& s) { a(t, s), b(t, s); };
  };
  // A press shows selection 1 but leaves the selection object off, while the rows that end up
  // selected turn it on. A mark switches sprite and objects without the tint. A selection held
  // through SetSelected outlasts a deselect and a press, and can show hover 1 at the same time,
  // but a reset ends it.
  const Case cases[] = {
      {"woken", [](auto&, auto&) {}, false, false, false, false, 0, 0, 1, 0},
      {"hovered", enter, true, true, false, true, 0, 1, 1, 0},
      {"hover left again", then(enter, exit), false, false, false, false, 0, 0, 1, 0},
      {"pressed", down, true, true, false, true, 1, 0, 1, 0},
      {"right press", rightDown, false, false, false, false, 0, 0, 1, 0},
      {"selected", select, true, true, true, true, 1, 0, 1, 0},
      {"deselected", then(select, deselect), false, false, false, false, 0, 0, 1, 0},
      {"marked: no tint", [](auto&, StatefulButton& b) { b.SetMarked(true); }, true, true, false, false, 0, 0, 1, 1},
      {"held selection ignores deselect and press",
       then([](auto&, StatefulButton& b) { b.SetSelected(true); }, then(deselect, down)), true, true, true, true, 1, 0,
       1, 0},
      {"held selection still hovers", then([](auto&, StatefulButton& b) { b.SetSelected(true); }, enter), true, true,
       true, true, 1, 1, 1, 0},
      {"reset clears a held selection",
       then([](auto&, StatefulButton& b) { b.SetSelected(true); },
            [](auto&, StatefulButton& b) { b.ResetVisualState(); }),
       false, false, false, false, 0, 0, 1, 0},
      {"not interactable ignores the press", then([](auto&, StatefulButton& b) { b.SetInteractable(false); }, down),
       false, false, false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new button, so no state carries over from the row before.
    StatefulButton* button = Build();
    c.steps(*this, *button);
    const Look look = Read(*button);
    EXPECT_EQ(look.activeSprite, c.activeSprite);
    EXPECT_EQ(look.objects, c.objects);
    EXPECT_EQ(look.selectionObject, c.selectionObject);
    EXPECT_EQ(look.activeTint, c.activeTint);
    EXPECT_EQ(look.selection, c.selection);
    EXPECT_EQ(look.hover, c.hover);
    EXPECT_EQ(look.enabled, c.enabled);
    EXPECT_EQ(look.mark, c.mark);
    // Removed at once, without waiting for a frame, so that only one button exists when the next
    // row builds its own.
    runtime().DestroyImmediate(&button->GetGameObject());
  }
}

TEST_F(StatefulButtonTest, WakeCopiesTheMaterialTakesTheDefaultsAndWhitensTheButtonTints) {
  StatefulButton* button = Build();
  engine::Material* copy = button->GetMaterialInstance();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(button->TargetImage->GetMaterial(), copy);
  // The copy must differ from the shared default material, or one button's floats would show on
  // other graphics that use it.
  EXPECT_NE(copy, engine::ui::Graphic::DefaultMaterial());
  EXPECT_EQ(button->NormalSprite.Get(), normalSprite);
  EXPECT_EQ(button->NormalColor, kNormal);
  EXPECT_EQ(engineButton->Colors().highlightedColor, engine::Color::White());
  EXPECT_EQ(engineButton->Colors().disabledColor, engine::Color::White());
  // Waking whitens the tints with a single refresh. Later enables must find them already white and
  // leave this count at 1.
  EXPECT_EQ(engineButton->RefreshCount(), 1);
  button->SetEnabled(false);
  button->SetEnabled(true);  // nothing changes: no refresh
  EXPECT_EQ(engineButton->RefreshCount(), 1);
  button->SetInteractable(false);
  EXPECT_FALSE(engineButton->Interactable());
  // This reference turns null when the material is destroyed, which shows that the copy does not
  // outlive its button.
  const engine::Ref<engine::Material> ref = copy;
  runtime().Destroy(&button->GetGameObject());
  Frame();
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(StatefulButtonTest, SetSelectedWithoutATargetImageChangesNothing) {
  StatefulButton* button = Build();
  // Taken away after waking, so the button is otherwise fully set up. SetSelected then leaves both
  // the state and its lock untouched.
  button->TargetImage = nullptr;
  button->SetSelected(true);
  EXPECT_FALSE(button->Selected);
  EXPECT_FALSE(button->SelectionLocked);
}

TEST_F(StatefulButtonTest, ARightReleaseClearsPressedWithoutTheReleaseRoutine) {
  content::BuildSoftwareCursor();
  StatefulButton* button = Build();
  button->TargetImage->SetRaycastTarget(false);  // the mouse alone sends no pointer events
  // The cursor has to be over the button here. If the release routine ran, hover would return on
  // the next frame, so a false Hovered after it shows that the routine never started.
  MouseMove(150, 150);  // over the button
  Frame();
  auto press = Pointer();
  button->OnPointerDown(press);
  auto right = Pointer(engine::ui::PointerButton::Right);
  button->OnPointerUp(right);
  EXPECT_FALSE(button->Pressed);
  Frame();
  EXPECT_FALSE(button->Hovered);
}

TEST_F(StatefulButtonTest, AfterAClickTheHoverReturnsOneFrameLaterWhileTheCursorIsOnTheEdge) {
  content::BuildSoftwareCursor();
  StatefulButton* button = Build();
  button->TargetImage->SetRaycastTarget(false);  // the mouse alone sends no pointer events
  // The button spans 100 to 300 across and 100 to 180 up, so this point lies exactly on its
  // corner.
  MouseMove(300, 180);  // the upper-right corner, bounds included
  Frame();
  auto e = Pointer();
  button->OnPointerDown(e);
  button->OnPointerUp(e);
  // The release clears hover and selection at once. Only the next frame looks at the cursor and
  // brings hover back.
  EXPECT_FALSE(button->Hovered);
  EXPECT_EQ(Read(*button).selection, 0.0f);
  Frame();
  EXPECT_TRUE(button->Hovered);
  EXPECT_EQ(Read(*button).hover, 1.0f);
  // Outside, the look stays as it is.
  button->ResetVisualState();
  // One unit past the right edge. The reset above cleared the hover left from the first half, so a
  // true value could come only from this release.
  MouseMove(301, 180);
  Frame();
  button->OnPointerUp(e);
  Frame();
  EXPECT_FALSE(button->Hovered);
}

TEST_F(StatefulButtonTest, TheFaderFloatCountsUnscaledSecondsSinceTheLastRestartAtTimeScaleZero) {
  // Scaled time now stands still, so any progress of the float must come from unscaled time.
  engine::Time::SetTimeScale(0.0f);
  StatefulButton* button = Build(/*withFader=*/true);
  ASSERT_NE(button->Fader.Get(), nullptr);
  EXPECT_TRUE(button->Fader->Shared);
  EXPECT_EQ(button->Fader->Material.Get(), button->GetMaterialInstance());
  StepFrames(4, 0.25);
  // Four steps of 0.25 s since waking make 1.0. The enter below starts again from zero, and two
  // more steps make 0.5.
  EXPECT_FLOAT_EQ(button->GetMaterialInstance()->GetFloat(kShaderFadeTimeProperty), 1.0f);
  auto e = Pointer();
  button->OnPointerEnter(e);  // neither selected nor marked: restarts
  StepFrames(2, 0.25);
  EXPECT_FLOAT_EQ(button->GetMaterialInstance()->GetFloat(kShaderFadeTimeProperty), 0.5f);
  button->SetMarked(true);  // hovered: no restart
  StepFrames(1, 0.25);
  // The count runs on from 0.5 to 0.75. A restart by the mark would have left 0.25.
  EXPECT_FLOAT_EQ(button->GetMaterialInstance()->GetFloat(kShaderFadeTimeProperty), 0.75f);
}

// The fader is optional, so marking and selecting must reach the material and the objects without
// one.
TEST_F(StatefulButtonTest, WithoutAFaderEveryChangeStillUpdates) {
  StatefulButton* button = Build();
  button->SetMarked(true);
  EXPECT_EQ(Read(*button).mark, 1.0f);
  button->SetSelected(true);
  EXPECT_TRUE(Read(*button).selectionObject);
}

}  // namespace
}  // namespace gamecore::testing
