// DevConsole: the gesture, the function keys, the command line and its commands.
#include "gamecore/core/dev_console.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/invariant_number.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_element.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/widgets/image_size_from_sprite.h"

namespace gamecore {
namespace {

// Hands the pointer out by reference, so Awake, OnDestroy and Reset write the same slot that
// Instance reads.
DevConsole*& InstanceSlot() {
  static DevConsole* instance = nullptr;
  return instance;
}

// Narrows a half-open range from both ends. Blank text ends with begin equal to end and gives an
// empty string.
std::string Trim(const std::string& text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Split on single spaces: two spaces in a row give an empty word.
std::vector<std::string> SplitOnSpace(const std::string& text) {
  std::vector<std::string> words;
  std::size_t from = 0;
  // Each pass cuts one word and continues after the space. The rest is added after the loop, so
  // even an empty text gives one word. "runtext a  b" with two spaces gives "runtext", "a", "" and
  // "b", and the text action then receives the empty word.
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', from)) {
    words.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  words.push_back(text.substr(from));
  return words;
}

void RunNamed(const std::map<std::string, DevConsole::Action>& table, const std::string& name) {
  const auto found = table.find(name);
  // An unknown name is ignored, and so is an entry that holds no function, because calling an
  // empty std::function throws.
  if (found != table.end() && found->second) found->second();
}

}  // namespace

const char* DevConsole::WordOf(DevCommand command) {
  switch (command) {
    case DevCommand::RunAction: return "run";
    case DevCommand::RunTextAction: return "runtext";
    case DevCommand::RunFirstAction: return "runa";
    case DevCommand::RunSecondAction: return "runb";
    case DevCommand::FieldOfView: return "fov";
    case DevCommand::RunThirdAction: return "runc";
    case DevCommand::NormalSpeed: return "speed";
    case DevCommand::Lives: return "lives";
    case DevCommand::FullLives: return "fulllives";
    case DevCommand::Action10: return "action10";
    case DevCommand::Action11: return "action11";
    case DevCommand::Action12: return "action12";
    case DevCommand::Action13: return "action13";
    case DevCommand::Action14: return "action14";
    case DevCommand::Action15: return "action15";
  }
  // Reached only by a value outside the enumerators, such as a bad cast. Without a default label
  // the compiler can warn when a new enumerator has no word.
  return "";
}

DevConsole* DevConsole::Instance() { return InstanceSlot(); }

void DevConsole::Reset() { InstanceSlot() = nullptr; }

void DevConsole::Awake() {
  InstanceSlot() = this;
  const auto word = [](DevCommand command) { return std::string(WordOf(command)); };
  // The handlers capture this and live in the component's own map, so a copy kept elsewhere must
  // not outlive the console. Each handler checks its own argument count. A missing argument
  // returns true, which lets Submit clear the line.
  commands[word(DevCommand::RunAction)] = [this](const Words& args) {
    if (!args.empty()) RunNamed(actions, args[0]);
    return true;
  };
  commands[word(DevCommand::RunTextAction)] = [this](const Words& args) {
    if (args.size() >= 2) {
      const auto found = textActions.find(args[0]);
      // Only the second argument is passed on: "runtext say hello world" gives the action "hello"
      // and drops "world".
      if (found != textActions.end() && found->second) found->second(args[1]);
    }
    return true;
  };
  commands[word(DevCommand::RunFirstAction)] = [this](const Words& args) {
    if (!args.empty()) RunNamed(firstActions, args[0]);
    return true;
  };
  commands[word(DevCommand::RunSecondAction)] = [this](const Words& args) {
    if (!args.empty()) RunNamed(secondActions, args[0]);
    return true;
  };
  commands[word(DevCommand::FieldOfView)] = [](const Words& args) {
    if (args.empty()) return true;
    const std::optional<float> value = ParseFinite(args[0]);
    if (!value) return false;
    // Without a rig or a camera the number is dropped, yet the command still counts as handled.
    if (CameraRig* rig = CameraRig::Instance(); rig != nullptr && rig->Camera) rig->Camera->fieldOfView = *value;
    return true;
  };
  commands[word(DevCommand::RunThirdAction)] = [this](const Words& args) {
    if (!args.empty()) RunNamed(thirdActions, args[0]);
    return true;
  };
  commands[word(DevCommand::NormalSpeed)] = [](const Words& args) {
    if (args.empty()) return true;
    const std::optional<float> value = ParseFinite(args[0]);
    if (!value) return false;
    // The normal speed and the current speed get the same number, the same pair of calls
    // ToggleNormalSpeed makes.
    GameClock::SetNormalSpeedValue(*value);
    GameClock::SetSpeed(*value);
    return true;
  };
  // The short circuit keeps args[0] from being read when no word follows the command.
  commands[word(DevCommand::Lives)] = [](const Words& args) { return args.empty() || SetLives(args[0]); };
  commands[word(DevCommand::FullLives)] = [](const Words&) { return SetLives(kFullLivesText); };
  // The loop relies on these enumerators having consecutive values. Their names go into actions
  // and not commands, so they are reached through the run command, as in "run action12".
  for (int id = static_cast<int>(DevCommand::Action10); id <= static_cast<int>(DevCommand::Action15); ++id) {
    actions[word(static_cast<DevCommand>(id))] = [] {};
  }
}

void DevConsole::Start() {
  if (engine::ui::InputField* field = inputField.Get()) {
    // The subscription is kept because the lambda holds this: OnDestroy must end it before the
    // component is gone.
    submitSubscription_ = field->OnSubmit().Subscribe(
        engine::Delegate<void(std::string)>::Lambda(this, [this](std::string text) { Submit(text); }));
  }
}

void DevConsole::OnDestroy() {
  submitSubscription_.Unsubscribe();
  // Clears the slot only while it still points here, so destroying an older console leaves a newer
  // one registered.
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

// Flips available once per press of both keys. The flip disarms the gesture, and it is armed again
// only in a frame where at least one key is up, so holding both does not toggle every frame. As
// armed starts false, keys already held in the first frame do nothing until one is released.
void DevConsole::UpdateGesture() {
  const bool both = InputState::IsKeyHeld(engine::Key::LeftCtrl) && InputState::IsKeyHeld(engine::Key::RightCtrl);
  if (armed && both) {
    available = !available;
    armed = false;
    if (!available && panel) panel->SetActive(false);
  } else if (!both) {
    armed = true;
  }
}

void DevConsole::TogglePanel() {
  engine::GameObject* window = panel.Get();
  if (window == nullptr) return;
  window->SetActive(!window->ActiveSelf());
  // The line is emptied on opening and on closing, so a half-typed command does not come back.
  if (inputField) inputField->SetText("");
  if (window->ActiveSelf()) {
    UISelection::Select(inputField.Get(), true);
    InputContextStack::Push(InputContext::DevConsole);
  } else {
    InputContextStack::PopIfTop(InputContext::DevConsole);
  }
}

void DevConsole::Update() {
  // Runs before the availability check, since the gesture is what makes an unavailable console
  // available.
  UpdateGesture();
  if (!available) return;
  if (InputState::WasKeyPressed(engine::Key::F2)) TogglePanel();
  if (InputState::WasKeyPressed(engine::Key::F7)) ToggleCanvases();
  if (InputState::WasKeyPressed(engine::Key::F8)) ToggleSizedImages();
  if (InputState::WasKeyPressed(engine::Key::F9)) ToggleNormalSpeed();
  if (InputState::WasKeyPressed(engine::Key::F4)) ToggleRunInBackground();
  if (InputState::WasKeyPressed(engine::Key::F5)) {
    if (InputIconLibrary* icons = InputIconLibrary::Instance()) {
      icons->PlayerFamilies[static_cast<InputPlayer>(kIconFamilyKey)] = kIconFamilyValue;
    }
  }
  // T can be part of a typed command, so it works the pause only while the panel is not showing.
  // The function keys type nothing and need no such test.
  if (InputState::WasKeyPressed(engine::Key::T) && !(panel && panel->ActiveInHierarchy())) {
    if (GameClock::IsStopped()) GameClock::SetNormalSpeed();
    else GameClock::Pause();
  }
}

// Runs one line: the first word picks the handler by exact, case-sensitive match, and the
// remaining words are its arguments. A blank line or an unknown word runs nothing but still clears
// the field.
void DevConsole::Submit(const std::string& text) {
  const std::vector<std::string> words = SplitOnSpace(Trim(text));
  if (!words.empty()) {
    const auto found = commands.find(words[0]);
    if (found != commands.end() && found->second) {
      // SplitOnSpace returns at least one word, so begin() + 1 is valid. For "fov 60" the handler
      // gets just "60", and for "fulllives" an empty list.
      const Words rest(words.begin() + 1, words.end());
      // A number that did not parse leaves the line and the selection as they are.
      if (!found->second(rest)) return;
    }
  }
  engine::ui::InputField* field = inputField.Get();
  if (field != nullptr) field->SetText("");
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  // Selects the field again only when the selection has moved elsewhere, so the next command can
  // be typed at once.
  if (events != nullptr && field != nullptr && events->CurrentSelectedGameObject() != &field->GetGameObject()) {
    UISelection::Select(field, true);
  }
}

std::optional<float> DevConsole::ParseFinite(const std::string& text) {
  const std::optional<float> value = engine::InvariantNumber::ParseFloat(text);
  // Infinity and NaN are refused along with unreadable text, because the callers write the number
  // straight into the camera or the game clock.
  if (!value || !std::isfinite(*value)) {
    engine::Debug::LogWarning("DevConsole: '" + text + "' is not a finite number");
    return std::nullopt;
  }
  return value;
}

// Sets the current level's lives to a number. Lowering goes through LoseLives, so the session
// handles it as a real loss, while raising writes the record and refreshes the display. With 20
// lives, "15" loses 5 and "30" stores 30.
bool DevConsole::SetLives(const std::string& text) {
  const std::optional<std::int32_t> parsed = engine::InvariantNumber::ParseInt32(text, engine::NumberStyle::Integer);
  if (!parsed) {
    engine::Debug::LogWarning("DevConsole: '" + text + "' is not a whole number");
    return false;
  }
  SessionController* session = SessionController::Instance();
  LevelStore* store = LevelStore::Instance();
  LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  // With no session or no current level there is nothing to change. The number itself was
  // readable, so the line is cleared as handled.
  if (session == nullptr || record == nullptr) return true;
  const std::int32_t n = *parsed;
  const std::int32_t current = record->lives;
  if (n < current) {
    session->LoseLives(current - n, nullptr);
  } else {
    record->lives = n;
    session->RefreshLivesDisplay();
  }
  return true;
}

void DevConsole::ToggleRunInBackground() {
  engine::Application::SetRunInBackground(!engine::Application::RunInBackground());
}

void DevConsole::ToggleNormalSpeed() {
  // Comparing with >= also settles a speed typed by hand: 5 goes to 20, while 20 or 50 goes to 2.
  const float next = GameClock::NormalSpeed() >= kFastNormalSpeed ? kSlowNormalSpeed : kFastNormalSpeed;
  GameClock::SetNormalSpeedValue(next);
  GameClock::SetSpeed(next);
}

void DevConsole::ToggleCanvases() {
  for (engine::ui::Canvas* canvas : engine::FindObjectsOfType<engine::ui::Canvas>()) {
    // Each canvas flips its own state, so one that was disabled before the first press is enabled
    // by it, and the interface is not simply hidden as a whole.
    canvas->SetEnabled(!canvas->Enabled());
  }
}

void DevConsole::ToggleSizedImages() {
  for (ImageSizeFromSprite* sized : engine::FindObjectsOfType<ImageSizeFromSprite>()) {
    if (engine::ui::Image* image = sized->Image.Get()) image->SetEnabled(!image->Enabled());
    // The image's parent may carry a layout element, which is flipped along with the image. This
    // happens even when the image reference is empty; an object without a parent is passed over.
    engine::Transform* parent = sized->GetGameObject().GetTransform().Parent();
    if (parent == nullptr) continue;
    if (auto* element = parent->GetGameObject().GetComponent<engine::ui::LayoutElement>()) {
      element->SetEnabled(!element->Enabled());
    }
  }
}

}  // namespace gamecore
