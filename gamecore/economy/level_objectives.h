// The level objectives Objective01 to Objective10 (one per level, chosen from the layout by
// LevelObjectiveChoice) and Objective09, the next-unlock objective. Each shows its progress in
// its row, pays its reward into the score ledger and, for most kinds, ends the level. None is
// saved: a restored level gets its objective afresh, which reads its progress from the board,
// the record and the ledger.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gamecore/board/hex_tile.h"
#include "gamecore/economy/objective_base.h"

namespace gamecore {

struct MapLayoutRecord;
class SessionController;

// The level objective of a layout: play mode, goal type, goal variant and bonus flag.
struct LevelObjectiveChoice {
  // None when no row of the choice matches.
  static std::shared_ptr<ObjectiveBase> Choose(const MapLayoutRecord& layout);
  // Adds the chosen objective to the registry; nothing when none matches.
  static void Run(const MapLayoutRecord& layout);
};

// The level objectives' shared steps: markers, the language listener and the level end.
class LevelObjectiveBase : public ObjectiveBase {
 public:
  void Setup(ObjectiveHudEntry* entry) override;
  void Cleanup() override;

 protected:
  // The row text.
  virtual void Render() = 0;
  virtual void Subscribe() {}
  virtual void Unsubscribe() {}
  // Runs after the listeners are subscribed and the row rendered.
  virtual void AfterSetup() {}
  virtual bool ShowsMainMarker() const { return true; }
  static void EndLevel(bool won);
  static std::int32_t Rounds();
  static std::int32_t GoalTarget();

 private:
  void OnLanguageChanged() { Render(); }
};

// Goal type 0 with the bonus flag: no completion.
class Objective01 : public LevelObjectiveBase {
 public:
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 31; }
  engine::ui::Sprite* GetImage() override { return HowToPlayBook::ImageOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "01"; }
  void Render() override;
};

// Goal type 0 without the bonus flag: fire the boost buildings, six at a time.
class Objective02 : public LevelObjectiveBase {
 public:
  static std::int32_t Reward();
  void Complete() override;
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 31; }
  engine::ui::Sprite* GetImage() override { return HowToPlayBook::ImageOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "02"; }
  void Render() override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  static void Count(std::int32_t& total, std::int32_t& fired);
  void OnTilePlaced(HexTile* tile);
};

// The reward of the attachment objectives: the longest attachment-to-kind-5 distance, less the
// rounds played.
std::int32_t AttachmentDistanceReward();

// Goal type 3: join the first two attachment tiles.
class Objective03 : public LevelObjectiveBase {
 public:
  static TileList ListAttachmentTiles();
  static std::int32_t Reward() { return AttachmentDistanceReward(); }
  void Complete() override;
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 30; }

 protected:
  const char* KeyName() const override { return "03"; }
  void Render() override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnTilePlaced(HexTile* tile);
};

// Goal type 2: activate every attachment tile.
class Objective04 : public LevelObjectiveBase {
 public:
  // done = attachment tiles whose active flag is set; total = all attachment tiles.
  static void CountAttachmentTiles(std::int32_t& done, std::int32_t& total);
  static std::int32_t Reward() { return AttachmentDistanceReward(); }
  void Complete() override;
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 30; }

 protected:
  const char* KeyName() const override { return "04"; }
  void Render() override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnTilePlaced(HexTile* tile);
  std::int32_t done_ = 0;
  std::int32_t total_ = 0;
};

// Goal type 1, variant 3: an attacker reaching the target damage.
class Objective05 : public LevelObjectiveBase {
 public:
  static std::int32_t BestDamage();
  static std::int32_t Reward();
  void Complete() override;
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 9; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "05"; }
  void Render() override;
  void Subscribe() override;
  void Unsubscribe() override;
  void AfterSetup() override { OnDamageChanged(); }

 private:
  void OnDamageChanged();
};

// Goal type 1, variant 2: a host reaching the target kill count.
class Objective06 : public LevelObjectiveBase {
 public:
  static std::int32_t BestKills();
  static std::int32_t Reward();
  void Complete() override;
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 30; }

 protected:
  const char* KeyName() const override { return "06"; }
  void Render() override;
  void Subscribe() override;
  void Unsubscribe() override;
  void AfterSetup() override { OnCreatureKilled(); }

 private:
  void OnCreatureKilled();
};

// Goal type 1, variant 1: the total score reaching the target.
class Objective07 : public LevelObjectiveBase {
 public:
  bool Completed = false;
  void Complete() override;
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 28; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "07"; }
  void Render() override;
  void Subscribe() override;
  void Unsubscribe() override;
  void AfterSetup() override;

 private:
  void OnTotalChanged(std::int32_t total);
  std::int32_t total_ = 0;
};

// Goal type 1, variant 0: reach a number of rounds.
class Objective08 : public LevelObjectiveBase {
 public:
  static std::int32_t Reward();
  void Complete() override;
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 30; }

 protected:
  const char* KeyName() const override { return "08"; }
  void Render() override;
  void Subscribe() override;
  void Unsubscribe() override;
  void AfterSetup() override { OnTurnEnded(); }

 private:
  void OnTurnEnded();
  engine::Ref<SessionController> controller_;  // whose turn-end event the objective listens to
};

// The next score threshold and the unlockable kind it unlocks; never announced, pays nothing.
class Objective09 : public LevelObjectiveBase {
 public:
  Objective09(std::int32_t unlockableKind, std::int32_t threshold) : UnlockableKind(unlockableKind), Threshold(threshold) {}
  std::int32_t UnlockableKind = 0;
  std::int32_t Threshold = 0;
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 10; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "09"; }
  bool ShowsMainMarker() const override { return false; }
  void Render() override;
  void Subscribe() override;
  void Unsubscribe() override;
  void AfterSetup() override;

 private:
  std::string UnlockableName() const;
  void OnTotalChanged(std::int32_t total);
  std::int32_t total_ = 0;
};

// Play mode 1: play out the deck; each completed goal adds five tiles.
class Objective10 : public LevelObjectiveBase {
 public:
  static std::int32_t QueuedTiles();
  void Complete() override;
  std::string GetTitle() override;
  std::string GetText() override;
  int GetHelpPage() override { return 34; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "10"; }
  void Render() override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnGoalCompleted();
  void OnDeckChanged() { Render(); }
  void OnTilePlaced(HexTile* tile);
};

}  // namespace gamecore
