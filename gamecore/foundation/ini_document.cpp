// The INI document: parsing, typed reads and writes, and the line-by-line save merge.
#include "gamecore/foundation/ini_document.h"

#include <system_error>

#include "engine/io/invariant_number.h"
#include "engine/io/text_encoding.h"
#include "gamecore/foundation/atomic_file.h"

namespace gamecore {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Decodes one UTF-8 code point at s[i]; returns its length (1 for a stray byte).
std::size_t CodePointAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t length = 1;
  if (b >= 0xF0 && b < 0xF8) {
    length = 4;
    cp = b & 0x07;
  } else if (b >= 0xE0) {
    length = b < 0xF0 ? 3 : 1;
    cp = b & 0x0F;
  } else if (b >= 0xC0) {
    length = 2;
    cp = b & 0x1F;
  } else {
    cp = b;
    return 1;
  }
  if (length == 1 || i + length > s.size()) {
    cp = 0xFFFD;
    return 1;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      cp = 0xFFFD;
      return 1;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are ill-formed: a stray byte each, so
  // that an overlong space is never trimmed away from a line.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    cp = 0xFFFD;
    return 1;
  }
  return length;
}

// The white space that trimming removes: the ASCII controls 9 to 13, the space and the Unicode
// space separators, line and paragraph separators.
bool IsWhiteSpace(char32_t c) {
  return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool IsAsciiWhiteSpace(unsigned char c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }

std::string_view Trim(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    const auto b = static_cast<unsigned char>(s[begin]);
    if (b < 0x80) {
      if (!IsAsciiWhiteSpace(b)) break;
      ++begin;
      continue;
    }
    char32_t cp;
    const std::size_t length = CodePointAt(s, begin, cp);
    if (!IsWhiteSpace(cp)) break;
    begin += length;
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
    char32_t cp;
    const std::size_t length = CodePointAt(s, start, cp);
    if (start + length != end || !IsWhiteSpace(cp)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

// Calls fn for every line; CR, LF and CR LF end a line, and a last line without an end counts
// when it is not empty.
template <class F>
void ForEachLine(std::string_view text, F&& fn) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    fn(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) fn(text.substr(start));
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

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

IniDocument::IniDocument() : text_(std::string()) {}

void IniDocument::OpenFile(const std::filesystem::path& path) {
  std::string text;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    text = engine::DecodeTextBytes(ReadWholeFile(path));
  } else {
    WriteFileAtomically(path, "");
  }
  path_ = path;
  text_ = std::move(text);
  autoSave_ = true;
  Parse();
}

void IniDocument::LoadFromText(std::string text) {
  path_.reset();
  text_ = std::move(text);
  autoSave_ = false;
  Parse();
}

void IniDocument::LoadFromTextWithAutoSave(std::string text, bool autoSave) {
  text_ = std::move(text);
  autoSave_ = autoSave;
  Parse();
}

void IniDocument::Parse() {
  std::lock_guard lock(lockObject_);
  if (!text_) return;
  values_.Clear();
  pending_.Clear();
  Section* current = nullptr;
  ForEachLine(*text_, [&](std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (std::optional<std::string> name = SectionNameOfLine(trimmed)) {
      // A repeated header leaves no section current until the next new one.
      current = values_.Contains(*name) ? nullptr : &values_.GetOrAdd(*name);
      return;
    }
    std::string_view key;
    std::string_view value;
    if (current != nullptr && KeyLine(trimmed, key, value)) current->TryAdd(key, std::string(value));
  });
}

void IniDocument::Close() {
  std::lock_guard lock(lockObject_);
  Save();
  path_.reset();
  text_.reset();
}

bool IniDocument::HasKey(std::string_view section, std::string_view key) const {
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
  if (!dirty_ || !text_) return;

  // The merge works on a copy of the pending writes, so a failed file write changes nothing.
  Sections pending = pending_;
  std::string out;
  out.reserve(text_->size() + 64);
  Section* currentPending = nullptr;
  const Section* currentValues = nullptr;
  bool drop = false;

  ForEachLine(*text_, [&](std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (std::optional<std::string> name = SectionNameOfLine(trimmed)) {
      FlushPending(out, currentPending);
      currentPending = pending.Find(*name);
      currentValues = values_.Find(*name);
      drop = currentValues == nullptr;
      if (!drop) {
        out.append(trimmed);
        out.append(kLineEnd);
      }
      return;
    }
    std::string_view key;
    std::string_view value;
    const bool isKeyLine = KeyLine(trimmed, key, value);
    if (isKeyLine && currentPending != nullptr) {
      if (const std::string* newValue = currentPending->Find(key)) {
        AppendKeyLine(out, key, *newValue);
        currentPending->Erase(key);
        return;
      }
    }
    // In a repeated section, key lines whose key the first occurrence lacks are dropped.
    if (currentValues != nullptr && isKeyLine) drop = !currentValues->Contains(key);
    if (!isKeyLine || !drop) {
      out.append(trimmed);
      out.append(kLineEnd);
    }
  });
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
