// AssetReferenceHub: the scene component that holds the game's sound clips (and the two tile
// attachment prefabs), so code anywhere can reach them through the instance.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace gamecore {

// A sound clip, named as the content's sound table names it.
using AudioClipRef = std::string;

class AssetReferenceHub : public engine::Component {
 public:
  // The instance set on wake; null when none.
  static AssetReferenceHub* Instance();

  // Editor-assigned clips, in the hub's order; the comment names who plays each.
  AudioClipRef uiConfirm;                     // 1 interface confirm and click
  AudioClipRef uiSecondSound;                 // 2 the interface sound player's second sound
  AudioClipRef selectionMove;                 // 3 selection move
  AudioClipRef achievementUnlocked;           // 4 achievement unlocked
  std::vector<AudioClipRef> attackerShots;    // 5 a concrete attacker: one drawn each time
  AudioClipRef attackerSecond;                // 6 the same attacker's second sound
  AudioClipRef lifeLost;                      // 7 a life lost
  AudioClipRef lastLifeLost;                  // 8 the last life lost
  AudioClipRef resultsScreen;                 // 9 results screen
  AudioClipRef huntedCreatureKilled;          // 10 hunted creature killed
  AudioClipRef turnEnd;                       // 11 the session's turn-end routine
  AudioClipRef levelWon;                      // 12 level won
  AudioClipRef unused13;                      // 13 played by no feature
  AudioClipRef powerBoardChanged;             // 14 tile power, board changed
  AudioClipRef boostBuilding;                 // 15 the boost building
  AudioClipRef featureSwitchedOff;            // 16 tile feature switched off by an unlockable
  AudioClipRef perkTierChange;                // 17 perk tier change
  AudioClipRef itemCheck;                     // 18 item-check board object
  AudioClipRef tileConversion;                // 19 tile conversion by a board object
  AudioClipRef unlock1;                       // 20 tile power board change and first unlock sound
  AudioClipRef unlock2;                       // 21 to 26: the other six unlock sounds
  AudioClipRef unlock3;
  AudioClipRef unlock4;
  AudioClipRef unlock5;
  AudioClipRef unlock6;
  AudioClipRef unlock7;
  AudioClipRef groupLevelRaised;              // 27 scoring group level raised
  AudioClipRef freeUpgradePoint;              // 28 free upgrade point granted
  AudioClipRef countingObjectiveAdvanced;     // 29 counting objective advanced
  AudioClipRef unused30;                      // 30 played by no feature
  AudioClipRef objectivePoints;               // 31 objective points added to the score
  AudioClipRef surroundedTileBonus;           // 32 surrounded-tile bonus
  AudioClipRef sequenceCue1;                  // 33 scripted sequences, cue 1
  AudioClipRef sequenceCue3;                  // 34 cue 3
  AudioClipRef sequenceCue2;                  // 35 cue 2
  AudioClipRef sequenceIdleLoop;              // 36 idle loop of the scripted sequences
  AudioClipRef tilePlaced;                    // 37 a tile of any kind but 1 placed
  AudioClipRef kind1TilePlaced;               // 38 a kind-1 tile placed
  AudioClipRef placementRejected;             // 39 placement rejected

  // Shown above a tile whose attachment flag A / B is set.
  engine::PrefabRef attachmentPrefabA;
  engine::PrefabRef attachmentPrefabB;

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
