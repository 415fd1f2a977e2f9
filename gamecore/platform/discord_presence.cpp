// Discord rich presence.
#include "gamecore/platform/discord_presence.h"

#include <charconv>

namespace gamecore {
namespace {

// Publishes an activity to the Discord client through its SDK. Start parses the scene's id text,
// creates the client and subscribes to user updates; Update then pumps the SDK's callbacks, and a
// user update sets the default activity. The initialised_ flag gates the pump, the activity calls
// and the teardown, so after a failed start they do nothing.
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<std::int64_t> DiscordPresence::ParseApplicationId(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsWhiteSpace(text[first])) ++first;
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  // from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
  if (first < last && text[first] == '+') ++first;
  if (first == last) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + last;
  const auto [stop, error] = std::from_chars(text.data() + first, end, value);
  // The whole trimmed text must be the number: " +42 " gives 42, while "42x" stops early and gives
  // none, as does a value beyond 64 bits.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

void DiscordPresence::Start() {
  if (!ApplicationIdText) return;
  const std::optional<std::int64_t> id = ParseApplicationId(*ApplicationIdText);
  if (!id) return;
  try {
    // This flag lets the game run without Discord: creation then fails instead of asking for the
    // Discord client to be started.
    client_ = discord::Core::Create(*id, discord::kCreateFlagNoRequireDiscord);
    client_->GetUserManager().SubscribeCurrentUserUpdate([this] { OnCurrentUserUpdate(); });
    // Set last, so an exception from creating the client or subscribing leaves the component off.
    initialised_ = true;
  } catch (const discord::LibraryLoadError&) {
  } catch (const discord::ResultError&) {
  }
}

void DiscordPresence::Update() {
  if (!initialised_) return;
  try {
    // A missing client takes the same way out as a failed pump: the catch below clears the flag.
    if (client_ == nullptr) throw discord::ResultError(discord::Result::InternalError);
    const discord::Result result = client_->RunCallbacks();
    if (result != discord::Result::Ok) throw discord::ResultError(result);
  } catch (const discord::ResultError&) {
    // Off for good; the client is not disposed.
    initialised_ = false;
  }
}

void DiscordPresence::Shutdown() {
  if (!initialised_) return;
  client_->Dispose();
}

void DiscordPresence::SetActivity(const std::string& details, const std::string& state, std::int32_t partyCurrent,
                                  std::int32_t partyMax, const std::optional<std::string>& largeImageKey) {
  if (!initialised_) return;
  discord::Activity activity;
  activity.state = state;
  activity.details = details;
  // An absent key and an empty key both fall back to the scene's default image.
  activity.largeImage = largeImageKey && !largeImageKey->empty() ? *largeImageKey : DefaultLargeImageKey;
  activity.partyCurrentSize = partyCurrent;
  activity.partyMaxSize = partyMax;
  client_->GetActivityManager().UpdateActivity(activity, [](discord::Result) {});
}

void DiscordPresence::SetActivity(const std::string& details, const std::string& state,
                                  const std::optional<std::string>& largeImageKey) {
  SetActivity(details, state, 0, 0, largeImageKey);
}

void DiscordPresence::OnCurrentUserUpdate() {
  discord::User user;
  client_->GetUserManager().GetCurrentUser(&user);
  SetActivity(kDetailsText, std::string(), 0, 0, std::nullopt);
}

}  // namespace gamecore
