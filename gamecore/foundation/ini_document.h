// One INI text in memory with a dictionary view of its sections and keys; typed reads,
// pending writes, and a save that rewrites the old text line by line so comments, blank lines,
// unknown lines and the order of sections survive.
//
// The format (the one format of the settings, key-bindings and progress files):
// - After trimming white space at both ends, a line that begins with "[", ends with "]" and is
//   at least 3 characters long is a section header; the name is everything between the
//   brackets, untrimmed ("[ a ]" names " a "). "[]" is not a header.
// - A key line is a trimmed line that is not a header whose first "=" stands at index 1 or
//   later with a non-empty trimmed text before it: that text is the key, the trimmed rest after
//   the first "=" is the value. There is no comment syntax (";a=1" is a key line).
// - Every other line is a plain line. Key lines before the first header are not read.
// - A repeated header makes the keys under it unread until the next new header; a key given
//   twice in a section reads its first value.
// - Names and keys compare exactly. Lines end in CR, LF or CR LF on reading and CR LF on
//   writing. Read with byte-order-mark detection (UTF-8 without one), written as UTF-8
//   without a mark.
//
// A save writes the whole file through a temporary file renamed over the old one. When that
// write fails the document is left exactly as it was before the save (still dirty, pending
// writes kept), so a later save tries again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gamecore/foundation/ordered_map.h"

namespace gamecore {

class IniDocument {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using Section = OrderedMap<std::string>;
  using Sections = OrderedMap<Section>;

  IniDocument();
  IniDocument(const IniDocument&) = delete;
  IniDocument& operator=(const IniDocument&) = delete;

  // Binds the document to path: reads the file, or creates it empty when it does not exist;
  // turns auto-save on and parses. File errors throw FileError.
  void OpenFile(const std::filesystem::path& path);
  // Adopts text with no path behind it and auto-save off.
  void LoadFromText(std::string text);
  // Adopts text with the given auto-save flag; the path stays as it is.
  void LoadFromTextWithAutoSave(std::string text, bool autoSave);
  // Rebuilds Values from Text and drops pending writes (Dirty is kept).
  void Parse();
  // Saves, then forgets path and text; Values stay readable, later saves write nothing until a
  // text is loaded again. When the save fails the document stays open and the error leaves.
  void Close();

  bool HasKey(std::string_view section, std::string_view key) const;
  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue);
  // The value as a plain-style 32-bit integer: not 0 is true; the default when unreadable.
  bool GetBool(std::string_view section, std::string_view key, bool defaultValue);
  // The value in the any-number style; the default when unreadable or not a whole 32-bit number.
  std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue);
  float GetFloat(std::string_view section, std::string_view key, float defaultValue);
  // The value read as hexadecimal; a missing key gives a copy of the default, text that is not
  // hexadecimal gives the default.
  std::optional<Bytes> GetBytes(std::string_view section, std::string_view key,
                                const std::optional<Bytes>& defaultValue);

  // Records the write in Values and Pending and saves at once when auto-save is on. A section,
  // key or value holding CR or LF would break the document apart on the next read, so it is
  // refused with std::invalid_argument and nothing is stored.
  void SetString(std::string_view section, std::string_view key, std::string_view value);
  void SetBool(std::string_view section, std::string_view key, bool value);
  void SetInt(std::string_view section, std::string_view key, std::int32_t value);
  // The shortest text that reads back to the same float.
  void SetFloat(std::string_view section, std::string_view key, float value);
  void SetBytes(std::string_view section, std::string_view key, const std::optional<Bytes>& bytes);

  // Merges the pending writes into the text and writes the file when a path is set; does
  // nothing when not dirty or when there is no text.
  void Save();
  void Flush() { Save(); }

  static std::optional<std::string> SectionNameOfLine(std::string_view trimmedLine);
  static bool IsPlainLine(std::string_view trimmedLine);
  static bool SplitKeyValue(std::string_view line, std::string& key, std::string& value);
  // Two lowercase digits per byte; none for none.
  static std::optional<std::string> BytesToHex(const std::optional<Bytes>& bytes);
  // length / 2 bytes from pairs of hexadecimal digits (either case), a trailing odd character
  // ignored, empty for texts shorter than 2; none for none. Throws std::invalid_argument for a
  // pair that is not two hexadecimal digits.
  static std::optional<Bytes> HexToBytes(const std::optional<std::string>& text);

  const std::optional<std::filesystem::path>& Path() const { return path_; }
  const std::optional<std::string>& Text() const { return text_; }
  bool AutoSave() const { return autoSave_; }
  void SetAutoSave(bool autoSave);
  const Sections& Values() const { return values_; }
  const Sections& Pending() const { return pending_; }
  bool Dirty() const { return dirty_; }

 private:
  enum class LineKind : std::uint8_t { Plain, Header, Key };
  // Where one line of Text lies, as the save needs it: its trimmed text, its key (key lines),
  // whether it already stands as a save writes it (trimmed, ended by CR LF) and, for key lines,
  // whether a save keeps it whatever Values gain later.
  // Offsets into Text, which is therefore held below 4 GiB.
  struct Line {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
    std::uint32_t keyBegin = 0;
    std::uint32_t keySize = 0;  // headers: while indexing, the key lines of their block
    std::uint32_t valueBegin = 0;
    std::uint32_t valueSize = 0;
    LineKind kind = LineKind::Plain;
    bool canonical = false;
    bool kept = true;
  };
  // Rebuilds lines_ from Text; with fillValues also the values (Values and Pending cleared).
  void IndexLines(bool fillValues);
  const std::string* FindValue(std::string_view section, std::string_view key) const;
  std::optional<std::string> Lookup(std::string_view section, std::string_view key) const;

  // Every public operation holds it; re-entrant so the save inside a write or a close, and
  // the parse inside a load, run under it. The accessors that hand out references (Text,
  // Values, Pending, Path) are for the thread that owns the document, which in this game is
  // the main thread.
  mutable std::recursive_mutex lockObject_;
  std::optional<std::filesystem::path> path_;
  std::optional<std::string> text_;
  bool autoSave_ = false;
  Sections values_;
  Sections pending_;
  bool dirty_ = false;
  std::vector<Line> lines_;
  bool linesValid_ = false;
};

}  // namespace gamecore
