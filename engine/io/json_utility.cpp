// The JSON utility's parser (nlohmann's SAX interface into a value tree that keeps each
// number's own text) and its number and string writers.
#include "engine/io/json_utility.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

JsonError::JsonError(std::string member, const std::string& problem)
    : std::runtime_error(member.empty() ? "JSON text: " + problem : "JSON member \"" + member + "\": " + problem),
      member_(std::move(member)) {}

const JsonValue* JsonValue::Find(std::string_view key) const {
  for (std::size_t i = keys.size(); i-- > 0;) {
    if (keys[i] == key) return &elements[i];
  }
  return nullptr;
}

const char* JsonValue::Describe() const {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return boolean ? "true" : "false";
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float: return "a number";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
  }
  return "a value";
}

std::string JsonPath::ToString() const {
  if (parent_ == nullptr) return "";
  std::string path = parent_->ToString();
  if (member_ != nullptr) {
    if (!path.empty()) path += '.';
    path += member_;
  } else {
    path += '[' + std::to_string(index_) + ']';
  }
  return path;
}

void JsonPath::Fail(const std::string& problem) const { throw JsonError(ToString(), problem); }

void JsonPath::WrongType(const char* expected, const JsonValue& found) const {
  Fail(std::string("expected ") + expected + ", found " + found.Describe());
}

namespace json_detail {
namespace {

// Deeper nesting is refused so that neither building nor freeing the tree can run out of stack.
constexpr std::size_t kMaxDepth = 512;

class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  JsonValue root;
  std::string error;

  bool null() override { return Add(JsonValue{}) != nullptr; }
  bool boolean(bool value) override {
    JsonValue v;
    v.kind = JsonValue::Kind::Bool;
    v.boolean = value;
    return Add(std::move(v)) != nullptr;
  }
  bool number_integer(number_integer_t value) override {
    JsonValue v;
    v.kind = JsonValue::Kind::Integer;
    v.integer = value;
    return Add(std::move(v)) != nullptr;
  }
  bool number_unsigned(number_unsigned_t value) override {
    JsonValue v;
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      v.kind = JsonValue::Kind::Integer;
      v.integer = static_cast<std::int64_t>(value);
    } else {
      v.kind = JsonValue::Kind::Unsigned;
      v.unsignedInteger = value;
    }
    return Add(std::move(v)) != nullptr;
  }
  bool number_float(number_float_t, const string_t& text) override {
    JsonValue v;
    v.kind = JsonValue::Kind::Float;
    v.text = text;
    return Add(std::move(v)) != nullptr;
  }
  bool string(string_t& value) override {
    JsonValue v;
    v.kind = JsonValue::Kind::String;
    v.text = std::move(value);
    return Add(std::move(v)) != nullptr;
  }
  bool binary(binary_t&) override {
    error = "binary values are not JSON";
    return false;
  }
  bool start_object(std::size_t) override { return Open(JsonValue::Kind::Object); }
  bool key(string_t& name) override {
    stack_.back()->keys.push_back(std::move(name));
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return Open(JsonValue::Kind::Array); }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    // "[json.exception.parse_error.101] parse error at line 1, column 3: ..." without the tag.
    std::string message = ex.what();
    const std::size_t tagEnd = message.find("] ");
    if (message.starts_with("[json.exception.") && tagEnd != std::string::npos) message.erase(0, tagEnd + 2);
    error = message;
    return false;
  }

 private:
  // Places a finished value: the root, the next array element, or the member whose key came
  // last. Returns where it now lives (nullptr when it cannot be placed).
  JsonValue* Add(JsonValue value) {
    if (stack_.empty()) {
      root = std::move(value);
      return &root;
    }
    JsonValue& container = *stack_.back();
    container.elements.push_back(std::move(value));
    return &container.elements.back();
  }
  bool Open(JsonValue::Kind kind) {
    if (stack_.size() >= kMaxDepth) {
      error = "nesting is deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    JsonValue v;
    v.kind = kind;
    JsonValue* placed = Add(std::move(v));
    stack_.push_back(placed);
    return true;
  }

  // Open containers, innermost last. A container's own slot does not move while it is open:
  // its parent only grows again after it is closed.
  std::vector<JsonValue*> stack_;
};

// Shortest round-trip text of a finite value; -0 keeps its sign as -0.0 (a bare -0 reads
// back as the integer 0).
template <class F>
void AppendNumber(std::string& out, F value, const JsonPath& path) {
  if (!std::isfinite(value)) path.Fail("is not a finite number (JSON has no NaN or infinity)");
  if (value == F(0) && std::signbit(value)) {
    out += "-0.0";
    return;
  }
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

// Reads a float or double from the member's own text; integer members convert directly,
// rounding once to the nearest value.
template <class F>
F ReadNumber(const JsonValue& json, const JsonPath& path) {
  switch (json.kind) {
    case JsonValue::Kind::Integer: return static_cast<F>(json.integer);
    case JsonValue::Kind::Unsigned: return static_cast<F>(json.unsignedInteger);
    case JsonValue::Kind::Float: break;
    default: path.WrongType("a number", json);
  }
  const char* begin = json.text.data();
  const char* end = begin + json.text.size();
  F value{};
  const auto result = std::from_chars(begin, end, value);
  if (result.ec == std::errc() && result.ptr == end) return value;
  if (result.ec == std::errc::result_out_of_range) {
    // Either too large for the type, or so small that it rounds to zero. Only the size class
    // is taken from the wider parse; the value read is an exact zero.
    double magnitude = 0.0;
    std::from_chars(begin, end, magnitude);
    if (std::fabs(magnitude) < 1.0) return json.text.front() == '-' ? -F(0) : F(0);
    path.Fail("is out of range");
  }
  path.Fail("is not a number: " + json.text);
}

// Length of the well-formed UTF-8 sequence starting at s[i] (a byte of 0x80 or more), or 0
// when it is malformed: a stray continuation byte, an overlong form, a surrogate, a value
// above U+10FFFF or a cut-off sequence.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (s.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xbf)) return 0;
  }
  return length;
}

}  // namespace

JsonValue Parse(std::string_view text) {
  TreeBuilder builder;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
  } catch (const nlohmann::json::exception& ex) {
    builder.error = ex.what();
  }
  if (!ok) throw JsonError("", "not valid JSON: " + (builder.error.empty() ? "parse failed" : builder.error));
  return std::move(builder.root);
}

void AppendString(std::string& out, std::string_view s, const JsonPath& path) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(s, i);
      if (length == 0) path.Fail("is not valid UTF-8 text");
      out.append(s.substr(i, length));
      i += length;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xf];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

void AppendFloat(std::string& out, float value, const JsonPath& path) { AppendNumber(out, value, path); }
void AppendDouble(std::string& out, double value, const JsonPath& path) { AppendNumber(out, value, path); }
float ReadFloat(const JsonValue& json, const JsonPath& path) { return ReadNumber<float>(json, path); }
double ReadDouble(const JsonValue& json, const JsonPath& path) { return ReadNumber<double>(json, path); }

Integer ReadInteger(const JsonValue& json, const JsonPath& path) {
  Integer n;
  switch (json.kind) {
    case JsonValue::Kind::Integer:
      n.signedValue = json.integer;
      return n;
    case JsonValue::Kind::Unsigned:
      n.isUnsigned = true;
      n.unsignedValue = json.unsignedInteger;
      return n;
    case JsonValue::Kind::Float: break;
    default: path.WrongType("an integer", json);
  }
  // 1.0 or 1e3: accepted when whole and small enough to be exact in a double.
  const char* begin = json.text.data();
  const char* end = begin + json.text.size();
  double value = 0.0;
  const auto result = std::from_chars(begin, end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) path.Fail("is out of range");
  if (value != std::floor(value)) path.Fail("is not a whole number: " + json.text);
  constexpr double kExactLimit = 9007199254740992.0;  // 2^53
  if (std::fabs(value) > kExactLimit) path.Fail("is out of range");
  n.signedValue = static_cast<std::int64_t>(value);
  return n;
}

}  // namespace json_detail
}  // namespace engine
