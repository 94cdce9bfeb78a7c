// Sound and music buttons outside the settings screen: they forward to Settings::instance.
#pragma once

#include "platform/core/component.h"

class SettingsBtn : public Component {
 public:
  void Awake() override;
  void OnSoundFxBtnClick();
  void OnMusicBtnClick();
};
