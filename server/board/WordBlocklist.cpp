/*
 * Loads a language's blocked words through WordListReader and spells them as the board words are
 * spelled, so that an exact set lookup matches. A file that cannot be read leaves the list empty.
 */
#include "server/board/WordBlocklist.h"

namespace server {

WordBlocklist WordBlocklist::read(const std::string& folder, const LanguageSource& source,
                                  const BoardSpelling& spelling) {
  WordBlocklist list;
  WordListReader::read(folder + "/" + source.key + ".txt", WordListReader::Format::Plain, "",
                       [&](std::string_view entry) {
                         if (entry.empty() || entry.front() == '#') return;
                         // An entry without a valid spelling is skipped, and duplicates collapse
                         // in the set.
                         if (auto spelled = spelling.spell(entry)) list.words_.insert(std::move(*spelled));
                       });
  return list;
}

std::string WordBlocklist::defaultFolder() {
  return std::string(TAVLO_SOURCE_DIR) + "/assets/server/blocklist";
}

}  // namespace server
