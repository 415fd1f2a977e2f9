// Connects the platform facade to the earlier libraries' platform questions: the input layer's
// handheld query and the core helpers' confirm layout and handheld answers.
#pragma once

namespace gamecore {

class PlatformWiring {
 public:
  // Installs the facade as the answer to those questions. Runs in the static-state list after
  // the input and foundation resets, so every reset leaves the game wired.
  static void Install();
};

}  // namespace gamecore
