// NrbfCollections: the writer of the progress collections and its strict reader.
#include "gamecore/core/nrbf_collections.h"

#include <cstring>
#include <string_view>

namespace gamecore {
namespace {

using Bytes = NrbfCollections::Bytes;

// Record types, member type kinds and primitive types of the format.
enum Record : std::uint8_t {
  // These values are the bytes in the stream itself, so renumbering one makes every stored
  // collection unreadable.
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembersAndTypes = 4,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberReference = 9,
  kMessageEnd = 11,
  kArraySinglePrimitive = 15,
  kArraySingleString = 17,
};
// The kind decides what type information follows in a class record: a primitive type byte for
// kPrimitive and kPrimitiveArray, a type name for kSystemClass, nothing for the two string kinds.
enum MemberKind : std::uint8_t {
  kPrimitive = 0,
  kString = 1,
  kSystemClass = 3,
  kStringArray = 6,
  kPrimitiveArray = 7,
};
enum PrimitiveType : std::uint8_t { kBoolean = 1, kInt32 = 8 };
constexpr std::uint8_t kSingleArray = 0;

// Our type identities.
constexpr std::string_view kMscorlib = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Part of names that the reader compares character by character, so a change here makes it refuse
// streams stored earlier.
constexpr std::string_view kGameAssembly = ", Tarnwell.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Builds type[[a],[b]]. Each argument has its own brackets because an assembly-qualified name
// contains commas itself. For example, type T with arguments "A, X" and "B, Y" gives T[[A, X],[B,
// Y]].
std::string Generic(std::string_view type, std::initializer_list<std::string> arguments) {
  std::string name(type);
  name += '[';
  bool first = true;
  for (const std::string& argument : arguments) {
    if (!first) name += ',';
    first = false;
    name += '[';
    name += argument;
    name += ']';
  }
  name += ']';
  return name;
}
std::string System(std::string_view type) { return std::string(type) + std::string(kMscorlib); }
std::string Game(std::string_view type) { return std::string(type) + std::string(kGameAssembly); }

// Builds each list name once and returns a reference to the stored text. Map entries stay where
// they are when others are added, so references handed out earlier remain valid.
const std::string& ListName(std::string element) {
  static std::map<std::string, std::string> names;
  auto [it, added] = names.try_emplace(element);
  if (added) it->second = Generic("System.Collections.Generic.List`1", {std::move(element)});
  return it->second;
}
// The three lists have the same integer layout, and only this element name tells them apart. A
// stream written as one kind is therefore refused when read as another.
std::string IntListElement(NrbfCollections::IntList list) {
  switch (list) {
    case NrbfCollections::IntList::AchievementIds:
      return Game("Tarnwell.AchievementId");
    case NrbfCollections::IntList::UnlockableKinds:
      return Game("Tarnwell.UnlockableKind");
    case NrbfCollections::IntList::GoalTypes:
      return Game("Tarnwell.GoalType");
  }
  return {};
}
const std::string& KeyName() {
  static const std::string name =
      Generic("System.ValueTuple`2", {System("System.String"), System("System.Int32")});
  return name;
}
const std::string& ValueName() {
  static const std::string name =
      Generic("System.ValueTuple`2", {System("System.Int32"), System("System.Boolean")});
  return name;
}
const std::string& PairName() {
  static const std::string name = Generic("System.Collections.Generic.KeyValuePair`2", {KeyName(), ValueName()});
  return name;
}
const std::string& DictionaryName() {
  static const std::string name = Generic("System.Collections.Generic.Dictionary`2", {KeyName(), ValueName()});
  return name;
}

// --- writing ---

class Writer {
 public:
  void Byte(std::uint8_t value) { out_.push_back(value); }
  // Writes the low byte first, whatever the machine's byte order. The unsigned copy keeps the
  // shifts well defined for negative values: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF.
  void Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  // The length counts bytes, not characters, and goes out seven bits at a time, lowest group
  // first, with the high bit set while more follow. A length of 300 becomes AC 02. The loop runs
  // at least once, so an empty text still writes a single 0 byte.
  void Text(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t part = length & 0x7F;
      length >>= 7;
      if (length != 0) part |= 0x80;
      out_.push_back(part);
    } while (length != 0);
    out_.insert(out_.end(), text.begin(), text.end());
  }
  // Root id 1 is the id that WriteListClass and WriteDictionaryClass give to the outermost object,
  // so these must stay equal.
  void Header() {
    Byte(kHeader);
    Int32(1);   // root id
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
  }
  // Describes one member for both Writer::SystemClass and Reader::SystemClass, so the two sides
  // check the same layout.
  struct Member {
    std::string_view name;
    MemberKind kind;
    std::uint8_t primitive = 0;  // kPrimitive, kPrimitiveArray
    // A view, not a copy. A temporary such as PairName() + "[]" lasts until the end of the calling
    // statement, which is enough because SystemClass uses it before returning.
    std::string_view className;  // kSystemClass
  };
  // Writes a class description in columns: all names, then all kinds, then the extra type
  // information. The member values are not part of it; the caller must write them next, in the
  // same order as the members.
  void SystemClass(std::int32_t id, std::string_view name, std::initializer_list<Member> members) {
    Byte(kSystemClassWithMembersAndTypes);
    Int32(id);
    Text(name);
    Int32(static_cast<std::int32_t>(members.size()));
    for (const Member& m : members) Text(m.name);
    for (const Member& m : members) Byte(m.kind);
    for (const Member& m : members) {
      // Members without extra information leave no gap. The integer list's kinds 7, 0, 0 are
      // followed by 8, 8, 8, while the string list's 6, 0, 0 are followed by just 8, 8.
      if (m.kind == kPrimitive || m.kind == kPrimitiveArray) Byte(m.primitive);
      if (m.kind == kSystemClass) Text(m.className);
    }
  }
  // Starts another object of a class already described; metadataId is the object id under which
  // that description was written.
  void ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Byte(kClassWithId);
    Int32(id);
    Int32(metadataId);
  }
  void String(std::int32_t id, std::string_view value) {
    Byte(kBinaryObjectString);
    Int32(id);
    Text(value);
  }
  // May point forward: the collections refer to object 2 before its array record is written.
  void Reference(std::int32_t id) {
    Byte(kMemberReference);
    Int32(id);
  }
  Bytes Finish() {
    Byte(kMessageEnd);
    // Moves the buffer out, so a Writer serves for one stream.
    return std::move(out_);
  }

 private:
  Bytes out_;
};

// Called before anything is written, with the same limit Reader::Count applies, so a stream cannot
// be produced that its own reader would refuse for its size. It also has to come before the casts
// of the count to 32 bits.
void CheckCount(std::size_t count) {
  if (count > NrbfCollections::kMaxCount) throw NrbfError("the collection holds too many elements to store");
}

// Object 1 is the list and object 2 its array, which the caller must write directly afterwards.
// The count goes in as _size here and again as the array's length, and the reader requires both to
// agree.
void WriteListClass(Writer& w, const std::string& name, MemberKind itemsKind, std::size_t count) {
  w.SystemClass(1, name,
                {{"_items", itemsKind, itemsKind == kPrimitiveArray ? std::uint8_t{kInt32} : std::uint8_t{0}, {}},
                 {"_size", kPrimitive, kInt32, {}},
                 {"_version", kPrimitive, kInt32, {}}});
  w.Reference(2);
  w.Int32(static_cast<std::int32_t>(count));
  w.Int32(0);
}

// --- reading ---

class Reader {
 public:
  // Keeps only a view, so the bytes must outlive the reader. The position only moves forward, and
  // every mismatch throws NrbfError.
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // All reads except the body of a text come through here, so a shortened stream ends in an error
  // and not in a read past the end.
  std::uint8_t Byte() {
    if (at_ >= bytes_.size()) throw NrbfError("the stream ends early");
    return bytes_[at_++];
  }
  std::int32_t Int32() {
    std::uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8) bits |= std::uint32_t{Byte()} << shift;
    return static_cast<std::int32_t>(bits);
  }
  bool Boolean() {
    const std::uint8_t value = Byte();
    if (value > 1) throw NrbfError("a boolean is neither 0 nor 1");
    return value == 1;
  }
  std::string Text() {
    std::uint32_t length = 0;
    // Five groups of seven bits are enough for a 32-bit length, so a sixth is refused. AC 02 gives
    // 0x2C + (2 << 7) = 300.
    for (int i = 0;; ++i) {
      if (i == 5) throw NrbfError("a text length is malformed");
      const std::uint8_t part = Byte();
      length |= std::uint32_t{part & 0x7Fu} << (7 * i);
      if ((part & 0x80) == 0) break;
    }
    if (length > NrbfCollections::kMaxStringBytes) throw NrbfError("a text is too long");
    // Compares with the bytes left instead of adding to at_, so the sum cannot overflow. It must
    // come before the string is built from the raw pointer.
    if (bytes_.size() - at_ < length) throw NrbfError("the stream ends early");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text;
  }
  void ExpectByte(std::uint8_t expected, const char* what) {
    if (Byte() != expected) throw NrbfError(std::string("unexpected ") + what);
  }
  void ExpectInt32(std::int32_t expected, const char* what) {
    if (Int32() != expected) throw NrbfError(std::string("unexpected ") + what);
  }
  void ExpectText(std::string_view expected, const char* what) {
    if (Text() != expected) throw NrbfError(std::string("unexpected ") + what);
  }
  void Header() {
    ExpectByte(kHeader, "stream header");
    ExpectInt32(1, "root id");
    ExpectInt32(-1, "header id");
    ExpectInt32(1, "major version");
    ExpectInt32(0, "minor version");
  }
  // Mirrors Writer::SystemClass column by column. Nothing is skipped or adapted: a renamed,
  // reordered or additional member fails the read, so a layout change has to be made on both
  // sides.
  void SystemClass(std::int32_t id, std::string_view name, std::initializer_list<Writer::Member> members) {
    ExpectByte(kSystemClassWithMembersAndTypes, "record type");
    ExpectInt32(id, "object id");
    ExpectText(name, "type identity");
    ExpectInt32(static_cast<std::int32_t>(members.size()), "member count");
    for (const auto& m : members) ExpectText(m.name, "member name");
    for (const auto& m : members) ExpectByte(m.kind, "member type");
    for (const auto& m : members) {
      if (m.kind == kPrimitive || m.kind == kPrimitiveArray) ExpectByte(m.primitive, "primitive type");
      if (m.kind == kSystemClass) ExpectText(m.className, "member type identity");
    }
  }
  void ClassWithId(std::int32_t id, std::int32_t metadataId) {
    ExpectByte(kClassWithId, "record type");
    ExpectInt32(id, "object id");
    ExpectInt32(metadataId, "metadata id");
  }
  std::string String(std::int32_t id) {
    ExpectByte(kBinaryObjectString, "record type");
    ExpectInt32(id, "object id");
    return Text();
  }
  void Reference(std::int32_t id) {
    ExpectByte(kMemberReference, "record type");
    ExpectInt32(id, "reference");
  }
  // Bounds the count before callers reserve memory for it, so a damaged length cannot ask for a
  // huge allocation.
  std::size_t Count() {
    const std::int32_t count = Int32();
    if (count < 0 || static_cast<std::size_t>(count) > NrbfCollections::kMaxCount) {
      throw NrbfError("an element count is out of range");
    }
    return static_cast<std::size_t>(count);
  }
  void Finish() {
    ExpectByte(kMessageEnd, "record type");
    // The message end must be the last byte; a valid collection with something appended is refused
    // as a whole.
    if (at_ != bytes_.size()) throw NrbfError("bytes follow the message end");
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Reads what WriteListClass wrote and returns _size, which the caller compares with the length in
// the array record that follows.
std::size_t ReadListClass(Reader& r, const std::string& name, MemberKind itemsKind) {
  r.SystemClass(1, name,
                {{"_items", itemsKind, itemsKind == kPrimitiveArray ? std::uint8_t{kInt32} : std::uint8_t{0}, {}},
                 {"_size", kPrimitive, kInt32, {}},
                 {"_version", kPrimitive, kInt32, {}}});
  r.Reference(2);
  const std::size_t size = r.Count();
  r.Int32();  // _version: not used
  return size;
}

}  // namespace

Bytes NrbfCollections::WriteIntList(const std::vector<std::int32_t>& values, IntList list) {
  CheckCount(values.size());
  Writer w;
  w.Header();
  WriteListClass(w, ListName(IntListElement(list)), kPrimitiveArray, values.size());
  // For the values 5 and 7 the array part is 0F, id 2, length 2, type 08, then 05 00 00 00 and 07
  // 00 00 00. The elements are bare integers without records of their own.
  w.Byte(kArraySinglePrimitive);
  w.Int32(2);
  w.Int32(static_cast<std::int32_t>(values.size()));
  w.Byte(kInt32);
  for (const std::int32_t value : values) w.Int32(value);
  return w.Finish();
}

std::vector<std::int32_t> NrbfCollections::ReadIntList(std::span<const std::uint8_t> bytes, IntList list) {
  Reader r(bytes);
  r.Header();
  const std::size_t size = ReadListClass(r, ListName(IntListElement(list)), kPrimitiveArray);
  r.ExpectByte(kArraySinglePrimitive, "record type");
  r.ExpectInt32(2, "object id");
  if (r.Count() != size) throw NrbfError("the list's size differs from its array");
  r.ExpectByte(kInt32, "element type");
  std::vector<std::int32_t> values;
  values.reserve(size);
  for (std::size_t i = 0; i < size; ++i) values.push_back(r.Int32());
  r.Finish();
  return values;
}

Bytes NrbfCollections::WriteStringList(const std::vector<std::string>& values) {
  CheckCount(values.size());
  Writer w;
  w.Header();
  WriteListClass(w, ListName(System("System.String")), kStringArray, values.size());
  w.Byte(kArraySingleString);
  w.Int32(2);
  w.Int32(static_cast<std::int32_t>(values.size()));
  // Ids 1 and 2 belong to the list and its array, so the strings take 3, 4, 5 and so on. Equal
  // texts are written out again under a new id, never as a reference.
  std::int32_t id = 3;
  for (const std::string& value : values) {
    if (value.size() > kMaxStringBytes) throw NrbfError("a text is too long to store");
    w.String(id++, value);
  }
  return w.Finish();
}

std::vector<std::string> NrbfCollections::ReadStringList(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  r.Header();
  const std::size_t size = ReadListClass(r, ListName(System("System.String")), kStringArray);
  r.ExpectByte(kArraySingleString, "record type");
  r.ExpectInt32(2, "object id");
  if (r.Count() != size) throw NrbfError("the list's size differs from its array");
  std::vector<std::string> values;
  values.reserve(size);
  std::int32_t id = 3;
  // Expects a full string record with the next id each time, so a null entry or a reference to an
  // earlier string is refused.
  for (std::size_t i = 0; i < size; ++i) values.push_back(r.String(id++));
  r.Finish();
  return values;
}

namespace {

// The class records of one pair, the first time with their member types.
void WritePair(Writer& w, std::int32_t& id, std::int32_t (&metadata)[3], const BestResults::value_type& entry) {
  // Describes a class in full at its first use and refers back to that description afterwards. Ids
  // start at 3, so 0 in metadata can mean "not described yet". The first entry takes 3 for the
  // pair, 4 for the key, 5 for the text and 6 for the value; the second takes 7 to 10 and points
  // back to 3, 4 and 6.
  const auto startClass = [&](int which, std::string_view name, std::initializer_list<Writer::Member> members) {
    const std::int32_t own = id++;
    if (metadata[which] == 0) {
      metadata[which] = own;
      w.SystemClass(own, name, members);
    } else {
      w.ClassWithId(own, metadata[which]);
    }
  };
  // The key and value records are nested in place as the pair's member values, so the order of the
  // following calls is the stream layout: pair, key, text, number, value, score, flag.
  startClass(0, PairName(), {{"key", kSystemClass, 0, KeyName()}, {"value", kSystemClass, 0, ValueName()}});
  startClass(1, KeyName(), {{"Item1", kString, 0, {}}, {"Item2", kPrimitive, kInt32, {}}});
  if (entry.first.first.size() > NrbfCollections::kMaxStringBytes) throw NrbfError("a text is too long to store");
  w.String(id++, entry.first.first);
  w.Int32(entry.first.second);
  startClass(2, ValueName(), {{"Item1", kPrimitive, kInt32, {}}, {"Item2", kPrimitive, kBoolean, {}}});
  w.Int32(entry.second.score);
  w.Byte(entry.second.flag ? 1 : 0);
}

void WriteDictionaryClass(Writer& w, std::size_t count) {
  w.SystemClass(1, DictionaryName(),
                {{"Version", kPrimitive, kInt32, {}},
                 {"HashSize", kPrimitive, kInt32, {}},
                 {"KeyValuePairs", kSystemClass, 0, PairName() + "[]"}});
  // Version and HashSize both receive the count, but ReadBestResults ignores them and relies on
  // the array's own length.
  w.Int32(static_cast<std::int32_t>(count));
  w.Int32(static_cast<std::int32_t>(count));
  w.Reference(2);
  w.Byte(kBinaryArray);
  w.Int32(2);
  // A one-dimensional array: rank 1 is followed by a single length, then by the element type. The
  // pairs themselves must come next, from WritePair.
  w.Byte(kSingleArray);
  w.Int32(1);  // rank
  w.Int32(static_cast<std::int32_t>(count));
  w.Byte(kSystemClass);
  w.Text(PairName());
}

}  // namespace

Bytes NrbfCollections::WriteBestResults(const BestResults& results) {
  CheckCount(results.size());
  Writer w;
  w.Header();
  WriteDictionaryClass(w, results.size());
  std::int32_t id = 3;
  std::int32_t metadata[3] = {0, 0, 0};
  // id and metadata carry on from entry to entry. With no results the loop writes nothing, so no
  // pair class is described and the message end follows the array header directly.
  for (const auto& entry : results) WritePair(w, id, metadata, entry);
  return w.Finish();
}

BestResults NrbfCollections::ReadBestResults(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  r.Header();
  r.SystemClass(1, DictionaryName(),
                {{"Version", kPrimitive, kInt32, {}},
                 {"HashSize", kPrimitive, kInt32, {}},
                 {"KeyValuePairs", kSystemClass, 0, PairName() + "[]"}});
  r.Int32();  // Version: not used
  r.Int32();  // HashSize: not used
  r.Reference(2);
  r.ExpectByte(kBinaryArray, "record type");
  r.ExpectInt32(2, "object id");
  r.ExpectByte(kSingleArray, "array type");
  r.ExpectInt32(1, "array rank");
  const std::size_t count = r.Count();
  r.ExpectByte(kSystemClass, "element type");
  r.ExpectText(PairName(), "element type identity");

  BestResults results;
  std::int32_t id = 3;
  std::int32_t metadata[3] = {0, 0, 0};
  // Has to take ids and choose between the two record forms exactly as the lambda in WritePair
  // does; otherwise the id checks fail from the first difference on.
  const auto startClass = [&](int which, std::string_view name, std::initializer_list<Writer::Member> members) {
    const std::int32_t own = id++;
    if (metadata[which] == 0) {
      metadata[which] = own;
      r.SystemClass(own, name, members);
    } else {
      r.ClassWithId(own, metadata[which]);
    }
  };
  for (std::size_t i = 0; i < count; ++i) {
    startClass(0, PairName(), {{"key", kSystemClass, 0, KeyName()}, {"value", kSystemClass, 0, ValueName()}});
    startClass(1, KeyName(), {{"Item1", kString, 0, {}}, {"Item2", kPrimitive, kInt32, {}}});
    std::string level = r.String(id++);
    const std::int32_t variant = r.Int32();
    startClass(2, ValueName(), {{"Item1", kPrimitive, kInt32, {}}, {"Item2", kPrimitive, kBoolean, {}}});
    BestResult result;
    result.score = r.Int32();
    result.flag = r.Boolean();
    // The key is the text and the number together, so one level may appear with several variants.
    // A repeated pair fails the whole read instead of silently keeping one of the two results.
    if (!results.emplace(std::make_pair(std::move(level), variant), result).second) {
      throw NrbfError("a key is given twice");
    }
  }
  r.Finish();
  return results;
}

}  // namespace gamecore
