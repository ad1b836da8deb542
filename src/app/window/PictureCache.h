#pragma once
// Pictures for sprites and raw images, read from PNG files in the asset folder (sprites/NAME.png,
// textures/NAME.png) into OpenGL textures the first time a name is drawn. A name without a file has no
// picture, and its widget draws as the plain rectangle of its colour.
#include <map>
#include <string>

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

 private:
  std::string root_;
  std::map<std::string, unsigned> textures_;
};

/// True for a name that stays inside its folder: letters, digits, '_', '-', '.', ' ' and '/' between parts, no "..".
bool SafeAssetName(const std::string& name);

}  // namespace app
