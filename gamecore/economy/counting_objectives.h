// The five counting objectives, kinds 1 to 5: fire tile powers (Objective13), cover marked
// board objects (Objective12), reach a long connector path (Objective11), close tiles on all
// six sides (Objective14) and reward upgrade hosts (Objective15). Each counts through its
// listener and completes through CountingObjectiveBase::AdvanceProgress; the registry then
// draws the next one.
#pragma once

#include <cstdint>

#include "gamecore/economy/objective_base.h"

namespace gamecore {

class HexTile;

// Kind 1: tile powers fired since Setup.
class Objective13 : public CountingObjectiveBase {
 public:
  using CountingObjectiveBase::CountingObjectiveBase;
  std::int32_t LastFired = 0;  // fired-power count at Setup, raised with every increase
  static std::int32_t CountFiredPowers();
  int GetKind() override { return 1; }
  std::string GetTitle() override;
  int GetHelpPage() override { return 27; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "13"; }
  void TakeStartingCount() override { LastFired = CountFiredPowers(); }
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnTilePlaced(HexTile* tile);
};

// Kind 2: tiles of kind 1 or 2 placed on a cell with a kind-2 board object.
class Objective12 : public CountingObjectiveBase {
 public:
  using CountingObjectiveBase::CountingObjectiveBase;
  int GetKind() override { return 2; }
  std::string GetTitle() override;
  int GetHelpPage() override { return 22; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "12"; }
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnTilePlaced(HexTile* tile);
};

// Kind 3: the longest committed connector path reached by a placed tile of kind 1 or 2.
class Objective11 : public CountingObjectiveBase {
 public:
  using CountingObjectiveBase::CountingObjectiveBase;
  int GetKind() override { return 3; }
  std::string GetTitle() override;
  int GetHelpPage() override { return 5; }
  engine::ui::Sprite* GetImage() override { return HowToPlayBook::ImageOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "11"; }
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnTilePlaced(HexTile* tile);
};

// Kind 4: tiles closed on all six sides with matching sides.
class Objective14 : public CountingObjectiveBase {
 public:
  using CountingObjectiveBase::CountingObjectiveBase;
  int GetKind() override { return 4; }
  std::string GetTitle() override;
  int GetHelpPage() override { return 29; }
  engine::ui::Sprite* GetImage() override { return HowToPlayBook::ImageOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "14"; }
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnSixSidesClosed();
};

// Kind 5: upgrade hosts whose tile gained at least two rewards since Setup.
class Objective15 : public CountingObjectiveBase {
 public:
  using CountingObjectiveBase::CountingObjectiveBase;
  std::int32_t LastCount = 0;  // rewarded-host count at Setup, raised with every increase
  static std::int32_t CountRewardedHosts();
  int GetKind() override { return 5; }
  std::string GetTitle() override;
  int GetHelpPage() override { return 30; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(GetHelpPage()); }

 protected:
  const char* KeyName() const override { return "15"; }
  void TakeStartingCount() override { LastCount = CountRewardedHosts(); }
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnTilePlaced(HexTile* tile);
};

}  // namespace gamecore
