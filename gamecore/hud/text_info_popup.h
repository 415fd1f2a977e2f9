// TextInfoPopupA and TextInfoPopupB: the fixed-text info popups of a held tile of kind 2 (A)
// and kind 3 (B). Their Hide clears the current popup even when their object is already gone.
#pragma once

#include "engine/ui/graphic.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class TextInfoPopupBase : public InfoPopup {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> bodyText;

  void Show();
  void Hide() override;
  void Refresh() override;

 protected:
  TextInfoPopupBase(const char* titleKey, const char* bodyKey) : titleKey_(titleKey), bodyKey_(bodyKey) {}

 private:
  const char* titleKey_;
  const char* bodyKey_;
};

class TextInfoPopupA : public TextInfoPopupBase {
 public:
  TextInfoPopupA();
};

class TextInfoPopupB : public TextInfoPopupBase {
 public:
  TextInfoPopupB();
};

}  // namespace gamecore
