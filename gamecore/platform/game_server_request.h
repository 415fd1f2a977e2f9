// GameServerRequest: one POST to the game server through HttpRequests, with the address rule
// of GameServerAddress (a refused address is an answer-less request: code 0).
#pragma once

#include <memory>
#include <string>

#include "engine/coro/coroutine.h"

namespace gamecore {

struct GameServerAnswer {
  long code = 0;  // 0: no answer
  std::string text;
  std::string error;
};

class GameServerRequest {
 public:
  // Posts body to base + path and fills answer when done. Await it.
  static engine::Coroutine Post(std::string path, std::string body, std::shared_ptr<GameServerAnswer> answer);
};

}  // namespace gamecore
