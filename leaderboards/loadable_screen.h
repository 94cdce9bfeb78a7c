// The status record of a screen that waits on the backend: which scene objects show in which
// status. The fields are editor data; every object is optional.
#pragma once

#include <vector>

#include "leaderboards/loading_status.h"

class GameObject;

class LoadableScreen {
 public:
  std::vector<GameObject*> loading;  // shown only while Loading
  std::vector<GameObject*> loaded;   // shown only when Loaded
  std::vector<GameObject*> failed;   // shown only when Failed
  GameObject* loadingUI = nullptr;   // shown while Loading and when Loaded
  GameObject* failedUI = nullptr;    // shown only when Failed

  LoadingStatus loadingStatus() const { return loadingStatus_; }
  // Sets the status at once and applies it (UpdateUI), also when it does not change.
  void SetLoadingStatus(LoadingStatus status);
  void Loading() { SetLoadingStatus(LoadingStatus::Loading); }
  void Failed() { SetLoadingStatus(LoadingStatus::Failed); }
  void Loaded() { SetLoadingStatus(LoadingStatus::Loaded); }

  // Switches the objects by the current status in the order failedUI, loadingUI, loading,
  // loaded, failed (an object in two lists ends as the later one says). Unset objects and
  // objects no longer in the current scene are skipped.
  void UpdateUI() const;

 private:
  LoadingStatus loadingStatus_ = LoadingStatus::Loading;
};
