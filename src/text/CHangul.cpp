// The Korean form of a word typed on the two-set keyboard (C::GetHangulWord).
#include <utf8.h>

#include <optional>

#include "text/C.h"

namespace {

constexpr char32_t kFirstConsonant = 0x3131;  // ㄱ
constexpr char32_t kLastConsonant = 0x314E;   // ㅎ
constexpr char32_t kFirstVowel = 0x314F;      // ㅏ
constexpr char32_t kLastVowel = 0x3163;       // ㅣ
constexpr char32_t kFirstSyllable = 0xAC00;   // 가
constexpr int kMedials = 21;
constexpr int kFinals = 28;

// Position of a compatibility consonant among the 19 initials, -1 when it cannot start a
// syllable (the compound finals).
int initialIndex(char32_t letter) {
  static const char32_t initials[] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                      0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                      0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
  for (int i = 0; i < 19; ++i) {
    if (initials[i] == letter) return i;
  }
  return -1;
}

// Position among the 27 finals (1-based; 0 is "no final"), -1 when it cannot end one
// (ㄸ, ㅃ, ㅉ).
int finalIndex(char32_t letter) {
  static const char32_t finals[] = {0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137, 0x3139, 0x313A,
                                    0x313B, 0x313C, 0x313D, 0x313E, 0x313F, 0x3140, 0x3141, 0x3142, 0x3144,
                                    0x3145, 0x3146, 0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
  for (int i = 0; i < 27; ++i) {
    if (finals[i] == letter) return i + 1;
  }
  return -1;
}

bool isConsonant(char32_t letter) { return letter >= kFirstConsonant && letter <= kLastConsonant; }
bool isVowel(char32_t letter) { return letter >= kFirstVowel && letter <= kLastVowel; }

// One character of the word: its key text and, when it is a key, its letter.
struct Key {
  std::string text;
  char32_t letter = 0;  // 0: not a key of the keyboard
};

char32_t decodeLetter(const std::string& utf8Letter) {
  auto it = utf8Letter.begin();
  return static_cast<char32_t>(utf8::next(it, utf8Letter.end()));
}

// The letter two keys typed one after the other make (ㅘ from h and k), 0 when none.
char32_t compound(const Key& first, const Key& second) {
  if (!first.letter || !second.letter) return 0;
  const auto& table = C::HangulKeyTable();
  auto found = table.find(first.text + second.text);
  return found == table.end() ? 0 : decodeLetter(found->second);
}

void append(std::string& out, char32_t letter) {
  utf8::append(static_cast<uint32_t>(letter), std::back_inserter(out));
}

}  // namespace

const std::unordered_map<std::string, std::string>& C::HangulKeyTable() {
  static std::unordered_map<std::string, std::string> table;
  if (table.empty()) {
    table = {
        {"q", "ㅂ"},  {"Q", "ㅃ"},  {"w", "ㅈ"},  {"W", "ㅉ"},  {"e", "ㄷ"},  {"E", "ㄸ"},  {"r", "ㄱ"},
        {"R", "ㄲ"},  {"t", "ㅅ"},  {"T", "ㅆ"},  {"y", "ㅛ"},  {"u", "ㅕ"},  {"i", "ㅑ"},  {"o", "ㅐ"},
        {"O", "ㅒ"},  {"p", "ㅔ"},  {"P", "ㅖ"},  {"a", "ㅁ"},  {"s", "ㄴ"},  {"d", "ㅇ"},  {"f", "ㄹ"},
        {"g", "ㅎ"},  {"h", "ㅗ"},  {"j", "ㅓ"},  {"k", "ㅏ"},  {"l", "ㅣ"},  {"z", "ㅋ"},  {"x", "ㅌ"},
        {"c", "ㅊ"},  {"v", "ㅍ"},  {"b", "ㅠ"},  {"n", "ㅜ"},  {"m", "ㅡ"},  {"hk", "ㅘ"}, {"ho", "ㅙ"},
        {"hl", "ㅚ"}, {"nj", "ㅝ"}, {"np", "ㅞ"}, {"nl", "ㅟ"}, {"ml", "ㅢ"}, {"rt", "ㄳ"}, {"sw", "ㄵ"},
        {"sg", "ㄶ"}, {"fr", "ㄺ"}, {"fa", "ㄻ"}, {"fq", "ㄼ"}, {"ft", "ㄽ"}, {"fx", "ㄾ"}, {"fv", "ㄿ"},
        {"fg", "ㅀ"}, {"qt", "ㅄ"},
    };
  }
  return table;
}

std::string C::GetHangulWord(std::string word) {
  const auto& table = HangulKeyTable();
  std::string valid;
  utf8::replace_invalid(word.begin(), word.end(), std::back_inserter(valid));

  std::vector<Key> keys;
  for (auto it = valid.begin(); it != valid.end();) {
    auto start = it;
    utf8::next(it, valid.end());
    Key key{std::string(start, it)};
    auto found = table.find(key.text);
    if (found != table.end()) key.letter = decodeLetter(found->second);
    keys.push_back(std::move(key));
  }

  auto letterAt = [&keys](size_t i) -> char32_t { return i < keys.size() ? keys[i].letter : 0; };
  std::string out;
  size_t i = 0;
  while (i < keys.size()) {
    const Key& key = keys[i];
    const int initial = isConsonant(key.letter) ? initialIndex(key.letter) : -1;
    if (initial < 0 || !isVowel(letterAt(i + 1))) {
      // Not the start of a syllable: a lone vowel may still pair with the next one.
      if (!key.letter) {
        out += key.text;
        ++i;
      } else if (char32_t pair = isVowel(key.letter) && i + 1 < keys.size() ? compound(key, keys[i + 1]) : 0;
                 isVowel(pair)) {
        append(out, pair);
        i += 2;
      } else {
        append(out, key.letter);
        ++i;
      }
      continue;
    }

    ++i;
    char32_t medial = keys[i].letter;
    ++i;
    if (i < keys.size() && isVowel(keys[i].letter)) {
      if (char32_t pair = compound(keys[i - 1], keys[i]); isVowel(pair)) {
        medial = pair;
        ++i;
      }
    }

    int final = 0;
    if (i < keys.size() && isConsonant(keys[i].letter) && finalIndex(keys[i].letter) > 0) {
      // A consonant followed by a vowel starts the next syllable instead.
      const bool startsNext = isVowel(letterAt(i + 1)) && initialIndex(keys[i].letter) >= 0;
      if (!startsNext) {
        char32_t pair = i + 1 < keys.size() ? compound(keys[i], keys[i + 1]) : 0;
        if (isConsonant(pair) && finalIndex(pair) > 0 && !isVowel(letterAt(i + 2))) {
          final = finalIndex(pair);
          i += 2;
        } else {
          final = finalIndex(keys[i].letter);
          ++i;
        }
      }
    }
    append(out, kFirstSyllable +
                    static_cast<char32_t>(
                        (initial * kMedials + static_cast<int>(medial - kFirstVowel)) * kFinals + final));
  }
  return out;
}
