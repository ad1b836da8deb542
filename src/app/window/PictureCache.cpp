/*
 * Loads PNG pictures into OpenGL textures on first request and remembers each outcome under the
 * key folder/name. Get fills both the texture and size maps; Size and Border only look up what Get
 * has stored, so Get must come first.
 */
#include "app/window/PictureCache.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <cctype>
#include <filesystem>
#include <sstream>

#include "core/Log.h"

namespace app {

bool SafeAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  // The cast matters because isalnum is undefined for negative char values.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ' || c == '/')) return false;
  // Splitting on '/' rejects "a//b" and "a/../b". getline yields no empty part after a final
  // slash, which is why the first check covers that case.
  std::stringstream parts(name);
  for (std::string part; std::getline(parts, part, '/');)
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

// Deleting textures needs the OpenGL context to be current still; entries of 0 hold no texture.
PictureCache::~PictureCache() {
  for (auto& [name, t] : textures_)
    if (t) glDeleteTextures(1, &t);
}

unsigned PictureCache::Get(const std::string& folder, const std::string& name) {
  std::string key = folder + "/" + name;
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  unsigned texture = 0;
  std::filesystem::path file = std::filesystem::path(root_) / folder / (name + ".png");
  if (SafeAssetName(name) && std::filesystem::exists(file)) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image expand every picture to four channels, matching the GL_RGBA
    // upload whatever the file holds.
    if (unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4)) {
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      sizes_[key] = engine::Vector2(float(w), float(h));
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
      // The minifying filter reads mipmaps, so the texture would be incomplete without them.
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      stbi_image_free(data);
    } else {
      engine::Log::Warningf("picture {} cannot be read: {}", file.string(), stbi_failure_reason());
    }
  }
  // Failures are stored as 0 too, so a missing or unreadable file is tried, and warned about, only
  // once.
  textures_[key] = texture;
  return texture;
}

engine::Vector2 PictureCache::Size(const std::string& folder, const std::string& name) const {
  auto it = sizes_.find(folder + "/" + name);
  return it == sizes_.end() ? engine::Vector2(0) : it->second;
}

std::optional<SpriteBorder> PictureCache::Border(const std::string& sprite) {
  // Parsed once, on the first call, and kept for later sprites.
  if (!borders_) borders_ = SpriteBorders::Read((std::filesystem::path(root_) / "sprites" / "sprites.json").string());
  engine::Vector2 size = Size("sprites", sprite);
  if (size.x <= 0) return std::nullopt;
  return borders_->FindFitting(sprite, int(size.x), int(size.y));
}

}  // namespace app
