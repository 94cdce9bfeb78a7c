/*
 * Loads sprites by name and keeps them for the life of the program. Get looks in the cache first;
 * on a miss it opens the SVG and lets ReadSvgSize take the size from its root tag, without keeping
 * the picture data. The cache is keyed by name alone, so the assets folder has to be set before
 * the first Get: later changes do not reload names already asked for.
 */
#include "platform/ui/sprite.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace {
// The transparent std::less<> lets Get search with a string_view without building a string.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& cache() {
  static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> c;
  return c;
}

// Reads the size from the root <svg> element: width/height, else the viewBox.
bool ReadSvgSize(const std::string& text, Vector2& size) {
  std::smatch m;
  static const std::regex root(R"(<svg[^>]*>)");
  if (!std::regex_search(text, m, root)) return false;
  std::string tag = m.str();
  // The leading \s keeps stroke-width from matching as width.
  static const std::regex w(R"(\swidth\s*=\s*"([0-9.]+)(px)?")"), h(R"(\sheight\s*=\s*"([0-9.]+)(px)?")");
  static const std::regex vb(R"(viewBox\s*=\s*"\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+)\s*")");
  std::smatch mw, mh, mv;
  // Both attributes must be plain numbers or px; width="100%" fails the match and leaves the size
  // to the viewBox. A matched zero is rejected without trying the viewBox.
  if (std::regex_search(tag, mw, w) && std::regex_search(tag, mh, h)) {
    size = {std::stof(mw[1]), std::stof(mh[1])};
    return size.x > 0 && size.y > 0;
  }
  if (std::regex_search(tag, mv, vb)) {
    size = {std::stof(mv[1]), std::stof(mv[2])};
    return size.x > 0 && size.y > 0;
  }
  return false;
}
}  // namespace

const std::string& Sprite::AssetsDir() { return Assets::Dir(); }

void Sprite::SetAssetsDir(std::string dir) { Assets::SetDir(std::move(dir)); }

const Sprite* Sprite::Get(std::string_view name) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second.get();
  std::string path = AssetsDir() + "/sprites/" + std::string(name) + ".svg";
  std::ifstream in(path, std::ios::binary);
  std::unique_ptr<Sprite> sprite;
  if (!in) {
    Log::Warning(Str("Sprite '", name, "' not found at ", path));
  } else {
    std::stringstream buf;
    buf << in.rdbuf();
    Vector2 size;
    if (!ReadSvgSize(buf.str(), size)) {
      Log::Warning(Str("Sprite '", name, "' has no SVG size (", path, ")"));
    } else {
      sprite = std::make_unique<Sprite>();
      sprite->name = std::string(name);
      sprite->path = path;
      sprite->size = size;
    }
  }
  // Taken before the move below empties `sprite`; the pointer stays valid because entries are
  // never erased.
  const Sprite* result = sprite.get();
  c.emplace(std::string(name), std::move(sprite));  // a missing sprite is remembered too: one warning
  return result;
}
