#include "platform/sdl/font_path.h"

#include <filesystem>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace engine {
namespace {

constexpr const char* kDebianFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Asking fontconfig costs its cache load, tens of milliseconds of start-up, so it is asked only
// when the usual place has no font.
std::string AskFontConfig() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  std::string found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
#endif
}

}  // namespace

const std::string& DefaultFontPath() {
  static const std::string path = [] {
    std::error_code ec;
    if (std::filesystem::exists(kDebianFontPath, ec)) return std::string(kDebianFontPath);
    return AskFontConfig();
  }();
  return path;
}

}  // namespace engine
