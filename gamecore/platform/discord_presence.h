// Shows the game in the player's Discord profile. Works on its own (not a platform back-end):
// when Discord is absent or fails it switches itself off for good, silently.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "sdk/discord/core.h"

namespace gamecore {

class DiscordPresence : public engine::Component {
 public:
  static constexpr const char* kDetailsText = "Building a hex realm";

  // Scene data: the Discord application id in decimal, and the image shown when an activity
  // names none.
  std::optional<std::string> ApplicationIdText;
  std::string DefaultLargeImageKey;

  bool IsInitialised() const { return initialised_; }
  void SetActivity(const std::string& details, const std::string& state, std::int32_t partyCurrent,
                   std::int32_t partyMax, const std::optional<std::string>& largeImageKey);
  void SetActivity(const std::string& details, const std::string& state,
                   const std::optional<std::string>& largeImageKey);
  void OnCurrentUserUpdate();
  // Teardown at quit: disposes of the client while on.
  void Shutdown();

  // A signed 64-bit decimal with white space around it and an optional sign.
  static std::optional<std::int64_t> ParseApplicationId(const std::string& text);

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override { Shutdown(); }

 private:
  bool initialised_ = false;
  std::shared_ptr<discord::Core> client_;
};

}  // namespace gamecore
