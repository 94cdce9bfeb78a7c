// How the embedded backend is set up; latency and failures are for trying out the loading
// screens (the program takes them from its command line).
#pragma once

#include <cstdint>
#include <string>

struct BackendOptions {
  // The SQLite file, normally "<data dir>/backend.db"; ":memory:" keeps everything in memory
  // for the life of the backend (tests).
  std::string path = ":memory:";
  // Added before each answer, in seconds (>= 0). Waited out on the backend's thread.
  double latencySeconds = 0;
  // Chance, 0 to 1, that a request fails with SimulatedFailure instead of being served.
  double failureRate = 0;
  // Seeds the backend's own generator (player ids, generated names, simulated failures);
  // 0 takes a seed from the system. Session tickets never come from it.
  std::uint64_t seed = 0;
};
