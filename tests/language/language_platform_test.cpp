// Language with the real profile gate and analytics, over the editor implementation of the
// platform SDK: the signed-in profile's locale chooses the language, and a pick from the menu is
// reported to the platform and recorded once.
#include <memory>

#include "platform/services/sdk/memory_analytics_client.h"
#include "platform_sdk/sdk_holder.h"
#include "platform_sdk/velmora_manager.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "progression/analytics_manager.h"
#include "tests/language/language_fixture.h"
#include "tests/platform_sdk/sdk_fixture.h"

namespace language_test {
namespace {

using Velmora::VelmoraSdk;
using Calls = std::vector<std::string>;

// The editor implementation, noting each locale the game reports.
class LocaleRecordingSdk : public Velmora::VelmoraSdkDummyImpl {
 public:
  explicit LocaleRecordingSdk(Calls& calls) : calls_(calls) {}
  // Absent parts are written as "-", so a locale of es and MX without a variant is noted as
  // "es/MX/-". The base method is not called.
  void SetLocale(const VelmoraSdk::Locale& l) override {
    calls_.push_back(l.language + "/" + l.country.value_or("-") + "/" + l.variant.value_or("-"));
  }

 private:
  // The recorder is owned by the static sdkImpl but writes into the fixture's list, so no locale
  // may be reported through it once the fixture is gone.
  Calls& calls_;
};

class LanguagePlatformTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // The store, the analytics client and the terms table are installed before the components of
    // this scene are created, so none of them starts against what an earlier test left.
    PlayerPrefs::Install(&store);
    AnalyticsClient::Install(&analytics);
    LocalizationManager::Reset();
    LocalizationManager::SetTable(TestTable());
    save = &scene.CreateGameObject("SaveData").AddComponent<UserSaveData>();
    scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
    Velmora::SdkProvider& provider = AddProvider();
    // The recorder replaces the provider's implementation, and the holder's pointer is cleared
    // with it, both before VelmoraManager is created. Swapped in later, it could miss the first
    // reports.
    Velmora::SdkProvider::sdkImpl = std::make_unique<LocaleRecordingSdk>(calls);
    Velmora::SdkHolder::vmsdkImpl = nullptr;
    GameObject& blocker = scene.CreateGameObject("InputBlocker");
    scene.CreateGameObject("VelmoraManager").AddComponentWith<VelmoraManager>([&](VelmoraManager& g) {
      g.inputBlocker = &blocker;
      g.velmoraSDKProvider = &provider.gameObject();
    });
    language = &scene.CreateGameObject("Language").AddComponent<Language>();
  }
  // All of this is static state that would leak into the next test. The store and the client are
  // members of the fixture, so they are uninstalled while they still exist; the base class goes
  // last, mirroring SetUp.
  void TearDown() override {
    Velmora::VelmoraSdkDummyImpl::EditorCurrentProfile.reset();
    LocalizationManager::Reset();
    TextRenderer::SetCjkLanguage("zh");
    AnalyticsClient::Install(nullptr);
    PlayerPrefs::Install(nullptr);
    SdkTest::TearDown();
  }
  // Sets the profile that the editor implementation will report, asks for a check, then runs one
  // frame to deliver the answer. Callers can therefore test the language and the calls as soon as
  // this returns.
  void SignIn(const std::string& id, VelmoraSdk::Locale locale) {
    Velmora::VelmoraSdkDummyImpl::EditorCurrentProfile = VelmoraSdk::VelmoraProfile{id, "log", "tok", locale};
    VelmoraManager::instance->VelmoraCheckUserAuth();
    scene.Frame();  // the report arrives
  }
  // Counts by name, so other analytics events do not disturb the result; each comparison adds 0 or
  // 1.
  int LanguageEvents() const {
    int n = 0;
    for (const AnalyticsEvent& e : analytics.events()) n += e.name == "languageSelected";
    return n;
  }

  LocaleEnv env;
  MemoryPreferenceStore store;
  MemoryAnalyticsClient analytics;
  Calls calls;
  UserSaveData* save = nullptr;
  Language* language = nullptr;
};

TEST_F(LanguagePlatformTest, TheProfileChoosesAndAPickIsReportedAndRecorded) {
  env.Device("de_DE.UTF-8");
  scene.Frame();
  EXPECT_EQ(language->curGameLanguage, Language::LanguageType::German) << "nobody signed in yet";

  SignIn("P", {"es", "MX", std::nullopt});
  EXPECT_EQ(language->activeLanguageCode, "es-MX");

  // The list is compared whole, so this also proves that German, the device language used before
  // the sign-in, was not reported.
  EXPECT_EQ(calls, (Calls{"es/MX/-"})) << "the gate reports the profile's language";

  language->OnLanguageBtnClick(Language::LanguageType::Thai);
  EXPECT_EQ(calls, (Calls{"es/MX/-", "th/-/-"}));
  // These counts are asserted before back() and the indexing below, which would be undefined on an
  // empty list.
  ASSERT_EQ(LanguageEvents(), 1);
  const AnalyticsEvent event = analytics.events().back();
  ASSERT_EQ(event.params.size(), 2u);
  EXPECT_EQ(event.params[0].name, "code");
  EXPECT_EQ(std::get<std::string>(event.params[0].value), "th");
  EXPECT_EQ(event.params[1].name, "languageName");
  EXPECT_EQ(std::get<std::string>(event.params[1].value), "Thai");

  SignIn("P", {"es", "MX", std::nullopt});  // a confirmation of the same profile
  // The same language has two forms here: activeLanguageCode reads "pt-bt" inside the game, while
  // the platform is told pt and BR.
  SignIn("Q", {"pt", "BR", std::nullopt});
  EXPECT_EQ(language->activeLanguageCode, "pt-bt") << "Q never picked: its profile's locale";
  SignIn("P", {"es", "MX", std::nullopt});
  EXPECT_EQ(language->curGameLanguage, Language::LanguageType::Thai) << "P's pick wins over its locale";
  // Bringing back P's stored pick is not a new pick, so the count stays at one.
  EXPECT_EQ(LanguageEvents(), 1);
  // In order: P's first sign-in, the Thai pick, the switch to Q, and the return to P, which
  // reports the pick rather than es/MX.
  EXPECT_EQ(calls, (Calls{"es/MX/-", "th/-/-", "pt/BR/-", "th/-/-"}))
      << "each profile switch reports that profile's language; a confirmation reports nothing";
}

}  // namespace
}  // namespace language_test
