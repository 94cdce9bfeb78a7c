// Accounts, display names and statistics of the embedded backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "platform/core/log.h"
#include "platform/services/backend/display_name_generator.h"
#include "platform/services/backend/embedded_backend.h"
#include "tests/services/backend_test_support.h"
#include "tests/store/temp_folder.h"

namespace {
// The fields are path, latency in seconds, failure rate and seed. Both helpers ask for no delay
// and no simulated failures; InFile is for tests that open the same data more than once.
BackendOptions InMemory(std::uint64_t seed = 1) { return BackendOptions{":memory:", 0, 0, seed}; }
BackendOptions InFile(const std::filesystem::path& path, std::uint64_t seed = 1) {
  return BackendOptions{path.string(), 0, 0, seed};
}

// Asks for a name on behalf of whichever account logged in last, since the entity is left empty. A
// failed call is recorded and gives an empty string. EXPECT is used because the ASSERT macros need
// a function that returns void.
std::string GenerateName(GameBackendClient& backend) {
  auto reply = Call(backend, ExecuteCloudFunctionRequest{{}, "GetDisplayName", {}});
  EXPECT_TRUE(reply.value) << ErrorText(reply.error);
  if (!reply.value) return "";
  EXPECT_FALSE(reply.value->functionResultTooLarge);
  EXPECT_TRUE(reply.value->functionResult.is_object());
  return reply.value->functionResult.value("displayName", "");
}

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class BackendAccountTest : public ::testing::Test {
 protected:
  // The main-thread queue is shared by all tests in the process, so leftovers of an earlier one
  // are cleared before this one starts.
  void SetUp() override { DrainLeftovers(); }
};
}  // namespace

TEST_F(BackendAccountTest, LoginCreatesTheAccountOnceAndKeepsItsIdAcrossReopening) {
  TempFolder folder;
  const auto file = folder / "data" / "backend.db";  // the folder is made on first use
  std::string aliceId;
  {
    // The inner scope closes this backend before the file is opened again, so the later login can
    // find alice only through the file.
    EmbeddedBackend backend(InFile(file));
    const LoginResult first = Login(backend, "alice");
    EXPECT_TRUE(first.newlyCreated);
    EXPECT_TRUE(std::regex_match(first.playerId, std::regex("[0-9A-F]{16}"))) << first.playerId;
    EXPECT_EQ(first.accountInfo.customId, "alice");
    EXPECT_EQ(first.accountInfo.playerId, first.playerId);
    EXPECT_EQ(first.entity, (EntityKey{first.playerId, "title_player_account"}));
    EXPECT_FALSE(first.sessionTicket.empty());

    const LoginResult again = Login(backend, "alice");
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(again.playerId, first.playerId);
    // The player id belongs to the account and stays, while the session ticket is new for each
    // login.
    EXPECT_NE(again.sessionTicket, first.sessionTicket);
    EXPECT_NE(Login(backend, "bob").playerId, first.playerId);
    aliceId = first.playerId;
  }
  // A different seed rules out that the same id is simply drawn again: it has to come from the
  // stored account.
  EmbeddedBackend reopened(InFile(file, 99));
  const LoginResult later = Login(reopened, "alice");
  EXPECT_FALSE(later.newlyCreated);
  EXPECT_EQ(later.playerId, aliceId);
}

TEST_F(BackendAccountTest, LoginRejectsBadCustomIdsAndUnknownOnesWithoutCreation) {
  EmbeddedBackend backend(InMemory());
  EXPECT_TRUE(Call(backend, LoginWithCustomIdRequest{""}).failedWith(BackendError::Code::InvalidRequest));
  // 101 characters is over the permitted length.
  EXPECT_TRUE(
      Call(backend, LoginWithCustomIdRequest{std::string(101, 'x')}).failedWith(BackendError::Code::InvalidRequest));
  // The second field says whether a missing account may be created. With false, an unknown id is
  // an error, while the same flag succeeds below once somebody exists.
  EXPECT_TRUE(Call(backend, LoginWithCustomIdRequest{"nobody", false}).failedWith(BackendError::Code::AccountNotFound));
  Login(backend, "somebody");
  EXPECT_TRUE(Call(backend, LoginWithCustomIdRequest{"somebody", false}).value);
}

TEST_F(BackendAccountTest, DisplayNameIsAbsentThenGeneratedWithoutSavingThenSavedAndReported) {
  EmbeddedBackend backend(InMemory());
  // A new account reports no name at all rather than an empty one.
  EXPECT_EQ(Login(backend, "carol").accountInfo.titleDisplayName, std::nullopt);

  const std::string name = GenerateName(backend);
  ASSERT_FALSE(name.empty());
  // Logging in again serves as the way to read back what is stored. Generating a name merely
  // proposes it; the update request below is what saves it.
  EXPECT_EQ(Login(backend, "carol").accountInfo.titleDisplayName, std::nullopt) << "generating must not store";

  auto saved = Call(backend, UpdateDisplayNameRequest{name});
  ASSERT_TRUE(saved.value) << ErrorText(saved.error);
  EXPECT_EQ(saved.value->displayName, name);
  EXPECT_EQ(Login(backend, "carol").accountInfo.titleDisplayName, name);
}

TEST_F(BackendAccountTest, DisplayNamesAreCheckedAndBelongToOneAccount) {
  EmbeddedBackend backend(InMemory());
  Login(backend, "dave");
  ASSERT_TRUE(Call(backend, UpdateDisplayNameRequest{"SunnyOtter7"}).value);
  // The check for a taken name has to leave out the caller's own account, or saving an unchanged
  // name would fail.
  ASSERT_TRUE(Call(backend, UpdateDisplayNameRequest{"SunnyOtter7"}).value) << "setting one's own name again";

  // From here on the backend acts for erin, so dave's name now belongs to someone else.
  Login(backend, "erin");
  // Names are compared without regard to case: sunnyotter7 collides with SunnyOtter7.
  EXPECT_TRUE(Call(backend, UpdateDisplayNameRequest{"sunnyotter7"}).failedWith(BackendError::Code::NameNotAvailable));
  // In order: empty, too short, too long at 26 characters, a control character, and a byte that
  // cannot occur in valid UTF-8. A hex escape swallows every hex digit after it, so the letter
  // following FF must not be one from A to F.
  const char* invalid[] = {"", "ab", "ThisNameIsFarTooLongToShow", "Tab\tName", "Bad\xFFName"};
  for (const char* name : invalid)
    EXPECT_TRUE(Call(backend, UpdateDisplayNameRequest{name}).failedWith(BackendError::Code::InvalidRequest)) << name;
  EXPECT_TRUE(Call(backend, UpdateDisplayNameRequest{"Zoë Ünal"}).value) << "non-ASCII letters are fine";
  EXPECT_EQ(Login(backend, "erin").accountInfo.titleDisplayName, "Zoë Ünal");
}

TEST_F(BackendAccountTest, GeneratedNamesAreUniqueAcross500AccountsAndFollowTheStyle) {
  EmbeddedBackend backend(InMemory(2024));
  const auto& adjectives = DisplayNameGenerator::Adjectives();
  const auto& nouns = DisplayNameGenerator::Nouns();
  // Two capitalised words and a number from 1 to 99 without a leading zero. SunnyOtter7 splits
  // into Sunny, Otter and 7; the split is unambiguous because a capital can only start a word.
  const std::regex style("([A-Z][a-z]+)([A-Z][a-z]+)([1-9][0-9]?)");
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    Login(backend, "player-" + std::to_string(i));
    const std::string name = GenerateName(backend);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(name, parts, style)) << name;
    EXPECT_NE(std::find(adjectives.begin(), adjectives.end(), parts[1].str()), adjectives.end()) << name;
    EXPECT_NE(std::find(nouns.begin(), nouns.end(), parts[2].str()), nouns.end()) << name;
    // Compared in lower case to match the backend's own rule, under which names differing only in
    // case are the same.
    EXPECT_TRUE(seen.insert(Lower(name)).second) << "repeated: " << name;
    // Saving is what makes the name count as taken. Without it the later draws would have nothing
    // to avoid, since generating stores nothing.
    ASSERT_TRUE(Call(backend, UpdateDisplayNameRequest{name}).value) << name;
  }
}

TEST_F(BackendAccountTest, GeneratedNameSkipsOneAlreadyTaken) {
  // Two backends with one seed draw the same names; the second must see that the first's
  // name is taken and draw another.
  TempFolder folder;
  const auto file = folder / "backend.db";
  {
    EmbeddedBackend setup(InFile(file, 1));  // the accounts exist, so logins draw no player id
    Login(setup, "first");
    Login(setup, "second");
  }
  std::string taken;
  {
    EmbeddedBackend backend(InFile(file, 77));
    Login(backend, "first");
    taken = GenerateName(backend);
    ASSERT_TRUE(Call(backend, UpdateDisplayNameRequest{taken}).value);
  }
  EmbeddedBackend sameSeed(InFile(file, 77));
  Login(sameSeed, "second");
  const std::string other = GenerateName(sameSeed);
  // Checked separately because an empty result, which GenerateName gives on failure, would also
  // differ from the taken name.
  EXPECT_FALSE(other.empty());
  EXPECT_NE(other, taken);
}

TEST_F(BackendAccountTest, UnknownCloudFunctionAndForeignEntityAreRefused) {
  EmbeddedBackend backend(InMemory());
  const LoginResult login = Login(backend, "frank");
  // Sent with the caller's own entity, so the function name is the sole reason for the refusal.
  EXPECT_TRUE(Call(backend, ExecuteCloudFunctionRequest{login.entity, "MakeMeRich", {}})
                  .failedWith(BackendError::Code::UnknownFunction));
  // Here the function is valid and the entity is not the caller's. An empty entity, as
  // GenerateName sends, and the caller's own one are both accepted.
  EXPECT_TRUE(
      Call(backend, ExecuteCloudFunctionRequest{{"0000000000000000", "title_player_account"}, "GetDisplayName", {}})
          .failedWith(BackendError::Code::InvalidRequest));
  auto ok = Call(backend, ExecuteCloudFunctionRequest{login.entity, "GetDisplayName", {}});
  ASSERT_TRUE(ok.value) << ErrorText(ok.error);
  EXPECT_EQ(ok.value->functionName, "GetDisplayName");
}

TEST_F(BackendAccountTest, StatisticsKeepTheBestValue) {
  EmbeddedBackend backend(InMemory());
  Login(backend, "gina");
  const std::string blast = "Blast Mode Highscore";
  const std::string target = "Target Mode Highscore";
  // One request and the full list of statistics the account must hold after it.
  struct Step {
    std::vector<StatisticUpdate> post;
    std::vector<StatisticValue> expected;  // by name
  };
  // The steps build on one another in a single account, so their order matters. Posting 30 after
  // 50 leaves 50, and an equal 50 changes nothing. The last step raises one statistic to 70 while
  // a 2 leaves the other at 4, so each value in a request is judged on its own.
  const Step steps[] = {
      {{{blast, 50}}, {{blast, 50}}},
      {{{blast, 30}}, {{blast, 50}}},
      {{{blast, 50}, {target, 4}}, {{blast, 50}, {target, 4}}},
      {{{blast, 70}, {target, 2}}, {{blast, 70}, {target, 4}}},
  };
  for (const Step& step : steps) {
    auto posted = Call(backend, UpdatePlayerStatisticsRequest{step.post});
    ASSERT_TRUE(posted.value) << ErrorText(posted.error);
    EXPECT_EQ(Login(backend, "gina").playerStatistics, step.expected) << "after posting " << step.post[0].value;
  }
  // An empty list and a statistic without a name are both refused as invalid requests.
  EXPECT_TRUE(Call(backend, UpdatePlayerStatisticsRequest{}).failedWith(BackendError::Code::InvalidRequest));
  EXPECT_TRUE(Call(backend, UpdatePlayerStatisticsRequest{{{"", 5}}}).failedWith(BackendError::Code::InvalidRequest));
}

TEST_F(BackendAccountTest, SessionSecretsNeverReachTheLog) {
  EmbeddedBackend backend(InMemory());
  const LoginResult login = Login(backend, "hana");
  ASSERT_GE(login.sessionTicket.size(), 16u);
  ASSERT_GE(login.entityToken.size(), 16u);
  // Started after the login, so that nothing logged during it can disturb the count of exactly one
  // line.
  LogCapture capture;
  // The secrets are handed to the log on purpose: the masking has to happen inside it, whatever
  // the caller writes.
  Log::Info(Str("ticket ", login.sessionTicket, " token ", login.entityToken));
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].find(login.sessionTicket), std::string::npos);
  EXPECT_EQ(capture.lines()[0].find(login.entityToken), std::string::npos);

  const std::string json = ToJson(login).dump();
  EXPECT_EQ(json.find(login.sessionTicket), std::string::npos);
  EXPECT_EQ(json.find(login.entityToken), std::string::npos);
  // The JSON must still carry the harmless fields, so leaving out everything would not pass.
  EXPECT_NE(json.find(login.playerId), std::string::npos);
  EXPECT_NE(json.find("hana"), std::string::npos);
}
