// IniDocument: the line rules, typed reads, the save merge and the file behaviour.
#include "gamecore/foundation/ini_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "gamecore/foundation/atomic_file.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using Bytes = IniDocument::Bytes;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) { return ReadWholeFile(path); }

// Binary mode keeps the line ends as given on every platform. Existing content is replaced, not
// appended to.
void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

class IniDocumentTest : public gamecore::testing::GameTest {
 protected:
  fs::path FilePath(const char* name = "doc.ini") { return harness().DataFolder() / name; }
};

TEST(IniDocument, WorkedExampleSavesByteForByte) {
  IniDocument doc;
  doc.LoadFromText("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
  doc.SetString("a", "x", "5");
  doc.SetString("a", "z", "7");
  doc.SetString("c", "w", "1");
  doc.Save();
  // Each write lands in a different way. x is rewritten where it stands, z goes below the last
  // non-blank line of [a] and so before the blank line, and [c], being new, is added at the end
  // after a blank line of its own.
  EXPECT_EQ(*doc.Text(), "[a]\r\nx=5\r\nz=7\r\n\r\n[b]\r\ny=2\r\n\r\n[c]\r\nw=1\r\n");
  EXPECT_FALSE(doc.Dirty());
  EXPECT_TRUE(doc.Pending().empty());

  // Write, read, write again: the same bytes.
  IniDocument again;
  again.LoadFromText(*doc.Text());
  again.SetString("a", "x", "5");
  again.SetString("c", "w", "1");
  again.Save();
  // The second save finds [c] already there and rewrites w in place. If it added the section or
  // its blank line again, the file would grow with every save.
  EXPECT_EQ(*again.Text(), *doc.Text());

  IniDocument fresh;
  fresh.SetString("s", "k", "v");
  fresh.Save();
  // A new section is preceded by a blank line even when the document is empty.
  EXPECT_EQ(*fresh.Text(), "\r\n[s]\r\nk=v\r\n");
}

// Reads: what the parser makes of each text.
TEST(IniDocument, LineRulesTable) {
  struct Case {
    const char* text;
    const char* section;
    const char* key;
    std::optional<std::string> value;  // nullopt: the key is not read
  };
  const std::vector<Case> cases = {
      {"[]\nk=1", "", "k", std::nullopt},
      {"[x\nk=1", "x", "k", std::nullopt},
      {"   [x]  \nk=1", "x", "k", "1"},
      {"[ x ]\nk=1", " x ", "k", "1"},
      {"[ x ]\nk=1", "x", "k", std::nullopt},
      {"[s]\n=5\n  = 5\nk=2", "s", "k", "2"},
      {"[s]\na==b", "s", "a", "=b"},
      {"[s]\na=", "s", "a", ""},
      {"[s]\n  spaced key  =  spaced value  ", "s", "spaced key", "spaced value"},
      {"[s]\n;c=1", "s", ";c", "1"},  // no comment syntax
      {"[s]\n#c=2", "s", "#c", "2"},
      {"k=0\n[s]\nk=1", "s", "k", "1"},  // key lines before the first header are not read
      {"[s]\rk=1\r\nm=2\nn=3", "s", "n", "3"},
      {"[s]\nk=first\nk=second", "s", "k", "first"},
      {"[s]\na=1\n[t]\nb=1\n[s]\na=2\nc=3", "s", "a", "1"},
      {"[s]\na=1\n[t]\nb=1\n[s]\na=2\nc=3", "s", "c", std::nullopt},
      {"[s]\na=1\n[t]\nb=1\n[s]\nc=3\n[u]\nd=4", "u", "d", "4"},
      {"[S]\nk=1", "s", "k", std::nullopt},  // names compare exactly
      {"\xC2\xA0[s]\xE3\x80\x80\nk=\xC2\xA0v\xC2\xA0", "s", "k", "v"},  // Unicode white space trimmed
      // Overlong forms of white space are not white space: the bytes stay in the value.
      {"[s]\nk=v\xC0\xA0", "s", "k", "v\xC0\xA0"},
      {"[s]\nk=\xE0\x80\xA0v", "s", "k", "\xE0\x80\xA0v"},
      {"[s]\nk=v\xF0\x82\x80\x80", "s", "k", "v\xF0\x82\x80\x80"},
      // A stray continuation byte is no code point at all, even one whose value would be
      // white space (NEL, no-break space): it stays too.
      {"[s]\nk=\xA0v\x85", "s", "k", "\xA0v\x85"},
      {"[s]\nk=\x85", "s", "k", "\x85"},
  };
  for (const Case& c : cases) {
    IniDocument doc;
    doc.LoadFromText(c.text);
    EXPECT_EQ(doc.HasKey(c.section, c.key), c.value.has_value()) << c.text;
    // The default is a text that no case contains, which separates a missing key from one with an
    // empty value: "a=" reads as "", not as the default.
    EXPECT_EQ(doc.GetString(c.section, c.key, "<default>"), c.value.value_or("<default>")) << c.text;
  }

  EXPECT_FALSE(IniDocument::SectionNameOfLine("[]"));
  EXPECT_EQ(IniDocument::SectionNameOfLine("[ x ]"), " x ");
  // A plain line is neither a header nor a key line. "=5" qualifies because its key is empty, "[x"
  // because its bracket is not closed.
  EXPECT_TRUE(IniDocument::IsPlainLine("=5"));
  EXPECT_TRUE(IniDocument::IsPlainLine("[x"));
  EXPECT_FALSE(IniDocument::IsPlainLine("[x]"));
  EXPECT_FALSE(IniDocument::IsPlainLine("a=b"));
  std::string key;
  std::string value;
  // Splitting looks for a key and a value and nothing else, so a caller that must tell headers
  // apart has to test for them separately.
  EXPECT_TRUE(IniDocument::SplitKeyValue("[a]=b", key, value));  // no header test
  EXPECT_EQ(key, "[a]");
  // The key is empty once trimmed, so the line is refused.
  EXPECT_FALSE(IniDocument::SplitKeyValue(" =b", key, value));
}

// Saves: old text, writes in order, the text the save makes.
TEST(IniDocument, SaveMergeTable) {
  struct Write {
    const char* section;
    const char* key;
    const char* value;
  };
  struct Case {
    const char* name;
    const char* text;
    std::vector<Write> writes;
    const char* expected;
  };
  // Line ends become CR LF whatever the input used. In the repeated-section case only the first
  // [s] is read, so the document knows a but not c: on saving, "a=2" in the second [s] stays,
  // while "c=3" is removed as unknown. The comment line between them is plain and is kept.
  const std::vector<Case> cases = {
      {"plain lines survive and lose their indentation",
       "; comment\n=5\n  = 5\n[s]\n   k = 1\n  # note\n",
       {{"s", "k", "2"}},
       "; comment\r\n=5\r\n= 5\r\n[s]\r\nk=2\r\n# note\r\n"},
      {"bytes that only look like white space survive a save",
       "\xE0\x80\xA0plain\xC0\xA0\n[s]\nk=1",
       {{"s", "k", "2"}},
       "\xE0\x80\xA0plain\xC0\xA0\r\n[s]\r\nk=2\r\n"},
      {"key lines before the first header stay",
       "top=1\n[s]\nk=1",
       {{"s", "k", "2"}},
       "top=1\r\n[s]\r\nk=2\r\n"},
      {"repeated section: unknown keys of the second occurrence are removed",
       "[s]\na=1\n[t]\nb=1\n[s]\na=2\n; keep\nc=3\n",
       {{"t", "b", "2"}},
       "[s]\r\na=1\r\n[t]\r\nb=2\r\n[s]\r\na=2\r\n; keep\r\n"},
      {"a key given twice: only the first line is rewritten",
       "[s]\nk=1\nk=2\n",
       {{"s", "k", "9"}},
       "[s]\r\nk=9\r\nk=2\r\n"},
      {"new keys follow the last non-blank line with one blank line before the next header",
       "[a]\nx=1\n\n\n[b]\ny=2",
       {{"a", "n", "1"}, {"b", "m", "2"}},
       "[a]\r\nx=1\r\nn=1\r\n\r\n[b]\r\ny=2\r\nm=2\r\n\r\n"},
      {"a rewrite of the same key keeps its place among the new keys",
       "[a]\nx=1",
       {{"a", "p", "1"}, {"a", "q", "2"}, {"a", "p", "3"}},
       "[a]\r\nx=1\r\np=3\r\nq=2\r\n\r\n"},
  };
  for (const Case& c : cases) {
    IniDocument doc;
    doc.LoadFromText(c.text);
    // The order of writes matters: new keys are added in the order of their first write, as the
    // last case shows with p before q although p was written again after q.
    for (const Write& w : c.writes) doc.SetString(w.section, w.key, w.value);
    doc.Save();
    EXPECT_EQ(*doc.Text(), c.expected) << c.name;
    // A key given twice keeps reading its first line after the rewrite.
    IniDocument again;
    again.LoadFromText(*doc.Text());
    // Reading the saved text must give what the document in memory gives. With "k=1, k=2" and a
    // write of 9, rewriting the second line instead of the first would make the reload return 1.
    for (const Write& w : c.writes) {
      EXPECT_EQ(again.GetString(w.section, w.key, ""), doc.GetString(w.section, w.key, "")) << c.name;
    }
  }
}

TEST(IniDocument, TypedReadsTable) {
  IniDocument doc;
  doc.LoadFromText(
      "[n]\nword=true\nminus=-1\nzero=0\nspaced= 7 \none=1.0\nhalf=1.5\ngrouped=1,000\nparen=(5)\n"
      "big=2147483648\nfloat=2.5\nexp=1e3\ncomma=1.000,5\nhex=000AFF0\nshort=a\nbadhex=zz\n");
  struct Case {
    const char* key;
    bool asBool;  // read with default false, then default true
    bool asBoolDefaultTrue;
    std::int32_t asInt;  // default -99
    float asFloat;       // default -99
  };
  // The reads differ in strictness. "1.0" is 1 for GetInt, but GetBool falls back to its default.
  // 1.5 is not whole, and 2147483648 is one above the largest 32-bit integer, so GetInt falls back
  // on both while GetFloat reads them. In "1.000,5" the comma follows the decimal point, so no
  // read accepts it.
  const std::vector<Case> cases = {
      {"word", false, true, -99, -99.0f},  // a word gives the default
      {"minus", true, true, -1, -1.0f},
      {"zero", false, false, 0, 0.0f},
      {"spaced", true, true, 7, 7.0f},
      {"one", false, true, 1, 1.0f},  // the plain integer style refuses "1.0"
      {"half", false, true, -99, 1.5f},
      {"grouped", false, true, 1000, 1000.0f},
      {"paren", false, true, -5, -5.0f},
      {"big", false, true, -99, 2147483648.0f},
      {"exp", false, true, 1000, 1000.0f},
      {"comma", false, true, -99, -99.0f},
      {"missing", false, true, -99, -99.0f},
  };
  for (const Case& c : cases) {
    // Reading with both defaults shows where the answer came from: equal results mean the value
    // was parsed, different ones that the default was used.
    EXPECT_EQ(doc.GetBool("n", c.key, false), c.asBool) << c.key;
    EXPECT_EQ(doc.GetBool("n", c.key, true), c.asBoolDefaultTrue) << c.key;
    EXPECT_EQ(doc.GetInt("n", c.key, -99), c.asInt) << c.key;
    EXPECT_EQ(doc.GetFloat("n", c.key, -99.0f), c.asFloat) << c.key;
  }

  const Bytes fallback = {1, 2};
  // Digits are taken in pairs: "000AFF0" gives 00, 0A and FF, and the odd last digit is dropped.
  EXPECT_EQ(doc.GetBytes("n", "hex", fallback), (Bytes{0, 10, 255}));
  // One digit makes no pair, so the result is an empty array. That counts as a value, so the
  // fallback is not used.
  EXPECT_EQ(doc.GetBytes("n", "short", fallback), Bytes{});
  // HexToBytes throws on a bad digit, whereas GetBytes answers with the fallback.
  EXPECT_EQ(doc.GetBytes("n", "badhex", fallback), fallback);
  EXPECT_EQ(doc.GetBytes("n", "missing", fallback), fallback);
  EXPECT_EQ(doc.GetBytes("n", "missing", std::nullopt), std::nullopt);

  EXPECT_EQ(IniDocument::BytesToHex(Bytes{0, 10, 255}), "000aff");
  EXPECT_EQ(IniDocument::BytesToHex(Bytes{}), "");
  EXPECT_EQ(IniDocument::BytesToHex(std::nullopt), std::nullopt);
  EXPECT_EQ(IniDocument::HexToBytes(std::string("000AFF0")), (Bytes{0, 10, 255}));
  EXPECT_EQ(IniDocument::HexToBytes(std::string("f")), Bytes{});
  EXPECT_EQ(IniDocument::HexToBytes(std::nullopt), std::nullopt);
  // The first digit is valid and the second is not: both halves of a pair are checked.
  EXPECT_THROW(IniDocument::HexToBytes(std::string("0g")), std::invalid_argument);
}

TEST(IniDocument, TypedWritesReadBack) {
  IniDocument doc;
  doc.SetBool("s", "t", true);
  doc.SetBool("s", "f", false);
  // Written as a subtraction because 2147483648 does not fit an int, so the negated literal would
  // have a wider type.
  doc.SetInt("s", "i", -2147483647 - 1);
  doc.SetFloat("s", "x", 0.1f);
  doc.SetFloat("s", "y", 3.4028235e38f);
  doc.SetBytes("s", "b", Bytes{0xde, 0xad});
  doc.Save();
  // Floats are written in a short form that still reads back to the same float: 0.1f is stored as
  // "0.1", not with the digits of its exact binary value. Booleans are stored as 1 and 0, which
  // GetBool reads as integers.
  EXPECT_EQ(*doc.Text(), "\r\n[s]\r\nt=1\r\nf=0\r\ni=-2147483648\r\nx=0.1\r\ny=3.4028235e+38\r\nb=dead\r\n");
  IniDocument back;
  back.LoadFromText(*doc.Text());
  EXPECT_TRUE(back.GetBool("s", "t", false));
  EXPECT_FALSE(back.GetBool("s", "f", true));
  EXPECT_EQ(back.GetInt("s", "i", 0), -2147483647 - 1);
  // Compared exactly, since the written text must restore the same float without any tolerance.
  EXPECT_EQ(back.GetFloat("s", "x", 0.0f), 0.1f);
  EXPECT_EQ(back.GetFloat("s", "y", 0.0f), 3.4028235e38f);
  EXPECT_EQ(back.GetBytes("s", "b", std::nullopt), (Bytes{0xde, 0xad}));
}

TEST(IniDocument, LineBreaksAreRefusedAndNothingIsStored) {
  IniDocument doc;
  doc.LoadFromText("[s]\nk=1\n");
  // A line break inside a value would turn into file structure: after a reload, the rest of
  // "a\r\n[x]" would be a section header. A lone CR also ends a line, so it is refused too.
  for (const char* value : {"a\nb", "a\r\n[x]", "\r"}) {
    EXPECT_THROW(doc.SetString("s", "k", value), std::invalid_argument);
  }
  EXPECT_THROW(doc.SetString("s", "bad\nkey", "v"), std::invalid_argument);
  EXPECT_THROW(doc.SetString("bad]\n[section", "k", "v"), std::invalid_argument);
  // The check comes before any change, so a refused write leaves the old value, a document that is
  // not dirty and no pending entry for a later save to pick up.
  EXPECT_EQ(doc.GetString("s", "k", ""), "1");
  EXPECT_FALSE(doc.Dirty());
  EXPECT_TRUE(doc.Pending().empty());
}

TEST_F(IniDocumentTest, OpenFileCreatesAMissingFileAndWritesOnEveryChange) {
  const fs::path path = FilePath();
  IniDocument doc;
  doc.OpenFile(path);
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(ReadFile(path), "");
  EXPECT_TRUE(doc.AutoSave());
  doc.SetInt("s", "k", 4);
  EXPECT_EQ(ReadFile(path), "\r\n[s]\r\nk=4\r\n");
  // Only the document's file is in the folder: the temporary file was renamed over it.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(path.parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);

  // A save without a write since the last one writes nothing, even with auto-save on.
  WriteFile(path, "changed outside");
  // The dirty flag decides whether Save writes. The text put there from outside shows that the
  // file was not touched.
  doc.Save();
  EXPECT_EQ(ReadFile(path), "changed outside");

  // A batch: auto-save off, writes, on again, one save.
  doc.SetAutoSave(false);
  doc.SetInt("s", "a", 1);
  doc.SetInt("s", "b", 2);
  EXPECT_EQ(ReadFile(path), "changed outside");
  doc.SetAutoSave(true);
  doc.Save();
  // The save merges into the text the document holds and does not read the file again, so the
  // outside change is overwritten and k=4 returns. Both new keys are added in one write, followed
  // by the blank line that comes after added keys.
  EXPECT_EQ(ReadFile(path), "\r\n[s]\r\nk=4\r\na=1\r\nb=2\r\n\r\n");
}

TEST_F(IniDocumentTest, ReadsByteOrderMarksAndWritesUtf8WithoutOne) {
  const fs::path path = FilePath();
  // UTF-16 LE with a mark: "[s]\r\nk=ü\r\n"
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("[\0s\0]\0\r\0\n\0k\0=\0\xFC\0\r\0\n\0", 20);
  // The text is ten UTF-16 units, hence 20 bytes. The lengths are given explicitly because every
  // second byte is zero here and would end a C string early.
  WriteFile(path, utf16);
  IniDocument doc;
  doc.OpenFile(path);
  EXPECT_EQ(doc.GetString("s", "k", ""), "\xC3\xBC");
  doc.SetString("s", "n", "1");
  // The change was saved at once through auto-save. The value read from UTF-16 is now two UTF-8
  // bytes, and the file starts with the bracket, not with a mark.
  EXPECT_EQ(ReadFile(path), "[s]\r\nk=\xC3\xBC\r\nn=1\r\n\r\n");

  WriteFile(path, "\xEF\xBB\xBF[s]\nk=2\n");
  IniDocument utf8;
  utf8.OpenFile(path);
  // Were the mark left in the text, the first line would not start with a bracket and the section
  // would not be found.
  EXPECT_EQ(utf8.GetString("s", "k", ""), "2");
}

TEST_F(IniDocumentTest, AFailedWriteKeepsTheChangeForTheNextSave) {
  const fs::path folder = harness().DataFolder() / "sub";
  fs::create_directories(folder);
  const fs::path path = folder / "doc.ini";
  IniDocument doc;
  doc.OpenFile(path);
  // Auto-save must be off, or the write below would reach the file before the folder is removed.
  doc.SetAutoSave(false);
  doc.SetString("s", "k", "v");
  // Without its folder the file cannot be written, which makes the save fail.
  fs::remove_all(folder);

  EXPECT_THROW(doc.Save(), FileError);
  EXPECT_TRUE(doc.Dirty());
  // The merged text is adopted after the file has been written. A failed save therefore leaves the
  // old text, the pending write and the dirty flag, and a later Save can repeat the whole merge.
  EXPECT_EQ(*doc.Text(), "");
  EXPECT_TRUE(doc.Pending().Find("s")->Contains("k"));

  fs::create_directories(folder);
  doc.Save();
  EXPECT_FALSE(doc.Dirty());
  EXPECT_EQ(ReadFile(path), "\r\n[s]\r\nk=v\r\n");
}

TEST_F(IniDocumentTest, AFileBehindALinkIsWrittenWhereItLives) {
  const fs::path target = FilePath("real.ini");
  const fs::path link = FilePath("link.ini");
  WriteFile(target, "[s]\nk=1\n");
  fs::create_symlink(target, link);
  IniDocument doc;
  doc.OpenFile(link);
  doc.SetString("s", "k", "2");
  // Renaming a temporary file over the link would replace the link with an ordinary file and leave
  // the target unchanged, so the link has to be resolved before writing.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "[s]\r\nk=2\r\n");
}

TEST_F(IniDocumentTest, OpenFileErrorsLeave) {
  IniDocument doc;
  // OpenFile creates a missing file but not a missing folder.
  EXPECT_THROW(doc.OpenFile(harness().DataFolder() / "missing" / "doc.ini"), FileError);
  fs::create_directories(FilePath("folder.ini"));
  EXPECT_THROW(doc.OpenFile(FilePath("folder.ini")), FileError);
  // The path is set once opening has succeeded, so after a failure the document is not tied to a
  // file it could not read.
  EXPECT_FALSE(doc.Path().has_value());
}

TEST_F(IniDocumentTest, CloseSavesThenWritesTouchOnlyValues) {
  const fs::path path = FilePath();
  IniDocument doc;
  doc.OpenFile(path);
  doc.SetAutoSave(false);
  doc.SetString("s", "k", "1");
  // Close saves pending changes even though auto-save is off, and afterwards drops the path and
  // the text.
  doc.Close();
  EXPECT_EQ(ReadFile(path), "\r\n[s]\r\nk=1\r\n");
  EXPECT_FALSE(doc.Path().has_value());
  EXPECT_FALSE(doc.Text().has_value());

  doc.SetAutoSave(true);
  doc.SetString("s", "k", "2");
  // Without a text there is nothing to merge into, so neither the automatic save nor this one
  // writes; the new value lives in memory alone.
  doc.Save();
  EXPECT_EQ(doc.GetString("s", "k", ""), "2");
  EXPECT_EQ(ReadFile(path), "\r\n[s]\r\nk=1\r\n");

  // A new text brings the document back; its file stays untouched.
  doc.LoadFromText("[s]\nk=3\n");
  EXPECT_EQ(doc.GetString("s", "k", ""), "3");
  // LoadFromText turns auto-save off, although it was switched on above.
  EXPECT_FALSE(doc.AutoSave());
}

TEST_F(IniDocumentTest, AFailedSaveInCloseKeepsTheDocumentOpen) {
  const fs::path folder = harness().DataFolder() / "sub";
  fs::create_directories(folder);
  IniDocument doc;
  doc.OpenFile(folder / "doc.ini");
  doc.SetAutoSave(false);
  doc.SetString("s", "k", "1");
  fs::remove_all(folder);
  // The save runs before anything is cleared. When it throws, path and text remain, so the caller
  // can restore the folder and close again without losing the change.
  EXPECT_THROW(doc.Close(), FileError);
  EXPECT_TRUE(doc.Path().has_value());
  EXPECT_TRUE(doc.Text().has_value());
}

TEST(IniDocument, LoadFromTextWithAutoSaveKeepsThePath) {
  IniDocument doc;
  doc.LoadFromTextWithAutoSave("[s]\nk=1", true);
  EXPECT_TRUE(doc.AutoSave());
  EXPECT_FALSE(doc.Path().has_value());
  doc.SetString("s", "k", "2");  // saves into the text only
  // Auto-save needs no file: without a path the merge still runs on each write and updates the
  // text.
  EXPECT_EQ(*doc.Text(), "[s]\r\nk=2\r\n");
}

}  // namespace
}  // namespace gamecore
