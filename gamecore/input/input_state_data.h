// InputState's storage, shared by its source files (not for other code).
#pragma once

#include <bitset>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/events/event.h"
#include "gamecore/input/input_links.h"
#include "gamecore/input/input_state.h"

namespace gamecore::detail {

// A set of small integer ids; ids outside [0, N) are never members.
template <std::size_t N>
class IdSet {
 public:
  bool Contains(int id) const { return InRange(id) && bits_[static_cast<std::size_t>(id)]; }
  // True when newly added.
  bool Add(int id) {
    if (!InRange(id) || bits_[static_cast<std::size_t>(id)]) return false;
    bits_.set(static_cast<std::size_t>(id));
    return true;
  }
  void Remove(int id) {
    if (InRange(id)) bits_.reset(static_cast<std::size_t>(id));
  }
  void Clear() { bits_.reset(); }
  bool Empty() const { return bits_.none(); }

 private:
  static bool InRange(int id) { return id >= 0 && static_cast<std::size_t>(id) < N; }
  std::bitset<N> bits_;
};

// The five sets of one kind of id, in their fixed order.
template <std::size_t N>
struct ButtonSets {
  IdSet<N> pressed;
  IdSet<N> held;
  IdSet<N> released;
  IdSet<N> consumedPress;
  IdSet<N> consumedRelease;

  void ClearConsumed() {
    consumedPress.Clear();
    consumedRelease.Clear();
  }
  void ClearDown() {
    pressed.Clear();
    held.Clear();
    released.Clear();
  }
};

using KeySets = ButtonSets<128>;
using MouseSets = ButtonSets<8>;
using PadSets = ButtonSets<32>;

struct InputStateData {
  ModalOwnerRegistry modalOwners;
  KeySets keys;
  MouseSets mouse;
  std::map<InputPlayer, PadSets> pads;  // a registered player has an entry
  std::vector<std::pair<InputState::Pad, InputPlayer>> padToPlayer;
  std::map<InputPlayer, InputState::Pad> playerToPad;
  std::vector<InputState::Pad> unassignedPads;
  bool initialized = false;
  bool paused = false;
  InterfaceRef<ControllerLossHandler> lossHandler;
  // A loss noticed while no handler was installed, handed to the next handler.
  std::optional<InputPlayer> unannouncedLoss;
  std::function<void()> resume;  // made on first use, reused for every loss
  bool followingDevices = false;
  std::map<int, RumbleRequest> rumbleRequests;
  std::vector<int> finishedRumble;
  int nextRumbleId = 0;
  std::map<InputPlayer, PlayerRumble> rumbleLevels;
};

InputStateData& State();

}  // namespace gamecore::detail
