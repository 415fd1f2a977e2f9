// The three interfaces between the pointer's selection slots and what they select: entering
// and leaving a slot, the primary click with its confirm question, and the secondary click.
#pragma once

#include <cstdint>

namespace gamecore {

class SelectableTarget {
 public:
  virtual ~SelectableTarget() = default;
  virtual void Select() = 0;
  virtual void Deselect() = 0;
};

// The two click interfaces both name their operation Click; each forwards to its own virtual
// so that one class can be both targets.
class PrimaryClickTarget {
 public:
  virtual ~PrimaryClickTarget() = default;
  void Click() { OnClick(); }
  // Whether that player's confirm input was pressed this frame.
  virtual bool IsConfirmPressed(std::int32_t player) = 0;
  virtual void OnClick() = 0;
};

class SecondaryClickTarget {
 public:
  virtual ~SecondaryClickTarget() = default;
  void Click() { OnSecondaryClick(); }
  virtual void OnSecondaryClick() = 0;
};

}  // namespace gamecore
