// ControlsSettingsPanel: stored bindings, rebinding by key, the pad layout and the options.
#include "gamecore/menus/controls_settings_panel.h"

#include "engine/coro/waits.h"
#include "engine/core/device_info.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/events/delegate.h"
#include "engine/ui/button.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/input/controller_family.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_key_helpers.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/software_cursor.h"

namespace gamecore {
namespace {

struct ControlsStatics {
  ControlsSettingsPanel* instance = nullptr;
  engine::CursorLockMode cursorLockMode = engine::CursorLockMode::None;
  float scrollFactor = 1.0f;
  float scrollUnit = 1.0f;
  bool vibration = false;
  bool rebinding = false;
  std::int64_t rebindEndedFrame = -1;
};

ControlsStatics& S() {
  static ControlsStatics statics;
  return statics;
}

engine::Event<>& ChangedEvent() {
  static engine::Event<> event("ControlsSettingsPanel::ControlsChanged");
  return event;
}

void SetStepper(const engine::Ref<OptionStepper>& stepper, const std::vector<std::string>& options,
                std::int32_t index) {
  if (OptionStepper* s = stepper.Get()) {
    s->SetOptions(options, false);
    s->SetIndex(index);
  }
}

void Relabel(const engine::Ref<OptionStepper>& stepper, const std::vector<std::string>& options) {
  if (OptionStepper* s = stepper.Get()) s->SetOptions(options, true);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& key) {
  if (engine::ui::Text* t = text.Get()) t->SetText(Localization::Get(key));
}

// Player 0's prompt family: the icon library's entry, else what the controller looks like.
int PlayerFamily() {
  if (const InputIconLibrary* library = InputIconLibrary::Instance()) {
    const auto it = library->PlayerFamilies.find(InputPlayer::First);
    if (it != library->PlayerFamilies.end()) return it->second;
  }
  return ControllerFamily::Detect();
}

// The pad icon of a logical button for player 0; none where the library has no set for it.
engine::ui::Sprite* PadIcon(int button) {
  const InputIconLibrary* library = InputIconLibrary::Instance();
  if (library == nullptr || button == 0) return nullptr;
  try {
    return library->IconForButton(InputPlayer::First, button);
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

engine::ui::Sprite* KeyIcon(InputKey key) {
  const InputIconLibrary* library = InputIconLibrary::Instance();
  if (library == nullptr) return nullptr;
  try {
    return library->IconForControlIndex(static_cast<int>(key));
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

void SetImage(const engine::Ref<engine::ui::Image>& image, engine::ui::Sprite* sprite) {
  if (engine::ui::Image* i = image.Get()) i->SetSprite(sprite);
}

}  // namespace

std::string ControlsSettingsPanel::BindingKey(std::size_t binding, int slot) {
  return "Binding" + std::to_string(binding) + "Key" + std::to_string(slot);
}

std::string ControlsSettingsPanel::BindingLabelKey(std::size_t binding) { return "BindingRow" + std::to_string(binding); }

const std::array<ControlsSettingsPanel::PadRowLayout, ControlsSettingsPanel::kPadRowCount>&
ControlsSettingsPanel::PadLayout() {
  using B = LogicalButton;
  static const std::array<PadRowLayout, kPadRowCount> layout = {{
      {B::None, B::None, kLeftStickRowKey},  // the left-stick picture
      {B::RightStickUp, B::None, BindingLabelKey(5)},
      {B::RightStickDown, B::None, BindingLabelKey(6)},
      {B::LeftShoulder, B::None, BindingLabelKey(7)},
      {B::RightShoulder, B::None, BindingLabelKey(8)},
      {B::DpadDown, B::None, BindingLabelKey(10)},
      {B::DpadLeft, B::None, BindingLabelKey(11)},
      {B::DpadRight, B::None, BindingLabelKey(12)},
      {B::LeftStickPress, B::None, BindingLabelKey(13)},
      {B::RightTrigger, B::North, BindingLabelKey(14)},
      {B::RightTrigger, B::West, BindingLabelKey(15)},
      {B::RightTrigger, B::RightShoulder, BindingLabelKey(16)},
      {B::LeftTrigger, B::None, BindingLabelKey(17)},
      {B::RightStickPress, B::None, kRightStickPressRowKey},
  }};
  return layout;
}

ControlsSettingsPanel* ControlsSettingsPanel::Instance() { return S().instance; }
engine::CursorLockMode ControlsSettingsPanel::CursorLockMode() { return S().cursorLockMode; }
void ControlsSettingsPanel::SetCursorLockMode(engine::CursorLockMode mode) { S().cursorLockMode = mode; }
float ControlsSettingsPanel::ScrollFactor() { return S().scrollFactor; }
void ControlsSettingsPanel::SetScrollFactor(float factor) { S().scrollFactor = factor; }
float ControlsSettingsPanel::ScrollUnit() { return S().scrollUnit; }
bool ControlsSettingsPanel::VibrationEnabled() { return S().vibration; }
void ControlsSettingsPanel::SetVibrationEnabled(bool on) { S().vibration = on; }
engine::Event<>& ControlsSettingsPanel::ControlsChanged() { return ChangedEvent(); }
bool ControlsSettingsPanel::IsRebinding() { return S().rebinding; }
void ControlsSettingsPanel::SetRebinding(bool waiting) { S().rebinding = waiting; }

bool ControlsSettingsPanel::IsPressKeyOverlayActive() {
  const ControlsSettingsPanel* panel = Instance();
  return panel != nullptr && panel->Overlay && panel->Overlay->ActiveSelf();
}

bool ControlsSettingsPanel::RebindingEndedThisFrame() { return S().rebindEndedFrame == engine::Time::FrameCount(); }

void ControlsSettingsPanel::Reset() {
  S() = ControlsStatics{};
  ChangedEvent().RemoveAllListeners();
}

void ControlsSettingsPanel::Awake() {
  S().instance = this;
  KeyBindings::ResetToDefaults();
  modeSubscription_ = InputMode::ModeChanged().Subscribe(engine::Delegate<void()>::Lambda([] { RefreshPadPrompts(); }));
  DeviceSection = std::string(kControlsSection) + kDeviceInfix + engine::DeviceInfo::UniqueIdentifier();
}

void ControlsSettingsPanel::OnDestroy() {
  modeSubscription_ = engine::Subscription();
  if (S().instance == this) S().instance = nullptr;
}

void ControlsSettingsPanel::BindControls() {
  using D = engine::Delegate<void(std::int32_t)>;
  if (CursorLockStepper) CursorLockStepper->IndexChanged.Add(D::Member<&ControlsSettingsPanel::OnCursorLockSelected>(this));
  if (SystemCursorStepper) {
    SystemCursorStepper->IndexChanged.Add(D::Member<&ControlsSettingsPanel::OnSystemCursorSelected>(this));
  }
  if (VibrationStepper) VibrationStepper->IndexChanged.Add(D::Member<&ControlsSettingsPanel::OnVibrationSelected>(this));
  if (FamilyStepper) FamilyStepper->IndexChanged.Add(D::Member<&ControlsSettingsPanel::OnIconFamilySelected>(this));
  const engine::Ref<ControlsSettingsPanel> self(this);
  for (std::size_t b = 0; b < BindingRows.size(); ++b) {
    for (int slot = 0; slot < 2; ++slot) {
      engine::GameObject* cell = BindingRows[b].KeyCells[static_cast<std::size_t>(slot)].Get();
      engine::ui::Button* button = cell ? cell->GetComponent<engine::ui::Button>() : nullptr;
      if (button == nullptr) continue;
      button->OnClick().Add(engine::Delegate<void()>::Lambda([self, b, slot] {
        if (ControlsSettingsPanel* panel = self.Get()) panel->OnRebindButton(b, slot);
      }));
    }
  }
}

std::vector<std::string> ControlsSettingsPanel::OnOff() { return {Localization::Get(kOffKey), Localization::Get(kOnKey)}; }

std::vector<std::string> ControlsSettingsPanel::FamilyNames() {
  std::vector<std::string> names;
  for (const char* key : kFamilyNameKeys) names.push_back(Localization::Get(key));
  for (const char* name : kFixedFamilyNames) names.emplace_back(name);
  return names;
}

void ControlsSettingsPanel::Load() {
  if (ControlsSettingsPanel* panel = Instance()) panel->LoadValues();
}

void ControlsSettingsPanel::LoadValues() {
  SettingsFile* store = SettingsFile::Instance();
  IniDocument* bindings = store ? &store->Bindings : nullptr;
  const auto readInt = [bindings](const std::string& section, const std::string& key, std::int32_t fallback) {
    return bindings ? bindings->GetInt(section, key, fallback) : fallback;
  };

  for (std::size_t b = 0; b < KeyBindings::kCount; ++b) {
    KeyPair& keys = KeyBindings::Current(static_cast<KeyBinding>(b));
    for (int slot = 0; slot < 2; ++slot) {
      InputKey& key = keys[static_cast<std::size_t>(slot)];
      key = static_cast<InputKey>(readInt(kControlsSection, BindingKey(b, slot), static_cast<std::int32_t>(key)));
    }
  }

  S().vibration = readInt(kControlsSection, kVibrationKey, 1) == 1;
  SetStepper(VibrationStepper, OnOff(), S().vibration ? 1 : 0);

  const bool systemCursor = readInt(kControlsSection, kSystemCursorKey, 0) == 1;
  SetStepper(SystemCursorStepper, OnOff(), systemCursor ? 1 : 0);
  if (SoftwareCursor* cursor = SoftwareCursor::Instance()) cursor->SetUseSystemCursor(systemCursor);

  const bool confined = readInt(kControlsSection, kCursorLockKey, 0) == 1;
  S().cursorLockMode = confined ? engine::CursorLockMode::Confined : engine::CursorLockMode::None;
  SetStepper(CursorLockStepper, OnOff(), confined ? 1 : 0);
  engine::Cursor::SetLockState(S().cursorLockMode);

  int family = readInt(DeviceSection, kFamilyKey, ControllerFamily::Detect());
  if (family < 0 || family >= kFamilyCount) {
    engine::Debug::LogWarning("ControlsSettingsPanel: stored prompt family outside the list, using the detected one: " +
                              std::to_string(family));
    family = ControllerFamily::Detect();
  }
  if (InputIconLibrary* library = InputIconLibrary::Instance()) library->PlayerFamilies[InputPlayer::First] = family;
  SetStepper(FamilyStepper, FamilyNames(), family);

  S().scrollFactor = store ? store->Settings.GetFloat(kControlsSection, kScrollFactorKey, 1.0f) : 1.0f;

  SetImage(TitlePrompt, InputMode::IsGamepadMode() ? PadIcon(static_cast<int>(LogicalButton::RightStickPress))
                                                   : KeyIcon(InputKey::O));
}

void ControlsSettingsPanel::SaveBindings() {
  S().rebinding = false;  // the overlay keeps its state
  if (ControlsSettingsPanel* panel = Instance()) panel->SaveValues();
}

void ControlsSettingsPanel::SaveValues() {
  SettingsFile* store = SettingsFile::Instance();
  if (store == nullptr) return;
  IniDocument& doc = store->Bindings;
  doc.SetAutoSave(false);
  for (std::size_t b = 0; b < KeyBindings::kCount; ++b) {
    const KeyPair& keys = KeyBindings::Current(static_cast<KeyBinding>(b));
    for (int slot = 0; slot < 2; ++slot) {
      doc.SetInt(kControlsSection, BindingKey(b, slot), static_cast<std::int32_t>(keys[static_cast<std::size_t>(slot)]));
    }
  }
  doc.SetInt(DeviceSection, kFamilyKey, PlayerFamily());
  doc.SetInt(kControlsSection, kVibrationKey, S().vibration ? 1 : 0);
  doc.SetInt(kControlsSection, kCursorLockKey, S().cursorLockMode == engine::CursorLockMode::Confined ? 1 : 0);
  doc.SetInt(kControlsSection, kSystemCursorKey, SystemCursorStepper ? SystemCursorStepper->GetIndex() : 0);
  doc.SetAutoSave(true);
  doc.Save();
  store->MirrorBindings();
}

void ControlsSettingsPanel::CommitBindings() {
  SaveBindings();
  if (SettingsFile* store = SettingsFile::Instance()) store->MirrorBindings();
}

void ControlsSettingsPanel::HandleInput() {
  if (ControlsSettingsPanel* panel = Instance()) panel->Step();
}

void ControlsSettingsPanel::Step() {
  if (S().rebinding) {
    const InputKey key = InputKeyHelpers::ScanPressedKey();
    if (key == InputKey::None) return;
    InputState::ConsumeKeyPress(key);
    S().rebindEndedFrame = engine::Time::FrameCount();
    if (key == InputKey::Escape) {
      // The flag stays set for this frame, so the same press is no Back of the menu.
      StartCoroutine(CancelRebindRoutine());
      return;
    }
    std::vector<KeyPairView> current = KeyBindings::GetCurrentBindings();
    InputKeyHelpers::RemoveKeyFromBindings(key, current);
    editedBinding_[static_cast<std::size_t>(editedSlot_)] = key;
    RefreshAll();
    FinishRebind();
    return;
  }
  const bool padReset = InputState::TryConsumePlayerPress(InputPlayer::First, LogicalButton::West, true);
  const bool keyReset = !padReset && InputState::TryConsumeKeyPress(InputKey::R, true);
  if (padReset || keyReset) ResetBindings();
}

engine::Coroutine ControlsSettingsPanel::CancelRebindRoutine() {
  co_await engine::NextFrame();
  FinishRebind();
}

void ControlsSettingsPanel::FinishRebind() {
  S().rebinding = false;
  if (Overlay) Overlay->SetActive(false);
}

void ControlsSettingsPanel::OnRebindButton(std::size_t binding, int slot) {
  if (binding >= KeyBindings::kCount || slot < 0 || slot > 1) return;
  const engine::ui::Text* label = BindingRows[binding].Label.Get();
  StartRebind(KeyBindings::Current(static_cast<KeyBinding>(binding)), slot, label ? label->GetText() : std::string());
}

void ControlsSettingsPanel::StartRebind(KeyPairView keys, int slot, const std::string& actionText) {
  if (S().rebinding) return;
  S().rebinding = true;
  editedBinding_ = keys;
  editedSlot_ = slot == 1 ? 1 : 0;
  if (Overlay) Overlay->SetActive(true);
  if (OverlayActionText) OverlayActionText->SetText(actionText);
}

void ControlsSettingsPanel::ResetBindings() {
  KeyBindings::ResetToDefaults();
  RefreshAll();
}

void ControlsSettingsPanel::RefreshRows() {
  if (ControlsSettingsPanel* panel = Instance()) panel->RefreshAll();
}

void ControlsSettingsPanel::RefreshAll() {
  for (std::size_t b = 0; b < BindingRows.size(); ++b) {
    const BindingRow& row = BindingRows[b];
    SetText(row.Label, BindingLabelKey(b));
    const KeyPair& keys = KeyBindings::Current(static_cast<KeyBinding>(b));
    for (std::size_t slot = 0; slot < 2; ++slot) {
      engine::GameObject* cell = row.KeyCells[slot].Get();
      if (cell == nullptr) continue;
      const std::vector<engine::ui::Image*> images = cell->GetComponentsInChildren<engine::ui::Image>(true);
      if (images.size() >= 2) images[1]->SetSprite(KeyIcon(keys[slot]));
    }
  }
  SetText(CursorLockLabel, kCursorLockLabelKey);
  SetText(SystemCursorLabel, kSystemCursorLabelKey);
  SetText(HeadingLabel, kHeadingKey);
  SetText(OverlayLabel, kOverlayKey);
  SetText(FamilyLabel, kFamilyLabelKey);
  SetText(VibrationLabel, kVibrationLabelKey);
  SetText(HintLabel, kResetHintKey);
  for (std::size_t i = 0; i < PadRows.size(); ++i) SetText(PadRows[i].Label, PadLayout()[i].labelKey);
  Relabel(FamilyStepper, FamilyNames());
  Relabel(CursorLockStepper, OnOff());
  Relabel(SystemCursorStepper, OnOff());
  Relabel(VibrationStepper, OnOff());
  RefreshPrompts();
}

void ControlsSettingsPanel::RefreshPadPrompts() {
  if (ControlsSettingsPanel* panel = Instance()) {
    panel->RefreshPrompts();
  } else {
    ChangedEvent().Raise();
  }
}

void ControlsSettingsPanel::RefreshPrompts() {
  const InputIconLibrary* library = InputIconLibrary::Instance();
  for (std::size_t i = 0; i < PadRows.size(); ++i) {
    const PadRowLayout& row = PadLayout()[i];
    if (i == 0) {
      engine::ui::Sprite* stick = nullptr;
      if (library != nullptr) {
        try {
          stick = library->LeftStick(PlayerFamily());
        } catch (const std::out_of_range&) {
          stick = nullptr;
        }
      }
      SetImage(PadRows[i].Images[0], stick);
      continue;
    }
    SetImage(PadRows[i].Images[0], PadIcon(static_cast<int>(row.first)));
    if (row.second != LogicalButton::None) SetImage(PadRows[i].Images[1], PadIcon(static_cast<int>(row.second)));
  }
  SetImage(ResetPrompt, InputMode::IsGamepadMode() ? PadIcon(static_cast<int>(LogicalButton::West)) : KeyIcon(InputKey::R));
  ChangedEvent().Raise();
}

void ControlsSettingsPanel::OnCursorLockSelected(std::int32_t index) {
  S().cursorLockMode = index == 1 ? engine::CursorLockMode::Confined : engine::CursorLockMode::None;
  engine::Cursor::SetLockState(S().cursorLockMode);
}

void ControlsSettingsPanel::OnSystemCursorSelected(std::int32_t index) {
  if (SoftwareCursor* cursor = SoftwareCursor::Instance()) cursor->SetUseSystemCursor(index == 1);
}

void ControlsSettingsPanel::OnVibrationSelected(std::int32_t index) { S().vibration = index == 1; }

void ControlsSettingsPanel::OnIconFamilySelected(std::int32_t index) { SetIconFamily(InputPlayer::First, index); }

void ControlsSettingsPanel::SetIconFamily(InputPlayer player, int family) {
  if (InputIconLibrary* library = InputIconLibrary::Instance()) library->PlayerFamilies[player] = family;
  RefreshPadPrompts();
}

void ControlsSettingsPanel::ShowExtraObject() {
  if (ExtraObject) ExtraObject->SetActive(true);
}

}  // namespace gamecore
