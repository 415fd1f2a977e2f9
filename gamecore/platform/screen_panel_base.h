// ScreenPanelBase: a panel that code opens and closes. It records that it was shown, asks its
// owner to close it through CloseRequested (also from an optional close button), and gives
// the UI selection to its first active default element when it is shown.
//
// CloseRequested is an immutable callback list swapped in with compare-and-exchange, so a
// listener may be added or removed from any thread; raising reads one snapshot.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "gamecore/platform/default_selection_set.h"
#include "gamecore/platform/navigable_panel.h"

namespace gamecore {

class ScreenPanelBase : public engine::Component, public NavigablePanel, public SelectionOwner {
 public:
  using CallbackList = std::vector<CloseCallback>;

  engine::Ref<engine::ui::Button> CloseButton;
  engine::Ref<DefaultSelectionSet> Selection;
  // Set by Show, never cleared.
  bool Shown = false;

  // Activates the panel; OnShown runs only while the application plays.
  void Show() final;
  void AddListener(const CloseCallback& callback) final;
  // Takes out the last-added equal occurrence.
  void RemoveListener(const CloseCallback& callback) final;
  std::size_t CloseListenerCount() const { return CloseRequested.load()->size(); }

  virtual void OnShown();
  void Hide() override;
  void Back() override;
  virtual void OnCloseRequested();
  bool SelectDefault() override;

  // Adds a DefaultSelectionSet to the panel's object when it has none, then the sequence.
  void SetSelectables(const DefaultSelectionSet::Sequence& selectables);

 protected:
  void Awake() override;
  // Raises CloseRequested over the current list (dead targets skipped).
  void RaiseCloseRequested() const;
  bool IsPanelActive() const;

 private:
  std::atomic<std::shared_ptr<const CallbackList>> CloseRequested{std::make_shared<const CallbackList>()};
};

}  // namespace gamecore
