// The culture numbers are shown in.
#include "gamecore/foundation/number_culture.h"

#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/invariant_number.h"

namespace gamecore {
namespace {

// Keeps one process-wide culture and formats numbers with it. SetByName looks the name up in a
// fixed table and stores name and separator together; the Format overloads for floats and doubles
// then read that separator on each call, so a change affects later texts only.
struct KnownCulture {
  std::string_view name;
  char decimalSeparator;
};

constexpr std::array<KnownCulture, 2> kKnownCultures{{{"en-US", '.'}, {"de-DE", ','}}};

std::string WithSeparator(std::string text, char separator) {
  if (separator == '.') return text;
  // Only dots are replaced, so 1.5 becomes 1,5 and a text without a dot passes unchanged.
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

}  // namespace

NumberCulture::State& NumberCulture::GetState() {
  static State state;
  return state;
}

void NumberCulture::SetByName(std::string_view name) {
  State& state = GetState();
  for (const KnownCulture& known : kKnownCultures) {
    if (known.name == name) {
      state.name = std::string(name);
      state.decimalSeparator = known.decimalSeparator;
      return;
    }
  }
  // An unknown name is not kept: Name() becomes empty, as after Reset.
  state = State{};
  if (!name.empty()) engine::Debug::LogWarning(std::string(kUnknownCultureWarning) + std::string(name));
}

// The reference is to the shared state, so a later SetByName or Reset changes what it shows.
const std::string& NumberCulture::Name() { return GetState().name; }

char NumberCulture::DecimalSeparator() { return GetState().decimalSeparator; }

std::string NumberCulture::Format(std::int64_t value) { return engine::InvariantNumber::Format(value); }

std::string NumberCulture::Format(float value) {
  return WithSeparator(engine::InvariantNumber::Format(value), DecimalSeparator());
}

std::string NumberCulture::Format(double value) {
  return WithSeparator(engine::InvariantNumber::Format(value), DecimalSeparator());
}

void NumberCulture::Reset() { GetState() = State{}; }

}  // namespace gamecore
