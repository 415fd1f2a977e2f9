// InfoPopup: the shared contract of the in-game info popups. At most one popup is current; only
// the current popup closes itself, so a popup that another replaced stays as it is. Each popup
// has its own Show (its target), Refresh and Hide; Hide and Refresh are the operations called
// through the contract.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class InfoPopup : public engine::Component {
 public:
  // The open popup, or null: a current popup whose object was destroyed reads as none.
  static InfoPopup* Current();
  static void SetCurrent(InfoPopup* popup);
  static void ClearCurrent();
  // Whether popup is the current one (engine equality: two absent popups are equal).
  static bool IsCurrent(const InfoPopup* popup);
  // Hides the current popup through its own Hide; nothing when none is current.
  static void HideCurrent();

  // Only while current: deactivates the popup's object and clears the current popup.
  virtual void Hide();
  // Rewrites the texts and images from the target; the current popup stays as it is.
  virtual void Refresh() = 0;

  static void Reset();

 protected:
  InfoPopup() = default;
  // The contract's opening steps: the object activated, this popup made current.
  void OpenAsCurrent();
};

}  // namespace gamecore
