/*
 * Starts programs with fork and execvp and learns the outcome through a close-on-exec pipe. In
 * output the child writes its text into the pipe and is judged by its exit status; launch forks
 * twice, and there the pipe carries only news of a failed exec. In both, the parent closes its own
 * write end before reading, since otherwise the read would never reach end of file.
 */
#include "app/ProgramRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// argv for execvp, built before fork so that the child only calls exec and _exit.
std::vector<char*> argumentVector(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers refer to the caller's strings, which must therefore stay alive and unchanged
  // until the exec.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

void quietStandardStreams(bool keepOutput) {
  const int null = open("/dev/null", O_RDWR);
  if (null < 0) return;
  dup2(null, STDIN_FILENO);
  if (!keepOutput) dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  // If a standard stream was closed beforehand, open may return 0, 1 or 2, and closing that number
  // would undo the redirection.
  if (null > STDERR_FILENO) close(null);
}

int waitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace

std::optional<std::string> ProgramRunner::output(const std::vector<std::string>& arguments, size_t limit) {
  if (arguments.empty() || arguments[0].empty()) return std::nullopt;
  std::vector<char*> argv = argumentVector(arguments);
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    quietStandardStreams(true);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    const size_t room = limit - text.size();
    text.append(buffer, std::min(room, static_cast<size_t>(got)));
    if (text.size() >= limit) break;
  }
  // Closed before the wait: a program blocked on a full pipe then gets SIGPIPE or EPIPE instead of
  // leaving both processes waiting for each other.
  close(pipeEnds[0]);
  const int status = waitFor(child);
  if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

bool ProgramRunner::launch(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty()) return false;
  std::vector<char*> argv = argumentVector(arguments);
  // The grandchild reports a failed exec through this pipe; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    // The intermediate child exits at once, so the program is adopted by init and
    // nobody has to wait for it.
    setsid();
    const pid_t grandchild = fork();
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    quietStandardStreams(false);
    execvp(argv[0], argv.data());
    const int error = errno;
    ssize_t ignored = write(report[1], &error, sizeof error);
    (void)ignored;
    _exit(127);
  }
  close(report[1]);
  const int status = waitFor(child);
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  // Zero bytes means end of file: the exec succeeded and closed the pipe. If an errno value
  // arrives, such as ENOENT for an unknown program, got is positive and the launch counts as
  // failed.
  return got == 0;
}
