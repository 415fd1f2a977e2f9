// The game's readers of the game server's answers: the status mapping, the leaderboard rows,
// the community thumbnail and layout downloads and the rating grade. The first
// byte picks the reader, the next two the status code; the rest is the answer's text. Every
// reader gives a value or none (a warning), never a crash.
#include <cstdint>
#include <string>

#include "engine/io/json_utility.h"
#include "gamecore/hud/level_complete_screen.h"
#include "gamecore/menus/menu_downloads.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/leaderboard_service.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  if (size < 3) return 0;
  gamecore::GameServerAnswer answer;
  answer.code = static_cast<long>(data[1]) | static_cast<long>(data[2]) << 8;
  answer.text = std::string(fuzz::Text(data + 3, size - 3));
  (void)gamecore::AccountService::MapStatus(answer.code);
  switch (data[0] % 4) {
    case 0: (void)gamecore::LeaderboardService::ParseRows(answer.text); break;
    case 1: (void)gamecore::MenuDownloads::DecodeThumbnail(answer.text, "fuzz"); break;
    case 2: (void)gamecore::MenuDownloads::DecodeLayout(answer.text, "fuzz"); break;
    default:
      try {
        (void)engine::JsonUtility::FromJson<gamecore::LevelRatingAnswer>(answer.text);
      } catch (const engine::JsonError&) {
      }
      break;
  }
  return 0;
}
