// Debug component of the SDK's test scene: registers as the event receiver and shows each event
// in the text of the object named "event". A scene with the profile gate must not hold one too
// (both register as the one receiver).
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform_sdk/event.h"

class GameAppEventHandler : public Component {
 public:
  class EventConsumer : public Velmora::Event::VelmoraEventReceiver {
   public:
    explicit EventConsumer(GameAppEventHandler& owner) : owner_(owner) {}
    void OnVelmoraUIVisible() override;
    void OnVelmoraUIHidden() override;
    void OnUserStateChange(const Velmora::VelmoraSdk::VelmoraSdkState& state) override;

   private:
    GameAppEventHandler& owner_;
  };

  void Start() override;
  void OnDestroy() override;
  // Signed out (no current profile, but a previous one): asks for a profile again.
  void ProcessUserStateChange(const Velmora::VelmoraSdk::VelmoraSdkState& state);
  // Writes the text of the object named "event", when there is one.
  void ShowEvent(const std::string& text);

 private:
  std::unique_ptr<EventConsumer> consumer_;
};
