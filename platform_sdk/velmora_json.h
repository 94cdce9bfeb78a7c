// The platform's JSON texts: events ({"eventId":..,"eventMsg":..}) and the profile state carried
// as a string inside "eventMsg". Readers are lenient about missing and null members (they read
// as empty) and strict about anything else; writers write an absent profile as a record of
// empty strings, as the platform does.
#pragma once

#include <string>
#include <string_view>

#include "platform_sdk/event.h"
#include "platform_sdk/sdk_errors.h"
#include "platform_sdk/velmora_sdk.h"

namespace Velmora {

class VelmoraJson {
 public:
  // Throw EventParseError (its text names the fault, never a token) for text that is not a
  // valid event / state. ParseState registers every access token it reads as a log secret.
  static Event::VelmoraEvent ParseEvent(std::string_view text);
  static VelmoraSdk::VelmoraSdkState ParseState(std::string_view text);

  static std::string EventToJson(const Event::VelmoraEvent& event);
  // withTokens = false leaves the access tokens out (for texts that are shown or logged).
  static std::string StateToJson(const VelmoraSdk::VelmoraSdkState& state, bool withTokens = true);

  // The text with every "velmoraAccessToken" value replaced by "[redacted]", at any nesting
  // (also inside the escaped "eventMsg" string, even in text that is not valid JSON); the values
  // found are registered as log secrets.
  static std::string RedactAccessTokens(std::string_view text);
};

}  // namespace Velmora
