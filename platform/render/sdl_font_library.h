// The fonts text is drawn with: which file draws which script (found once, at the known Debian
// paths or through fontconfig's fc-match), and the opened SDL_ttf fonts by (file, pixel size).
// A missing font gets one warning line and falls back to one that exists (a missing bold face
// to the regular one drawn with the synthetic bold style).
#pragma once

#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/unicode_text.h"

class FontLibrary {
 public:
  enum class FaceId : uint8_t {
    Sans, SansBold, Display, Arabic, ArabicBold, Hebrew, HebrewBold, Devanagari, DevanagariBold,
    Thai, ThaiBold, CjkSC, CjkSCBold, CjkTC, CjkTCBold, CjkJP, CjkJPBold, CjkKR, CjkKRBold, Count
  };

  // The process-wide library (initialises SDL_ttf on first use; usable without a window).
  static FontLibrary& Get();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face that draws a script. `display` is the chunky title face (always bold).
  static FaceId FaceFor(Script s, bool bold, bool display, CjkVariant cjk);
  // Faces tried, in order, for a character the preferred face lacks.
  static const std::vector<FaceId>& Fallbacks(bool bold, CjkVariant cjk);

  // The face opened at a pixel size (pixels per em); nullptr when no font exists at all.
  // Pointers stay valid until Trim().
  TTF_Font* Open(FaceId id, int pixelSize);
  // Closes the least recently used fonts beyond the cap. Call between layouts, never during one.
  void Trim();
  // The file drawing a face (after fallbacks), for logs and tests; empty when there is none.
  const std::string& PathOf(FaceId id);
  int openFonts() const { return static_cast<int>(open_.size()); }

 private:
  FontLibrary();
  struct Resolved {
    bool done = false;
    std::string path;
    long index = 0;
    bool synthBold = false;  // a bold face drawn from the regular file
  };
  struct OpenFont {
    TTF_Font* font;
    uint64_t lastUse;
  };
  const Resolved& Resolve(FaceId id);
  bool FindFile(FaceId id, Resolved& out);
  long TtcIndexOf(const std::string& path, const std::string& family);

  bool ttfReady_ = false;
  std::array<Resolved, static_cast<size_t>(FaceId::Count)> resolved_;
  std::map<std::tuple<std::string, long, int, bool>, OpenFont> open_;
  // Fast path: the font last opened for (face, pixel size).
  std::map<std::pair<FaceId, int>, OpenFont*> byFace_;
  std::map<std::string, std::vector<std::string>> ttcFamilies_;
  uint64_t useClock_ = 0;
};
