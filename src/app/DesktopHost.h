#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/HostBridge.h"

// The host of the game on this machine: what the phone's host activity gives, answered
// from the desktop (machine id, network interfaces, uname, xdg-open, a log file).
class DesktopHost : public HostActivity {
 public:
  // Where the machine describes itself; tests point these at files of their own.
  struct SystemFiles {
    std::string machineId = "/etc/machine-id";
    std::string fallbackMachineId = "/var/lib/dbus/machine-id";
    std::string networkInterfaces = "/sys/class/net";
    std::string osRelease = "/etc/os-release";
  };
  // Runs a program with its arguments (never a shell); the first returns its output.
  using ProgramOutput = std::function<std::optional<std::string>(const std::vector<std::string>& arguments)>;
  using ProgramLaunch = std::function<bool(const std::vector<std::string>& arguments)>;
  // Calls `task` once `seconds` of game time have passed.
  using Timer = std::function<void(double seconds, std::function<void()> task)>;

  // How long the simulated rewarded advert plays.
  static constexpr double kAdvertSeconds = 3.0;
  // The settings key of the page "RateUs" opens, and the page used when it is not set.
  static constexpr const char* kProjectPageKey = "pProjectPage";
  static constexpr const char* kDefaultProjectPage = "https://tavlo.example/";

  DesktopHost();
  explicit DesktopHost(SystemFiles files);
  ~DesktopHost() override;

  std::optional<HostValue> call(const std::string& method, const std::vector<HostValue>& arguments) override;

  // "ExitGame" calls this (the desktop program ends its main loop).
  void setExitHandler(std::function<void()> handler);
  // Called when a simulated advert has played to its end: the program points it at
  // giveAdGem, which credits the reward.
  void setAdvertFinished(std::function<void()> handler);
  // Game-time scheduling for the advert; without one, the main-thread queue is polled
  // against the game clock.
  void setTimer(Timer timer);
  void setProgramOutput(ProgramOutput output);
  void setProgramLaunch(ProgramLaunch launch);

  // The decoding of "Decode": standard base64 (RFC 4648), line breaks allowed; nullopt
  // for anything that is not valid base64.
  static std::optional<std::string> decodeBase64(const std::string& text);
  // Percent-encoding for a mailto: URL; `keep` lists the characters left as they are
  // besides the unreserved ones.
  static std::string percentEncode(const std::string& text, const std::string& keep = "");

 private:
  using Method = std::function<std::optional<HostValue>(const std::vector<HostValue>&)>;
  struct Advert;

  void defineMethods();
  std::string machineId() const;
  std::string hardwareAddress() const;
  std::string agent() const;
  std::string networkName() const;
  void sendMail(const std::string& address, const std::string& body) const;
  std::string rateUs() const;
  void appendAnalytics(const std::string& kind, const std::string& value) const;
  bool canShowAdvert(int provider) const;
  void showAdvert(int provider);

  SystemFiles files_;
  std::map<std::string, Method> methods_;
  std::function<void()> exitHandler_;
  Timer timer_;
  ProgramOutput programOutput_;
  ProgramLaunch programLaunch_;
  std::shared_ptr<Advert> advert_;
};
