/*
 * Each Handle overload turns one request into one database call or cloud function and hands the
 * first error straight up as its Outcome. A successful login fills session_, which every other
 * request needs, so login has to come first. Those requests check the session before their
 * arguments, and the arguments before the database is touched. The player whose name, statistics
 * or surrounding ranks are handled is taken from session_, not from the request. Two generators
 * are kept apart: random_ follows the given seed for ids and names, secrets_ makes the ticket and
 * token.
 */
#include "platform/services/backend/backend_service.h"

#include <random>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/backend/display_name_generator.h"

namespace {
using Code = BackendError::Code;

// Ids and statistic names are limited in bytes, display names in characters, so a name in a
// non-Latin script gets the same length as an ASCII one.
constexpr size_t MAX_CUSTOM_ID_BYTES = 100;
constexpr int MIN_NAME_CHARACTERS = 3;
constexpr int MAX_NAME_CHARACTERS = 25;
constexpr size_t MAX_STATISTIC_NAME_BYTES = 64;
constexpr size_t MAX_STATISTICS_PER_UPDATE = 25;
// 356,400 names exist; failing this many draws in a row means they are nearly all taken.
constexpr int NAME_ATTEMPTS = 100;

BackendError Invalid(std::string message) { return {Code::InvalidRequest, std::move(message)}; }
BackendError NotLoggedIn() { return {Code::NotLoggedIn, "must be logged in to make this request"}; }

// The number of characters of valid UTF-8 without control characters; -1 otherwise.
int PrintableCharacters(std::string_view text) {
  // Counts code points, not bytes or glyphs: a letter followed by a combining accent counts as
  // two. Empty text gives 0.
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++characters) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return -1;
    // The mask keeps the lead byte's payload bits. For C3 A9 the length is 2, C3 & 1F gives 3, and
    // the next byte makes it (3 << 6) | 29 = E9 hex, which is "é".
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return -1;
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, so this overlong form is refused, as are surrogates and codes past 10FFFF.
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
    // Refuses the control ranges 00 to 1F and 7F to 9F.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return -1;
    i += length;
  }
  return characters;
}

std::uint64_t SystemSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Takes the entries by value so that the list can be moved into the answer; an error passes
// through unchanged.
Outcome<GetLeaderboardResult> AsResult(Outcome<std::vector<LeaderboardEntry>> entries) {
  if (!entries.ok()) return entries.error();
  return GetLeaderboardResult{std::move(entries.value())};
}

// Gives nullopt when the request is fine. A maxResults that is too large is no error here, as the
// callers cap it at MAX_LEADERBOARD_RESULTS.
std::optional<BackendError> CheckBoardRequest(std::string_view statisticName, int maxResults) {
  if (statisticName.empty() || statisticName.size() > MAX_STATISTIC_NAME_BYTES)
    return Invalid("the statistic name must have 1 to 64 bytes");
  if (maxResults < 1) return Invalid("maxResults must be at least 1");
  return std::nullopt;
}
}  // namespace

BackendService::BackendService(const std::string& path, std::uint64_t seed)
    : database_(path), random_(seed), secrets_(SystemSeed()) {}

Outcome<LoginResult> BackendService::Handle(const LoginWithCustomIdRequest& request) {
  if (request.customId.empty() || request.customId.size() > MAX_CUSTOM_ID_BYTES)
    return Invalid("the custom id must have 1 to 100 bytes");
  // Sixteen hex digits use up exactly one draw of random_. The lambda may run more than once,
  // since the database asks again while an id is taken.
  auto account =
      database_.FindOrCreateAccount(request.customId, request.createAccount, [this] { return random_.Hex(16); });
  if (!account.ok()) return account.error();
  auto statistics = database_.Statistics(account.value().playerId);
  if (!statistics.ok()) return statistics.error();

  LoginResult result;
  result.playerId = account.value().playerId;
  result.newlyCreated = account.value().newlyCreated;
  result.sessionTicket = secrets_.Hex(32);
  result.entityToken = secrets_.Hex(48);
  // Registered before the answer leaves this thread, so no log line can ever show them.
  Log::AddSecret(result.sessionTicket);
  Log::AddSecret(result.entityToken);
  result.entity = {result.playerId, ENTITY_TYPE};
  result.accountInfo = {account.value().playerId, account.value().customId, account.value().displayName,
                        account.value().createdUnixSeconds};
  result.playerStatistics = std::move(statistics.value());
  // Set last, so a login that fails earlier leaves the previous session in place, while a
  // successful one replaces it.
  session_ = Session{result.playerId, result.entity};
  return result;
}

Outcome<ExecuteCloudFunctionResult> BackendService::Handle(const ExecuteCloudFunctionRequest& request) {
  if (!session_) return NotLoggedIn();
  // An empty id stands for the logged-in entity, whatever the type says; otherwise both id and
  // type must match.
  if (!request.entity.id.empty() && request.entity != session_->entity)
    return Invalid("the entity is not the logged-in player");
  static constexpr std::pair<std::string_view, CloudFunction> FUNCTIONS[] = {
      {"GetDisplayName", &BackendService::GetDisplayName},
  };
  // Names are matched exactly, case included. A new cloud function needs only a row in FUNCTIONS
  // and a member with the CloudFunction signature.
  for (const auto& [name, function] : FUNCTIONS) {
    if (name != request.functionName) continue;
    auto value = (this->*function)(*session_, request.functionParameter);
    if (!value.ok()) return value.error();
    ExecuteCloudFunctionResult result;
    result.functionName = request.functionName;
    // Measured on the serialized text: 65,536 bytes still fit, one more sets the flag and leaves
    // functionResult null.
    if (value.value().dump().size() > MAX_FUNCTION_RESULT_BYTES)
      result.functionResultTooLarge = true;
    else
      result.functionResult = std::move(value.value());
    return result;
  }
  return BackendError{Code::UnknownFunction, Str("there is no cloud function named \"", request.functionName, "\"")};
}

Outcome<nlohmann::json> BackendService::GetDisplayName(const Session&, const nlohmann::json&) {
  // The name is free only at the moment of the check and is not reserved. Another connection may
  // take it before the player saves it, in which case SetDisplayName answers NameNotAvailable.
  for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
    std::string name = DisplayNameGenerator::Generate(random_);
    auto taken = database_.IsDisplayNameTaken(name);
    if (!taken.ok()) return taken.error();
    if (!taken.value()) return nlohmann::json{{"displayName", std::move(name)}};
  }
  return BackendError{Code::NameNotAvailable, "no free display name was found"};
}

Outcome<UpdateDisplayNameResult> BackendService::Handle(const UpdateDisplayNameRequest& request) {
  if (!session_) return NotLoggedIn();
  const int characters = PrintableCharacters(request.displayName);
  // Invalid UTF-8 and control characters come back as -1, so the lower bound refuses them too.
  if (characters < MIN_NAME_CHARACTERS || characters > MAX_NAME_CHARACTERS)
    return Invalid("the display name must have 3 to 25 printable characters");
  auto saved = database_.SetDisplayName(session_->playerId, request.displayName);
  if (!saved.ok()) return saved.error();
  return UpdateDisplayNameResult{request.displayName};
}

Outcome<UpdatePlayerStatisticsResult> BackendService::Handle(const UpdatePlayerStatisticsRequest& request) {
  if (!session_) return NotLoggedIn();
  if (request.statistics.empty() || request.statistics.size() > MAX_STATISTICS_PER_UPDATE)
    return Invalid("an update has 1 to 25 statistics");
  // All names are checked before anything is posted, so one bad name refuses the whole update and
  // nothing is written.
  for (const auto& statistic : request.statistics)
    if (statistic.statisticName.empty() || statistic.statisticName.size() > MAX_STATISTIC_NAME_BYTES)
      return Invalid("the statistic name must have 1 to 64 bytes");
  auto posted = database_.PostStatistics(session_->playerId, request.statistics);
  if (!posted.ok()) return posted.error();
  return UpdatePlayerStatisticsResult{};
}

Outcome<GetLeaderboardResult> BackendService::Handle(const GetLeaderboardRequest& request) {
  if (!session_) return NotLoggedIn();
  if (auto invalid = CheckBoardRequest(request.statisticName, request.maxResults)) return *invalid;
  if (request.startPosition < 0) return Invalid("the start position must not be negative");
  // A request for 50 entries is served as one for 20.
  return AsResult(database_.Leaderboard(request.statisticName, request.startPosition,
                                        std::min(request.maxResults, MAX_LEADERBOARD_RESULTS)));
}

Outcome<GetLeaderboardResult> BackendService::Handle(const GetLeaderboardAroundPlayerRequest& request) {
  if (!session_) return NotLoggedIn();
  if (auto invalid = CheckBoardRequest(request.statisticName, request.maxResults)) return *invalid;
  return AsResult(database_.LeaderboardAround(request.statisticName, session_->playerId,
                                              std::min(request.maxResults, MAX_LEADERBOARD_RESULTS)));
}
