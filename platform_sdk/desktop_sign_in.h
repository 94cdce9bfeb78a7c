// The desktop's stand-in for the platform's sign-in screens. The editor implementation
// (VelmoraSdkDummyImpl) reports VelmoraSdkDummyImpl::EditorCurrentProfile on every check; this
// sets it: once at start from the command line (SignInAtStart), and while the game runs by two
// developer keys: F2 signs in to the next local profile, F3 signs out. A key's change is pushed
// at once as the platform pushes its own changes (a user-state event through the editor
// implementation's event path), so the profile gate sees it on the next frame.
//
// Local profiles: gamerProfileId = the id, locale from the environment (LC_ALL, LC_MESSAGES,
// LANG; "en" when undetermined), or the locale of the program's --lang language when it is
// given (Language::SystemLanguageLocale), a fresh random access token per sign-in.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform_sdk/velmora_sdk.h"

class DesktopSignIn : public Component {
 public:
  using VelmoraProfile = Velmora::VelmoraSdk::VelmoraProfile;

  static constexpr const char* DEFAULT_PROFILE_ID = "local-player";
  // F2 cycles through these.
  static constexpr std::array<const char*, 3> LOCAL_PROFILE_IDS = {"local-player", "local-player-2", "local-player-3"};

  // The program, before the SDK's first check: `--profile ID` signs in as ID; an empty id
  // (no option) signs in as "local-player".
  static void SignInAtStart(std::string_view profileId);
  // A local profile with this id.
  static VelmoraProfile LocalProfile(std::string_view profileId);
  // The id after `current` in LOCAL_PROFILE_IDS (wrapping); the first one when nobody is signed
  // in or the current id is not a local one.
  static std::string NextLocalProfileId(const std::optional<VelmoraProfile>& current);

  // F2: SwitchToNextProfile; F3: SignOut.
  void Update() override;
  void SwitchToNextProfile();
  void SignOut();

 private:
  // Reports EditorCurrentProfile as the platform would; only while the editor implementation
  // is the SDK in use (on a device the platform's own sign-in decides).
  static void PushChange();
};
