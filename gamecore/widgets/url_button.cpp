// The web link.
#include "gamecore/widgets/url_button.h"

#include "engine/core/application.h"

namespace gamecore {

void UrlButton::Open() const { engine::Application::OpenURL(Link); }

}  // namespace gamecore
