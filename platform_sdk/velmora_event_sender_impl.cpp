/*
 * Moves platform events from producer threads to the game's receiver through one concurrent queue.
 * AddVelmoraEvent parses only the outer event; the user state inside its message stays text until
 * DispatchEventsToGameApp handles it, so a malformed state surfaces in the dispatch, not at the
 * producer. Dispatch then maps each known event id to one receiver method.
 */
#include "platform_sdk/velmora_event_sender_impl.h"

#include <string>

#include "platform_sdk/velmora_json.h"
#include "platform_sdk/vm_log.h"

namespace Velmora {

Event::VelmoraEventReceiver* VelmoraEventSenderImpl::gameAppEventReceiver = nullptr;

ConcurrentQueue<Event::VelmoraEvent>& VelmoraEventSenderImpl::eventQueue() {
  static auto* queue = new ConcurrentQueue<Event::VelmoraEvent>();  // outlives late producer threads
  return *queue;
}

void VelmoraEventSenderImpl::RegisterEventReceiver(Event::VelmoraEventReceiver* receiver) {
  // Stores the pointer without owning it; a receiver has to unregister before it is destroyed.
  gameAppEventReceiver = receiver;
}

void VelmoraEventSenderImpl::AddVelmoraEvent(std::string_view vmEvent) {
  try {
    eventQueue().Enqueue(VelmoraJson::ParseEvent(vmEvent));
  } catch (const EventParseError& e) {
    Log::Error(
        Str("VelmoraEventSenderImpl rejected an event (", e.what(), "): ", VelmoraJson::RedactAccessTokens(vmEvent)));
    throw;
  }
}

void VelmoraEventSenderImpl::FixEmptyObjects(VelmoraSdk::VelmoraSdkState& state) {
  // ParseState fills in both profiles even when the text has none, so an empty id is the sign of
  // an absent profile.
  if (state.currentProfile && state.currentProfile->gamerProfileId.empty()) state.currentProfile.reset();
  if (state.previousProfile && state.previousProfile->gamerProfileId.empty()) state.previousProfile.reset();
}

void VelmoraEventSenderImpl::DispatchEventsToGameApp() {
  ConcurrentQueue<Event::VelmoraEvent>& queue = eventQueue();
  // The count is read once: with 2 events queued and a third added by a receiver, the loop handles
  // 2 and leaves the third.
  for (size_t n = queue.Count(); n > 0; --n) {
    std::optional<Event::VelmoraEvent> event = queue.TryDequeue();
    if (!event) return;
    VmLog::Log("VelmoraEventSenderImpl " + event->eventId);
    const std::string& id = event->eventId;
    bool known =
        id == Event::ON_VELMORA_UI_HIDDEN || id == Event::ON_VELMORA_UI_VISIBLE || id == Event::ON_USER_STATE_CHANGE;
    // Tested before the receiver, so an unknown id is reported as such even while none is
    // registered.
    if (!known) throw NotImplementedError(Str("VelmoraEventSenderImpl: no handling for the event id '", id, "'"));
    if (!gameAppEventReceiver) throw NotImplementedError("VelmoraEventSenderImpl: no event receiver registered");
    if (id == Event::ON_VELMORA_UI_HIDDEN) {
      VmLog::Log("VelmoraEventSenderImpl ON_VELMORA_UI_HIDDEN");
      gameAppEventReceiver->OnVelmoraUIHidden();
    } else if (id == Event::ON_VELMORA_UI_VISIBLE) {
      VmLog::Log("VelmoraEventSenderImpl ON_VELMORA_UI_VISIBLE");
      gameAppEventReceiver->OnVelmoraUIVisible();
    } else {
      VmLog::Log("VelmoraEventSenderImpl ON_USER_STATE_CHANGE");
      VelmoraSdk::VelmoraSdkState state = VelmoraJson::ParseState(event->eventMsg);
      FixEmptyObjects(state);
      gameAppEventReceiver->OnUserStateChange(state);
    }
  }
}

}  // namespace Velmora
