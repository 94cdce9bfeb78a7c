/*
 * Turns the command-line words into an Options value, or into one error message that main() prints
 * before it exits with code 2. ParseOptions() goes through the words from left to right and stops
 * at the first bad one; numbers are checked against their range before they are stored. When an
 * option is repeated, the later value overwrites the earlier one. Nothing is opened or started
 * here.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace {
// Succeeds only when the whole string is one decimal number from lo to hi. from_chars skips no
// spaces and takes no plus sign, and the test of p refuses trailing characters, so "12x", " 12"
// and "+12" all fail. out may already hold the refused number when the result is false.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}
}  // namespace

std::string UsageText() {
  return "Usage: kickback [options]\n"
         "  --window WxH          window size in pixels (default 540x960)\n"
         "  --fullscreen          start in fullscreen (F11 toggles)\n"
         "  --headless            no window; frames are drawn only for screenshots\n"
         "  --frames N            run N logic frames (60 per second of game time), then quit\n"
         "  --seed N              seed of the game's random generator (default 1)\n"
         "  --script FILE|-       run an automation script (\"-\" reads standard input)\n"
         "  --data-dir DIR        folder for saved data (default $XDG_DATA_HOME/kickback)\n"
         "  --list-buttons        print the names of every button, then quit\n"
         "  --demo                play a short headless demo and save build/demo.png\n"
         "  --mute                no sound device, silent audio\n"
         "  --sandbox             the engine sandbox (every engine service at work) instead of the game\n"
         "  --profile ID          the signed-in platform profile (default: local-player; F2 switches\n"
         "                        between three local profiles, F3 signs out)\n"
         "  --lang CODE           show the game in this language as if the device used it (th, ar, hi, ja, ...)\n"
         "  --analytics-url URL   upload the analytics outbox to this collector (default: keep it local)\n"
         "  --backend local       the game backend: the embedded one in the data folder (default)\n"
         "  --backend-latency S   add S seconds before every backend answer (to see the loading screens)\n"
         "  --backend-failures R  make backend requests fail with chance R (0 to 1)\n"
         "  --autoplay            the autoplay bot plays; with --games N, N games, one line each and a summary\n"
         "  --games N             how many games --autoplay plays (default 1)\n"
         "  --mode blast|target   the mode --autoplay plays (default blast)\n"
         "  --verbose             print the developer log (default: warnings and errors only)\n"
         "  --help                this text\n"
         "Keys: mouse = finger, Space = tap, Esc = back, F11 = fullscreen.\n";
}

// When error is set, the options are half filled: those before the bad word are stored, those
// after it were not looked at. Callers must test error first. A bad word after --help therefore
// gives the error, not the help text.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the word after the option and steps i over it, so that the loop doesn't read it as an
    // option. A next word that begins with "--" counts as a missing value: "--mode --mute" gives
    // "--mode needs blast or target". A single dash passes, so "--games -5" fails later, in the
    // range check.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--list-buttons") {
      o.listButtons = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--sandbox") {
      o.sandbox = true;
    } else if (a == "--backend") {
      const std::string* v = value("local");
      if (!v) return r;
      if (*v != "local") {
        r.error = "--backend: '" + *v + "': only the embedded backend (local) is in this build";
        return r;
      }
      o.backend = *v;
    } else if (a == "--backend-latency" || a == "--backend-failures") {
      const std::string* v = value("a number");
      if (!v) return r;
      char* end = nullptr;
      double d = std::strtod(v->c_str(), &end);
      bool latency = a == "--backend-latency";
      // strtod stops at the first character it can't use, so end must be the end of the string; an
      // empty string would pass that test and is refused on its own. !(d >= 0) also catches NaN,
      // which d < 0 would let through. The value 1.5 is accepted as a latency and refused as a
      // failure rate.
      if (end != v->c_str() + v->size() || v->empty() || !(d >= 0) || (latency ? d > 60 : d > 1)) {
        r.error = a + ": '" + *v + "' is not " + (latency ? "a number of seconds from 0 to 60" : "a rate from 0 to 1");
        return r;
      }
      (latency ? o.backendLatency : o.backendFailures) = d;
    } else if (a == "--profile") {
      const std::string* v = value("a profile id");
      if (!v) return r;
      if (v->empty() || v->size() > 128 || v->find_first_of(" \t\r\n") != std::string::npos) {
        r.error = "--profile: '" + *v + "' is not a profile id (1 to 128 characters, no spaces)";
        return r;
      }
      o.profile = *v;
    } else if (a == "--lang") {
      const std::string* v = value("a language code such as th");
      if (!v) return r;
      // Only the length is tested here. Program::Start() tries the code itself; one it can't use
      // gives a message there and the program goes on.
      if (v->empty() || v->size() > 16) {
        r.error = "--lang: '" + *v + "' is not a language code";
        return r;
      }
      o.lang = *v;
    } else if (a == "--analytics-url") {
      const std::string* v = value("an http(s) address");
      if (!v) return r;
      if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
        r.error = "--analytics-url: '" + *v + "' is not an http:// or https:// address";
        return r;
      }
      o.analyticsUrl = *v;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--games") {
      const std::string* v = value("a number of games");
      if (!v) return r;
      if (!ParseInt(*v, 1, 100000, n)) {
        r.error = "--games: '" + *v + "' is not a whole number from 1 to 100000";
        return r;
      }
      o.games = static_cast<int>(n);
    } else if (a == "--mode") {
      const std::string* v = value("blast or target");
      if (!v) return r;
      if (*v != "blast" && *v != "target") {
        r.error = "--mode: '" + *v + "' is neither blast nor target";
        return r;
      }
      o.mode = *v;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--window") {
      const std::string* v = value("a size such as 540x960");
      if (!v) return r;
      // Splits at the first x: "540x960" gives x = 3 and the parts "540" and "960". In "540x960x2"
      // the second part is "960x2", which ParseInt() refuses.
      size_t x = v->find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v->substr(0, x), 90, 16384, w) ||
          !ParseInt(v->substr(x + 1), 160, 16384, h)) {
        r.error = "--window: '" + *v + "' is not a size such as 540x960 (at least 90x160)";
        return r;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (a == "--frames") {
      const std::string* v = value("a number of frames");
      if (!v) return r;
      // The upper limit is below 2^31, so the cast to long keeps the value even where long has 32
      // bits.
      if (!ParseInt(*v, 0, 1'000'000'000, n)) {
        r.error = "--frames: '" + *v + "' is not a whole number from 0 to 1000000000";
        return r;
      }
      o.frames = static_cast<long>(n);
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      if (!v) return r;
      // Negative numbers are refused, so the cast to uint64_t below can't change the value.
      if (!ParseInt(*v, 0, INT64_MAX, n)) {
        r.error = "--seed: '" + *v + "' is not a whole number of 0 or more";
        return r;
      }
      o.seed = static_cast<uint64_t>(n);
      o.seedGiven = true;
    } else if (a == "--script") {
      // Unlike value(), this takes the next word even when it begins with "--".
      if (i + 1 >= args.size()) {
        r.error = "--script needs a file name or -";
        return r;
      }
      o.script = args[++i];
    } else if (a == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return r;
      o.dataDir = *v;
    } else {
      r.error = "unknown option '" + a + "' (see --help)";
      return r;
    }
  }
  return r;
}
