// The splash overlay shown above the main menu at launch. Its animation (scene) calls
// VelmoraCheck near its start and RemoveSplash at its end, through the methods of those names.
// Before its first frame the overlay's own canvas group is made fully opaque.
#pragma once

#include "platform/core/component.h"

class SplashScreen : public Component {
 public:
  void Awake() override;
  void Start() override;

  // Asks the profile gate to check the signed-in user.
  void VelmoraCheck();
  // Clears GameManager::isSplashShowing and switches the overlay off; from then on entering
  // the main menu shows the publisher's overlay menu.
  void RemoveSplash();
};
