// The JSON utility: records to JSON text and back, driven by one field table per record that
// serves both directions.
//
// Declaring a record: give it a static JsonFields() listing its fields once, in order:
//
//   struct EdgeRecord {
//     std::int32_t kind = 0;
//     std::int32_t variant = -1;
//     static constexpr auto JsonFields() {
//       return std::tuple{engine::JsonField{"kind", &EdgeRecord::kind},
//                         engine::JsonField{"variant", &EdgeRecord::variant}};
//     }
//   };
//   struct TileRecord {
//     std::int32_t id = 0;
//     float angle = 0.0f;
//     TileKind kind = TileKind::None;                 // enum: written as its number
//     std::int64_t attackerValue = 0;
//     std::string name;
//     std::vector<EdgeRecord> edges;                  // list of records
//     std::optional<std::vector<std::int32_t>> ids;   // a list that can be absent
//     GoalRecord goal;                                // nested record
//     static constexpr auto JsonFields() {
//       using engine::JsonField;
//       return std::tuple{JsonField{"id", &TileRecord::id}, JsonField{"angle", &TileRecord::angle},
//                         JsonField{"kind", &TileRecord::kind}, ...};
//     }
//   };
//   std::string text = engine::JsonUtility::ToJson(tile);
//   TileRecord back = engine::JsonUtility::FromJson<TileRecord>(text);
//
// A derived record lists its base's fields first:
//   std::tuple_cat(PlacementSpec::JsonFields(), std::tuple{JsonField{"powerKind", &PowerTileSpec::powerKind}})
// A type that cannot carry the function (an engine type) specialises engine::JsonRecord<T>
// with the same static Fields(). A new leaf type (one JSON value of its own shape)
// specialises engine::JsonCodec<T> with Write and Read like the ones below.
//
// JsonFields() must be constexpr; two fields with one name do not compile. Field types: bool;
// the integer types other than the character types, and enums (as their numbers); float and
// double; std::string; nested records; std::vector of any of these;
// std::optional<std::vector<...>> for a list that can be absent (std::nullopt).
//
// Writing: one object, members in declaration order under their names, no white space.
// Nested records are always written, an all-zero one as an object (never null). An absent
// list is written as []. Integers are exact at every width (int64 included). A float or
// double is the shortest text that reads back to the same value (std::to_chars on the value
// itself, so 0.1f is 0.1); negative zero is written -0.0 so that its sign survives. A NaN or
// infinity is refused with a JsonError naming the member, and nothing is returned.
//
// Reading: the text is parsed whole first; then a fresh record (default-constructed, so with
// its defaults) gets the members present in the text. Unknown members of any shape are
// skipped; when a name appears twice the last one counts; null for a nested record or a list
// keeps the default (absent), null as an element of a list of records is a default record,
// and null anywhere else is a wrong type. A float is read with std::from_chars on the member's own text,
// never through a double; a value too small for a float reads as zero. An integer field also
// takes a number written with a fraction or exponent when its value is whole (1.0, 1e3) and
// at most 2^53. A member of the wrong type or outside its field's range throws a JsonError
// naming the member ("content.tiles[2].angle"); so does text that is not JSON or not an
// object at the top. On any error the target passed in is left as it was.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// One field of a record: its JSON member name and the data member it is stored in. A field of
// a base class may be used in a derived record's table.
template <class C, class M>
struct JsonField {
  using Class = C;
  using Member = M;
  const char* name;
  M C::*member;
  constexpr JsonField(const char* fieldName, M C::*memberPointer) : name(fieldName), member(memberPointer) {}
};

// Where a record's field table comes from: T::JsonFields() unless specialised.
template <class T>
struct JsonRecord {};
template <class T>
  requires requires { T::JsonFields(); }
struct JsonRecord<T> {
  static constexpr auto Fields() { return T::JsonFields(); }
};

template <class T>
concept JsonRecordType = std::is_default_constructible_v<T> && requires { JsonRecord<T>::Fields(); };

// A JSON text that could not be written or read. Member() is the path of the offending member
// ("" for text that is not JSON at all).
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string member, const std::string& problem);
  const std::string& Member() const { return member_; }

 private:
  std::string member_;
};

// Parsed JSON as the reader sees it. Numbers keep how they were written: integers as their
// exact value, everything else as the number's own text.
struct JsonValue {
  enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  std::int64_t integer = 0;           // Integer: any value that fits int64
  std::uint64_t unsignedInteger = 0;  // Unsigned: above the int64 range
  std::string text;                   // String: the content; Float: the number's text
  std::vector<JsonValue> elements;    // Array elements, or Object member values
  std::vector<std::string> keys;      // Object member names, one per element

  // The last member of that name, or nullptr.
  const JsonValue* Find(std::string_view key) const;
  // "a string", "an object", ... for messages.
  const char* Describe() const;
};

// Path of a member for error messages; built only when an error is thrown.
class JsonPath {
 public:
  JsonPath() = default;
  JsonPath(const JsonPath& parent, const char* member) : parent_(&parent), member_(member) {}
  JsonPath(const JsonPath& parent, std::size_t index) : parent_(&parent), index_(index) {}
  std::string ToString() const;
  [[noreturn]] void Fail(const std::string& problem) const;
  [[noreturn]] void WrongType(const char* expected, const JsonValue& found) const;

 private:
  const JsonPath* parent_ = nullptr;
  const char* member_ = nullptr;  // null for an array element
  std::size_t index_ = 0;
};

namespace json_detail {
// Parses a whole text; throws JsonError when it is not JSON.
JsonValue Parse(std::string_view text);
// Appends s as a quoted JSON string; throws JsonError at path when s is not UTF-8.
void AppendString(std::string& out, std::string_view s, const JsonPath& path);
void AppendFloat(std::string& out, float value, const JsonPath& path);
void AppendDouble(std::string& out, double value, const JsonPath& path);
float ReadFloat(const JsonValue& json, const JsonPath& path);
double ReadDouble(const JsonValue& json, const JsonPath& path);
// The value of an integer member as int64 or uint64 (whichever holds it), checked as whole.
struct Integer {
  bool isUnsigned = false;
  std::int64_t signedValue = 0;
  std::uint64_t unsignedValue = 0;
};
Integer ReadInteger(const JsonValue& json, const JsonPath& path);

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool kIsOptionalVector = false;
template <class T>
inline constexpr bool kIsOptionalVector<std::optional<T>> = kIsVector<T>;

template <class Tuple>
constexpr bool HasUniqueNames(const Tuple& fields) {
  return std::apply(
      [](const auto&... field) {
        const std::string_view names[] = {std::string_view(field.name)...};
        const std::size_t count = sizeof...(field);
        for (std::size_t i = 0; i < count; ++i) {
          for (std::size_t j = i + 1; j < count; ++j) {
            if (names[i] == names[j]) return false;
          }
        }
        return true;
      },
      fields);
}
}  // namespace json_detail

// How one C++ type is written as a JSON value and read back. Read gets the value to fill,
// already holding its default.
template <class T, class Enable = void>
struct JsonCodec;

template <>
struct JsonCodec<bool> {
  static void Write(std::string& out, bool value, const JsonPath&) { out += value ? "true" : "false"; }
  static void Read(const JsonValue& json, bool& value, const JsonPath& path) {
    if (json.kind != JsonValue::Kind::Bool) path.WrongType("true or false", json);
    value = json.boolean;
  }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Write(std::string& out, T value, const JsonPath&) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
  }
  static void Read(const JsonValue& json, T& value, const JsonPath& path) {
    const json_detail::Integer n = json_detail::ReadInteger(json, path);
    const bool fits = n.isUnsigned ? std::in_range<T>(n.unsignedValue) : std::in_range<T>(n.signedValue);
    if (!fits) path.Fail("is out of range");
    value = n.isUnsigned ? static_cast<T>(n.unsignedValue) : static_cast<T>(n.signedValue);
  }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using Underlying = std::underlying_type_t<T>;
  static void Write(std::string& out, T value, const JsonPath& path) {
    JsonCodec<Underlying>::Write(out, static_cast<Underlying>(value), path);
  }
  static void Read(const JsonValue& json, T& value, const JsonPath& path) {
    Underlying number{};
    JsonCodec<Underlying>::Read(json, number, path);
    value = static_cast<T>(number);
  }
};

template <>
struct JsonCodec<float> {
  static void Write(std::string& out, float value, const JsonPath& path) { json_detail::AppendFloat(out, value, path); }
  static void Read(const JsonValue& json, float& value, const JsonPath& path) {
    value = json_detail::ReadFloat(json, path);
  }
};

template <>
struct JsonCodec<double> {
  static void Write(std::string& out, double value, const JsonPath& path) {
    json_detail::AppendDouble(out, value, path);
  }
  static void Read(const JsonValue& json, double& value, const JsonPath& path) {
    value = json_detail::ReadDouble(json, path);
  }
};

template <>
struct JsonCodec<std::string> {
  static void Write(std::string& out, const std::string& value, const JsonPath& path) {
    json_detail::AppendString(out, value, path);
  }
  static void Read(const JsonValue& json, std::string& value, const JsonPath& path) {
    if (json.kind != JsonValue::Kind::String) path.WrongType("a string", json);
    value = json.text;
  }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<json_detail::kIsVector<T>>> {
  using Element = typename T::value_type;
  static void Write(std::string& out, const T& list, const JsonPath& path) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out += ',';
      const Element& element = list[i];
      JsonCodec<Element>::Write(out, element, JsonPath(path, i));
    }
    out += ']';
  }
  static void Read(const JsonValue& json, T& list, const JsonPath& path) {
    if (json.kind == JsonValue::Kind::Null) return;  // absent
    if (json.kind != JsonValue::Kind::Array) path.WrongType("an array", json);
    T fresh;
    fresh.reserve(json.elements.size());
    for (std::size_t i = 0; i < json.elements.size(); ++i) {
      Element element{};
      JsonCodec<Element>::Read(json.elements[i], element, JsonPath(path, i));
      fresh.push_back(std::move(element));
    }
    list = std::move(fresh);
  }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<json_detail::kIsOptionalVector<T>>> {
  using List = typename T::value_type;
  static void Write(std::string& out, const T& list, const JsonPath& path) {
    if (list.has_value()) {
      JsonCodec<List>::Write(out, *list, path);
    } else {
      out += "[]";
    }
  }
  static void Read(const JsonValue& json, T& list, const JsonPath& path) {
    if (json.kind == JsonValue::Kind::Null) return;  // absent
    List fresh;
    JsonCodec<List>::Read(json, fresh, path);
    list = std::move(fresh);
  }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<JsonRecordType<T>>> {
  static constexpr auto kFields = JsonRecord<T>::Fields();
  static_assert(json_detail::HasUniqueNames(kFields), "two fields of a JSON record share a name");

  static void Write(std::string& out, const T& record, const JsonPath& path) {
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          ((WriteField(out, record, field, path, first)), ...);
        },
        kFields);
    out += '}';
  }
  static void Read(const JsonValue& json, T& record, const JsonPath& path) {
    if (json.kind == JsonValue::Kind::Null) return;  // absent
    if (json.kind != JsonValue::Kind::Object) path.WrongType("an object", json);
    std::apply([&](const auto&... field) { ((ReadField(json, record, field, path)), ...); }, kFields);
  }

 private:
  template <class F>
  static void WriteField(std::string& out, const T& record, const F& field, const JsonPath& path, bool& first) {
    using Member = typename F::Member;
    const JsonPath memberPath(path, field.name);
    if (!first) out += ',';
    first = false;
    json_detail::AppendString(out, field.name, memberPath);
    out += ':';
    const Member& value = record.*(field.member);
    JsonCodec<Member>::Write(out, value, memberPath);
  }
  template <class F>
  static void ReadField(const JsonValue& json, T& record, const F& field, const JsonPath& path) {
    using Member = typename F::Member;
    const JsonValue* member = json.Find(field.name);
    if (member == nullptr) return;  // missing: keeps its default
    Member& value = record.*(field.member);
    JsonCodec<Member>::Read(*member, value, JsonPath(path, field.name));
  }
};

class JsonUtility {
 public:
  // The record as JSON text. Throws JsonError for a value that JSON cannot hold.
  template <JsonRecordType T>
  static std::string ToJson(const T& record) {
    std::string out;
    JsonCodec<T>::Write(out, record, JsonPath());
    return out;
  }

  // A fresh record with the members present in text. Throws JsonError.
  template <JsonRecordType T>
  static T FromJson(std::string_view text) {
    const JsonValue json = json_detail::Parse(text);
    if (json.kind != JsonValue::Kind::Object) JsonPath().WrongType("an object", json);
    T record{};
    JsonCodec<T>::Read(json, record, JsonPath());
    return record;
  }

  // target := FromJson<T>(text), or target unchanged and JsonError thrown.
  template <JsonRecordType T>
  static void FromJson(std::string_view text, T& target) {
    T record = FromJson<T>(text);
    target = std::move(record);
  }
};

}  // namespace engine
