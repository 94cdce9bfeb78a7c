/*
 * Wires four scene buttons to the SDK facade for manual testing. Start looks each button up by
 * object name and attaches a listener that first writes the name of the call into a text object
 * and then makes the call. Missing buttons and text objects are skipped silently, so a partly
 * built scene still works with what it has.
 */
#include "platform_sdk/sdk_tester.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform_sdk/velmora_sdk.h"

using Velmora::VelmoraSdk;

namespace {
Button* FindButton(std::string_view name) {
  GameObject* object = GameObject::Find(name);
  // Null stands for two cases: no object of that name, or an object without a Button.
  return object ? object->GetComponent<Button>() : nullptr;
}
}  // namespace

void SdkTester::Start() {
  Log::Info(Str("SdkTester start found this.gameObject=", gameObject().name, " (GameObject)"));
  checkUserAuthButton = FindButton("checkUserAuth");
  showVelmoraUiButton = FindButton("showVelmoraUi");
  hideVelmoraUiButton = FindButton("hideVelmoraUi");
  setLocaleButton = FindButton("setLocale");
  if (checkUserAuthButton)
    checkUserAuthButton->AddListener([] {
      SetText("debugText", "calling VelmoraSdk.CheckUserAuth");
      VelmoraSdk::CheckUserAuth();
    });
  if (showVelmoraUiButton)
    showVelmoraUiButton->AddListener([] {
      SetText("event", "calling VelmoraSdk.ShowVelmoraMenu");
      VelmoraSdk::ShowVelmoraMenu(VelmoraSdk::TOP_RIGHT);
    });
  if (hideVelmoraUiButton)
    hideVelmoraUiButton->AddListener([] {
      SetText("debugText", "calling VelmoraSdk.HideVelmoraMenu");
      VelmoraSdk::HideVelmoraMenu();
    });
  if (setLocaleButton)
    setLocaleButton->AddListener([] {
      SetText("debugText", "calling VelmoraSdk.SetLocale");
      VelmoraSdk::SetLocale({"en", "US", std::nullopt});
    });
}

GameObject* SdkTester::GetChildWithName(const GameObject& parent, std::string_view name) {
  // Looks at direct children only and returns the first match.
  for (Transform* child : parent.transform().children())
    if (child->gameObject().name == name) return &child->gameObject();
  return nullptr;
}

void SdkTester::SetText(std::string_view objectName, std::string_view text) {
  if (GameObject* object = GameObject::Find(objectName))
    if (Text* label = object->GetComponent<Text>()) label->text = text;
}
