/*
 * Applies a loading status to a screen's scene objects by switching each group on or off. Every
 * switch goes through IsLive, so unset or destroyed objects are passed over.
 */
#include "leaderboards/loadable_screen.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace {

// A destroyed object has left the scene's list; its pointer is compared, never followed.
bool IsLive(const GameObject* obj) {
  // Without a current scene nothing counts as live, and no object is switched.
  if (!obj || !Scene::current) return false;
  const auto& all = Scene::current->objects();
  return std::find(all.begin(), all.end(), obj) != all.end();
}

void Show(GameObject* obj, bool on) {
  if (IsLive(obj)) obj->SetActive(on);
}

void ShowAll(const std::vector<GameObject*>& objects, bool on) {
  for (GameObject* obj : objects) Show(obj, on);
}

}  // namespace

void LoadableScreen::SetLoadingStatus(LoadingStatus status) {
  loadingStatus_ = status;
  UpdateUI();
}

void LoadableScreen::UpdateUI() const {
  const LoadingStatus s = loadingStatus_;
  Show(failedUI, s == LoadingStatus::Failed);
  // Loaded keeps loadingUI on, since it also frames the finished content.
  Show(loadingUI, s != LoadingStatus::Failed);
  ShowAll(loading, s == LoadingStatus::Loading);
  ShowAll(loaded, s == LoadingStatus::Loaded);
  ShowAll(failed, s == LoadingStatus::Failed);
}
