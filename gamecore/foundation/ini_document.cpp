// The INI document: parsing, typed reads and writes, and the line-by-line save merge.
#include "gamecore/foundation/ini_document.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/io/invariant_number.h"
#include "engine/io/text_encoding.h"
#include "gamecore/foundation/atomic_file.h"

namespace gamecore {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The white space that trimming removes: the ASCII controls 9 to 13, the space and the Unicode
// space separators, line and paragraph separators.
bool IsWhiteSpace(char32_t c) {
  return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool IsAsciiWhiteSpace(unsigned char c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }

// Trims white space at both ends. Ill-formed bytes read as U+FFFD, which is not white space, so
// they are always kept as they stand.
std::string_view TrimSlow(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    const auto b = static_cast<unsigned char>(s[begin]);
    if (b < 0x80) {
      if (!IsAsciiWhiteSpace(b)) break;
      ++begin;
      continue;
    }
    std::size_t next = begin;
    if (!IsWhiteSpace(engine::DecodeCodePoint(s, next))) break;
    begin = next;
  }
  std::size_t end = s.size();
  while (end > begin) {
    const auto b = static_cast<unsigned char>(s[end - 1]);
    if (b < 0x80) {
      if (!IsAsciiWhiteSpace(b)) break;
      --end;
      continue;
    }
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && end - start < 4) {
      --start;
    }
    std::size_t next = start;
    if (!IsWhiteSpace(engine::DecodeCodePoint(s.substr(0, end), next)) || next != end) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

// Most lines start and end with a printable ASCII character: nothing to trim.
inline std::string_view Trim(std::string_view s) {
  if (s.empty()) return s;
  const auto first = static_cast<unsigned char>(s.front());
  const auto last = static_cast<unsigned char>(s.back());
  if (first > 0x20 && first < 0x80 && last > 0x20 && last < 0x80) return s;
  return TrimSlow(s);
}

// Calls fn(line, lineStart, endsInCrLf) for every line; CR, LF and CR LF end a line, and a last
// line without an end counts when it is not empty.
template <class F>
void ForEachLine(std::string_view text, F&& fn) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < size) {
#if defined(__SSE2__)
    // Sixteen bytes at a time up to the next CR or LF (SSE2 is part of every x86-64 CPU).
    if (i + 16 <= size) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
      if (ends == 0) {
        i += 16;
        continue;
      }
      i += static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(ends)));
    }
#endif
    const char c = data[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    const bool crLf = c == '\r' && i + 1 < size && data[i + 1] == '\n';
    fn(text.substr(start, i - start), start, crLf);
    i += crLf ? 2 : 1;
    start = i;
  }
  if (start < size) fn(text.substr(start), start, false);
}

// Key and value of a trimmed line that is not a header, when it is a key line.
bool KeyLine(std::string_view trimmed, std::string_view& key, std::string_view& value) {
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos || equals < 1) return false;
  key = Trim(trimmed.substr(0, equals));
  if (key.empty()) return false;
  value = Trim(trimmed.substr(equals + 1));
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Pairs of hex digits to bytes; nullopt when a pair is not hexadecimal.
std::optional<IniDocument::Bytes> ParseHex(std::string_view text) {
  IniDocument::Bytes bytes;
  if (text.size() < 2) return bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>((high << 4) | low));
  }
  return bytes;
}

void AppendKeyLine(std::string& out, std::string_view key, std::string_view value) {
  out.append(key);
  out.push_back('=');
  out.append(value);
  out.append(kLineEnd);
}

// Writes the remaining new keys of a section right after its last non-blank line, followed by
// one blank line.
void FlushPending(std::string& out, IniDocument::Section* pending) {
  if (pending == nullptr || pending->empty()) return;
  while (!out.empty() && (out.back() == '\r' || out.back() == '\n')) out.pop_back();
  out.append(kLineEnd);
  for (const auto& [key, value] : *pending) AppendKeyLine(out, key, value);
  out.append(kLineEnd);
  pending->Clear();
}

// The name of a trimmed header line, or nothing.
bool HeaderName(std::string_view trimmed, std::string_view& name) {
  if (trimmed.size() < 3 || trimmed.front() != '[' || trimmed.back() != ']') return false;
  name = trimmed.substr(1, trimmed.size() - 2);
  return true;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

IniDocument::IniDocument() : text_(std::string()) {}

void IniDocument::OpenFile(const std::filesystem::path& path) {
  std::lock_guard lock(lockObject_);
  std::string text;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    text = engine::DecodeTextBytesInPlace(ReadWholeFile(path));
  } else {
    WriteFileAtomically(path, "");
  }
  path_ = path;
  text_ = std::move(text);
  autoSave_ = true;
  Parse();
}

void IniDocument::LoadFromText(std::string text) {
  std::lock_guard lock(lockObject_);
  path_.reset();
  text_ = std::move(text);
  autoSave_ = false;
  Parse();
}

void IniDocument::LoadFromTextWithAutoSave(std::string text, bool autoSave) {
  std::lock_guard lock(lockObject_);
  text_ = std::move(text);
  autoSave_ = autoSave;
  Parse();
}

void IniDocument::SetAutoSave(bool autoSave) {
  std::lock_guard lock(lockObject_);
  autoSave_ = autoSave;
}

void IniDocument::Parse() {
  std::lock_guard lock(lockObject_);
  if (!text_) return;
  values_.Clear();
  pending_.Clear();
  IndexLines(true);
}

void IniDocument::IndexLines(bool fillValues) {
  const std::string_view text = *text_;
  if (text.size() >= 0xFFFFFFFFu) throw std::length_error("IniDocument: a text of 4 GiB or more cannot be read");
  auto offset = [&](std::string_view part) { return static_cast<std::uint32_t>(part.data() - text.data()); };
  lines_.clear();
  std::size_t lineEnds = 0;
  for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(
                                          text.data() + text.size() - p)))) != nullptr;
       ++p) {
    ++lineEnds;
  }
  lines_.reserve(lineEnds + 1);
  // First pass: what each line is, and how many key lines each header's block holds.
  std::size_t headers = 0;
  Line* header = nullptr;
  ForEachLine(text, [&](std::string_view raw, std::size_t rawStart, bool endsInCrLf) {
    const std::string_view trimmed = Trim(raw);
    Line line;
    line.begin = offset(trimmed);
    line.size = static_cast<std::uint32_t>(trimmed.size());
    // The save writes every line trimmed and ended by CR LF; such a line is copied as it is.
    line.canonical = endsInCrLf && line.begin == rawStart && trimmed.size() == raw.size();
    std::string_view name;
    std::string_view key;
    std::string_view value;
    if (HeaderName(trimmed, name)) {
      line.kind = LineKind::Header;
      ++headers;
      lines_.push_back(line);
      header = &lines_.back();
      return;
    }
    if (KeyLine(trimmed, key, value)) {
      line.kind = LineKind::Key;
      line.keyBegin = offset(key);
      line.keySize = static_cast<std::uint32_t>(key.size());
      line.valueBegin = offset(value);
      line.valueSize = static_cast<std::uint32_t>(value.size());
      if (header != nullptr) ++header->keySize;  // a header counts its block's key lines
    }
    lines_.push_back(line);
  });
  // Second pass: the values, and which key lines a save keeps whatever is written later (the
  // values only ever gain keys).
  if (fillValues) values_.Reserve(headers);
  std::unordered_set<std::string_view> seen;
  if (!fillValues) seen.reserve(headers);
  Section* current = nullptr;
  const Section* repeated = nullptr;
  bool underHeader = false;
  for (Line& line : lines_) {
    if (line.kind == LineKind::Header) {
      const std::string_view name = text.substr(line.begin + 1, line.size - 2);
      underHeader = true;
      current = nullptr;
      repeated = nullptr;
      if (fillValues) {
        // A repeated header leaves no section current until the next new one.
        if (const Section* first = values_.Find(name)) {
          repeated = first;
        } else {
          current = &values_.GetOrAdd(name);
          current->Reserve(line.keySize);
        }
      } else if (!seen.insert(name).second) {
        repeated = values_.Find(name);
      }
      line.keySize = 0;
      continue;
    }
    if (line.kind != LineKind::Key) continue;
    const std::string_view key = text.substr(line.keyBegin, line.keySize);
    if (fillValues && current != nullptr) {
      current->TryEmplace(key, text.substr(line.valueBegin, line.valueSize));
    }
    // Lines before the first header and lines of a first block are always kept; those of a
    // repeated block only when the first block has their key.
    line.kept = !underHeader || repeated == nullptr || repeated->Contains(key);
  }
  linesValid_ = true;
}

void IniDocument::Close() {
  std::lock_guard lock(lockObject_);
  Save();
  path_.reset();
  text_.reset();
  lines_.clear();
  linesValid_ = false;
}

bool IniDocument::HasKey(std::string_view section, std::string_view key) const {
  std::lock_guard lock(lockObject_);
  const Section* s = values_.Find(section);
  return s != nullptr && s->Contains(key);
}

const std::string* IniDocument::FindValue(std::string_view section, std::string_view key) const {
  const Section* s = values_.Find(section);
  return s == nullptr ? nullptr : s->Find(key);
}

std::optional<std::string> IniDocument::Lookup(std::string_view section, std::string_view key) const {
  std::lock_guard lock(lockObject_);
  const std::string* value = FindValue(section, key);
  return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

std::string IniDocument::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) {
  std::lock_guard lock(lockObject_);
  const std::string* value = FindValue(section, key);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool IniDocument::GetBool(std::string_view section, std::string_view key, bool defaultValue) {
  const std::optional<std::string> text = Lookup(section, key);
  if (!text) return defaultValue;
  const std::optional<std::int32_t> number =
      engine::InvariantNumber::ParseInt32(*text, engine::NumberStyle::Integer);
  return number ? *number != 0 : defaultValue;
}

std::int32_t IniDocument::GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) {
  const std::optional<std::string> text = Lookup(section, key);
  if (!text) return defaultValue;
  return engine::InvariantNumber::ParseInt32(*text, engine::NumberStyle::Any).value_or(defaultValue);
}

float IniDocument::GetFloat(std::string_view section, std::string_view key, float defaultValue) {
  const std::optional<std::string> text = Lookup(section, key);
  if (!text) return defaultValue;
  return engine::InvariantNumber::ParseFloat(*text, engine::NumberStyle::Any).value_or(defaultValue);
}

std::optional<IniDocument::Bytes> IniDocument::GetBytes(std::string_view section, std::string_view key,
                                                        const std::optional<Bytes>& defaultValue) {
  std::lock_guard lock(lockObject_);
  const std::string* value = FindValue(section, key);
  if (value == nullptr) return defaultValue;
  std::optional<Bytes> bytes = ParseHex(*value);
  return bytes ? bytes : defaultValue;
}

void IniDocument::SetString(std::string_view section, std::string_view key, std::string_view value) {
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
    throw std::invalid_argument("IniDocument: the section, key or value of [" + std::string(section) +
                                "] " + std::string(key) +
                                " holds a line break, which the file cannot keep; nothing was stored");
  }
  std::lock_guard lock(lockObject_);
  dirty_ = true;
  values_.GetOrAdd(section).Set(key, std::string(value));
  pending_.GetOrAdd(section).Set(key, std::string(value));
  if (autoSave_) Save();
}

void IniDocument::SetBool(std::string_view section, std::string_view key, bool value) {
  SetString(section, key, value ? "1" : "0");
}

void IniDocument::SetInt(std::string_view section, std::string_view key, std::int32_t value) {
  SetString(section, key, engine::InvariantNumber::Format(value));
}

void IniDocument::SetFloat(std::string_view section, std::string_view key, float value) {
  SetString(section, key, engine::InvariantNumber::Format(value));
}

void IniDocument::SetBytes(std::string_view section, std::string_view key, const std::optional<Bytes>& bytes) {
  // None is stored as the empty text, which reads back as an empty array.
  SetString(section, key, BytesToHex(bytes).value_or(std::string()));
}

void IniDocument::Save() {
  std::lock_guard lock(lockObject_);
  if (!dirty_ || !text_) return;
  if (!linesValid_) IndexLines(false);
  const std::string_view text = *text_;

  // The merge works on a copy of the pending writes, so a failed file write changes nothing.
  Sections pending = pending_;
  std::size_t pendingBytes = 0;
  for (const auto& [name, entries] : pending) {
    pendingBytes += name.size() + 8;
    for (const auto& [key, value] : entries) pendingBytes += key.size() + value.size() + 3;
  }
  std::string out;
  out.reserve(text.size() + pendingBytes + 64);
  Section* currentPending = nullptr;
  const Section* currentValues = nullptr;
  bool drop = false;

  // Unchanged lines that already stand as the save writes them are copied in runs.
  std::size_t runBegin = 0;
  std::size_t runEnd = 0;
  auto flushRun = [&] {
    out.append(text.substr(runBegin, runEnd - runBegin));
    runBegin = runEnd = 0;
  };
  auto keep = [&](const Line& line) {
    if (line.canonical) {
      if (runEnd != line.begin || runEnd == 0) {
        flushRun();
        runBegin = line.begin;
      }
      runEnd = line.begin + line.size + kLineEnd.size();
      return;
    }
    flushRun();
    out.append(text.substr(line.begin, line.size));
    out.append(kLineEnd);
  };

  for (const Line& line : lines_) {
    if (line.kind == LineKind::Header) {
      const std::string_view name = text.substr(line.begin + 1, line.size - 2);
      if (currentPending != nullptr && !currentPending->empty()) {
        flushRun();
        FlushPending(out, currentPending);
      }
      currentPending = pending.Find(name);
      currentValues = values_.Find(name);
      drop = currentValues == nullptr;
      if (!drop) keep(line);
      continue;
    }
    if (line.kind == LineKind::Key) {
      const std::string_view key = text.substr(line.keyBegin, line.keySize);
      if (currentPending != nullptr) {
        if (const std::string* newValue = currentPending->Find(key)) {
          flushRun();
          AppendKeyLine(out, key, *newValue);
          currentPending->Erase(key);
          continue;
        }
      }
      // In a repeated section, key lines whose key the first occurrence lacks are dropped.
      if (currentValues != nullptr) drop = !line.kept && !currentValues->Contains(key);
      if (!drop) keep(line);
      continue;
    }
    keep(line);
  }
  flushRun();
  FlushPending(out, currentPending);

  for (auto& [name, entries] : pending) {
    if (entries.empty()) continue;
    out.append(kLineEnd);
    out.push_back('[');
    out.append(name);
    out.push_back(']');
    out.append(kLineEnd);
    for (const auto& [key, value] : entries) AppendKeyLine(out, key, value);
    entries.Clear();
  }

  if (path_) WriteFileAtomically(*path_, out);
  dirty_ = false;
  pending_.Clear();
  text_ = std::move(out);
  linesValid_ = false;  // indexed again by the next save that needs it
}

std::optional<std::string> IniDocument::SectionNameOfLine(std::string_view trimmedLine) {
  if (trimmedLine.size() < 3 || trimmedLine.front() != '[' || trimmedLine.back() != ']') {
    return std::nullopt;
  }
  return std::string(trimmedLine.substr(1, trimmedLine.size() - 2));
}

bool IniDocument::IsPlainLine(std::string_view trimmedLine) {
  if (SectionNameOfLine(trimmedLine)) return false;
  std::string_view key;
  std::string_view value;
  return !KeyLine(trimmedLine, key, value);
}

bool IniDocument::SplitKeyValue(std::string_view line, std::string& key, std::string& value) {
  std::string_view k;
  std::string_view v;
  if (!KeyLine(line, k, v)) return false;
  key = std::string(k);
  value = std::string(v);
  return true;
}

std::optional<std::string> IniDocument::BytesToHex(const std::optional<Bytes>& bytes) {
  if (!bytes) return std::nullopt;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes->size() * 2);
  for (const std::uint8_t b : *bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0F]);
  }
  return text;
}

std::optional<IniDocument::Bytes> IniDocument::HexToBytes(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::optional<Bytes> bytes = ParseHex(*text);
  if (!bytes) throw std::invalid_argument("IniDocument::HexToBytes: '" + *text + "' is not hexadecimal");
  return bytes;
}

}  // namespace gamecore
