#include "platform_sdk/velmora_json.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace Velmora {

using json = nlohmann::ordered_json;

namespace {

// A string member: missing or null reads as empty; another type is an error.
std::optional<std::string> OptionalString(const json& object, const char* member, const char* where) {
  auto it = object.find(member);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw EventParseError(Str(where, ".", member, " is not a string"));
  return it->get<std::string>();
}

std::string String(const json& object, const char* member, const char* where) {
  return OptionalString(object, member, where).value_or(std::string());
}

// An object member: missing or null reads as an empty object.
const json& Object(const json& object, const char* member, const char* where) {
  static const json empty = json::object();
  auto it = object.find(member);
  if (it == object.end() || it->is_null()) return empty;
  if (!it->is_object()) throw EventParseError(Str(where, ".", member, " is not an object"));
  return *it;
}

VelmoraSdk::VelmoraProfile ParseProfile(const json& j, const char* where) {
  VelmoraSdk::VelmoraProfile p;
  p.gamerProfileId = String(j, "gamerProfileId", where);
  p.loggingId = String(j, "loggingId", where);
  p.velmoraAccessToken = String(j, "velmoraAccessToken", where);
  if (!p.velmoraAccessToken.empty()) Log::AddSecret(p.velmoraAccessToken);
  const json& locale = Object(j, "locale", where);
  p.locale.language = String(locale, "language", "locale");
  p.locale.country = OptionalString(locale, "country", "locale");
  p.locale.variant = OptionalString(locale, "variant", "locale");
  return p;
}

json Nullable(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

json ProfileJson(const std::optional<VelmoraSdk::VelmoraProfile>& profile, bool withTokens) {
  VelmoraSdk::VelmoraProfile p = profile.value_or(VelmoraSdk::VelmoraProfile{"", "", "", {"", "", ""}});
  json out = {{"gamerProfileId", p.gamerProfileId}, {"loggingId", p.loggingId}};
  if (withTokens) out["velmoraAccessToken"] = p.velmoraAccessToken;
  out["locale"] = {{"language", p.locale.language},
                   {"country", Nullable(p.locale.country)},
                   {"variant", Nullable(p.locale.variant)}};
  return out;
}

std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

Event::VelmoraEvent VelmoraJson::ParseEvent(std::string_view text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) throw EventParseError("the event text is not JSON");
  if (!j.is_object()) throw EventParseError("the event text is not a JSON object");
  Event::VelmoraEvent event;
  event.eventId = String(j, "eventId", "event");
  auto msg = j.find("eventMsg");
  if (msg != j.end() && msg->is_object()) {
    event.eventMsg = Dump(*msg);  // a sender that nested the state instead of quoting it
  } else {
    event.eventMsg = String(j, "eventMsg", "event");
  }
  return event;
}

VelmoraSdk::VelmoraSdkState VelmoraJson::ParseState(std::string_view text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) throw EventParseError("the user state is not JSON");
  if (!j.is_object()) throw EventParseError("the user state is not a JSON object");
  VelmoraSdk::VelmoraSdkState state;
  state.currentProfile = ParseProfile(Object(j, "currentProfile", "state"), "currentProfile");
  state.previousProfile = ParseProfile(Object(j, "previousProfile", "state"), "previousProfile");
  return state;
}

std::string VelmoraJson::EventToJson(const Event::VelmoraEvent& event) {
  return Dump(json{{"eventId", event.eventId}, {"eventMsg", event.eventMsg}});
}

std::string VelmoraJson::StateToJson(const VelmoraSdk::VelmoraSdkState& state, bool withTokens) {
  return Dump(json{{"currentProfile", ProfileJson(state.currentProfile, withTokens)},
                   {"previousProfile", ProfileJson(state.previousProfile, withTokens)}});
}

std::string VelmoraJson::RedactAccessTokens(std::string_view text) {
  static constexpr std::string_view kKey = "velmoraAccessToken";
  auto skipSpace = [&](size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return i;
  };
  // Skips a quote with any escaping before it (`"`, `\"`, `\\\"`, ...); npos when there is none.
  // `escapes` is the number of backslashes before it: the nesting of the JSON text it sits in.
  auto skipQuote = [&](size_t i, size_t* escapes = nullptr) {
    const size_t start = i;
    while (i < text.size() && text[i] == '\\') ++i;
    if (escapes) *escapes = i - start;
    return i < text.size() && text[i] == '"' ? i + 1 : std::string_view::npos;
  };
  // The end of a string value opened by a quote with `escapes` backslashes: the first quote with
  // exactly as many before it (escapes inside the value, such as `\/` or `\u003d`, are longer
  // or stand before other characters). The text's end when it is cut off.
  auto valueEnd = [&](size_t i, size_t escapes) {
    for (size_t q = text.find('"', i); q != std::string_view::npos; q = text.find('"', q + 1)) {
      size_t run = 0;
      while (q - run > i && text[q - run - 1] == '\\') ++run;
      if (run == escapes) return q - run;
    }
    return text.size();
  };
  std::string out;
  size_t copied = 0;
  for (size_t found = text.find(kKey); found != std::string_view::npos; found = text.find(kKey, found + 1)) {
    size_t i = skipQuote(found + kKey.size());
    if (i == std::string_view::npos) continue;
    i = skipSpace(i);
    if (i >= text.size() || text[i] != ':') continue;
    size_t escapes = 0;
    i = skipQuote(skipSpace(i + 1), &escapes);
    if (i == std::string_view::npos) continue;  // null, or not a string
    const size_t end = valueEnd(i, escapes);
    if (end == i) continue;
    Log::AddSecret(text.substr(i, end - i));
    out.append(text.substr(copied, i - copied));
    out.append("[redacted]");
    copied = end;
    found = end - 1;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace Velmora
