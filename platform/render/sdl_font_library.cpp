/*
 * Maps each script and weight to a font file and keeps the opened fonts. FaceFor picks a face,
 * Open looks for it at the wanted size, and on a miss Resolve finds its file once through FindFile
 * or, failing that, through the chain of fallback faces in the table behind Spec. Two maps hold
 * the fonts: open_ owns them by file, and byFace_ points into it as a shortcut, so both must
 * change together when Trim closes one. Trim ranks fonts by useClock_, which Open advances.
 */
#include "platform/render/sdl_font_library.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "platform/core/log.h"

namespace {

using FaceId = FontLibrary::FaceId;

struct Candidate {
  const char* family;
  const char* path;  // the Debian location
};

// How to find one face. Candidates are tried in order, and a fallback equal to the face's own id
// ends the chain, as Sans does.
struct FaceSpec {
  const char* label;  // for log lines
  bool bold;
  std::vector<Candidate> candidates;
  FaceId fallback;  // used when no candidate exists (a bold face falls back to its regular one)
};

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

std::string NotoPath(const char* file) { return std::string(kNoto) + file; }

// The table is built on the first call and then shared. Each FaceId below Count needs its own set
// call, since an entry left out would have a null label and no candidates.
const FaceSpec& Spec(FaceId id) {
  static const std::vector<FaceSpec> specs = [] {
    std::vector<FaceSpec> s(static_cast<size_t>(FaceId::Count));
    auto set = [&](FaceId face, const char* label, bool bold, std::vector<Candidate> c, FaceId fallback) {
      s[static_cast<size_t>(face)] = {label, bold, std::move(c), fallback};
    };
    // Candidates keep bare pointers into these strings, so they must live as long as the table;
    // hence static.
    static const std::string paths[] = {
        NotoPath("NotoSans-Regular.ttf"),          NotoPath("NotoSans-Bold.ttf"),
        NotoPath("NotoSansArabic-Regular.ttf"),    NotoPath("NotoSansArabic-Bold.ttf"),
        NotoPath("NotoNaskhArabic-Regular.ttf"),   NotoPath("NotoNaskhArabic-Bold.ttf"),
        NotoPath("NotoSansHebrew-Regular.ttf"),    NotoPath("NotoSansHebrew-Bold.ttf"),
        NotoPath("NotoSansDevanagari-Regular.ttf"), NotoPath("NotoSansDevanagari-Bold.ttf"),
    };
    set(FaceId::Sans, "Noto Sans", false, {{"Noto Sans", paths[0].c_str()}}, FaceId::Sans);
    set(FaceId::SansBold, "Noto Sans Bold", true, {{"Noto Sans", paths[1].c_str()}}, FaceId::Sans);
    set(FaceId::Display, "League Spartan Bold", true,
        {{"League Spartan", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"}}, FaceId::SansBold);
    set(FaceId::Arabic, "Noto Sans Arabic", false,
        {{"Noto Sans Arabic", paths[2].c_str()}, {"Noto Naskh Arabic", paths[4].c_str()}}, FaceId::Sans);
    set(FaceId::ArabicBold, "Noto Sans Arabic Bold", true,
        {{"Noto Sans Arabic", paths[3].c_str()}, {"Noto Naskh Arabic", paths[5].c_str()}}, FaceId::Arabic);
    set(FaceId::Hebrew, "Noto Sans Hebrew", false, {{"Noto Sans Hebrew", paths[6].c_str()}}, FaceId::Sans);
    set(FaceId::HebrewBold, "Noto Sans Hebrew Bold", true, {{"Noto Sans Hebrew", paths[7].c_str()}}, FaceId::Hebrew);
    set(FaceId::Devanagari, "Noto Sans Devanagari", false, {{"Noto Sans Devanagari", paths[8].c_str()}}, FaceId::Sans);
    set(FaceId::DevanagariBold, "Noto Sans Devanagari Bold", true, {{"Noto Sans Devanagari", paths[9].c_str()}},
        FaceId::Devanagari);
    set(FaceId::Thai, "Loma", false, {{"Loma", "/usr/share/fonts/truetype/tlwg/Loma.ttf"}}, FaceId::Sans);
    set(FaceId::ThaiBold, "Loma Bold", true, {{"Loma", "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf"}}, FaceId::Thai);
    const char* cjk[4] = {"Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK JP", "Noto Sans CJK KR"};
    const char* cjkBold[4] = {"Noto Sans CJK SC Bold", "Noto Sans CJK TC Bold", "Noto Sans CJK JP Bold",
                              "Noto Sans CJK KR Bold"};
    for (int v = 0; v < 4; ++v) {
      // Relies on FaceId listing the CJK faces in regular and bold pairs from CjkSC on: v = 2
      // gives CjkJP and CjkJPBold, two and two pairs further.
      auto regular = static_cast<FaceId>(static_cast<int>(FaceId::CjkSC) + 2 * v);
      auto bold = static_cast<FaceId>(static_cast<int>(FaceId::CjkSC) + 2 * v + 1);
      // Another variant of the collection draws the same characters: better than no CJK at all.
      set(regular, cjk[v], false, {{cjk[v], kCjkRegular}}, v == 0 ? FaceId::Sans : FaceId::CjkSC);
      set(bold, cjkBold[v], true, {{cjk[v], kCjkBold}}, regular);
    }
    return s;
  }();
  return specs[static_cast<size_t>(id)];
}

// The error_code form does not throw for a path that cannot be examined; such a path counts as
// absent.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool SameFamily(std::string_view list, std::string_view family) {
  // fc-match prints every name of the family, comma separated.
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    // The whole name must match, ignoring ASCII case, so "Noto Sans" does not accept "Noto Sans
    // CJK SC".
    if (name.size() == family.size()) {
      bool same = true;
      for (size_t i = 0; i < name.size() && same; ++i)
        same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(family[i]));
      if (same) return true;
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// Asks fontconfig for a family; true when it has that very family (fc-match always answers
// with something, so the answer is checked).
bool FcMatch(const std::string& pattern, const char* family, bool bold, std::string& path, long& index) {
  // Asks for one value per line, in the order they are read below. The pattern stands between
  // single quotes in the shell command, so it must not contain one itself.
  std::string cmd = "fc-match -f '%{file}\\n%{index}\\n%{family}\\n%{weight}\\n' '" + pattern + "' 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return false;
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  pclose(pipe);
  std::istringstream lines(out);
  std::string file, idx, fam, weight;
  // popen succeeds even when fc-match is not installed, because the shell does start; the empty
  // output then fails here.
  if (!std::getline(lines, file) || !std::getline(lines, idx) || !std::getline(lines, fam)) return false;
  std::getline(lines, weight);
  if (family && !SameFamily(fam, family)) return false;
  // Refusing a light answer to a bold request lets Resolve take the regular face and mark it for
  // synthetic bold.
  if (bold && std::atoi(weight.c_str()) < 180) return false;  // fontconfig's bold is 200
  if (!FileExists(file)) return false;
  // The outputs are written only after all tests pass, so a failed call leaves the caller's values
  // alone.
  path = file;
  index = std::atol(idx.c_str());
  return true;
}

}  // namespace

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  // When this fails, ttfReady_ stays false and Open returns nullptr for each request instead of
  // trying again.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Error(Str("Text: SDL_ttf could not start (", TTF_GetError(), "); no text is drawn"));
    return;
  }
  ttfReady_ = true;
}

FontLibrary::~FontLibrary() {
  // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [key, f] : open_) TTF_CloseFont(f.font);
  open_.clear();
  if (ttfReady_) TTF_Quit();
}

// Picks the face by script first. The title face serves just the scripts that reach the end of the
// switch; for the others display simply means bold.
FontLibrary::FaceId FontLibrary::FaceFor(Script s, bool bold, bool display, CjkVariant cjk) {
  bool b = bold || display;
  switch (s) {
    case Script::Arabic: return b ? FaceId::ArabicBold : FaceId::Arabic;
    case Script::Hebrew: return b ? FaceId::HebrewBold : FaceId::Hebrew;
    case Script::Devanagari: return b ? FaceId::DevanagariBold : FaceId::Devanagari;
    case Script::Thai: return b ? FaceId::ThaiBold : FaceId::Thai;
    case Script::Han:
    case Script::Kana:
    case Script::Hangul: {
      // Hangul overrides the caller's variant, while Han and Kana follow it.
      if (s == Script::Hangul) cjk = CjkVariant::KR;
      // Needs CjkVariant's values in the same order as the face pairs: value 3 in bold gives CjkSC
      // + 7, which is CjkKRBold.
      auto base = static_cast<int>(FaceId::CjkSC) + 2 * static_cast<int>(cjk);
      return static_cast<FaceId>(base + (b ? 1 : 0));
    }
    case Script::Common:
    case Script::Latin:
    case Script::Cyrillic:
    case Script::Greek: break;
  }
  if (display) return FaceId::Display;
  return bold ? FaceId::SansBold : FaceId::Sans;
}

// Builds the eight lists once, so the returned reference stays valid. The index is four for bold
// plus the variant: bold with variant 2 reads list 6.
const std::vector<FontLibrary::FaceId>& FontLibrary::Fallbacks(bool bold, CjkVariant cjk) {
  static const auto lists = [] {
    std::array<std::vector<FaceId>, 8> l;
    for (int b = 0; b < 2; ++b)
      for (int v = 0; v < 4; ++v) {
        bool bb = b == 1;
        auto variant = static_cast<CjkVariant>(v);
        l[static_cast<size_t>(b * 4 + v)] = {FaceFor(Script::Latin, bb, false, variant),
                                              FaceFor(Script::Han, bb, false, variant),
                                              FaceFor(Script::Arabic, bb, false, variant),
                                              FaceFor(Script::Hebrew, bb, false, variant),
                                              FaceFor(Script::Devanagari, bb, false, variant),
                                              FaceFor(Script::Thai, bb, false, variant)};
      }
    return l;
  }();
  return lists[static_cast<size_t>((bold ? 4 : 0) + static_cast<int>(cjk))];
}

// Finds which face of a collection file has the family, or -1. The names are read once per file by
// opening its faces one after another until one fails, 32 at the most; a file that yields none is
// remembered as well.
long FontLibrary::TtcIndexOf(const std::string& path, const std::string& family) {
  auto it = ttcFamilies_.find(path);
  if (it == ttcFamilies_.end()) {
    std::vector<std::string> names;
    for (long i = 0; i < 32; ++i) {
      TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 12, i);
      if (!f) break;
      const char* name = TTF_FontFaceFamilyName(f);
      // A face without a name still takes a slot, because the position in the list is the face
      // index.
      names.emplace_back(name ? name : "");
      TTF_CloseFont(f);
    }
    it = ttcFamilies_.emplace(path, std::move(names)).first;
  }
  for (size_t i = 0; i < it->second.size(); ++i)
    if (SameFamily(it->second[i], family)) return static_cast<long>(i);
  return -1;
}

bool FontLibrary::FindFile(FaceId id, Resolved& out) {
  const FaceSpec& spec = Spec(id);
  // Only a spec with a .ttc file as its sole candidate has its index looked up by name; other
  // files use face 0.
  bool collection = spec.candidates.size() == 1 && std::string_view(spec.candidates[0].path).ends_with(".ttc");
  for (const Candidate& c : spec.candidates) {
    if (!FileExists(c.path)) continue;
    long index = 0;
    if (collection && (index = TtcIndexOf(c.path, c.family)) < 0) continue;
    out.path = c.path;
    out.index = index;
    return true;
  }
  // The known paths come first because each fc-match query starts a process.
  for (const Candidate& c : spec.candidates) {
    std::string pattern = std::string(c.family) + (spec.bold ? ":bold" : ":regular");
    if (FcMatch(pattern, c.family, spec.bold, out.path, out.index)) return true;
  }
  return false;
}

// Settles the file for a face and remembers the outcome. The recursion ends because the fallbacks
// lead to Sans: CjkTCBold goes to CjkTC, CjkSC, then Sans. The path stays empty when nothing is
// found.
const FontLibrary::Resolved& FontLibrary::Resolve(FaceId id) {
  Resolved& r = resolved_[static_cast<size_t>(id)];
  if (r.done) return r;
  // Set before the search, so that a failed search is not repeated and its message is logged once.
  r.done = true;
  if (FindFile(id, r)) return r;
  const FaceSpec& spec = Spec(id);
  if (spec.fallback != id) {
    // With Display and SansBold both missing, SansBold comes back marked as synthetic bold from
    // the Sans file, and Display takes over that mark. With SansBold present, Display uses it
    // unmarked.
    const Resolved& fb = Resolve(spec.fallback);
    r.path = fb.path;
    r.index = fb.index;
    // A bold face drawn from its regular file needs the synthetic style; one drawn from another
    // bold face does not.
    r.synthBold = fb.synthBold || (spec.bold && !Spec(spec.fallback).bold);
    Log::Warning(Str("Font '", spec.label, "' not found; using ", fb.path.empty() ? "nothing" : fb.path));
    return r;
  }
  // Not even the base face: any font fontconfig knows, else DejaVu.
  if (FcMatch("sans-serif", nullptr, false, r.path, r.index) ||
      (FileExists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") &&
       (r.path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true))) {
    Log::Warning(Str("Font '", spec.label, "' not found; using ", r.path));
  } else {
    Log::Error(Str("Font '", spec.label, "' not found and no other font exists; text is not drawn"));
  }
  return r;
}

const std::string& FontLibrary::PathOf(FaceId id) { return Resolve(id).path; }

TTF_Font* FontLibrary::Open(FaceId id, int pixelSize) {
  if (!ttfReady_) return nullptr;
  pixelSize = std::max(1, pixelSize);
  ++useClock_;
  // A hit here skips Resolve and the building of a string key; the use still has to be recorded,
  // or Trim would take a busy font for an old one.
  if (auto it = byFace_.find({id, pixelSize}); it != byFace_.end()) {
    it->second->lastUse = useClock_;
    return it->second->font;
  }
  const Resolved& r = Resolve(id);
  if (r.path.empty()) return nullptr;
  // Keyed by file rather than face, so faces that fall back to the same file share one font.
  // synthBold belongs to the key because the style is set on the font itself, and regular and bold
  // text from one file need separate fonts.
  auto key = std::make_tuple(r.path, r.index, pixelSize, r.synthBold);
  auto it = open_.find(key);
  if (it == open_.end()) {
    TTF_Font* f = TTF_OpenFontIndex(r.path.c_str(), pixelSize, r.index);
    if (!f) {
      Log::Error(Str("Font ", r.path, " could not be opened: ", TTF_GetError()));
      return nullptr;
    }
    if (r.synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    it = open_.emplace(key, OpenFont{f, useClock_}).first;
  }
  it->second.lastUse = useClock_;
  // Map elements do not move when others are added, so this pointer holds until Trim erases the
  // entry.
  byFace_[{id, pixelSize}] = &it->second;
  return it->second.font;
}

void FontLibrary::Trim() {
  constexpr size_t kMaxOpen = 48;  // autosize searches open many sizes; keep the recent ones
  while (open_.size() > kMaxOpen) {
    auto oldest = open_.begin();
    for (auto it = open_.begin(); it != open_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    TTF_Font* f = oldest->second.font;
    // Several faces may point at the same font, so the whole shortcut map is searched before the
    // entry goes; a pointer left behind would dangle.
    for (auto it = byFace_.begin(); it != byFace_.end();)
      it = it->second == &oldest->second ? byFace_.erase(it) : std::next(it);
    TTF_CloseFont(f);
    open_.erase(oldest);
  }
}
