/*
 * Takes one clock reading per text, so the seconds and the milliseconds in it belong to the same
 * instant.
 */
#include "platform/services/sdk/utc_time.h"

#include <chrono>
#include <ctime>

long long UtcNowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string UtcNowText() {
  long long ms = UtcNowMillis();
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  // With 7 ms, 1000 + 7 gives "1007", and dropping the first digit leaves "007".
  std::string millis = std::to_string(1000 + ms % 1000).substr(1);  // always three digits
  return std::string(text, n) + "." + millis + "Z";
}
