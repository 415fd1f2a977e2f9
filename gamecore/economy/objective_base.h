// ObjectiveBase: the contract of every objective the HUD lists (level, counting, next-unlock,
// guided and event objectives), and CountingObjectiveBase, the objectives that count toward a
// target and pay a fixed reward. Objectives are plain objects owned by the objective registry;
// each adds its listeners in Setup and removes them in Cleanup, and only there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"
#include "gamecore/economy/counting_objective_record.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class ObjectiveHudEntry;

class ObjectiveBase : public std::enable_shared_from_this<ObjectiveBase> {
 public:
  virtual ~ObjectiveBase() = default;

  engine::Ref<ObjectiveHudEntry> Entry;  // the objective's row; set by Setup

  // Stores the row (none when the HUD has no objectives panel).
  virtual void Setup(ObjectiveHudEntry* entry);
  // ObjectiveRegistry::Remove(this), then Cleanup.
  virtual void Complete();
  virtual void Cleanup() {}
  virtual std::string GetTitle() = 0;
  virtual std::string GetText() = 0;
  // The help-book page (0 to 38) that explains the objective.
  virtual int GetHelpPage() = 0;
  virtual VideoClipRef GetVideo() { return {}; }
  virtual engine::ui::Sprite* GetImage() { return nullptr; }

  // The reward markup around the text of n (a negative n shows 0).
  static std::string Highlight(std::int32_t n);

 protected:
  // The localisation key "objective.<name><suffix>" of this class.
  virtual const char* KeyName() const = 0;
  std::string Key(std::string_view suffix) const;
  // The key's text formatted with args; the unformatted text when it does not fit them.
  std::string Localized(std::string_view suffix, const std::vector<FormatArg>& args = {}) const;
  // Shows the main marker (level objectives) or the side marker (all others), hiding the other.
  void ShowMarker(bool main);
  // Writes the row's label; nothing once the row is gone.
  void SetLabel(const std::string& text);
};

class CountingObjectiveBase : public ObjectiveBase {
 public:
  CountingObjectiveBase(std::int32_t target, std::int32_t reward) : Target(target), Reward(reward) {}

  std::int32_t Progress = 0;
  std::int32_t Target = 0;
  std::int32_t Reward = 0;

  // The counting kind 1 to 5 of the class.
  virtual int GetKind() = 0;

  CountingObjectiveRecord Capture();
  // Target, Progress and Reward from the record; its kind is not used.
  void Restore(const CountingObjectiveRecord& record);
  // Once Progress has reached Target: pays Reward, plays the completion clip, completes.
  void AdvanceProgress();

  // Stores the row, shows the side marker, takes the class's starting count, subscribes the
  // class's listener and the language change, renders.
  void Setup(ObjectiveHudEntry* entry) override;
  // Unsubscribes both.
  void Cleanup() override;
  std::string GetText() override;

 protected:
  // The progress text: Progress, Target, HL(Reward).
  void Render();
  virtual void TakeStartingCount() {}
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
  void OnLanguageChanged() { Render(); }
};

}  // namespace gamecore
