// Starts a transfer through the shared HTTP client, waits until its standard input is
// closed, then returns from main with the transfer still running: the process must end
// promptly, with the worker stopped by the normal exit path.
#include <unistd.h>

#include <cstdio>

#include "engine/HttpClient.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s URL\n", argv[0]);
    return 2;
  }
  engine::HttpRequest request;
  request.url = argv[1];
  request.body = "in flight at exit";
  engine::HttpClient::instance().send(request, [](const engine::HttpResponse&) {});
  char byte;
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }
  return 0;
}
