// The installed neighbours of the input library.
#include "gamecore/input/input_links.h"

namespace gamecore {
namespace {
struct Links {
  InterfaceRef<HandheldQuery> handheld;
};
Links& L() {
  static Links links;
  return links;
}
}  // namespace

void InputLinks::SetHandheldQuery(HandheldQuery* query) { L().handheld = query; }
bool InputLinks::IsHandheld() {
  HandheldQuery* query = L().handheld.Get();
  return query != nullptr && query->IsHandheld();
}
void InputLinks::Reset() { L() = Links{}; }

}  // namespace gamecore
