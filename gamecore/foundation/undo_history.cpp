// The undo history's static lists.
#include "gamecore/foundation/undo_history.h"

#include <stdexcept>
#include <vector>

namespace gamecore {
namespace {
// Keeps executed commands in one list and undone ones in another, each list owning its commands,
// and moves a command between them as changes are taken back and repeated. Record stores a command
// and then executes it, Undo shifts the newest to the redo list, and Redo shifts it back. All
// methods share the one state behind History(), which Reset replaces with a fresh one.
struct HistoryState {
  std::int32_t capacity = 1;
  bool redoEnabled = false;
  std::vector<std::unique_ptr<UndoCommand>> undoList;  // oldest first
  std::vector<std::unique_ptr<UndoCommand>> redoList;  // most recently undone last
};
HistoryState& History() {
  static HistoryState state;
  return state;
}
}  // namespace

void UndoHistory::Record(std::unique_ptr<UndoCommand> command) {
  if (!command) throw std::invalid_argument("UndoHistory::Record: no command");
  HistoryState& h = History();
  h.undoList.push_back(std::move(command));
  h.undoList.back()->Execute();
  h.redoList.clear();
  // The new command sits at the back, so erasing the front drops the oldest: with capacity 1,
  // recording B after A makes the size 2 and leaves only B.
  if (static_cast<std::int64_t>(h.undoList.size()) > h.capacity) h.undoList.erase(h.undoList.begin());
}

void UndoHistory::Undo() {
  if (!CanUndo()) return;
  HistoryState& h = History();
  // The command runs while it is still in the undo list, so an exception from it leaves both lists
  // unchanged.
  h.undoList.back()->Undo();
  h.redoList.push_back(std::move(h.undoList.back()));
  h.undoList.pop_back();
}

void UndoHistory::Redo() {
  HistoryState& h = History();
  if (!h.redoEnabled || h.redoList.empty()) return;
  h.redoList.back()->Redo();
  h.undoList.push_back(std::move(h.redoList.back()));
  h.redoList.pop_back();
}

void UndoHistory::Clear() {
  History().undoList.clear();
  History().redoList.clear();
}

bool UndoHistory::CanUndo() { return !History().undoList.empty(); }
bool UndoHistory::CanRedo() { return History().redoEnabled && !History().redoList.empty(); }
std::int32_t UndoHistory::Capacity() { return History().capacity; }
bool UndoHistory::RedoEnabled() { return History().redoEnabled; }
std::size_t UndoHistory::UndoCount() { return History().undoList.size(); }
std::size_t UndoHistory::RedoCount() { return History().redoList.size(); }

void UndoHistory::Reset() { History() = HistoryState{}; }

}  // namespace gamecore
