#pragma once
// An off-screen frame buffer with a colour (RGBA8) and a depth renderbuffer, multisampled or not, made
// again when its size or sample count changes. Needs a current context for its whole life.

namespace app {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Makes the target fit a size and a sample count (0: not multisampled); false when the driver
  /// cannot make it complete.
  bool Ensure(int width, int height, int samples);
  /// Binds it for drawing and reading.
  void Bind() const;
  unsigned framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
  bool complete_ = false;
};

}  // namespace app
