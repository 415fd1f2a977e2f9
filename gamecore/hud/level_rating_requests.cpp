// The rating row's two requests: the player's earlier grade of a community level, and a vote.
// Both post a JSON body through the game-server client (the level id, the PlayFab id and the
// grade as encoded members, so a downloaded id cannot change the body's shape) and apply the
// connection notice rule to the answer.
#include <exception>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/io/json_utility.h"
#include "gamecore/core/level_store.h"
#include "gamecore/hud/level_complete_names.h"
#include "gamecore/hud/level_complete_screen.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_body.h"
#include "gamecore/platform/game_server_request.h"

namespace gamecore {
namespace {

namespace names = level_complete_names;

std::string PlayFabId() { return BackendSession::GetInstance().PlayFabId.value_or(std::string()); }

}  // namespace

engine::Coroutine LevelRatingFetchRoutine(engine::Ref<LevelCompleteScreen> screen, std::string levelId) {
  GameServerBody body;
  body.Text(names::kLevelIdMember, levelId).Text(names::kPlayFabIdMember, PlayFabId());
  auto answer = std::make_shared<GameServerAnswer>();
  co_await GameServerRequest::Post(names::kRatingFetchPath, body.Encode(), answer);
  ConnectionLostNotice::ApplyRule(answer->code);
  if (answer->code != 200) co_return;
  LevelRatingAnswer rating;
  try {
    rating = engine::JsonUtility::FromJson<LevelRatingAnswer>(answer->text);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning(std::string(names::kBadRatingAnswerWarning) + error.what());
    co_return;
  }
  if (LevelCompleteScreen* s = screen.Get()) s->MarkGrade(rating.grade);
}

engine::Coroutine LevelRatingVoteRoutine(engine::Ref<LevelCompleteScreen> screen, std::int32_t grade) {
  LevelStore* levels = LevelStore::Instance();
  const LevelRecord* record = levels != nullptr ? levels->GetCurrent() : nullptr;
  const std::string levelId = record != nullptr ? record->layout.levelId : std::string();
  GameServerBody body;
  body.Text(names::kLevelIdMember, levelId).Text(names::kPlayFabIdMember, PlayFabId()).Number(names::kGradeMember, grade);
  auto answer = std::make_shared<GameServerAnswer>();
  co_await GameServerRequest::Post(names::kRatingVotePath, body.Encode(), answer);
  ConnectionLostNotice::ApplyRule(answer->code);
  if (answer->code != 200) co_return;
  if (LevelCompleteScreen* s = screen.Get()) s->MarkGrade(grade);
}

}  // namespace gamecore
