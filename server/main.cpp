// tavlo-server: the reference game server.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "server/app/GameServer.h"
#include "server/app/ServerOptions.h"
#include "server/core/Allocator.h"
#include "server/core/Clock.h"
#include "server/game/BoardMakerSource.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  auto line = server::parseCommandLine(arguments, &error);
  if (!line) {
    std::fprintf(stderr, "tavlo-server: %s\n%s", error.c_str(), server::helpText().c_str());
    return 2;
  }
  if (line->help) {
    std::fputs(server::helpText().c_str(), stdout);
    return 0;
  }

  server::limitMallocRetention();
  // Signals are taken with sigwait below, so they must be blocked before any thread starts.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  // Every open connection takes a descriptor: allow as many as the hard limit does.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  server::SystemClock clock;
  server::BoardMakerSource boards;
  auto game = server::GameServer::create(line->options, clock, boards, &error);
  if (!game) {
    std::fprintf(stderr, "tavlo-server: %s\n", error.c_str());
    return 1;
  }
  int port = game->start();
  if (port < 0) {
    std::fprintf(stderr, "tavlo-server: %s\n", game->startError().c_str());
    return 1;
  }
  std::printf("tavlo-server listening on %s:%d, data in %s\n", line->options.http.host.c_str(), port,
              line->options.dataFolder.c_str());
  std::fflush(stdout);

  // While it waits for a signal, the main thread gives the memory freed by the workers back to
  // the system: glibc returns only the top of each arena by itself, so what a burst of requests
  // freed in the middle of one would stay resident.
  const timespec period{1, 0};
  while (sigtimedwait(&signals, nullptr, &period) < 0) server::trimFreedMemory();
  game->stop();
  return 0;
}
