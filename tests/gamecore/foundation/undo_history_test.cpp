// UndoHistory with its default capacity 1 and redo off.
#include "gamecore/foundation/undo_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using UndoHistoryTest = gamecore::testing::GameTest;

// Records in a shared journal which calls UndoHistory makes on its commands, and the tests compare
// that journal and the list counts. Record takes ownership of a command and executes it at once,
// Undo moves it to the redo list, and a later successful Record empties that list. The history is
// reached through static calls, so the tests of this file work on state outside themselves.
class JournalCommand : public UndoCommand {
 public:
  JournalCommand(std::string name, std::shared_ptr<std::vector<std::string>> journal, bool throwOnExecute = false)
      : name_(std::move(name)), journal_(std::move(journal)), throwOnExecute_(throwOnExecute) {}
  void Undo() override { journal_->push_back("undo " + name_); }
  void Redo() override { journal_->push_back("redo " + name_); }
  void Execute() override {
    // Written before the throw, so a failing execution leaves its entry too.
    journal_->push_back("execute " + name_);
    if (throwOnExecute_) throw std::runtime_error("execute failed");
  }

 private:
  std::string name_;
  // Shared with the test, because the history owns the command and may drop it while the journal
  // is still being read.
  std::shared_ptr<std::vector<std::string>> journal_;
  bool throwOnExecute_;
};

using Journal = std::vector<std::string>;

TEST_F(UndoHistoryTest, CapacityOneKeepsOnlyTheLastCommand) {
  auto journal = std::make_shared<Journal>();
  EXPECT_EQ(UndoHistory::Capacity(), 1);
  EXPECT_FALSE(UndoHistory::RedoEnabled());

  UndoHistory::Undo();  // empty: nothing, no command called
  EXPECT_TRUE(journal->empty());

  UndoHistory::Record(std::make_unique<JournalCommand>("a", journal));
  UndoHistory::Record(std::make_unique<JournalCommand>("b", journal));
  EXPECT_EQ(UndoHistory::UndoCount(), 1u);
  EXPECT_TRUE(UndoHistory::CanUndo());
  UndoHistory::Undo();
  UndoHistory::Undo();
  // Recording b pushed a out without any call on it, so the second Undo finds nothing and adds no
  // entry.
  EXPECT_EQ(*journal, (Journal{"execute a", "execute b", "undo b"}));
  EXPECT_FALSE(UndoHistory::CanUndo());
}

TEST_F(UndoHistoryTest, RedoIsOffButTheRedoListGrowsUntilTheNextRecord) {
  auto journal = std::make_shared<Journal>();
  UndoHistory::Record(std::make_unique<JournalCommand>("a", journal));
  UndoHistory::Undo();
  EXPECT_EQ(UndoHistory::RedoCount(), 1u);
  // The count tells what is stored, CanRedo whether it may be used; with redo off they disagree.
  EXPECT_FALSE(UndoHistory::CanRedo());
  UndoHistory::Redo();
  EXPECT_EQ(*journal, (Journal{"execute a", "undo a"}));
  EXPECT_FALSE(UndoHistory::CanUndo());

  UndoHistory::Record(std::make_unique<JournalCommand>("b", journal));
  EXPECT_EQ(UndoHistory::RedoCount(), 0u);
  UndoHistory::Clear();
  EXPECT_FALSE(UndoHistory::CanUndo());
}

TEST_F(UndoHistoryTest, FailuresLeaveAfterTheirListChanges) {
  auto journal = std::make_shared<Journal>();
  // A null command is refused before anything is appended.
  EXPECT_THROW(UndoHistory::Record(nullptr), std::invalid_argument);
  EXPECT_FALSE(UndoHistory::CanUndo());

  UndoHistory::Record(std::make_unique<JournalCommand>("a", journal));
  UndoHistory::Undo();
  // Execute throws after the append: the command is in the undo list, the redo list untouched.
  EXPECT_THROW(UndoHistory::Record(std::make_unique<JournalCommand>("bad", journal, true)), std::runtime_error);
  EXPECT_EQ(UndoHistory::UndoCount(), 1u);
  // Still holds a from the Undo above: the order is append, execute, then clear the redo list, and
  // the throw skips the last step.
  EXPECT_EQ(UndoHistory::RedoCount(), 1u);
}

}  // namespace
}  // namespace gamecore
