#pragma once
// Texts drawn into OpenGL textures with SDL2_ttf, one texture per text and pixel size, kept while the
// text is on screen and let go a few frames after it leaves.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace app {

struct TextTexture {
  unsigned texture = 0;
  int width = 0;   // pixels
  int height = 0;  // pixels
  uint64_t lastUsed = 0;
};

class TextCache {
 public:
  /// Frames a text texture is kept after its last use.
  static constexpr uint64_t kKeepFrames = 90;

  /// Opens the font file; false (with the reason in error) when it cannot be read.
  bool Open(const std::string& fontFile, std::string* error);
  ~TextCache();

  /// The texture of a UTF-8 text at a pixel size, wrapped at wrapWidth pixels (0: one line per line
  /// break), its lines aligned to the column (0 left, 1 centre, 2 right); null when the text cannot be
  /// drawn.
  const TextTexture* Get(const std::string& text, int pixels, int wrapWidth, int column = 0);
  /// Ends a frame: textures unused for kKeepFrames frames are freed.
  void EndFrame();
  size_t size() const { return textures_.size(); }

 private:
  TTF_Font* Font(int pixels);
  std::string fontFile_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int, int>, TextTexture> textures_;
  uint64_t frame_ = 0;
  bool initialised_ = false;  // this cache started SDL_ttf
};

}  // namespace app
