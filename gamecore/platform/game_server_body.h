// GameServerBody: the one encoder of game-server request bodies. A body is a JSON object whose
// members are the request's arguments in order; texts are escaped by the encoder, so nothing a
// player types or a server sends can change the body's structure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gamecore {

class GameServerBody {
 public:
  GameServerBody();
  ~GameServerBody();
  GameServerBody(GameServerBody&&) noexcept;
  GameServerBody& operator=(GameServerBody&&) noexcept;

  GameServerBody& Text(const std::string& name, const std::string& value);
  GameServerBody& Number(const std::string& name, std::int64_t value);
  GameServerBody& UnsignedNumber(const std::string& name, std::uint64_t value);
  GameServerBody& Flag(const std::string& name, bool value);
  // A nested body (an identity inside a request).
  GameServerBody& Object(const std::string& name, const GameServerBody& value);

  // The JSON text (UTF-8; invalid bytes are replaced rather than thrown on).
  std::string Encode() const;

 private:
  struct Members;
  std::unique_ptr<Members> members_;
};

}  // namespace gamecore
