// The platform's events: their ids, the event record and the receiver interface.
#pragma once

#include <string>

#include "platform_sdk/velmora_sdk.h"

namespace Velmora {

class Event {
 public:
  static constexpr const char* ON_USER_STATE_CHANGE = "onUserStateChange";
  static constexpr const char* ON_VELMORA_UI_VISIBLE = "onVelmoraUiVisible";
  static constexpr const char* ON_VELMORA_UI_HIDDEN = "onVelmoraUiHidden";

  struct VelmoraEvent {
    std::string eventId;   // empty when the text had none
    std::string eventMsg;  // user-state events: the state's JSON text; otherwise usually empty
    friend bool operator==(const VelmoraEvent&, const VelmoraEvent&) = default;
  };

  // The game's side of the platform's reports. Called on the main thread only, from the
  // provider's per-frame drain; an exception thrown here is logged by the drain, which leaves
  // the rest of that frame's events for the next frame.
  class VelmoraEventReceiver {
   public:
    virtual ~VelmoraEventReceiver() = default;
    virtual void OnVelmoraUIVisible() = 0;
    virtual void OnVelmoraUIHidden() = 0;
    // Every state has been through FixEmptyObjects: a profile is either absent or has an id.
    virtual void OnUserStateChange(const VelmoraSdk::VelmoraSdkState& state) = 0;
  };

  // Makes `receiver` the one receiver (replacing any earlier one; nullptr clears it). Main
  // thread. The receiver is not owned and must outlive its registration.
  static void RegisterEventReceiver(VelmoraEventReceiver* receiver);
};

}  // namespace Velmora
