// The shared command history: a change is wrapped in a command, carried out by the history and
// can be taken back. Capacity 1 and redo off, so only the last placement can be undone.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace gamecore {

class UndoCommand {
 public:
  virtual ~UndoCommand() = default;
  // Takes the change back.
  virtual void Undo() = 0;
  // Carries it out again after an undo.
  virtual void Redo() = 0;
  // Carries it out the first time.
  virtual void Execute() = 0;
};

class UndoHistory {
 public:
  // Appends the command, executes it, empties the redo list and drops the oldest command when
  // the undo list is over capacity. An empty command is refused with std::invalid_argument
  // before anything changes. An exception from Execute leaves after the append.
  static void Record(std::unique_ptr<UndoCommand> command);
  // Undoes the newest command and moves it to the redo list (which grows even with redo off).
  static void Undo();
  // With redo enabled: redoes the most recently undone command and moves it back.
  static void Redo();
  static void Clear();
  static bool CanUndo();
  static bool CanRedo();

  static std::int32_t Capacity();
  static bool RedoEnabled();
  static std::size_t UndoCount();
  static std::size_t RedoCount();

  static void Reset();
};

}  // namespace gamecore
