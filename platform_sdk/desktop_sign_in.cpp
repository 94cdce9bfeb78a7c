#include "platform_sdk/desktop_sign_in.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "language/language.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/services/device_locale.h"
#include "platform_sdk/sdk_provider.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"

using Velmora::VelmoraSdk;
using Velmora::VelmoraSdkDummyImpl;

namespace {

// Not the game's seeded generator: a token must not shift the game's random draws.
std::string FreshToken() {
  std::random_device device;
  char text[40];
  std::snprintf(text, sizeof text, "local-%08x%08x%08x", device(), device(), device());
  return text;
}

// The program's --lang is the device language: a local profile carries it as its locale, so
// that it holds while signed in. Without it, the environment's locale as it is (its country
// tells Brazilian from European Portuguese) when it names one of the game's languages; else
// the locale of the language the device maps to (Chinese by its script or country, and the old
// or other codes of Hebrew, Indonesian, Norwegian and Serbo-Croatian), or English.
VelmoraSdk::Locale ProfileLocale() {
  if (Language::HasDeviceLanguageOverride()) return Language::SystemLanguageLocale();
  const DeviceLocale device = DeviceLocale::FromEnvironment();
  if (!device.determined()) return {"en", std::nullopt, std::nullopt};
  VelmoraSdk::Locale locale{device.language, std::nullopt, std::nullopt};
  if (!device.country.empty()) locale.country = device.country;
  if (!device.script.empty()) locale.variant = device.script;
  const std::optional<std::string> named = Language::LocaleToLanguage(locale);
  if (named && Language::IsLanguageCode(*named)) return locale;
  return Language::LanguageCodeToLocale(Language::GetLanguageTypeFromCode(Language::DeviceLanguageCode(device)));
}

}  // namespace

DesktopSignIn::VelmoraProfile DesktopSignIn::LocalProfile(std::string_view profileId) {
  std::string id(profileId);
  return {id, "log-" + id, FreshToken(), ProfileLocale()};
}

void DesktopSignIn::SignInAtStart(std::string_view profileId) {
  VelmoraSdkDummyImpl::EditorCurrentProfile = LocalProfile(profileId.empty() ? DEFAULT_PROFILE_ID : profileId);
  Log::Info(Str("DesktopSignIn: signed in as ", VelmoraSdkDummyImpl::EditorCurrentProfile->gamerProfileId));
}

std::string DesktopSignIn::NextLocalProfileId(const std::optional<VelmoraProfile>& current) {
  if (!current) return LOCAL_PROFILE_IDS[0];
  auto it = std::find(LOCAL_PROFILE_IDS.begin(), LOCAL_PROFILE_IDS.end(), current->gamerProfileId);
  if (it == LOCAL_PROFILE_IDS.end() || ++it == LOCAL_PROFILE_IDS.end()) return LOCAL_PROFILE_IDS[0];
  return *it;
}

void DesktopSignIn::Update() {
  if (Input::GetKeyDown(Key::F2)) SwitchToNextProfile();
  if (Input::GetKeyDown(Key::F3)) SignOut();
}

void DesktopSignIn::SwitchToNextProfile() {
  VelmoraSdkDummyImpl::EditorCurrentProfile =
      LocalProfile(NextLocalProfileId(VelmoraSdkDummyImpl::EditorCurrentProfile));
  Log::Info(Str("DesktopSignIn: signed in as ", VelmoraSdkDummyImpl::EditorCurrentProfile->gamerProfileId));
  PushChange();
}

void DesktopSignIn::SignOut() {
  VelmoraSdkDummyImpl::EditorCurrentProfile.reset();
  Log::Info("DesktopSignIn: signed out");
  PushChange();
}

void DesktopSignIn::PushChange() {
  auto* editor = dynamic_cast<VelmoraSdkDummyImpl*>(Velmora::SdkProvider::GetSdk());
  if (!editor) {
    Log::Warning("DesktopSignIn: the editor SDK is not in use; the change shows at the platform's next check only");
    return;
  }
  editor->CheckUserAuth();
}
