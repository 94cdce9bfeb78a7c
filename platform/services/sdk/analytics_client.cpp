/*
 * Converts events to and from their JSON form, filters the clients' own log lines and holds the
 * process-wide pointer to the client in use. ToJson and FromJson meet in the type name: it is
 * derived from the variant's active alternative and decides on the way back which alternative is
 * built.
 */
#include "platform/services/sdk/analytics_client.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/sdk/memory_analytics_client.h"

using json = nlohmann::ordered_json;

// The names follow the order of the alternatives in Value: an int32_t has index 1 and gives "int".
// Reordering one without the other would mislabel stored values.
const char* AnalyticsParam::typeName() const {
  static constexpr const char* kNames[] = {"string", "int", "float", "bool"};
  return kNames[value.index()];
}

json AnalyticsEvent::ToJson(std::string_view timestamp, std::string_view uuid) const {
  json parameters = json::array();
  for (const AnalyticsParam& p : params) {
    json value;
    std::visit([&](const auto& v) { value = v; }, p.value);
    parameters.push_back({{"name", p.name}, {"type", p.typeName()}, {"value", value}});
  }
  return {{"eventName", name},
          {"userId", userId},
          {"eventTimestamp", timestamp},
          {"eventUUID", uuid},
          {"parameters", parameters}};
}

// Builds a local event first, so that out is unchanged when a later parameter is rejected. The
// timestamp and the UUID are not brought back.
bool AnalyticsEvent::FromJson(const json& j, AnalyticsEvent& out) {
  if (!j.is_object() || !j.contains("eventName") || !j["eventName"].is_string() || !j.contains("parameters") ||
      !j["parameters"].is_array())
    return false;
  AnalyticsEvent e;
  e.name = j["eventName"].get<std::string>();
  if (j.contains("userId") && j["userId"].is_string()) e.userId = j["userId"].get<std::string>();
  for (const json& p : j["parameters"]) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
        !p["type"].is_string() || !p.contains("value"))
      return false;
    std::string name = p["name"].get<std::string>(), type = p["type"].get<std::string>();
    const json& v = p["value"];
    // The type name must agree with the JSON value. A float may also be null, since the JSON
    // library writes NaN and infinities that way; it is read as 0.
    if (type == "string" && v.is_string())
      e.params.emplace_back(name, v.get<std::string>());
    else if (type == "int" && v.is_number_integer())
      e.params.emplace_back(name, v.get<int32_t>());
    else if (type == "float" && (v.is_number() || v.is_null()))
      e.params.emplace_back(name, v.is_null() ? 0.0f : v.get<float>());
    else if (type == "bool" && v.is_boolean())
      e.params.emplace_back(name, v.get<bool>());
    else
      return false;
  }
  out = std::move(e);
  return true;
}

void AnalyticsClient::Write(LoggingLevel level, std::string_view line) const {
  if (level < level_.load() || level == LoggingLevel::None) return;
  Log::Write(level == LoggingLevel::Error     ? LogLevel::Error
             : level == LoggingLevel::Warning ? LogLevel::Warning
                                              : LogLevel::Info,
             line);
}

namespace {
MemoryAnalyticsClient fallback;
std::atomic<AnalyticsClient*> current{&fallback};
}  // namespace

AnalyticsClient& AnalyticsClient::Current() { return *current.load(); }
void AnalyticsClient::Install(AnalyticsClient* client) { current.store(client ? client : &fallback); }
