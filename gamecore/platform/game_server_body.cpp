// The game-server body encoder, on nlohmann-json's ordered objects.
#include "gamecore/platform/game_server_body.h"

#include <nlohmann/json.hpp>

namespace gamecore {

// Builds a JSON object member by member and turns it into text. The setters write into one ordered
// object, so members come out in the order they were first set, and each setter returns the body
// for chaining. The object sits behind a pointer, which keeps the JSON library out of the header.
struct GameServerBody::Members {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
};

GameServerBody::GameServerBody() : members_(std::make_unique<Members>()) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Members type to
// delete it.
GameServerBody::~GameServerBody() = default;
GameServerBody::GameServerBody(GameServerBody&&) noexcept = default;
GameServerBody& GameServerBody::operator=(GameServerBody&&) noexcept = default;

GameServerBody& GameServerBody::Text(const std::string& name, const std::string& value) {
  members_->object[name] = value;
  return *this;
}

GameServerBody& GameServerBody::Number(const std::string& name, std::int64_t value) {
  members_->object[name] = value;
  return *this;
}

GameServerBody& GameServerBody::UnsignedNumber(const std::string& name, std::uint64_t value) {
  members_->object[name] = value;
  return *this;
}

GameServerBody& GameServerBody::Flag(const std::string& name, bool value) {
  members_->object[name] = value;
  return *this;
}

GameServerBody& GameServerBody::Object(const std::string& name, const GameServerBody& value) {
  // Copies the nested object, so later changes to value do not reach this body.
  members_->object[name] = value.members_->object;
  return *this;
}

std::string GameServerBody::Encode() const {
  return members_->object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace gamecore
