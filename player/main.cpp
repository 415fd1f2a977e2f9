// tarnwell: runs the game headless.
#include <iostream>
#include <string>
#include <vector>

#include "player/player.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return player::RunPlayer(args, std::cout, std::cerr).exitCode;
}
