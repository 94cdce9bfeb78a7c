// Carries the platform's events onto the main thread: AddVelmoraEvent parses and enqueues (any
// thread); the provider's per-frame DispatchEventsToGameApp hands them, in arrival order, to the
// one registered receiver.
#pragma once

#include <string_view>

#include "platform_sdk/concurrent_queue.h"
#include "platform_sdk/event.h"

namespace Velmora {

class VelmoraEventSenderImpl {
 public:
  // The queue, created on first use and never cleared other than by dispatching.
  static ConcurrentQueue<Event::VelmoraEvent>& eventQueue();
  // The one receiver, or nullptr. Written on the main thread only.
  static Event::VelmoraEventReceiver* gameAppEventReceiver;

  static void RegisterEventReceiver(Event::VelmoraEventReceiver* receiver);

  // Parses the text as an event and enqueues it; nothing else happens on the calling thread.
  // Any thread. Text that is not a valid event is logged (tokens left out) and raises
  // EventParseError; nothing is queued.
  static void AddVelmoraEvent(std::string_view vmEvent);

  // Main thread, once per frame (SdkProvider). Handles at most the events queued when it starts;
  // later ones, including those a receiver's reaction causes, wait for the next frame. An event
  // with a missing or unknown id raises NotImplementedError, as does an event while no receiver
  // is registered; a receiver's exception passes through. Either way the event is gone and the
  // rest wait for the next frame.
  static void DispatchEventsToGameApp();

  // A profile without a gamerProfileId becomes no profile, for both profiles independently.
  static void FixEmptyObjects(VelmoraSdk::VelmoraSdkState& state);
};

}  // namespace Velmora
