// One HTTP POST of a JSON body with libcurl (the analytics uploader's request).
#pragma once

#include <chrono>
#include <string>

struct CollectorAnswer {
  long status = 0;    // HTTP status; 0 when no answer came
  std::string error;  // why no answer came (curl's text), or empty
  bool ok() const { return status >= 200 && status < 300; }
};

CollectorAnswer PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout);
