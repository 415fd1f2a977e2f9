// The player's trace of the title menu and the loading bar, after each frame, one line per
// change: "menu: frame N: page P | view V" when the menu's page or level view changes (and
// "menu: frame N: hidden" when a game start hides it), "menu: frame N: selected "TITLE"" when
// the interface selection moves to another element of the menu (a level button by its level's
// title, locked ones marked), "menu: frame N: details "NAME" | playable|locked" when the level
// details show another layout, "menu: frame N: rows rating … | newest … | own …" and
// "menu: frame N: list "TITLE" | …" for the catalogue's short rows and full list (each entry
// as "TITLE" (sum/count)), "menu: frame N: results "LEVEL" | page n of m | RANK "NAME" SCORE …"
// for the result page, and "loading: frame N: S of T" as the loading bar moves. Over a
// level: "menu: frame N: pause view V | NAME NAME ..." (the shown main-page buttons) when the
// pause menu's view or buttons change and "menu: frame N: pause closed" when it closes. The
// credits: one "menu: frame N: credits ..." line per entry when a credits screen starts (a
// heading, or a label and its value, quoted). The achievements page: "menu: frame N:
// achievements U of N | selected S | window A to B | "TITLE" ..." when it changes.
#pragma once

#include <iosfwd>
#include <string>

namespace player {

class MenuTrace {
 public:
  void AfterFrame(long long frame, std::ostream& out);

 private:
  std::string page_;
  std::string selected_;
  std::string details_;
  std::string catalogue_;
  std::string results_;
  std::string loading_;
  std::string pause_;
  bool creditsPrinted_ = false;
  std::string achievements_;
};

}  // namespace player
