// The game's entry to the publisher's platform SDK: a static facade that forwards every call to
// the implementation that SdkProvider chose at start (SdkHolder::vmsdk). Main thread only. The
// facade must not be used before the provider exists; if it is, each call logs an error and
// does nothing.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora {

class VelmoraSdk {
 public:
  // Plain records; the field names are the wire names of the platform's JSON (VelmoraJson).
  struct Locale {
    std::string language;                // e.g. "en"
    std::optional<std::string> country;  // e.g. "US"; may be null
    std::optional<std::string> variant;  // script or variant; may be null
    friend bool operator==(const Locale&, const Locale&) = default;
  };
  struct VelmoraProfile {
    std::string gamerProfileId;  // the game's player id
    std::string loggingId;
    std::string velmoraAccessToken;  // a secret: never logged
    Locale locale;
    friend bool operator==(const VelmoraProfile&, const VelmoraProfile&) = default;
  };
  // A missing profile means nobody (or nobody before) is signed in.
  struct VelmoraSdkState {
    std::optional<VelmoraProfile> currentProfile;
    std::optional<VelmoraProfile> previousProfile;
    friend bool operator==(const VelmoraSdkState&, const VelmoraSdkState&) = default;
  };

  // Where the overlay menu shows. The game always uses TOP_RIGHT.
  static constexpr int32_t TOP_LEFT = 1;
  static constexpr int32_t TOP_RIGHT = 2;
  static constexpr int32_t BOTTOM_LEFT = 3;
  static constexpr int32_t BOTTOM_RIGHT = 4;
  static constexpr int32_t CENTER_RIGHT = 5;

  // True once the provider has chosen an implementation.
  static bool IsInitialized();
  // Asks the platform for the signed-in profile; the answer comes later as a user-state event.
  static void CheckUserAuth();
  static void ShowVelmoraMenu(int32_t location);
  static void HideVelmoraMenu();
  static void SetLocale(const Locale& locale);
  static void LogHandledException(const std::exception& exception);
  static void LeaveBreadcrumb(std::string_view message);
};

}  // namespace Velmora
