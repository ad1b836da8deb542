#pragma once
// Pictures for sprites and raw images, read from PNG files in the asset folder (sprites/NAME.png,
// textures/NAME.png) into OpenGL textures the first time a name is drawn. A name without a file has no
// picture, and its widget draws as the plain rectangle of its colour. Sprites' nine-slice borders come
// from sprites/sprites.json, read the first time one is asked for.
#include <map>
#include <optional>
#include <string>

#include "app/window/SpriteBorders.h"
#include "core/Math.h"

namespace app {

class PictureCache {
 public:
  explicit PictureCache(std::string assetRoot = {}) : root_(std::move(assetRoot)) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  /// The texture of folder/NAME.png; 0 when there is no such picture or the name is not a plain
  /// relative name (scene data never reaches outside the asset folder).
  unsigned Get(const std::string& folder, const std::string& name);
  /// Pictures read so far (found or not).
  size_t size() const { return textures_.size(); }
  /// The picture's size in pixels, once Get has read it; zero when there is none.
  engine::Vector2 Size(const std::string& folder, const std::string& name) const;
  /// The sprite's nine-slice border when it has one that fits its picture (Get it first).
  std::optional<SpriteBorder> Border(const std::string& sprite);

 private:
  std::string root_;
  std::map<std::string, unsigned> textures_;
  std::map<std::string, engine::Vector2> sizes_;
  std::optional<SpriteBorders> borders_;
};

/// True for a name that stays inside its folder: letters, digits, '_', '-', '.', ' ' and '/' between parts, no "..".
bool SafeAssetName(const std::string& name);

}  // namespace app
