// The part the three leaderboard screens share: a singleton that owns a LoadableScreen and
// changes its status with a hold-back, so that a fast answer does not make the spinner flash.
//
// Delayed status change (SetLoadingStatusWithDelay, one timed sequence per call, started on
// the screen): when the status is Loading at the moment of the call, wait 0.5 s of game time;
// then set the new status and run the screen's follow-up (AfterStatusChange). Overlapping
// changes each apply their own status when their wait ends, so the last to finish wins.
#pragma once

#include "leaderboards/loadable_screen.h"
#include "leaderboards/loading_status.h"
#include "leaderboards/singleton.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

template <class T>
class StatusScreen : public Singleton<T>, public LoadingStatusInterface {
 public:
  static constexpr float STATUS_HOLD_SECONDS = 0.5f;

  LoadableScreen loadableScreen;

  void Awake() override {
    Singleton<T>::Awake();
    this->BindMethod("Loading", [this] { Loading(); });
    this->BindMethod("Failed", [this] { Failed(); });
    this->BindMethod("Loaded", [this] { Loaded(); });
  }

  void Loading() override { SetLoadingStatus(LoadingStatus::Loading); }
  void Failed() override { SetLoadingStatus(LoadingStatus::Failed); }
  void Loaded() override { SetLoadingStatus(LoadingStatus::Loaded); }
  void SetLoadingStatus(LoadingStatus status) override {
    if (!this->gameObject().activeInHierarchy()) {
      // No sequence can run on a switched-off screen; apply at once so that it shows the
      // right group when it is switched on.
      Log::Warning(Str("StatusScreen: '", this->gameObject().name, "' is inactive; status ", LoadingStatusName(status),
                       " applied without the hold-back"));
      Apply(status);
      return;
    }
    this->StartSequence(SetLoadingStatusWithDelay(status), "SetLoadingStatusWithDelay");
  }

  LoadingStatus loadingStatus() const { return loadableScreen.loadingStatus(); }

  Sequence SetLoadingStatusWithDelay(LoadingStatus status) {
    if (loadableScreen.loadingStatus() == LoadingStatus::Loading) co_await Wait(STATUS_HOLD_SECONDS);
    Apply(status);
  }

 protected:
  // The screen's follow-up after each status change.
  virtual void AfterStatusChange() {}

 private:
  void Apply(LoadingStatus status) {
    loadableScreen.SetLoadingStatus(status);
    AfterStatusChange();
  }
};
