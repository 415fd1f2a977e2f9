// One game-server POST.
#include "gamecore/platform/game_server_request.h"

#include "gamecore/foundation/http_requests.h"
#include "gamecore/platform/game_server_address.h"

namespace gamecore {

engine::Coroutine GameServerRequest::Post(std::string path, std::string body,
                                          std::shared_ptr<GameServerAnswer> answer) {
  const std::string url = GameServerAddress::Url(path);
  // No base address: a run without a game server, where every request goes unanswered.
  if (GameServerAddress::Base().empty() || !GameServerAddress::MaySend(url)) {
    *answer = GameServerAnswer();
    co_return;
  }
  auto handle = std::make_shared<HttpRequestHandle>();
  auto send = HttpRequests::Send(url, std::move(body), handle);
  co_await send;
  if (handle->Request) {
    answer->code = handle->Request->ResponseCode();
    answer->text = handle->Request->DownloadedText();
    answer->error = handle->Request->Error();
  }
  handle->Dispose();
}

}  // namespace gamecore
