// DevConsole: the developer's console inside the game. Hidden and unavailable until both Ctrl
// keys are pressed together; then F2 opens a command line (field of view, game speed, lives)
// and a few function keys change the interface, the normal speed, running in the background
// and the pause. While its panel is open it owns the developer-console input context.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "engine/ui/input_field.h"

namespace gamecore {

// The console's vocabulary, in registration order: 1 to 9 are command words, 10 to 15 actions.
enum class DevCommand {
  RunAction = 1,
  RunTextAction = 2,
  RunFirstAction = 3,
  RunSecondAction = 4,
  FieldOfView = 5,
  RunThirdAction = 6,
  NormalSpeed = 7,
  Lives = 8,
  FullLives = 9,
  Action10 = 10,
  Action11 = 11,
  Action12 = 12,
  Action13 = 13,
  Action14 = 14,
  Action15 = 15,
};

class DevConsole : public engine::Component {
 public:
  using Words = std::vector<std::string>;
  // A command's handler: false when an argument did not parse (the line then stays).
  using Handler = std::function<bool(const Words&)>;
  using Action = std::function<void()>;

  // The words of the commands and the names of the actions.
  static const char* WordOf(DevCommand command);
  // What the full-lives command sets the lives to.
  static constexpr const char* kFullLivesText = "20";
  static constexpr float kFastNormalSpeed = 20.0f;
  static constexpr float kSlowNormalSpeed = 2.0f;
  static constexpr int kIconFamilyKey = 0;
  static constexpr int kIconFamilyValue = 1000;

  static DevConsole* Instance();

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::InputField> inputField;
  bool available = false;
  bool armed = false;

  std::map<std::string, Handler> commands;
  std::map<std::string, Action> actions;
  std::map<std::string, std::function<void(const std::string&)>> textActions;
  std::map<std::string, Action> firstActions;
  std::map<std::string, Action> secondActions;
  std::map<std::string, Action> thirdActions;

  // Parses and runs one line of the command line.
  void Submit(const std::string& text);

  static void ToggleRunInBackground();
  static void ToggleNormalSpeed();
  static void ToggleCanvases();
  static void ToggleSizedImages();

  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateGesture();
  void TogglePanel();
  static bool SetLives(const std::string& text);
  // The number of a word, or nothing after a warning (the player mistyped).
  static std::optional<float> ParseFinite(const std::string& text);

  engine::Subscription submitSubscription_;
};

}  // namespace gamecore
