// What the board uses of the in-game interface: the level HUD with its two network popups and
// the one current info popup. Minimal stand-ins until the interface code provides them.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class Kind4Edge;
class Kind5Edge;

// Base of the info popups: at most one is current.
class InfoPopup : public engine::Component {
 public:
  // The open popup, or null.
  static InfoPopup* Current();
  static void SetCurrent(InfoPopup* popup);
  static void ClearCurrent();
  static void Reset();
};

// Popup of a kind-4 network.
class EdgeBonusPopup : public InfoPopup {
 public:
  engine::Ref<Kind4Edge> target;
  int refreshCount = 0;
  void Refresh() { ++refreshCount; }
};

// Popup of a kind-5 network.
class NetworkInfoPopup : public InfoPopup {
 public:
  engine::Ref<Kind5Edge> target;
  int refreshCount = 0;
  void Refresh() { ++refreshCount; }
};

class GameHud : public engine::Component {
 public:
  // The live HUD, or null.
  static GameHud* Instance();

  engine::Ref<EdgeBonusPopup> edgeBonusPopup;
  engine::Ref<NetworkInfoPopup> networkInfoPopup;

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
