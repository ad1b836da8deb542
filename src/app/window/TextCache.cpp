/*
 * Renders a text on its first request and serves the same texture while it keeps being asked for.
 * Open has to succeed first, since Font opens its sizes from the file set there. Get stamps each
 * use with frame_, and EndFrame advances frame_ and frees what went stale, so a pointer from Get
 * lasts until the EndFrame that drops its entry. Get, EndFrame and the destructor make GL calls
 * and need the context current.
 */
#include "app/window/TextCache.h"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>

namespace app {

bool TextCache::Open(const std::string& fontFile, std::string* error) {
  // SDL_ttf counts its users: each cache starts it and stops it once, so two caches can live side by side.
  if (!initialised_) {
    if (TTF_Init() != 0) {
      if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
      return false;
    }
    initialised_ = true;
  }
  if (!std::filesystem::exists(fontFile)) {
    if (error) *error = "no font file " + fontFile;
    return false;
  }
  fontFile_ = fontFile;
  if (Font(16)) return true;
  if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
  return false;
}

TextCache::~TextCache() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.texture);
  // Fonts have to be closed while SDL_ttf still runs, so TTF_Quit comes last.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (initialised_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixels) {
  pixels = std::clamp(pixels, 4, 512);
  if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixels);
  if (font) fonts_[pixels] = font;
  return font;
}

const TextTexture* TextCache::Get(const std::string& text, int pixels, int wrapWidth, int column) {
  auto key = std::make_tuple(text, pixels, wrapWidth, column);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(pixels);
  if (!font) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  // The lines of a wrapped text line up as the text does in its box.
  TTF_SetFontWrappedAlign(font, column == 1 ? TTF_WRAPPED_ALIGN_CENTER : column == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* drawn = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth))
                                     : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!drawn) return nullptr;
  // ABGR8888 lies in memory as R, G, B, A on little-endian machines, the byte order the upload
  // below names.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return nullptr;
  TextTexture t;
  t.width = rgba->w;
  t.height = rgba->h;
  t.lastUsed = frame_;
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  // Rows may be padded, and GL wants their length in pixels, so the pitch in bytes is divided by
  // 4. It goes back to 0 after the upload, or later uploads would read with this row length.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps, without which the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &textures_.emplace(key, t).first->second;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A text last used in frame 10 is kept through frame 100 and freed when frame_ reaches 101.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
