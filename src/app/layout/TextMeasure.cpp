/*
 * Measures texts by rendering them with SDL_ttf and reading the size of the surface. Open must
 * succeed before Measure gives sizes; Font opens the file once per pixel size and keeps the
 * handles in fonts_ until the destructor closes them.
 */
#include "app/layout/TextMeasure.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <sstream>

namespace app {

std::string BundledFontFile(const std::string& assetRoot) {
  std::filesystem::path bundled = std::filesystem::path(assetRoot) / "fonts" / "DejaVuSans.ttf";
  if (std::filesystem::exists(bundled)) return bundled.string();
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool TextMeasure::Open(const std::string& fontFile, std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  initialised_ = true;
  fontFile_ = fontFile;
  // Opening one size proves that the file is readable, and that handle stays in the cache.
  if (Font(16)) return true;
  if (error) *error = fontFile + ": " + TTF_GetError();
  return false;
}

TextMeasure::~TextMeasure() {
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (initialised_ && TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextMeasure::Font(int pixels) {
  if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixels);
  // A failed open is not stored, so a later call tries again.
  if (font) fonts_[pixels] = font;
  return font;
}

TextExtent TextMeasure::Measure(const std::string& text, int pixels, int wrapWidth) {
  TextExtent e;
  if (text.empty() || pixels <= 0) return e;
  TTF_Font* font = Font(pixels);
  if (!font) return e;
  // The renderer's own surface gives the wrapped size exactly.
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* drawn = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth))
                                     : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!drawn) return e;
  e.width = drawn->w;
  e.height = drawn->h;
  SDL_FreeSurface(drawn);
  if (wrapWidth > 0) {
    std::istringstream words(text);
    for (std::string word; words >> word;) {
      int w = 0, h = 0;
      // Words are measured singly and unwrapped: at a wrap width of 100, a word 120 wide sets
      // wordBroken.
      if (TTF_SizeUTF8(font, word.c_str(), &w, &h) == 0 && w > wrapWidth) e.wordBroken = true;
    }
  }
  return e;
}

}  // namespace app
