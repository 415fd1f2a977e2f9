// ControlsSettingsPanel: the keyboard tab (the 18 rebindable bindings, rebound by pressing a key)
// and the pad tab (the fixed pad layout with the chosen prompt family), the cursor lock, system
// cursor, vibration and prompt-family options, and the wheel factors. It loads and saves the
// bindings document; ControlsChanged tells prompt widgets everywhere to re-read their icons.
//
// The options the rest of the game reads are statics and outlive the panel. The panel's
// operations are statics too, acting on the panel that woke last (nothing without one), as the
// title menu and the pause menu call them. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/input/cursor.h"
#include "engine/ui/graphic.h"
#include "gamecore/input/input_types.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {

class ControlsSettingsPanel : public engine::Component {
 public:
  static constexpr const char* kControlsSection = "controls";
  static constexpr const char* kDeviceInfix = "-device-";
  static constexpr const char* kVibrationKey = "Vibration";
  static constexpr const char* kSystemCursorKey = "SystemCursor";
  static constexpr const char* kCursorLockKey = "CursorLock";
  static constexpr const char* kFamilyKey = "IconFamily";
  static constexpr const char* kScrollFactorKey = "ScrollFactor";
  static constexpr const char* kOffKey = "OptionOff";
  static constexpr const char* kOnKey = "OptionOn";
  static constexpr const char* kCursorLockLabelKey = "CursorLockLabel";
  static constexpr const char* kSystemCursorLabelKey = "SystemCursorLabel";
  static constexpr const char* kResetHintKey = "ResetBindingsHint";
  static constexpr const char* kHeadingKey = "CameraBindingsHeading";
  static constexpr const char* kOverlayKey = "PressAKey";
  static constexpr const char* kFamilyLabelKey = "IconFamilyLabel";
  static constexpr const char* kVibrationLabelKey = "VibrationLabel";
  static constexpr const char* kLeftStickRowKey = "PadRowCameraPan";
  static constexpr const char* kRightStickPressRowKey = "PadRowRightStickPress";
  static constexpr const char* kFamilyNameKeys[5] = {"IconFamily0", "IconFamily1", "IconFamily2", "IconFamily3",
                                                     "IconFamily4"};
  static constexpr const char* kFixedFamilyNames[2] = {"Generic", "Handheld"};
  static constexpr int kFamilyCount = 7;
  static constexpr std::size_t kPadRowCount = 14;

  // The INI key of binding k's key slot j, and the localisation key of binding k's row.
  static std::string BindingKey(std::size_t binding, int slot);
  static std::string BindingLabelKey(std::size_t binding);

  struct BindingRow {
    engine::Ref<engine::ui::Text> Label;
    // A cell shows its key in the second image among its child images.
    std::array<engine::Ref<engine::GameObject>, 2> KeyCells;
  };
  // Row 0 shows the family's left-stick picture; rows with two buttons show both.
  struct PadRow {
    engine::Ref<engine::ui::Text> Label;
    std::array<engine::Ref<engine::ui::Image>, 2> Images;
  };
  // The fixed pad layout: the logical buttons of each pad row (None: no second image) and the
  // localisation key of its label (a keyboard row's, or its own).
  struct PadRowLayout {
    LogicalButton first;
    LogicalButton second;
    std::string labelKey;
  };
  static const std::array<PadRowLayout, kPadRowCount>& PadLayout();

  engine::Ref<engine::ui::Text> CursorLockLabel;
  engine::Ref<OptionStepper> CursorLockStepper;
  engine::Ref<engine::ui::Text> SystemCursorLabel;
  engine::Ref<OptionStepper> SystemCursorStepper;
  engine::Ref<engine::ui::Text> HintLabel;
  engine::Ref<engine::ui::Image> ResetPrompt;
  engine::Ref<engine::ui::Text> HeadingLabel;
  std::array<BindingRow, KeyBindings::kCount> BindingRows;
  engine::Ref<engine::GameObject> Overlay;
  engine::Ref<engine::ui::Text> OverlayLabel;
  engine::Ref<engine::ui::Text> OverlayActionText;
  engine::Ref<engine::GameObject> ExtraObject;
  engine::Ref<engine::ui::Text> FamilyLabel;
  engine::Ref<OptionStepper> FamilyStepper;
  engine::Ref<engine::ui::Text> VibrationLabel;
  engine::Ref<OptionStepper> VibrationStepper;
  std::array<PadRow, kPadRowCount> PadRows;
  // The title menu's prompt of the right stick press (key O outside gamepad mode).
  engine::Ref<engine::ui::Image> TitlePrompt;

  // Per-device section of the bindings document: the controls section + infix + device id.
  std::string DeviceSection = kControlsSection;

  static ControlsSettingsPanel* Instance();

  // None or Confined, the mode used outside gamepad mode; None before the load.
  static engine::CursorLockMode CursorLockMode();
  static void SetCursorLockMode(engine::CursorLockMode mode);
  // 1.0 at start; read from the settings document, never written.
  static float ScrollFactor();
  static void SetScrollFactor(float factor);
  // 1.0, never changed by the game.
  static float ScrollUnit();
  // Controller rumble when lives are lost; off before the load.
  static bool VibrationEnabled();
  static void SetVibrationEnabled(bool on);
  // Raised by RefreshPadPrompts; prompt widgets re-read their icons on it.
  static engine::Event<>& ControlsChanged();

  // A binding waits for its key: Escape then cancels rather than goes back.
  static bool IsRebinding();
  static void SetRebinding(bool waiting);
  // The press-a-key overlay is shown.
  static bool IsPressKeyOverlayActive();
  // A rebinding ended (a key bound or the wait cancelled) in this frame: its key press belongs
  // to the panel, not to the settings page.
  static bool RebindingEndedThisFrame();

  static void Load();
  // Ends a waiting rebinding and writes everything into the bindings document: one save of the
  // file, then the cloud mirror.
  static void SaveBindings();
  static void CommitBindings();
  // Each frame while the keyboard or pad tab shows. Marks the presses it acts on consumed.
  static void HandleInput();
  static void RefreshRows();
  static void RefreshPadPrompts();

  // The key cells' click handlers: binding's slot waits for a key.
  void OnRebindButton(std::size_t binding, int slot);
  void StartRebind(KeyPairView keys, int slot, const std::string& actionText);
  void ResetBindings();
  void OnCursorLockSelected(std::int32_t index);
  void OnSystemCursorSelected(std::int32_t index);
  void OnVibrationSelected(std::int32_t index);
  void OnIconFamilySelected(std::int32_t index);
  static void SetIconFamily(InputPlayer player, int family);
  void ShowExtraObject();
  // Wires the steppers' events and the key cells' buttons to the handlers.
  void BindControls();

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadValues();
  void SaveValues();
  void Step();
  void RefreshAll();
  void RefreshPrompts();
  void FinishRebind();
  engine::Coroutine CancelRebindRoutine();
  static std::vector<std::string> OnOff();
  static std::vector<std::string> FamilyNames();

  KeyPairView editedBinding_{KeyBindings::Current(KeyBinding::FastPan)};
  int editedSlot_ = 0;
  engine::Subscription modeSubscription_;
};

}  // namespace gamecore
