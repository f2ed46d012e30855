/*
 * Holds the table of languages: for each key the board letters, the locale for upper-casing and
 * the word lists in order of preference. Cased languages are set up in one list and then adjusted
 * for German and English; Korean is added apart because its letters are keys. The table is built
 * on first use and not changed afterwards, so the pointers that find() returns stay good until
 * static objects are destroyed at exit.
 */
#include "server/board/LanguageSource.h"

#include <algorithm>
#include <cctype>

#include "server/board/HangulKeys.h"

namespace server {

namespace {

using Format = WordListReader::Format;
using Letters = LanguageSource::Letters;

// Lists that are not UTF-8, such as bokmaal, must name their encoding here.
LanguageSource::File dict(const std::string& name, const std::string& encoding = "") {
  return {"/usr/share/dict/" + name, Format::Plain, encoding, {}};
}
// The encoding stays empty so that the one declared in the .aff applies.
LanguageSource::File hunspell(const std::string& name) {
  return {"/usr/share/hunspell/" + name + ".dic", Format::Hunspell, "", {}};
}

// Debian's scowl: English words common to every spelling and those of American spelling,
// sizes 10 to 50 (the commoner words, the size of wamerican), without the lists of
// abbreviations, proper names, capitalised words and contractions that wamerican takes in.
LanguageSource::File scowlAmerican() {
  LanguageSource::File file{"/usr/share/dict/scowl/english-words.10", Format::Plain, "", {}};
  for (const char* size : {"10", "20", "35", "40", "50"}) {
    // english-words.10 is already the file's path, and listing it as a part too would name it
    // twice. The result is one path and nine parts.
    if (std::string(size) != "10")
      file.parts.push_back(std::string("/usr/share/dict/scowl/english-words.") + size);
    file.parts.push_back(std::string("/usr/share/dict/scowl/american-words.") + size);
  }
  return file;
}

// Leaves the letters cased, capitalizedWords off and vowels empty; makeSources sets the exceptions
// afterwards by key.
LanguageSource cased(std::string key, std::string alphabet, std::string locale, LanguageSource::File file) {
  LanguageSource source;
  source.key = std::move(key);
  source.alphabet = std::move(alphabet);
  source.locale = std::move(locale);
  source.files.push_back(std::move(file));
  return source;
}

// The alphabets are the letters each language's word games use as tiles of their own;
// other accented letters fold into their base letter.
std::vector<LanguageSource> makeSources() {
  // An alphabet of more than 32 letters makes LetterTrie use its wider records: Czech with 26 + 15
  // = 41 does, Danish with 29 does not.
  const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<LanguageSource> sources = {
      cased("AF", latin, "af", hunspell("af_ZA")),
      cased("AL", "ABCÇDEËFGHIJKLMNOPQRSTUVXYZ", "sq", hunspell("sq_AL")),
      cased("AR", "ابتثجحخدذرزسشصضطظعغفقكلمنهويةىءأإآؤئ", "ar", hunspell("ar")),
      cased("BR", latin, "pt", dict("brazilian")),
      cased("BU", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ", "bg", dict("bulgarian")),
      cased("CA", latin + "Ç", "ca", dict("catalan")),
      cased("CS", latin + "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "cs", hunspell("cs_CZ")),
      cased("DA", latin + "ÆØÅ", "da", dict("danish")),
      cased("DE", latin + "ÄÖÜ", "de", dict("ngerman")),
      cased("EN", latin, "en", dict("american-english")),
      cased("ES", latin + "Ñ", "es", dict("spanish")),
      cased("FR", latin, "fr", dict("french")),
      cased("GR", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", "el", hunspell("el_GR")),
      cased("HE", "אבגדהוזחטיכךלמםנןסעפףצץקרשת", "he", hunspell("he_IL")),
      cased("HR", "ABCČĆDĐEFGHIJKLMNOPRSŠTUVZŽ", "hr", hunspell("hr_HR")),
      cased("HU", latin + "ÁÉÍÓÖŐÚÜŰ", "hu", hunspell("hu_HU")),
      cased("ID", latin, "id", hunspell("id_ID")),
      cased("IT", latin, "it", dict("italian")),
      cased("KK", "АӘБВГҒДЕЁЖЗИЙКҚЛМНҢОӨПРСТУҰҮФХҺЦЧШЩЪЫІЬЭЮЯ", "kk", hunspell("kk_KZ")),
      cased("LT", "AĄBCČDEĘĖFGHIĮYJKLMNOPRSŠTUŲŪVZŽ", "lt", hunspell("lt_LT")),
      cased("NL", latin, "nl", dict("dutch")),
      cased("NO", latin + "ÆØÅ", "nb", dict("bokmaal", "ISO-8859-1")),
      cased("PL", "AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ", "pl", dict("polish")),
      cased("PT", latin, "pt", dict("portuguese")),
      cased("RO", latin + "ĂÂÎȘȚ", "ro", hunspell("ro_RO")),
      cased("RU", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "ru", hunspell("ru_RU")),
      cased("SE", latin + "ÅÄÖ", "sv", dict("swedish", "ISO-8859-1")),
      cased("SK", latin + "ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ", "sk", hunspell("sk_SK")),
      cased("SL", "ABCČDEFGHIJKLMNOPRSŠTUVZŽ", "sl", hunspell("sl_SI")),
      cased("SR", "АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ", "sr", hunspell("sr_RS")),
      cased("TL", latin + "Ñ", "tl", hunspell("tl")),
      cased("TR", "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ", "tr", hunspell("tr_TR")),
      cased("UK", "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ", "uk", dict("ukrainian")),
  };
  for (auto& source : sources) {
    if (source.key == "DE") source.capitalizedWords = true;  // nouns
    if (source.key == "EN") {
      // wamerican stays as the list of a machine without scowl.
      source.files.insert(source.files.begin(), scowlAmerican());
      // Y counts as a vowel so that words like "rhythm" are kept while "brr" and "nth" are not.
      source.vowels = "AEIOUY";
    }
  }
  // Case tells Korean tiles apart, q and Q being different keys, so these letters must not be
  // upper-cased; the HangulKeys setting makes BoardSpelling return before any casing.
  LanguageSource korean;
  korean.key = "KO";
  korean.alphabet = std::string(HangulKeys::kAlphabet);
  korean.locale = "ko";
  korean.letters = Letters::HangulKeys;
  korean.files.push_back(hunspell("ko"));
  sources.push_back(std::move(korean));
  return sources;
}

}  // namespace

const std::vector<LanguageSource>& LanguageSource::all() {
  // C++ runs this initialisation once even when several threads make the first call together.
  static const std::vector<LanguageSource> sources = makeSources();
  return sources;
}

const LanguageSource* LanguageSource::find(std::string_view key) {
  // Host names are case-blind, so "en" finds English as well.
  const auto sameKey = [key](const std::string& candidate) {
    // The sizes are compared first because std::equal reads as many characters from key as
    // candidate has. Only the caller's side is upper-cased, so keys in the table must be written
    // in capitals. The cast is needed because toupper is undefined for negative char values.
    return candidate.size() == key.size() &&
           std::equal(candidate.begin(), candidate.end(), key.begin(),
                      [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
  };
  for (const auto& source : all()) {
    // Points into the shared table, so the caller does not own it and must not delete it.
    if (sameKey(source.key)) return &source;
  }
  return nullptr;
}

}  // namespace server
