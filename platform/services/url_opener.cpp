#include "platform/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/log.h"

extern char** environ;

bool OpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning(Str("Not opening '", url, "': only http and https addresses are opened"));
    return false;
  }
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Log::Warning(Str("Could not open ", url, ": xdg-open is not available"));
    return false;
  }
  // Reaped on a thread of its own, so that the game never waits for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
