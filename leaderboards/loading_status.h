// The three-way status of the screens that wait on the game backend, and the operations by
// which the backend session sets it.
#pragma once

enum class LoadingStatus { Loading = 0, Failed = 1, Loaded = 2 };

// "Loading", "Failed" or "Loaded" (automation and logs).
const char* LoadingStatusName(LoadingStatus status);

// Implemented by the three leaderboard screens. Each operation starts the screen's delayed
// status change (a change away from Loading shows after 0.5 s of game time).
class LoadingStatusInterface {
 public:
  virtual ~LoadingStatusInterface() = default;
  virtual void Loading() = 0;
  virtual void Failed() = 0;
  virtual void Loaded() = 0;
  virtual void SetLoadingStatus(LoadingStatus status) = 0;
};
