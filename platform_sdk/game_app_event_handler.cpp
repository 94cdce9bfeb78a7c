/*
 * Shows incoming platform events as text in the scene and asks for sign-in again after a sign-out.
 * Start registers a consumer that passes each event to its owner; OnDestroy withdraws it.
 */
#include "platform_sdk/game_app_event_handler.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_json.h"

using Velmora::VelmoraSdk;

void GameAppEventHandler::EventConsumer::OnVelmoraUIVisible() { owner_.ShowEvent("event=OnVelmoraUIVisible"); }

void GameAppEventHandler::EventConsumer::OnVelmoraUIHidden() { owner_.ShowEvent("event=OnVelmoraUIHidden"); }

void GameAppEventHandler::EventConsumer::OnUserStateChange(const VelmoraSdk::VelmoraSdkState& state) {
  owner_.ShowEvent("event=OnUserStateChange " + Velmora::VelmoraJson::StateToJson(state, false));
  owner_.ProcessUserStateChange(state);
}

void GameAppEventHandler::Start() {
  consumer_ = std::make_unique<EventConsumer>(*this);
  Velmora::Event::RegisterEventReceiver(consumer_.get());
}

void GameAppEventHandler::OnDestroy() {
  // The receiver is not owned, so it must be cleared before consumer_ is freed; the comparison
  // leaves a receiver registered later by someone else in place.
  if (Velmora::VelmoraEventSenderImpl::gameAppEventReceiver == consumer_.get())
    Velmora::Event::RegisterEventReceiver(nullptr);
}

void GameAppEventHandler::ProcessUserStateChange(const VelmoraSdk::VelmoraSdkState& state) {
  // Needs a previous profile: a state with none before or after triggers no new check.
  if (!state.currentProfile && state.previousProfile) VelmoraSdk::CheckUserAuth();
}

void GameAppEventHandler::ShowEvent(const std::string& text) {
  if (GameObject* object = GameObject::Find("event"))
    if (Text* label = object->GetComponent<Text>()) label->text = text;
}
