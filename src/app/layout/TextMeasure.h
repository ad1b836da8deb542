#pragma once
// The size a text takes when the window draws it with the bundled font (SDL_ttf): at a pixel size,
// wrapped at a box's width between words as the renderer wraps it, so a layout can be checked against
// the real glyphs without a window.
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace app {

struct TextExtent {
  int width = 0;   ///< pixels, of the widest line
  int height = 0;  ///< pixels, of all the lines
  /// A word wider than the wrap width, which the renderer breaks between letters.
  bool wordBroken = false;
};

/// The font the window draws texts in: the asset folder's bundled one, else the system's copy.
std::string BundledFontFile(const std::string& assetRoot);

class TextMeasure {
 public:
  /// Opens the font file; false (with the reason in error) when it cannot be read.
  bool Open(const std::string& fontFile, std::string* error);
  ~TextMeasure();

  /// The extent of a UTF-8 text at a pixel size wrapped at wrapWidth pixels (0: no wrapping), as the
  /// window draws it; all zero for an empty text or one the font cannot lay out.
  TextExtent Measure(const std::string& text, int pixels, int wrapWidth);

 private:
  TTF_Font* Font(int pixels);
  std::string fontFile_;
  std::map<int, TTF_Font*> fonts_;
  bool initialised_ = false;
};

}  // namespace app
