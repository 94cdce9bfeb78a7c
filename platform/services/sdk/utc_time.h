// The current time as UTC ISO 8601 text with milliseconds ("2024-05-01T12:00:00.250Z"), and in
// milliseconds since the epoch, for reports and events.
#pragma once

#include <string>

std::string UtcNowText();
long long UtcNowMillis();
