// NavigablePanel and SelectionOwner: what a form asks of the child panel it has open.
#pragma once

#include "engine/events/delegate.h"

namespace gamecore {

using CloseCallback = engine::Delegate<void()>;

class NavigablePanel {
 public:
  virtual ~NavigablePanel() = default;
  virtual void AddListener(const CloseCallback& callback) = 0;
  virtual void RemoveListener(const CloseCallback& callback) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Back() = 0;
};

class SelectionOwner {
 public:
  virtual ~SelectionOwner() = default;
  virtual bool SelectDefault() = 0;
};

}  // namespace gamecore
