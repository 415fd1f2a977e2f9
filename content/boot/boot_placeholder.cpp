// The placeholder boot component.
#include "content/boot/boot_placeholder.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "gamecore/library_info.h"

namespace content {

// Logs the game's name on start, then counts updates and asks to quit with code 0, by default from
// the tenth.
void BootPlaceholder::Start() {
  engine::Debug::Log(std::string(gamecore::GameName()) + " booted");
}

void BootPlaceholder::Update() {
  if (++frames_ >= framesBeforeQuit) engine::Application::Quit(0);
}

}  // namespace content
