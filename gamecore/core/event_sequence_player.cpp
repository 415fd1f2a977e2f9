// EventSequencePlayer: the request entry point.
#include "gamecore/core/event_sequence_player.h"

namespace gamecore {

void EventSequencePlayer::RequestSequence(const std::string& /*key*/, Callback /*onComplete*/) {}

}  // namespace gamecore
