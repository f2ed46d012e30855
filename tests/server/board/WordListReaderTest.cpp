// Word list files as Debian ships them: plain lists, hunspell dictionaries with a count
// line, affix flags and an encoding named by the affix file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/board/WordListReader.h"
#include "tests/support/TempDir.h"

namespace {

using server::WordListReader;

// Copies each entry into a string, because a string_view owns no text that could outlive the
// callback. A failed read is recorded with EXPECT_TRUE: ASSERT_TRUE returns without a value and
// does not compile in a function that returns one.
std::vector<std::string> readAll(const std::string& path, WordListReader::Format format,
                                 const std::string& encoding = "") {
  std::vector<std::string> entries;
  const bool read = WordListReader::read(path, format, encoding,
                                         [&](std::string_view entry) { entries.emplace_back(entry); });
  EXPECT_TRUE(read);
  return entries;
}

TEST(WordListReader, PlainListsGiveOneEntryPerLine) {
  testing_support::TempDir folder;
  // Covers three line endings at once: \r\n, a blank line that gives no entry, and a last line
  // without a newline.
  testing_support::writeFile(folder.file("words"), "apple\r\nbanana\n\ncherry");
  EXPECT_EQ(readAll(folder.file("words"), WordListReader::Format::Plain),
            (std::vector<std::string>{"apple", "banana", "cherry"}));
}

TEST(WordListReader, PlainListsInLatin1AreConverted) {
  testing_support::TempDir folder;
  // In ISO-8859-1 the byte E5 is å and F6 is ö; the callback receives them as UTF-8, two bytes
  // each.
  testing_support::writeFile(folder.file("words"), "\xE5ska\nb\xF6rja\n");
  EXPECT_EQ(readAll(folder.file("words"), WordListReader::Format::Plain, "ISO-8859-1"),
            (std::vector<std::string>{"åska", "börja"}));
}

TEST(WordListReader, HunspellEntriesLoseCountFlagsAndFields) {
  testing_support::TempDir folder;
  testing_support::writeFile(folder.file("xx.aff"), "\xEF\xBB\xBFSET\tUTF-8\r\nTRY abc\n");
  // The byte order mark is a literal of its own because a hex escape swallows all hex digits that
  // follow, so "\xBF4" would read as one escape. The 4 is the count line and gives no entry; flags
  // after a slash and fields after a tab or space are cut off.
  testing_support::writeFile(folder.file("xx.dic"),
                             "\xEF\xBB\xBF"
                             "4\nhouse/SM\nmouse\tpo:noun\nfly/12,7 st:fly\nőz\n");
  EXPECT_EQ(readAll(folder.file("xx.dic"), WordListReader::Format::Hunspell),
            (std::vector<std::string>{"house", "mouse", "fly", "őz"}));
}

TEST(WordListReader, HunspellEncodingComesFromTheAffixFile) {
  testing_support::TempDir folder;
  // No encoding is passed to the reader, so it has to take the one from the .aff file with the
  // same base name beside the .dic.
  testing_support::writeFile(folder.file("el.aff"), "SET ISO8859-7\n");
  testing_support::writeFile(folder.file("el.dic"),
                             "1\n\xE1\xEB\xF6\xE1/A\n");  // άλφα without the accent: αλφα
  EXPECT_EQ(readAll(folder.file("el.dic"), WordListReader::Format::Hunspell),
            (std::vector<std::string>{"αλφα"}));
}

TEST(WordListReader, AMissingFileIsReportedNotThrown) {
  bool called = false;
  EXPECT_FALSE(WordListReader::read("/nonexistent/words", WordListReader::Format::Plain, "",
                                    [&](std::string_view) { called = true; }));
  EXPECT_FALSE(called);
}

}  // namespace
