/*
 * Looks for the assets folder on the first call of Dir and keeps the answer for later calls,
 * unless SetDir has set one.
 */
#include "platform/core/assets.h"

#include <cstdlib>
#include <filesystem>

namespace {
std::string& dir() {
  static std::string d;
  return d;
}

std::string Find() {
  if (const char* env = std::getenv("KICKBACK_ASSETS"); env && *env) return env;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // The root is its own parent, which ends the climb.
  for (fs::path p = exe.parent_path(); !p.empty() && p != p.parent_path(); p = p.parent_path())
    if (fs::is_directory(p / "assets" / "sprites", ec)) return (p / "assets").string();
  return "assets";
}
}  // namespace

const std::string& Assets::Dir() {
  if (dir().empty()) dir() = Find();
  return dir();
}

void Assets::SetDir(std::string d) { dir() = std::move(d); }
