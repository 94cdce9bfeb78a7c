// The localization package: languages by name and code, English fallback with one warning per
// term and language, named parameters, the localize step with its hook, and the event after
// each localization.
#include "platform/services/localization/localization_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/localization/localization_params.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/graphic.h"

namespace {

using LM = LocalizationManager;

// Checks LocalizationManager together with the scene components that show its texts. The manager's
// state is static, so the fixture resets it around each test and installs a small table and
// language list. Label builds a text object whose Localize component asks the manager for its
// term, fills in parameters and passes the result through the hook. A language change runs through
// the labels first and then calls the listeners. The captured log shows which warnings were given.
class LocalizationManagerTest : public ::testing::Test {
 protected:
  LocalizationManagerTest() {
    LM::Reset();
    // Games has empty cells for es-ES, es-MX and de, which the fallback test relies on.
    LM::SetTable(
        TermsTable::Parse("Key\ten\tfr\tes-ES\tes-MX\tde\n"
                          "Play\tPlay\tJouer\tJugar\tJugar\tSpielen\n"
                          "Best\tBEST {SCORE}\tRECORD {SCORE}\tRÉCORD {SCORE}\tRÉCORD {SCORE}\tREKORD {SCORE}\n"
                          "Games\tPlay {NUM} games, {NUM}!\tJoue {NUM} parties\t\t\t\n",
                          "test.tsv"));
    // The last value of the German entry disables it: the table has German texts, but the language
    // cannot be chosen while this list is in force.
    LM::SetLanguages({{"English", "en"},
                      {"French", "fr"},
                      {"Spanish (Spain)", "es-ES"},
                      {"Spanish (Latin Americas)", "es-MX"},
                      {"German", "de", false}});
  }
  ~LocalizationManagerTest() override { LM::Reset(); }

  Text& Label(const std::string& term, bool withParams = false, GameObject* parent = nullptr) {
    GameObject& obj = scene.CreateGameObject(term, parent);
    Text& text = obj.AddComponent<Text>();
    // A marker no translation produces, so a test can tell whether localization has written to the
    // label.
    text.text = "authored";
    if (withParams) obj.AddComponent<LocalizationParams>();
    // The term is set while the component is being added, so an active label already shows its
    // translation when Label returns.
    obj.AddComponentWith<Localize>([&](Localize& l) { l.term = term; });
    return text;
  }

  LogCapture log;
  Scene scene;
};

TEST_F(LocalizationManagerTest, LanguagesByNameAndCode) {
  EXPECT_EQ(LM::CurrentLanguageCode(), "en");
  EXPECT_TRUE(LM::HasLanguage("French"));
  EXPECT_FALSE(LM::HasLanguage("German")) << "disabled languages are skipped";
  // The last argument false lets disabled languages count as well.
  EXPECT_TRUE(LM::HasLanguage("German", true, true, false));
  // Mexico is not in the list, but comparing just the part before the region finds Spanish. The
  // second argument false turns this looser match off.
  EXPECT_TRUE(LM::HasLanguage("Spanish (Mexico)")) << "matches without the region";
  EXPECT_FALSE(LM::HasLanguage("Spanish (Mexico)", false));
  EXPECT_FALSE(LM::HasLanguage("Klingon"));

  EXPECT_TRUE(LM::SetCurrentLanguage("Spanish (Latin Americas)"));
  EXPECT_EQ(LM::CurrentLanguageCode(), "es-MX");
  EXPECT_EQ(LM::CurrentLanguage(), "Spanish (Latin Americas)");
  EXPECT_TRUE(LM::SetCurrentLanguageCode("fr"));
  EXPECT_EQ(LM::CurrentLanguage(), "French");
  // There is no es-AR, so the switch lands on es-ES, which is listed before es-MX.
  EXPECT_TRUE(LM::SetCurrentLanguageCode("es-AR")) << "same base language";
  EXPECT_EQ(LM::CurrentLanguageCode(), "es-ES");

  EXPECT_FALSE(LM::SetCurrentLanguageCode("de")) << "disabled";
  EXPECT_FALSE(LM::SetCurrentLanguage("Klingon"));
  // Both refused switches leave the current language as it was.
  EXPECT_EQ(LM::CurrentLanguageCode(), "es-ES");
  EXPECT_TRUE(log.Contains("Localization: no language named \"Klingon\"; the language stays Spanish (Spain)"));
}

TEST_F(LocalizationManagerTest, WithoutALanguageListTheTableCodesServe) {
  // With an empty list the language codes come from the table header, and German, disabled in the
  // fixture's list, can be chosen again.
  LM::SetLanguages({});
  EXPECT_TRUE(LM::HasLanguage("de"));
  EXPECT_TRUE(LM::SetCurrentLanguageCode("de"));
  EXPECT_EQ(LM::GetTranslation("Play"), "Spielen");
}

TEST_F(LocalizationManagerTest, MissingTranslationsFallBackToEnglishWithOneWarning) {
  LM::SetCurrentLanguageCode("es-ES");
  EXPECT_EQ(LM::GetTranslation("Games"), "Play {NUM} games, {NUM}!");
  EXPECT_EQ(LM::GetTranslation("Games"), "Play {NUM} games, {NUM}!");
  // Passing a code asks for that language without switching to it, and the missing text is warned
  // about separately from es-ES.
  EXPECT_EQ(LM::GetTranslation("Games", "es-MX"), "Play {NUM} games, {NUM}!");
  EXPECT_EQ(log.Count("Localization: term \"Games\" has no es-ES text; showing English"), 1);
  EXPECT_EQ(log.Count("Localization: term \"Games\" has no es-MX text; showing English"), 1);
  EXPECT_EQ(LM::GetTranslation("Games", "fr"), "Joue {NUM} parties");

  // An unknown term comes back as its own name, so the label shows something that can be traced;
  // the second request adds no warning.
  EXPECT_EQ(LM::GetTranslation("Nope"), "Nope");
  EXPECT_EQ(LM::GetTranslation("Nope"), "Nope");
  EXPECT_EQ(log.Count("Localization: unknown term \"Nope\""), 1);
}

TEST_F(LocalizationManagerTest, NamedParameters) {
  const LM::Parameters p{{"NUM", "12"}, {"SCORE", "07"}};
  EXPECT_EQ(LM::ApplyParameters("Play {NUM} games, {NUM}!", p), "Play 12 games, 12!");
  EXPECT_EQ(LM::ApplyParameters("BEST {SCORE}", p), "BEST 07");
  // A name without a value and a brace that is never closed stay as written.
  EXPECT_EQ(LM::ApplyParameters("{OTHER} {NUM} {", p), "{OTHER} 12 {");
  // Double braces are no escape: the inner {NUM} is replaced and the outer pair remains.
  EXPECT_EQ(LM::ApplyParameters("{{NUM}}", p), "{12}");
  EXPECT_EQ(LM::ApplyParameters("{NUM}", {}), "{NUM}");
}

TEST_F(LocalizationManagerTest, LabelsFollowTheLanguageAndTheEventComesAfter) {
  Text& play = Label("Play");
  GameObject& hidden = scene.CreateGameObject("Hidden");
  hidden.SetActive(false);
  // The parent is inactive, so this label does not localize itself when it is created.
  Text& hiddenPlay = Label("Play", false, &hidden);
  Text& untouched = Label("");
  EXPECT_EQ(play.text, "Play");
  EXPECT_EQ(hiddenPlay.text, "authored") << "not localized before it is switched on";
  EXPECT_EQ(untouched.text, "authored");

  std::vector<std::string> seen;
  // The listener reads the labels at the moment of the event. Finding both in French, the hidden
  // one included, shows that they were updated before it ran.
  LM::AddLocalizeListener([&] { seen.push_back(play.text + "|" + hiddenPlay.text); });
  LM::SetCurrentLanguage("French");
  EXPECT_EQ(seen, (std::vector<std::string>{"Jouer|Jouer"})) << "every label, then the event";
  EXPECT_EQ(untouched.text, "authored");

  LM::SetCurrentLanguage("French");
  EXPECT_EQ(seen.size(), 1u) << "the same language again localizes nothing";
}

TEST_F(LocalizationManagerTest, TheHookSeesTheFinalText) {
  std::vector<std::string> hooked;
  LM::SetTextHook([&](std::string s) {
    hooked.push_back(s);
    return "[" + s + "]";
  });
  Text& best = Label("Best", true);
  // SCORE has no value yet, so the placeholder reaches the hook unchanged.
  EXPECT_EQ(best.text, "[BEST {SCORE}]");
  // Setting a parameter localizes the label again at once, unless the last argument is false as
  // further down.
  best.GetComponent<LocalizationParams>()->SetParameterValue("SCORE", "42");
  EXPECT_EQ(best.text, "[BEST 42]");
  EXPECT_EQ(hooked.back(), "BEST 42") << "parameters are filled before the hook";
  EXPECT_EQ(best.GetComponent<Localize>()->finalText(), "[BEST 42]");

  LM::SetCurrentLanguage("German");  // disabled: nothing changes
  LM::SetCurrentLanguageCode("fr");
  EXPECT_EQ(best.text, "[RECORD 42]");
  // The value is stored but the label keeps 42; the 43 waits for a later localization.
  best.GetComponent<LocalizationParams>()->SetParameterValue("SCORE", "43", false);
  EXPECT_EQ(best.text, "[RECORD 42]") << "no localization asked for";
  EXPECT_EQ(best.GetComponent<LocalizationParams>()->GetParameterValue("SCORE").value(), "43");
}

TEST_F(LocalizationManagerTest, SetTermLocalizesAtOnceAndLabelsGoAway) {
  Text& label = Label("Play");
  Localize* localize = label.GetComponent<Localize>();
  localize->SetTerm("Games");
  EXPECT_EQ(label.text, "Play {NUM} games, {NUM}!");

  scene.Destroy(label.gameObject());
  // Destroy alone only marks the object. After this frame the label reference is dead and must not
  // be read, so the test ends by checking the manager.
  scene.Frame();                     // removed at the end of the frame
  LM::SetCurrentLanguage("French");  // must not touch the removed label
  EXPECT_EQ(LM::CurrentLanguageCode(), "fr");
}

TEST_F(LocalizationManagerTest, ListenersMayRemoveThemselves) {
  int calls = 0, other = 0;
  // Declared before the listener so that the lambda can capture it by reference; the real id is
  // assigned once AddLocalizeListener returns, before the first event.
  int id = 0;
  id = LM::AddLocalizeListener([&] {
    ++calls;
    LM::RemoveLocalizeListener(id);
  });
  LM::AddLocalizeListener([&] { ++other; });
  LM::SetCurrentLanguage("French");
  LM::SetCurrentLanguage("English");
  EXPECT_EQ(calls, 1);
  // Removing one listener in the middle of the event must not make the next one miss its call, so
  // this one counts both switches.
  EXPECT_EQ(other, 2);
}

}  // namespace
