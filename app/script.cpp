/*
 * Reads an automation script and plays it against a ScriptHost. ParseScript() turns the text into
 * a list of checked commands, and RunScript() carries them out in order, stopping at the first
 * that fails. Times become frame counts during parsing, so a script moves in logic frames and not
 * in real time. For "expect", the host's JSON state is searched by JsonAtPath() and compared by
 * JsonMatches().
 */
#include "app/script.h"

#include <cmath>
#include <ostream>
#include <sstream>

namespace {

// Stripping \r lets scripts with Windows line ends work, since getline removes just the \n.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The whole string must be a number. isfinite refuses "inf", "nan" and numbers too large for a
// double. out may be changed even when the result is false.
bool ToDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

long SecondsToFrames(double s) { return static_cast<long>(std::lround(s * 60.0)); }

}  // namespace

ParsedScript ParseScript(const std::string& source) {
  ParsedScript result;
  std::istringstream in(source);
  std::string raw;
  int lineNo = 0;
  // Drops the commands read so far, so a script with a mistake on its last line runs nothing at
  // all. lineNo counts blank lines and comments too, which makes it match the line in the file.
  auto fail = [&](const std::string& why) {
    result.error = "line " + std::to_string(lineNo) + ": " + why + " (\"" + Trim(raw) + "\")";
    result.commands.clear();
    return result;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    ScriptCommand c;
    c.line = lineNo;
    double d = 0, d2 = 0, d3 = 0;
    using K = ScriptCommand::Kind;
    if (verb == "wait") {
      if (args.size() != 1 || !ToDouble(args[0], d) || d < 0) return fail("wait takes a number of seconds");
      c.kind = K::Wait;
      c.frames = SecondsToFrames(d);
    } else if (verb == "frames") {
      // The number is read as a double and must have no fraction: "2.5" is refused, "2e1" is taken
      // as 20.
      if (args.size() != 1 || !ToDouble(args[0], d) || d < 0 || d != std::floor(d))
        return fail("frames takes a whole number");
      c.kind = K::Frames;
      c.frames = static_cast<long>(d);
    } else if (verb == "tap") {
      c.kind = K::Tap;
      if (args.size() == 2) {
        if (!ToDouble(args[0], d) || !ToDouble(args[1], d2)) return fail("tap takes canvas X and Y");
        c.hasPoint = true;
        c.x = static_cast<float>(d);
        c.y = static_cast<float>(d2);
      } else if (!args.empty()) {
        return fail("tap takes no point or canvas X and Y");
      }
    } else if (verb == "press") {
      if (args.size() != 1 || args[0].find('.') == std::string::npos)
        return fail("press takes a button name such as Main.Play");
      c.kind = K::Press;
      c.text = args[0];
    } else if (verb == "drag") {
      if (args.size() != 3 || !ToDouble(args[0], d) || !ToDouble(args[1], d2) || !ToDouble(args[2], d3) || d3 < 0)
        return fail("drag takes DX DY (pixels) and SECONDS");
      c.kind = K::Drag;
      c.x = static_cast<float>(d);
      c.y = static_cast<float>(d2);
      // At least one frame, because RunScript() divides the distance by this count. "drag 120 0
      // 0.1" gives 6 frames of 20 pixels each.
      c.frames = std::max(1L, SecondsToFrames(d3));
    } else if (verb == "key") {
      if (args.size() != 1) return fail("key takes a key name");
      c.kind = K::Key;
      c.text = args[0];
    } else if (verb == "focus" || verb == "autoplay") {
      if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return fail(verb + " takes on or off");
      c.kind = verb == "focus" ? K::Focus : K::Autoplay;
      c.flag = args[0] == "on";
    } else if (verb == "goto") {
      if (args.size() != 1) return fail("goto takes a state name");
      c.kind = K::Goto;
      c.text = args[0];
    } else if (verb == "state") {
      if (!args.empty()) return fail("state takes nothing");
      c.kind = K::State;
    } else if (verb == "screenshot") {
      if (args.size() != 1) return fail("screenshot takes a file name");
      c.kind = K::Screenshot;
      c.text = args[0];
    } else if (verb == "expect") {
      if (args.size() < 2) return fail("expect takes a field and a value");
      c.kind = K::Expect;
      c.text = args[0];
      // The value is the rest of the line after the field name, so spaces inside it survive:
      // "expect title Game  over" keeps both spaces. The search starts at 6, the length of
      // "expect", so that a field called "e" isn't found inside the verb.
      size_t at = line.find(args[0], 6) + args[0].size();
      c.value = Trim(line.substr(at));
    } else if (verb == "quit") {
      if (!args.empty()) return fail("quit takes nothing");
      c.kind = K::Quit;
    } else {
      return fail("unknown command '" + verb + "'");
    }
    result.commands.push_back(std::move(c));
  }
  return result;
}

// Follows a dotted path from root: in {"a":[5,7]} the path "a.1" leads to 7. Returns null for a
// missing key, an index outside the array, or a path that goes on below a plain value. The result
// points into root, which must outlive it.
const nlohmann::json* JsonAtPath(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* cur = &root;
  size_t start = 0;
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (cur->is_object()) {
      auto it = cur->find(key);
      if (it == cur->end()) return nullptr;
      cur = &*it;
    } else if (cur->is_array()) {
      double idx = 0;
      if (!ToDouble(key, idx) || idx < 0 || idx >= static_cast<double>(cur->size())) return nullptr;
      cur = &(*cur)[static_cast<size_t>(idx)];
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return cur;
}

bool JsonMatches(const nlohmann::json& value, const std::string& text) {
  if (value.is_number()) {
    double want = 0;
    // The tolerance grows with the expected number: 0.0001 for values up to 1, and 0.2 for 2000.
    return ToDouble(text, want) && std::fabs(value.get<double>() - want) <= 1e-4 * std::max(1.0, std::fabs(want));
  }
  if (value.is_boolean()) return text == (value.get<bool>() ? "true" : "false");
  if (value.is_null()) return text == "null";
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    // Quotes around the text are optional. They allow a string with spaces at its ends, which
    // Trim() would otherwise cut off.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return s == text.substr(1, text.size() - 2);
    return s == text;
  }
  // Objects and arrays are compared as parsed JSON. The false argument turns exceptions off, so
  // malformed text simply doesn't match. Numbers inside are compared without the tolerance above.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  return !parsed.is_discarded() && parsed == value;
}

ScriptResult RunScript(const ParsedScript& script, ScriptHost& host, std::ostream& out) {
  ScriptResult r;
  auto fail = [&](const ScriptCommand& c, const std::string& why) {
    r.ok = false;
    r.error = "line " + std::to_string(c.line) + ": " + why;
    return r;
  };
  if (!script.error.empty()) {
    r.ok = false;
    r.error = script.error;
    return r;
  }
  using K = ScriptCommand::Kind;
  std::string why;
  for (const ScriptCommand& c : script.commands) {
    switch (c.kind) {
      case K::Wait:
      case K::Frames:
        host.RunFrames(c.frames);
        break;
      case K::Tap:
        host.FingerDown(c.hasPoint ? c.x : 540.0f, c.hasPoint ? c.y : 960.0f);
        // One frame passes with the finger down and one after it is lifted, so the game sees both
        // states.
        host.RunFrames(1);
        host.FingerUp();
        host.RunFrames(1);
        break;
      case K::Press:
        if (!host.PressButton(c.text, why)) return fail(c, "press " + c.text + ": " + why);
        break;
      case K::Drag: {
        host.FingerDown(540.0f, 960.0f);
        host.RunFrames(1);
        // The move is spread evenly over c.frames frames; with the press and the release, the drag
        // takes c.frames + 2.
        for (long i = 0; i < c.frames; ++i) {
          host.FingerMove(c.x / static_cast<float>(c.frames), c.y / static_cast<float>(c.frames));
          host.RunFrames(1);
        }
        host.FingerUp();
        host.RunFrames(1);
        break;
      }
      case K::Key:
        if (!host.Key(c.text, why)) return fail(c, "key " + c.text + ": " + why);
        break;
      case K::Focus:
        host.Focus(c.flag);
        break;
      case K::Goto:
        if (!host.Goto(c.text, why)) return fail(c, "goto " + c.text + ": " + why);
        break;
      case K::Autoplay:
        if (!host.Autoplay(c.flag, why)) return fail(c, "autoplay: " + why);
        break;
      case K::State:
        out << host.State().dump() << "\n";
        // Flushed at once, so a program reading through a pipe gets the state before the next
        // command runs.
        out.flush();
        break;
      case K::Screenshot:
        if (!host.Screenshot(c.text, why)) return fail(c, "screenshot " + c.text + ": " + why);
        break;
      case K::Expect: {
        // v points into this local copy, so the copy must live until the comparison and the
        // message are done.
        nlohmann::json state = host.State();
        const nlohmann::json* v = JsonAtPath(state, c.text);
        if (!v) return fail(c, "expect " + c.text + ": the state has no such field");
        if (!JsonMatches(*v, c.value))
          return fail(c, "expect " + c.text + " " + c.value + ": it is " + v->dump());
        break;
      }
      case K::Quit:
        // Ends the script here as a success; later commands are skipped.
        r.quit = true;
        return r;
    }
  }
  return r;
}
