// The interface texts of every language: the files translators edit, and what the server
// makes of them on each language's host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ServerHarness.h"
#include "server/board/LanguageSource.h"
#include "server/catalogue/StringFile.h"
#include "server/core/Languages.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;

// Languages whose file is not written yet; the server shows them the English texts.
const std::set<std::string> kUnwritten = {};
// Languages written in part on purpose, with keys left out (English is shown for them).
// Keys English gains later are allowed to be missing anywhere; these must stay missing.
const std::map<std::string, std::set<std::string>> kPartial = {};

fs::path stringsFolder() { return fs::path(server::GameServerOptions::defaultAssetsFolder()) / "strings"; }

// A failed read is recorded as a test failure with the parser's message and an empty file is
// returned, so the caller runs on. Callers that look up a text in the result must expect it to
// hold none.
server::StringFile load(const std::string& language) {
  std::string error;
  auto file = server::StringFile::read((stringsFolder() / (language + ".txt")).string(), &error);
  EXPECT_TRUE(file) << error;
  return file ? *file : server::StringFile{};
}

// Goes by the file's presence alone, in the order of the server's language list. A file that does
// not parse is still listed, and its fault shows up when load reads it.
std::vector<std::string> writtenLanguages() {
  std::vector<std::string> written;
  for (const auto& language : server::languages::all())
    if (fs::exists(stringsFolder() / (language + ".txt"))) written.push_back(language);
  return written;
}

size_t placeholders(const std::string& text) {
  size_t count = 0;
  // The search resumes two bytes on, just past the match, so "%@%@" is found at 0 and at 2 and
  // counts as two.
  for (size_t at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + 2)) ++count;
  return count;
}

// What a text must not hold: the label shows it as it is, and only "%@" is filled.
std::string markupIn(const std::string& text) {
  // The scan goes byte by byte and stops at the first offence. That works on UTF-8 because the
  // bytes of a multi-byte letter are all 0x80 or above and so match none of these ASCII tests.
  for (size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, the bytes of a letter such as "Ö" would be negative and pass for
    // control characters without this cast.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return "a control character";
    if (c == '<' || c == '>') return "an angle bracket (markup)";
    if (c == '\\') return "a backslash (escape)";
    if (c == '{' || c == '}') return "a brace (template)";
    // An ampersand counts only when a semicolon follows somewhere later: "A & B" passes, "&amp;"
    // does not.
    if (c == '&' && text.find(';', i) != std::string::npos) return "an entity";
    // A percent sign is refused only before an ASCII letter, as in "%d". "%@", "50%" at the end of
    // a text and "50 % " before a space all pass.
    if (c == '%' && i + 1 < text.size() && text[i + 1] != '@' &&
        ((text[i + 1] >= 'a' && text[i + 1] <= 'z') || (text[i + 1] >= 'A' && text[i + 1] <= 'Z')))
      return "a placeholder the game does not fill";
  }
  return "";
}

// Decodes UTF-8 by the lead byte alone and checks nothing, so the text must already be valid. The
// callers pass texts that came through the parser, which refuses bad UTF-8, and an alphabet from
// the server's language table.
std::u32string codePoints(const std::string& text) {
  std::u32string points;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. "Ä" is C3 84, so the lead gives 3 and the next line makes (3 << 6) | 4 =
    // 0xC4.
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    // The second bound keeps a sequence cut short at the end of the text from being read past it.
    for (size_t k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (text[i + k] & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

// The tiles of a path of neighbouring tiles (each used once) spelling word on the 4 x 4
// board; empty when there is none.
bool spell(const std::u32string& board, const std::u32string& word, std::vector<int>& path) {
  // The path's length is also the index of the next letter to place, so the search is done when
  // both sizes agree. The caller must hand in an empty path.
  if (path.size() == word.size()) return true;
  for (int tile = 0; tile < 16; ++tile) {
    if (board[tile] != word[path.size()]) continue;
    if (std::find(path.begin(), path.end(), tile) != path.end()) continue;
    // Column is tile % 4 and row is tile / 4, and neither may change by more than one. Tiles 3 and
    // 4 are consecutive numbers but lie in columns 3 and 0, so they are no neighbours.
    if (!path.empty() &&
        (std::abs(tile % 4 - path.back() % 4) > 1 || std::abs(tile / 4 - path.back() / 4) > 1))
      continue;
    path.push_back(tile);
    if (spell(board, word, path)) return true;
    // Taking the tile off again frees it for other branches. On success the path is left filled
    // for the caller instead.
    path.pop_back();
  }
  return false;
}

TEST(StringFile, ReadsKeysTextsNotesAndTheVersion) {
  std::string error;
  // The first text is padded with spaces and ends in a carriage return, as an editor on Windows
  // would leave it; neither may reach the text the parser returns.
  auto file = server::StringFile::parse(
      "# header\n@version 3\n\n# Main menu\n#   shop button\nmainlbl_shop =  SHOP \r\n"
      "a=b = c\n\n# loose note\n\nlast = %@ x\n",
      &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->version, 3);
  ASSERT_EQ(file->entries.size(), 3u);
  EXPECT_EQ(file->entries[0].key, "mainlbl_shop");
  EXPECT_EQ(file->entries[0].text, "SHOP");
  // The lines of a note are joined with a newline, each without its "#" and the spaces after it.
  EXPECT_EQ(file->entries[0].note, "Main menu\nshop button");
  // Lines count from 1, with the header, the version, blank lines and notes included.
  EXPECT_EQ(file->entries[0].line, 6);
  EXPECT_EQ(file->texts.at("a"), "b = c");  // the first "=" ends the key
  // The note above mainlbl_shop is spent on that text and does not carry over to the next one.
  EXPECT_EQ(file->entries[1].note, "");
  EXPECT_EQ(file->entries[2].note, "");  // a blank line parts a note from the text
  EXPECT_EQ(file->texts.at("last"), "%@ x");
}

TEST(StringFile, RefusesWhatATranslatorCouldGetWrong) {
  struct Case {
    const char* contents;
    const char* error;
  };
  const Case cases[] = {
      {"@version 1\nmainlbl_shop SHOP\n", "line 2: expected \"key = text\""},
      {"@version 1\nmainlbl_shop =\n", "line 2: the text of mainlbl_shop is empty"},
      {"@version 1\na = x\n\na = y\n", "line 4: a appears twice"},
      {"@version 1\nmain lbl = x\n", "line 2: a key is one word"},
      {"@version 1\na = \xC3\n", "line 2: not valid UTF-8"},
      {"@version 1\na = \xC0\xAF\n", "line 2: not valid UTF-8"},      // overlong "/"
      {"@version 1\na = \xED\xA0\x80\n", "line 2: not valid UTF-8"},  // a surrogate
      {"a = x\n", "line 1: no \"@version N\" line"},
      {"@version 1\n@version 2\n", "line 2: expected one \"@version N\""},
      {"@version two\n", "line 1: expected one \"@version N\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(server::StringFile::parse(c.contents, &error)) << c.contents;
    EXPECT_EQ(error, c.error) << c.contents;
  }
}

TEST(StringFiles, EveryLanguageIsWrittenOrNamedAsUnwritten) {
  std::set<std::string> written;
  for (const auto& language : writtenLanguages()) written.insert(language);
  // English is what the other languages fall back on, so nothing below means much without its
  // file.
  ASSERT_TRUE(written.count("EN"));
  // Comparing the two answers for inequality demands exactly one of them: a language with neither
  // a file nor an entry in kUnwritten fails, and so does one with both.
  for (const auto& language : server::languages::all())
    EXPECT_NE(written.count(language) > 0, kUnwritten.count(language) > 0)
        << language << ": write its file or name it as unwritten, not both";
  for (const auto& [language, keys] : kPartial) EXPECT_TRUE(written.count(language)) << language;
  // Only language keys: any other file would never be served.
  for (const auto& entry : fs::directory_iterator(stringsFolder()))
    EXPECT_TRUE(written.count(entry.path().stem().string()) && entry.path().extension() == ".txt")
        << entry.path();
}

TEST(StringFiles, EveryTextHasTheEnglishKeyAndPlaceholdersAndNoMarkup) {
  const server::StringFile english = load("EN");
  // load returns an empty file when it fails, and the English comparison with itself would then
  // pass on nothing. The floor also catches a file that lost most of its texts.
  ASSERT_GT(english.texts.size(), 150u);
  for (const auto& language : writtenLanguages()) {
    SCOPED_TRACE(language);
    const server::StringFile file = language == "EN" ? english : load(language);
    EXPECT_GE(file.version, 1);
    std::set<std::string> missing;
    for (const auto& [key, text] : english.texts)
      if (!file.texts.count(key)) missing.insert(key);
    // A key English gained after the translation is shown in English until it is written:
    // the language is then partial for it, which is reported, not an error.
    if (!missing.empty()) {
      std::string keys;
      for (const auto& key : missing) keys += " " + key;
      std::cout << language << " is partial, shown in English:" << keys << "\n";
    }
    auto partial = kPartial.find(language);
    if (partial != kPartial.end()) {
      // The list is checked from the other side as well: once a translator writes one of these
      // keys, its entry in kPartial has to go.
      for (const auto& key : partial->second)
        EXPECT_TRUE(missing.count(key)) << key << " is listed as missing but written";
    }
    // Walks the entries rather than the map of texts because only an entry carries the
    // translator's note.
    for (const auto& entry : file.entries) {
      SCOPED_TRACE(entry.key + " = " + entry.text);
      auto reference = english.texts.find(entry.key);
      // This has to be an ASSERT since the next line dereferences the iterator. It ends the whole
      // test, so languages after this one are not looked at until the key is put right.
      ASSERT_NE(reference, english.texts.end()) << "not a key of EN.txt";
      // Only the number of slots must agree, not their place: "NOG %@ WOORDEN" matches "%@ WORDS
      // LEFT".
      EXPECT_EQ(placeholders(entry.text), placeholders(reference->second));
      EXPECT_EQ(markupIn(entry.text), "");
      EXPECT_FALSE(entry.note.empty()) << "no comment saying where the text is shown";
      EXPECT_TRUE(server::isValidUtf8(entry.text));
    }
  }
}

// Each language's tutorial board is spelled in its own tiles and holds its hidden word.
TEST(StringFiles, TheTutorialWordLiesOnTheTutorialBoard) {
  const server::StringFile english = load("EN");
  for (const auto& language : writtenLanguages()) {
    SCOPED_TRACE(language);
    const server::StringFile file = load(language);
    // Looks a text up the way the server does, own text first and English second. A partial
    // language is thus tested with the board and word its players get, even if one of the two is
    // English.
    auto text = [&](const std::string& key) {
      auto own = file.texts.find(key);
      return own != file.texts.end() ? own->second : english.texts.at(key);
    };
    std::u32string board = codePoints(text("tutorialboard"));
    std::u32string word = codePoints(text("tutorialhiddenword"));
    // spell indexes tiles 0 to 15 without a check, so a shorter board must stop the test here. The
    // size is in code points, which makes "Ä" one tile.
    ASSERT_EQ(board.size(), 16u);
    EXPECT_GE(word.size(), 3u);
    // A language without an entry in the board sources has no alphabet to compare with, so only
    // the path is checked for it.
    if (const auto* source = server::LanguageSource::find(language)) {
      std::u32string alphabet = codePoints(source->alphabet);
      for (char32_t letter : board)
        EXPECT_NE(alphabet.find(letter), std::u32string::npos) << "a tile the language's boards never show";
    }
    std::vector<int> path;
    EXPECT_TRUE(spell(board, word, path)) << "the finger would have no path to draw";
  }
}

// "StringList" on a language's host answers its texts, English where it has none; its
// version counts both, so a change to either makes players fetch the texts again.
TEST(StringFiles, EachLanguageHostServesItsOwnTexts) {
  ServerHarness harness;
  const server::StringFile english = load("EN");
  for (const auto& language : server::languages::all()) {
    SCOPED_TRACE(language);
    bool written = fs::exists(stringsFolder() / (language + ".txt"));
    // Without a file this stays empty, so each lookup below misses and the English text is
    // expected throughout.
    const server::StringFile own = written ? load(language) : server::StringFile{};
    Reply reply =
        harness.client("player-" + language, language).send({{"StringList", ""}, {"VersionInfo", ""}});
    ASSERT_EQ(reply.status, 200);
    // The answer splits a key into a screen and a stringKey; put together again they give the key
    // used in the files.
    std::map<std::string, std::string> served;
    for (const auto& item : reply["StringList"]["items"].GetArray())
      served[std::string(item["screen"].GetString()) + item["stringKey"].GetString()] =
          item["stringValue"].GetString();
    // Equal sizes, together with the lookups below, show that no key is missing or extra. The size
    // has to be taken first, because served[key] adds an empty text for a key that is absent.
    ASSERT_EQ(served.size(), english.texts.size());
    for (const auto& [key, text] : english.texts) {
      auto translated = own.texts.find(key);
      EXPECT_EQ(served[key], translated != own.texts.end() ? translated->second : text) << key;
    }
    // The English host has one file, whose version must not be counted twice. With English at
    // version 3 and German at 2, the German host would answer 5 and the English one 3.
    EXPECT_EQ(reply["VersionInfo"]["stringsVersion"].GetInt(),
              english.version + (language == "EN" ? 0 : own.version));
  }
}

// What each language's host answers, written out by hand: the settings header and a text
// with a slot, for every language that has its texts.
TEST(StringFiles, EachLanguageHostAnswersItsOwnWords) {
  struct Case {
    const char* language;
    const char* settingsHeader;
    const char* wordsLeft;
  };
  const Case cases[] = {
      {"AF", "INSTELLINGS", "NOG %@ WOORDE"},
      {"AL", "CILËSIMET", "EDHE %@ FJALË"},
      {"AR", "الإعدادات", "بقيت %@ كلمة"},
      {"AZ", "AYARLAR", "%@ SÖZ QALDI"},
      {"BR", "AJUSTES", "FALTAM %@ PALAVRAS"},
      {"BU", "НАСТРОЙКИ", "ОСТАВАТ %@ ДУМИ"},
      {"CA", "CONFIGURACIÓ", "EN QUEDEN %@"},
      {"CS", "NASTAVENÍ", "ZBÝVÁ SLOV: %@"},
      {"DA", "INDSTILLINGER", "%@ ORD TILBAGE"},
      {"DE", "EINSTELLUNGEN", "NOCH %@ WÖRTER"},
      {"EN", "SETTINGS", "%@ WORDS LEFT"},
      {"ES", "AJUSTES", "QUEDAN %@ PALABRAS"},
      {"FI", "ASETUKSET", "%@ SANAA JÄLJELLÄ"},
      {"FR", "RÉGLAGES", "ENCORE %@ MOTS"},
      {"GR", "ΡΥΘΜΙΣΕΙΣ", "ΑΠΟΜΕΝΟΥΝ %@ ΛΕΞΕΙΣ"},
      {"HE", "הגדרות", "נשארו %@ מילים"},
      {"HR", "POSTAVKE", "PREOSTALO RIJEČI: %@"},
      {"HU", "BEÁLLÍTÁSOK", "MÉG %@ SZÓ"},
      {"ID", "PENGATURAN", "SISA %@ KATA"},
      {"IT", "IMPOSTAZIONI", "ANCORA %@ PAROLE"},
      {"JA", "設定", "残り%@語"},
      {"KK", "БАПТАУЛАР", "%@ СӨЗ ҚАЛДЫ"},
      {"KO", "설정", "%@개 단어 남음"},
      {"LT", "NUSTATYMAI", "LIKO ŽODŽIŲ: %@"},
      {"MA", "TETAPAN", "TINGGAL %@ PERKATAAN"},
      {"NL", "INSTELLINGEN", "NOG %@ WOORDEN"},
      {"NO", "INNSTILLINGER", "%@ ORD IGJEN"},
      {"PL", "USTAWIENIA", "POZOSTAŁO SŁÓW: %@"},
      {"PT", "DEFINIÇÕES", "FALTAM %@ PALAVRAS"},
      {"RO", "SETĂRI", "CUVINTE RĂMASE: %@"},
      {"RU", "НАСТРОЙКИ", "ОСТАЛОСЬ СЛОВ: %@"},
      {"SE", "INSTÄLLNINGAR", "%@ ORD KVAR"},
      {"SK", "NASTAVENIA", "ZOSTÁVA SLOV: %@"},
      {"SL", "NASTAVITVE", "PREOSTALIH BESED: %@"},
      {"SR", "ПОДЕШАВАЊА", "ПРЕОСТАЛО РЕЧИ: %@"},
      {"TL", "SETTINGS", "%@ SALITA PA"},
      {"TR", "AYARLAR", "%@ KELİME KALDI"},
      {"UK", "НАЛАШТУВАННЯ", "ЛИШИЛОСЯ СЛІВ: %@"},
  };
  // A new language file fails here until someone adds its row, so the table cannot fall behind the
  // folder.
  std::set<std::string> covered;
  for (const auto& c : cases) covered.insert(c.language);
  for (const auto& language : writtenLanguages())
    EXPECT_TRUE(covered.count(language)) << language << " has texts but no row here";
  ServerHarness harness;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Reply reply = harness.client(std::string("table-") + c.language, c.language).send({{"StringList", ""}});
    ASSERT_EQ(reply.status, 200);
    std::map<std::string, std::string> served;
    for (const auto& item : reply["StringList"]["items"].GetArray())
      served[std::string(item["screen"].GetString()) + item["stringKey"].GetString()] =
          item["stringValue"].GetString();
    EXPECT_EQ(served["settingsheader"], c.settingsHeader);
    // The slot is served unfilled: "%@" must arrive exactly as the file has it.
    EXPECT_EQ(served["boardlbl_wordsleft"], c.wordsLeft);
  }
}

TEST(StringFiles, ABrokenLanguageFileStopsTheServerWithItsName) {
  struct Case {
    const char* file;
    const char* contents;
    const char* error;
  };
  // One case for a key English does not have, one for a translation that does not parse and one
  // for a broken English file.
  const Case cases[] = {
      {"TR.txt", "@version 1\nmainlbl_shp = MAĞAZA\n", "TR.txt: mainlbl_shp is not a key of EN.txt"},
      {"KO.txt", "@version 1\nmainlbl_shop =\n", "KO.txt, line 2: the text of mainlbl_shop is empty"},
      {"EN.txt", "mainlbl_shop = SHOP\n", "EN.txt, line 1: no \"@version N\" line"},
  };
  for (const auto& c : cases) {
    // Fresh folders for each case keep one broken file from spoiling the next.
    testing_support::TempDir assets, data;
    // Starting from a full copy of the real assets leaves the file written below as the only thing
    // that differs.
    fs::copy(server::GameServerOptions::defaultAssetsFolder(), assets.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    testing_support::writeFile((fs::path(assets.path()) / "strings" / c.file).string(), c.contents);
    server::GameServerOptions options;
    options.dataFolder = data.path();
    options.assetsFolder = assets.path();
    options.http.port = 0;
    server::ManualClock clock;
    FixedBoards boards;
    std::string error;
    EXPECT_EQ(server::GameServer::create(options, clock, boards, &error), nullptr) << c.file;
    // Looks for the expected words inside the message, so the server may put more around them,
    // such as a folder before the file name.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace server_test
