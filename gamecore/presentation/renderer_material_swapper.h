// RendererMaterialSwapper: the hover highlight of a side's decoration renderers. Stand-in: keeps
// the amount its material entries are at; the material entries come with the presentation's own
// work.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class RendererMaterialSwapper : public engine::Component {
 public:
  float highlightAmount = 0.0f;  // the amount every material entry is at
  void SetHighlightAmount(float amount) { highlightAmount = amount; }
};

}  // namespace gamecore
