/*
 * Runs the built desktop program as a separate process and judges it as a user would, by its exit
 * code, its output and the pictures it writes. runProgram prepares the environment and the
 * arguments, spawns the program, gathers both output streams through pipes and returns them in an
 * Outcome. The tests use it to check runs without a display or an audio device, screenshots of
 * layouts and screens, and the answers to wrong input. brightnessIn reads a screenshot back so
 * that its content can be checked roughly, without comparing exact pixels.
 */
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

struct Outcome {
  // Stays -1 when the pipes or the spawn fail, and is also -1 when a signal ended the program, so
  // it never matches a real exit code.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the built desktop program with the environment less the named variables and plus the
// given NAME=VALUE ones, and collects what it writes. A program that runs until it is told
// to stop gets SIGINT (the way a terminal stops it) once its stderr holds `interruptOn`.
Outcome runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& unset,
                   const std::vector<std::string>& set = {}, const std::string& interruptOn = "") {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable = *entry;
    bool drop = false;
    // rfind with position 0 only matches at the start. The added "=" makes the name match in full,
    // so DISPLAY does not drop WAYLAND_DISPLAY or a longer name that begins with it.
    for (const std::string& name : unset) drop = drop || variable.rfind(name + "=", 0) == 0;
    // An inherited value is removed before the given one is added, because with two entries of one
    // name it would be unclear which the program sees.
    for (const std::string& given : set)
      drop = drop || variable.rfind(given.substr(0, given.find('=') + 1), 0) == 0;
    if (!drop) environment.push_back(variable);
  }
  environment.insert(environment.end(), set.begin(), set.end());
  std::vector<char*> envp;
  // The array points into the strings themselves, so the vector must not change from here until
  // the spawn. The same holds for the arguments below, and both arrays have to end with a null
  // pointer.
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> all{TAVLO_DESKTOP_PROGRAM};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int outPipe[2], errPipe[2];
  Outcome outcome;
  // With O_CLOEXEC the child loses the original pipe ends when the program starts. The copies that
  // dup2 puts on 1 and 2 do not carry the flag and stay open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write ends, or the pipes would never report their end and the
  // loop below would run to its bound.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned == 0) {
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    int open = 2;
    bool interrupted = false;
    // Bounded: the program ends by itself (or once interrupted); a minute is far more than it needs.
    for (int rounds = 0; open > 0 && rounds < 600; ++rounds) {
      // The text is looked for in everything received so far, since it may arrive split over
      // several reads. If the signal could not be sent, the flag stays false and the next round
      // tries again.
      if (!interruptOn.empty() && !interrupted && outcome.err.find(interruptOn) != std::string::npos) {
        interrupted = kill(child, SIGINT) == 0;
      }
      if (poll(fds, 2, 100) <= 0) continue;
      for (int i = 0; i < 2; ++i) {
        // POLLHUP has to count as well: a pipe closed with nothing left to read may report only
        // that, and the read then returns 0 to mark the end.
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
        char buffer[4096];
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) {
          sinks[i]->append(buffer, static_cast<std::size_t>(got));
        } else {
          // poll skips negative descriptors, so a finished pipe is not counted twice. The real
          // descriptor is still held in the pipe array and closed at the end.
          fds[i].fd = -1;
          --open;
        }
      }
    }
    // Still running after the bound (say, waiting for an interrupt that never came): end it,
    // so that a failure never hangs the run.
    if (open > 0) kill(child, SIGKILL);
    int status = 0;
    // Collects the child in every case, also after SIGKILL, so that no zombie process is left
    // behind.
    waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(outPipe[0]);
  close(errPipe[0]);
  return outcome;
}

// Removing the SDL driver choice too keeps a value such as dummy in the caller's environment from
// hiding the lack of a display.
const std::vector<std::string> kNoDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

TEST(DesktopProgramTest, WithoutADisplayItSaysSoInOneLineAndHowToRunIt) {
  const Outcome outcome = runProgram({"--layout", "sample_screen"}, kNoDisplay);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.out, "");
  ASSERT_FALSE(outcome.err.empty());
  // The first newline is also the last character, so there is exactly one line and it is complete.
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
  EXPECT_NE(outcome.err.find("no display"), std::string::npos);
  EXPECT_NE(outcome.err.find("xvfb-run"), std::string::npos);
  EXPECT_NE(outcome.err.find("--screenshot"), std::string::npos);
}

// Without a device to play on, the game says so in one line (no lines of the sound library
// about the missing card) and plays on in silence until it is stopped.
TEST(DesktopProgramTest, WithoutAnAudioDeviceItSaysSoInOneLineAndPlaysOn) {
  const std::string line = "tavlo: no audio device: sound is off\n";
  // ALSA numbers at most 32 cards, so card 99 is missing on every machine.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"alsa without the card", {"SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:99"}},
      {"a driver SDL does not have", {"SDL_AUDIODRIVER=no_such_driver"}},
  };
  for (const auto& [name, audio] : cases) {
    SCOPED_TRACE(name);
    std::vector<std::string> set = audio;
    // SDL's display without a screen: the window and its frames run, shown nowhere.
    set.push_back("SDL_VIDEODRIVER=dummy");
    // The expected line doubles as the signal to interrupt: the program gets SIGINT only after it
    // has reported the missing device. If the line never comes, the run is killed at the bound and
    // the exit code is -1.
    const Outcome outcome = runProgram({"--layout", "sample_screen"}, {}, set, line);
    // The whole of stderr is compared, so one extra message from the sound library fails the test.
    EXPECT_EQ(outcome.err, line);
    EXPECT_EQ(outcome.exitCode, 0) << "stopped by SIGINT, it ends as when its window closes";
  }
}

TEST(DesktopProgramTest, AScreenshotNeedsNoDisplay) {
  testing_support::TempDir folder;
  const std::string png = folder.file("shot.png");
  const Outcome outcome = runProgram(
      {"--layout", "sample_screen", "--screenshot", png, "--at", "0.5", "--size", "320x480"}, kNoDisplay);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  ASSERT_TRUE(std::filesystem::exists(png));
  const std::string bytes = testing_support::readFile(png);
  // A PNG file begins with one byte that is not text, followed by these three letters.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

// The brightness (0 to 255, the largest channel) of the pixels of a PNG in a rectangle.
std::vector<int> brightnessIn(const std::string& png, int left, int top, int width, int height) {
  // The list stays empty when the file cannot be read or converted, and the rectangle is clipped
  // to the picture. Callers therefore check the size first, which also tells them that the picture
  // is large enough.
  std::vector<int> values;
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> read(IMG_Load(png.c_str()), SDL_FreeSurface);
  if (!read) return values;
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which is what the
  // fixed steps of 4 bytes below rely on.
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return values;
  for (int y = top; y < top + height && y < rgba->h; ++y) {
    // Rows are found through the pitch, since SDL may pad a row beyond 4 bytes per pixel.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = left; x < left + width && x < rgba->w; ++x) {
      const std::uint8_t* pixel = row + 4 * x;
      values.push_back(std::max({pixel[0], pixel[1], pixel[2]}));
    }
  }
  return values;
}

const std::string kFixtureData = std::string(TAVLO_TEST_DATA_DIR) + "/platform/sdl/data/first_run";

TEST(DesktopProgramTest, ARegisteredScreenRendersByNameFromAFixtureDataFolder) {
  testing_support::TempDir folder;
  const std::string png = folder.file("loading.png");
  const std::string before = testing_support::readFile(kFixtureData + "/settings.json");
  const Outcome outcome =
      runProgram({"--screen", "scnLoading", "--data", kFixtureData, "--screenshot", png}, kNoDisplay);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  // The waiting indicator: the frame dimmed, the spinner bright in the middle.
  const std::vector<int> spinner = brightnessIn(png, 288, 448, 64, 64);
  ASSERT_EQ(spinner.size(), 64u * 64u) << "a 640 x 960 PNG";
  EXPECT_GT(*std::max_element(spinner.begin(), spinner.end()), 150);
  const std::vector<int> corner = brightnessIn(png, 0, 0, 100, 100);
  EXPECT_LT(*std::max_element(corner.begin(), corner.end()), 30);
  // A run on a data folder must leave its settings file as it was, or the fixture would change
  // from one run to the next.
  EXPECT_EQ(testing_support::readFile(kFixtureData + "/settings.json"), before);
}

TEST(DesktopProgramTest, WrongInputIsReportedWithItsExitCode) {
  testing_support::TempDir folder;
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string says;
  };
  const std::string corrupt = folder.file("corrupt");
  std::filesystem::create_directory(corrupt);
  // The JSON breaks off after the key, so the file exists but cannot be parsed.
  testing_support::writeFile(corrupt + "/settings.json", "{\"hLanguage\": ");
  // Code 1 stands for a run that failed on its input, 64 for a command line that is wrong in
  // itself. The rows with 64 ask for no screenshot and have no display, so the arguments have to
  // be judged before the display, whose absence would give 2.
  const std::vector<Case> cases = {
      {{"--layout", "no_such_layout", "--screenshot", folder.file("a.png")}, 1, "no_such_layout"},
      {{"--timeline", "no_such_timeline", "--screenshot", folder.file("b.png")}, 1, "\"intro\""},
      {{"--screenshot", folder.file("missing/folder/c.png")}, 1, "cannot write"},
      {{"--screen", "scnNoSuch", "--screenshot", folder.file("d.png")}, 1, "scnLoading"},
      {{"--screen", "scnLoading", "--data", folder.file("absent"), "--screenshot", folder.file("e.png")},
       1,
       "is not a folder"},
      {{"--screen", "scnLoading", "--data", corrupt, "--screenshot", folder.file("f.png")}, 1, "unreadable"},
      {{"--screen", "scnLoading", "--timeline", "idle"}, 64, "--timeline goes with --layout"},
      {{"--screen"}, 64, "--screen needs a value"},
      {{"--size", "huge"}, 64, "--size"},
      {{"--bogus"}, 64, "unknown argument --bogus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Outcome outcome = runProgram(c.arguments, kNoDisplay);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
  }
  // The broken file has to survive the failed run byte for byte.
  EXPECT_EQ(testing_support::readFile(corrupt + "/settings.json"), "{\"hLanguage\": ")
      << "a fixture is read from a copy, never moved aside or written";
}

TEST(DesktopProgramTest, HelpListsTheScreenOption) {
  const Outcome outcome = runProgram({"--help"}, kNoDisplay);
  // Help is asked for and not an error, so it exits with 0 and goes to stdout, even without a
  // display.
  EXPECT_EQ(outcome.exitCode, 0);
  for (const char* option : {"--screen NAME", "--data FOLDER", "--at SECONDS", "--screenshot"}) {
    EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
