/*
 * Forwards receiver registration to the event sender implementation, so callers need only the
 * Event interface.
 */
#include "platform_sdk/event.h"

#include "platform_sdk/velmora_event_sender_impl.h"

namespace Velmora {

void Event::RegisterEventReceiver(VelmoraEventReceiver* receiver) {
  VelmoraEventSenderImpl::RegisterEventReceiver(receiver);
}

}  // namespace Velmora
