// BoardObjectInfoPopup: the help page by kind and the title and description texts.
#include "gamecore/hud/board_object_info_popup.h"

#include "gamecore/board/board_object_group.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/popup_names.h"
#include "gamecore/hud/popup_text.h"
#include "gamecore/hud/widgets/ui_string_constants.h"

namespace gamecore {

namespace names = popup_names;

// Builds the texts of the info popup from a board object and selects the help page for its kind.
// Show sets the help page, opens the popup, stores the object and calls Refresh, which reads only
// the stored object and so can be repeated by itself to rebuild the texts.
std::int32_t BoardObjectInfoPopup::HelpPageOf(std::int32_t kind) {
  switch (kind) {
    case 1: return 21;
    case 2: return 22;
    case 3: return 26;
    case 4: return 23;
    case 5: return 25;
    case 6: return 24;
    case 7: return 36;
    default: return 0;
  }
}

void BoardObjectInfoPopup::Show(BoardObject* object) {
  if (object != nullptr) {
    const std::int32_t page = HelpPageOf(object->kind);
    // Kind 3 sets page 26. A kind outside 1 to 7 yields 0, and the marker then keeps the page it
    // has.
    if (HelpContextMarker* marker = helpMarker.Get(); marker != nullptr && page != 0) marker->Page = page;
  }
  OpenAsCurrent();
  target = object;
  Refresh();
}

void BoardObjectInfoPopup::Refresh() {
  BoardObject& object = popup_text::Require(target, "BoardObjectInfoPopup: no board object");
  // Every placed object is in a group; one made outside a level shows no group name.
  std::string groupName;
  if (const BoardObjectGroup* group = object.group.get()) {
    // A group with a name shows the localized text for it, using the name as the key; an unnamed
    // group shows its id.
    groupName = !group->name.empty() ? Localization::Get(group->name) : popup_text::OneValue(group->id);
  }
  const std::string kindLine =
      CompositeFormat::Format(Localization::Get(names::kBoardObjectKindLineKey), {UiStringConstants::TextD, object.GetName()});
  // The opening, separator and closing pieces are written even when the group name is empty.
  popup_text::Write(titleText, std::string(names::kBoardObjectTitleOpen) + groupName + names::kBoardObjectTitleSeparator +
                                   kindLine + names::kBoardObjectTitleClose);
  popup_text::Write(descriptionText, object.GetDescription());
}

}  // namespace gamecore
