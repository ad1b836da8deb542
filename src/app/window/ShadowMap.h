#pragma once
// The light's depth texture and the frame buffer that draws into it; sampled with depth comparison and
// linear filtering (each lookup a 2x2 PCF), white past its edges. Needs a current context for its
// whole life.

namespace app {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Makes the map resolution texels square; false when the driver cannot.
  bool Ensure(int resolution);
  /// Binds its frame buffer with the map's viewport and clears the depth.
  void Begin() const;
  unsigned texture() const { return texture_; }
  int resolution() const { return resolution_; }

 private:
  void Release();
  unsigned fbo_ = 0, texture_ = 0;
  int resolution_ = 0;
  bool complete_ = false;
};

}  // namespace app
