// ControlsSettingsPanel: stored bindings read back, rebinding by key, resets, the options and
// one write per save.
#include "gamecore/menus/controls_settings_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/device_info.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/cursor.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/foundation_names.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore::testing {
namespace {

using engine::GameObject;
using K = InputKey;

// Drives the controls panel through simulated keys and pad buttons, then inspects the live
// bindings, the bindings document and a fake platform backend that counts cloud writes. Rebinding
// starts with a button click, waits through frames and ends when HandleInput sees a usable key or
// Escape. Bindings, options and the waiting state are reached through static functions, so they
// are not tied to one panel object. Input must be followed by a Frame before HandleInput can see
// it, and changes stay in memory until a save, a commit or the quit path stores them.
class ControlsSettingsPanelTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // The fake is registered before SettingsFile exists, so the cloud writes counted by the tests
    // go to it from the start.
    PlatformServices::Register(&backend);
    store = GameObject::Create("settings")->AddComponent<SettingsFile>();
    Frame();
    store->Settings.LoadFromText("");
    store->Bindings.LoadFromText("");
  }

  ControlsSettingsPanel* MakePanel() {
    auto* panel = GameObject::Create("controls")->AddComponent<ControlsSettingsPanel>();
    panel->Overlay = GameObject::Create("overlay");
    // The overlay starts hidden, so finding it active later proves that a rebind click showed it.
    panel->Overlay->SetActive(false);
    panel->VibrationStepper = GameObject::Create("vibration")->AddComponent<OptionStepper>();
    panel->CursorLockStepper = GameObject::Create("lock")->AddComponent<OptionStepper>();
    panel->SystemCursorStepper = GameObject::Create("cursor")->AddComponent<OptionStepper>();
    panel->FamilyStepper = GameObject::Create("family")->AddComponent<OptionStepper>();
    // The steppers must be assigned by now: later SetIndex calls on them are expected to reach the
    // panel's handlers.
    panel->BindControls();
    return panel;
  }

  // Returns a copy of the pair. Current itself gives access to the live pair, which some tests
  // below assign through.
  static KeyPair Keys(KeyBinding binding) { return KeyBindings::Current(binding); }

  FakePlatformBackend backend;
  SettingsFile* store = nullptr;
};

TEST_F(ControlsSettingsPanelTest, RebindingTakesTheKeyAwayFromEveryOtherSlot) {
  struct Case {
    const char* name;
    KeyBinding binding;
    int slot;
    InputKey key;
    KeyBinding other;
    KeyPair bindingAfter;
    KeyPair otherAfter;
  };
  using B = KeyBinding;
  // Each row names the slot that receives the key, then the expected pairs of that binding and of
  // another one. In the first, W leaves PanForward, whose second slot keeps UpArrow. In the
  // second, a slot is given the key it already holds and nothing is lost. In the third, Minus
  // moves between two slots of the same binding, leaving the first empty. In the last, R is bound
  // instead of triggering the reset it performs when nothing waits.
  const Case cases[] = {
      {"W from pan forward", B::RotateClockwise, 0, K::W, B::PanForward, {K::W, K::None}, {K::None, K::UpArrow}},
      {"the key it holds", B::PanForward, 0, K::W, B::PanBack, {K::W, K::UpArrow}, {K::S, K::DownArrow}},
      {"the first slot's key", B::SpeedDown, 1, K::Minus, B::SpeedUp, {K::None, K::Minus}, {K::NumpadPlus, K::None}},
      {"R binds while waiting", B::Undo, 1, K::R, B::Redraw, {K::F3, K::R}, {K::None, K::None}},
  };
  ControlsSettingsPanel* panel = MakePanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the defaults, so a key taken away in one row is back in place for the
    // next.
    KeyBindings::ResetToDefaults();
    panel->OnRebindButton(static_cast<std::size_t>(c.binding), c.slot);
    EXPECT_TRUE(ControlsSettingsPanel::IsRebinding());
    EXPECT_TRUE(ControlsSettingsPanel::IsPressKeyOverlayActive());
    Key(K::Enter, true);  // not bindable: still waiting
    Frame();
    ControlsSettingsPanel::HandleInput();
    Key(K::Enter, false);
    Frame();
    // Enter was seen by HandleInput and refused. This must be an ASSERT, since the rest of the
    // case makes no sense once the wait has ended.
    ASSERT_TRUE(ControlsSettingsPanel::IsRebinding());
    // The click arrives while another slot is waiting. If it took over the wait, the key pressed
    // next would land in FastPan, which is checked below.
    panel->OnRebindButton(static_cast<std::size_t>(B::FastPan), 0);  // a second click is ignored
    Key(c.key, true);
    Frame();
    ControlsSettingsPanel::HandleInput();
    // The end is reported in the same frame as the key press; IsRebinding is checked for false
    // after the next frame.
    EXPECT_TRUE(ControlsSettingsPanel::RebindingEndedThisFrame());
    // The press has been consumed, so a later reader in this frame cannot also act on the key that
    // was just bound.
    EXPECT_FALSE(InputState::TryConsumeKeyPress(c.key, false)) << "the key press is the panel's";
    Key(c.key, false);
    Frame();
    EXPECT_FALSE(ControlsSettingsPanel::IsRebinding());
    EXPECT_FALSE(ControlsSettingsPanel::IsPressKeyOverlayActive());
    EXPECT_EQ(Keys(c.binding), c.bindingAfter);
    EXPECT_EQ(Keys(B::FastPan), (KeyPair{K::LeftShift, K::None}));
    EXPECT_EQ(Keys(c.other), c.otherAfter);
  }
}

TEST_F(ControlsSettingsPanelTest, EscapeCancelsOneFrameLaterAndKeepsTheBinding) {
  ControlsSettingsPanel* panel = MakePanel();
  panel->OnRebindButton(1, 0);
  Key(K::Escape, true);
  Frame();
  ControlsSettingsPanel::HandleInput();
  // Escape does not clear the flag at once, so code running later in the same frame can still tell
  // that this press belonged to the rebinding.
  EXPECT_TRUE(ControlsSettingsPanel::IsRebinding()) << "still set for the rest of the frame";
  Key(K::Escape, false);
  Frame();
  EXPECT_FALSE(ControlsSettingsPanel::IsRebinding());
  EXPECT_FALSE(ControlsSettingsPanel::IsPressKeyOverlayActive());
  EXPECT_EQ(Keys(KeyBinding::PanForward), (KeyPair{K::W, K::UpArrow}));
}

TEST_F(ControlsSettingsPanelTest, RAndThePadWestButtonResetAllBindingsWhileNothingWaits) {
  MakePanel();
  auto pad = AssignedPad();
  Frame();
  for (const bool usePad : {false, true}) {
    SCOPED_TRACE(usePad);
    // Writes through the live reference to give PanLeft a key that is not its default; otherwise
    // the reset would have nothing visible to undo.
    KeyBindings::Current(KeyBinding::PanLeft) = {K::Z, K::None};
    if (usePad) {
      PadButton(*pad, engine::GamepadButton::West, true);
    } else {
      Key(K::R, true);
    }
    Frame();
    ControlsSettingsPanel::HandleInput();
    EXPECT_EQ(Keys(KeyBinding::PanLeft), (KeyPair{K::A, K::LeftArrow}));
    // Whichever device asked for the reset, its press must be used up, so that nothing else reacts
    // to it in this frame.
    EXPECT_FALSE(usePad ? InputState::TryConsumePlayerPress(InputPlayer::First, LogicalButton::West, false)
                        : InputState::TryConsumeKeyPress(K::R, false));
    if (usePad) {
      PadButton(*pad, engine::GamepadButton::West, false);
    } else {
      Key(K::R, false);
    }
    // The release needs a frame of its own, so that the second pass starts with nothing held from
    // the first.
    Frame();
  }
}

TEST_F(ControlsSettingsPanelTest, SavedBindingsAndOptionsAreReadBackByAFreshRun) {
  // The identifier is set before any save because the controller family is stored in a section
  // whose name contains it, as the last check reads back.
  engine::DeviceInfo::SetUniqueIdentifier("pc-1");
  ControlsSettingsPanel* panel = MakePanel();
  ControlsSettingsPanel::Load();
  EXPECT_TRUE(ControlsSettingsPanel::VibrationEnabled()) << "an empty document: vibration on";
  EXPECT_EQ(panel->CursorLockStepper->GetIndex(), 0);
  panel->OnRebindButton(static_cast<std::size_t>(KeyBinding::Redraw), 1);
  Key(K::T, true);
  Frame();
  ControlsSettingsPanel::HandleInput();
  Key(K::T, false);
  panel->VibrationStepper->SetIndex(0);
  panel->CursorLockStepper->SetIndex(1);
  // Moving the stepper changes the cursor's lock mode immediately; storing the choice is a
  // separate step.
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Confined);
  EXPECT_FALSE(store->Bindings.Dirty()) << "the handlers do not save";
  ControlsSettingsPanel::SaveBindings();
  const std::string saved = store->Bindings.Text().value_or("");

  // The next run: defaults at wake, then the document.
  engine::Runtime::Current().DestroyImmediate(&panel->GetGameObject());
  Frame();
  // The static state outlives the destroyed panel, so it has to be cleared by hand to imitate a
  // new run. Without this, the T binding could survive in memory and the reload would prove
  // nothing.
  ControlsSettingsPanel::Reset();
  store->Bindings.LoadFromText(saved);
  ControlsSettingsPanel* next = MakePanel();
  // Before Load the new panel shows the default pair; T appears in the second slot only after the
  // document has been read.
  EXPECT_EQ(Keys(KeyBinding::Redraw), (KeyPair{K::R, K::None}));
  ControlsSettingsPanel::Load();
  EXPECT_EQ(Keys(KeyBinding::Redraw), (KeyPair{K::R, K::T}));
  EXPECT_FALSE(ControlsSettingsPanel::VibrationEnabled());
  EXPECT_EQ(ControlsSettingsPanel::CursorLockMode(), engine::CursorLockMode::Confined);
  EXPECT_EQ(next->CursorLockStepper->GetIndex(), 1);
  EXPECT_EQ(store->Bindings.GetInt("controls-device-pc-1", ControlsSettingsPanel::kFamilyKey, -1),
            next->FamilyStepper->GetIndex());
}

TEST_F(ControlsSettingsPanelTest, StoredOptionValuesCountAsOnOnlyWhenExactlyOne) {
  // 2 is a readable number other than 1, so it means off. The letter x cannot be read as a number,
  // so the default applies, and vibration defaults to on.
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"2", false}, {"0", false}, {"x", true}};
  MakePanel();
  for (const auto& [value, on] : cases) {
    SCOPED_TRACE(value);
    store->Bindings.LoadFromText(std::string("[controls]\r\nVibration=") + value + "\r\n");
    ControlsSettingsPanel::Load();
    EXPECT_EQ(ControlsSettingsPanel::VibrationEnabled(), on);
  }
}

TEST_F(ControlsSettingsPanelTest, EachSaveWritesTheFileOnceAndMirrorsOnce) {
  const std::string path = harness().DataFolder().string() + foundation_names::kBindingsFileName;
  store->Bindings.OpenFile(path);
  MakePanel();
  ControlsSettingsPanel::Load();
  const auto written = [&path] { return std::filesystem::last_write_time(path); };
  // The file time is pushed back to the earliest possible value, so a write is noticed however
  // coarse the file system's clock is.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::min());
  ControlsSettingsPanel::SaveBindings();
  EXPECT_NE(written(), std::filesystem::file_time_type::min()) << "the file was written";
  EXPECT_TRUE(store->Bindings.AutoSave());
  EXPECT_FALSE(store->Bindings.Dirty());
  // A save stores many keys, yet the cloud copy is sent once for the whole save, not once per key.
  EXPECT_EQ(backend.WritesTo(foundation_names::kBindingsCloudName), 1);
  IniDocument onDisk;
  onDisk.OpenFile(path);
  // A second document reads the file again from disk, so the check does not lean on values held in
  // memory. Keys are stored as the integer value of InputKey.
  EXPECT_EQ(onDisk.GetInt("controls", ControlsSettingsPanel::BindingKey(17, 0), -1), static_cast<int>(K::LeftAlt));

  KeyBindings::Current(KeyBinding::Undo)[1] = K::F4;
  ControlsSettingsPanel::CommitBindings();
  EXPECT_EQ(backend.WritesTo(foundation_names::kBindingsCloudName), 2) << "one mirror per commit";
}

TEST_F(ControlsSettingsPanelTest, SavingEndsAWaitingRebindingAndKeepsTheOverlay) {
  ControlsSettingsPanel* panel = MakePanel();
  panel->OnRebindButton(3, 0);
  ControlsSettingsPanel::SaveBindings();
  EXPECT_FALSE(ControlsSettingsPanel::IsRebinding());
  // SaveBindings ends the wait but leaves the overlay object active, so a caller cannot count on a
  // save to hide it.
  EXPECT_TRUE(panel->Overlay->ActiveSelf());
}

TEST_F(ControlsSettingsPanelTest, QuittingOnTheTitleStoresTheLiveBindingsAtOnce) {
  MakePanel();
  ControlsSettingsPanel::Load();
  // The menu component is disabled straight away, so the save on quitting must not depend on it
  // being enabled.
  GameObject::Create("title")->AddComponent<FrontEndMenu>()->SetEnabled(false);
  auto* manager = GameObject::Create("services")->AddComponent<GameManager>();
  KeyBindings::Current(KeyBinding::Undo)[1] = K::F4;  // rebound, not yet saved
  EXPECT_TRUE(manager->OnWantsToQuit()) << "no reporter: the quit passes after the saves";
  EXPECT_EQ(store->Bindings.GetInt("controls", ControlsSettingsPanel::BindingKey(13, 1), -1), static_cast<int>(K::F4));
  // The quit path mirrors the bindings once, just like an ordinary save.
  EXPECT_EQ(backend.WritesTo(foundation_names::kBindingsCloudName), 1);
}

}  // namespace
}  // namespace gamecore::testing
