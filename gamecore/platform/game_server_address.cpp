// The game server's base address and the rule on which addresses may carry requests.
#include "gamecore/platform/game_server_address.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "gamecore/platform/online_service_names.h"

namespace gamecore {

namespace {

std::string& Slot() {
  static std::string base = online_names::kDefaultServerBase;
  return base;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The host part of an address after its scheme: up to the port, path, query or fragment.
std::string HostOf(const std::string& rest) {
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    return close == std::string::npos ? rest : rest.substr(0, close + 1);
  }
  const auto end = rest.find_first_of(":/?#");
  std::string host = end == std::string::npos ? rest : rest.substr(0, end);
  // Credentials before an at sign would let "http://127.0.0.1@elsewhere" pass.
  if (rest.find('@') != std::string::npos) return std::string();
  return host;
}

}  // namespace

const std::string& GameServerAddress::Base() { return Slot(); }

void GameServerAddress::SetBase(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  Slot() = std::move(base);
}

std::string GameServerAddress::Url(const std::string& path) { return Slot() + path; }

bool GameServerAddress::MaySend(const std::string& url) {
  const std::string lower = Lower(url);
  if (lower.rfind("https://", 0) == 0) return true;
  if (lower.rfind("http://", 0) == 0) {
    const std::string host = HostOf(lower.substr(7));
    if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return true;
  }
  engine::Debug::LogWarning(std::string(online_names::kInsecureBaseWarning) + url);
  return false;
}

void GameServerAddress::Reset() { Slot() = online_names::kDefaultServerBase; }

}  // namespace gamecore
