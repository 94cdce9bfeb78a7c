/*
 * Registers two named click handlers that pass each press on to the Settings singleton, or drop it
 * when there is none.
 */
#include "progression/settings_btn.h"

#include "progression/settings.h"

void SettingsBtn::Awake() {
  BindMethod("OnSoundFxBtnClick", [this] { OnSoundFxBtnClick(); });
  BindMethod("OnMusicBtnClick", [this] { OnMusicBtnClick(); });
}

void SettingsBtn::OnSoundFxBtnClick() {
  if (Settings::instance) Settings::instance->OnSoundFxBtnClick();
}

void SettingsBtn::OnMusicBtnClick() {
  if (Settings::instance) Settings::instance->OnMusicBtnClick();
}
