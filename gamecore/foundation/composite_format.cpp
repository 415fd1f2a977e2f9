// Composite formats of shown texts.
#include "gamecore/foundation/composite_format.h"

#include "gamecore/foundation/number_culture.h"

namespace gamecore {

// Expands numbered placeholders in a text in a single left-to-right pass. Format copies ordinary
// characters, folds doubled braces into single ones and puts ToText of the indexed argument in
// place of each placeholder. ToText returns a string argument untouched and sends the numeric
// alternatives through NumberCulture. Malformed input ends in a FormatError, so no partly expanded
// text is returned.
std::string FormatArg::ToText() const {
  return std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
          return v;
        } else {
          return NumberCulture::Format(v);
        }
      },
      value_);
}

std::string CompositeFormat::Format(std::string_view text, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // A closing brace met here never belongs to a placeholder, because the placeholder branch
    // below consumes its own. "{{0}}" therefore gives "{0}" without reading an argument.
    if (c == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      throw FormatError("a closing brace without its opening one at " + std::to_string(i));
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    std::size_t j = i + 1;
    std::size_t index = 0;
    bool digits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      // Saturates instead of overflowing: any index past the arguments is out of range alike.
      if (index <= args.size()) index = index * 10 + static_cast<std::size_t>(text[j] - '0');
      digits = true;
      ++j;
    }
    if (!digits || j >= text.size() || text[j] != '}') {
      throw FormatError("a placeholder that is not of the form {n} at " + std::to_string(i));
    }
    // With two arguments, "{1}" passes and "{2}" throws; with an empty args, every placeholder
    // throws.
    if (index >= args.size()) {
      throw FormatError("placeholder {" + std::to_string(index) + "} with " + std::to_string(args.size()) +
                        " argument(s)");
    }
    out += args[index].ToText();
    i = j + 1;
  }
  return out;
}

}  // namespace gamecore
