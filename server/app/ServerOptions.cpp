/*
 * Turns the command line into the options a GameServer is created from. parseCommandLine() fills
 * in the defaults, then walks the arguments once, taking each option with the value after it and
 * stopping at the first error. Options may come in any order, and a repeated one overwrites the
 * earlier value. Numbers pass through readInt(), which holds them to a range; texts are taken as
 * they are.
 */
#include "server/app/ServerOptions.h"

#include <cstdlib>

namespace server {

namespace {

bool readInt(const std::string& text, int low, int high, int& into) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "80x" stops at the x and is refused, and empty text, which
  // strtol reads as 0, is caught on its own. A number too large for long comes back as the largest
  // long, which is above the limits used here. into keeps its old value on failure.
  if (text.empty() || *end != '\0' || value < low || value > high) return false;
  into = static_cast<int>(value);
  return true;
}

}  // namespace

std::string defaultDataFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tavlo/server";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/tavlo/server";
  // With neither variable, the folder is relative to the working directory.
  return "tavlo-server-data";
}

// The data and assets defaults are worked out on each call, but the others are typed into the
// text, so a default changed in the code must be changed here too.
std::string helpText() {
  return "Usage: tavlo-server [options]\n"
         "The reference game server: POST /command on HTTP, one language per host name\n"
         "(EN.localhost:8888 answers in English).\n\n"
         "  --host ADDR          address to listen on (default 127.0.0.1, loopback only)\n"
         "  --port N             port to listen on (default 8888; 0 picks a free one)\n"
         "  --data DIR           folder of the database file (default " +
         defaultDataFolder() +
         ")\n"
         "  --assets DIR         folder of the catalogue files (default " +
         GameServerOptions::defaultAssetsFolder() +
         ")\n"
         "  --wordnet DIR        WordNet database for word meanings (default /usr/share/wordnet)\n"
         "  --opponents N        practice players who play every window (default 12; 0 for none)\n"
         "  --threads N          workers running commands (default 128)\n"
         "  --warm-up N          threads making every language's board at start (default 3; 0: on first "
         "request)\n"
         "  --per-address N      connections one address may hold open (default 256)\n"
         "  --min-version TEXT   minimum client version announced in the server info (default 1.0)\n"
         "  --message TEXT       server message announced in the server info (default none)\n"
         "  --help               show this text\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string* error) {
  CommandLine line;
  GameServerOptions& o = line.options;
  o.dataFolder = defaultDataFolder();
  o.assetsFolder = GameServerOptions::defaultAssetsFolder();
  // Replaces the struct's own default of 0, so practice players are on unless --opponents 0 is
  // given.
  o.opponents = 12;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so a bad option later in the line still fails.
      line.help = true;
      continue;
    }
    if (i + 1 >= arguments.size()) return fail("missing value after " + name);
    // Moves i past the value, whatever it looks like: "--host --port" sets the host to "--port".
    const std::string& value = arguments[++i];
    if (name == "--host") {
      o.http.host = value;
    } else if (name == "--port") {
      if (!readInt(value, 0, 65535, o.http.port)) return fail("bad port: " + value);
    } else if (name == "--data") {
      o.dataFolder = value;
    } else if (name == "--assets") {
      o.assetsFolder = value;
    } else if (name == "--wordnet") {
      o.wordNetFolder = value;
    } else if (name == "--opponents") {
      if (!readInt(value, 0, 1000, o.opponents)) return fail("bad number of opponents: " + value);
    } else if (name == "--threads") {
      if (!readInt(value, 1, 4096, o.http.threads)) return fail("bad number of threads: " + value);
    } else if (name == "--warm-up") {
      if (!readInt(value, 0, 64, o.warmUpThreads)) return fail("bad number of warm-up threads: " + value);
    } else if (name == "--per-address") {
      if (!readInt(value, 1, 100000, o.http.connectionsPerAddress))
        return fail("bad number of connections per address: " + value);
    } else if (name == "--min-version") {
      o.settings.minimumRequiredVersion = value;
    } else if (name == "--message") {
      o.settings.serverMessage = value;
    } else {
      return fail("unknown option " + name);
    }
  }
  return line;
}

}  // namespace server
