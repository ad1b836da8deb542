/*
 * Shows the state of a running game in a Dear ImGui window on top of the frame. Init must succeed
 * before anything else has an effect: ProcessEvent, Draw and the destructor all return at once
 * while `started_` is false. Events go in first, and Draw then builds and renders the whole
 * overlay anew each frame; nothing but ImGui's own state lasts between frames.
 */
#include "app/window/DebugOverlay.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "core/World.h"
#include "mediation/KorvaneAdsMediation.h"
#include "scene/SceneManager.h"
#include "sdk/admob/MobileAds.h"

namespace app {

namespace {
// Joins the numbers with commas: 3 and 7 give "3, 7", and an empty list gives "-", so the line
// never looks cut off.
std::string Numbers(const std::vector<int32_t>& v) {
  std::string s;
  for (int32_t n : v) s += (s.empty() ? "" : ", ") + std::to_string(n);
  return s.empty() ? "-" : s;
}
}  // namespace

bool DebugOverlay::Init(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui::DestroyContext();
    return false;
  }
  // Set only after both backends have started; a failed Init has already destroyed the context,
  // and the destructor must not do so again.
  started_ = true;
  return true;
}

DebugOverlay::~DebugOverlay() {
  if (!started_) return;
  // The backends keep their data in the ImGui context, so they shut down before it goes.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
  if (!started_ || !visible_) return false;
  // ImGui gets every event while the overlay is shown, but only clicks, the wheel and keys can be
  // claimed; mouse motion reaches the game as well.
  ImGui_ImplSDL2_ProcessEvent(&event);
  ImGuiIO& io = ImGui::GetIO();
  bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
  bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
  return (mouse && io.WantCaptureMouse) || (key && io.WantCaptureKeyboard);
}

void DebugOverlay::Draw(engine::World& world, const OverlayStats& s) {
  if (!started_ || !visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.8f);
  // False while the window is collapsed, which skips the contents; End must follow in either case.
  if (ImGui::Begin("Trevanix")) {
    ImGui::Text("frame %lld", static_cast<long long>(s.frame));
    // The first frame may have no time yet, so the rate is guarded against division by zero: 20 ms
    // gives 50 fps, 0 ms gives 0.
    ImGui::Text("frame time %.2f ms (%.0f fps), drawing %.2f ms", s.frameMilliseconds,
                s.frameMilliseconds > 0 ? 1000.0 / s.frameMilliseconds : 0.0, s.drawMilliseconds);
    ImGui::Text("scene '%s'", engine::SceneManager::Of(world).activeSceneName().c_str());
    ImGui::Text("time scale %.2f, game time %.2f s", world.clock().timeScale, world.clock().time);
    ImGui::Text("drawn: %d meshes, %d models, %d triangles, %d particles, %d widgets, %d draw calls", s.drawn.meshes,
                s.drawn.models, s.drawn.triangles, s.drawn.particles, s.drawn.widgets, s.drawn.drawCalls);
    if (s.quality) {
      // The radio buttons work on an int: each writes its own number into `q` when clicked, and
      // the result goes back through the caller's pointer, so a switch takes effect outside the
      // overlay.
      int q = *s.quality == RenderQuality::High ? 1 : 0;
      ImGui::TextUnformatted("quality:");
      ImGui::SameLine();
      ImGui::RadioButton("low", &q, 0);
      ImGui::SameLine();
      ImGui::RadioButton("high (shadows, smooth edges)", &q, 1);
      *s.quality = q == 1 ? RenderQuality::High : RenderQuality::Low;
    }
    ImGui::Text("%s%s, audio: %s", s.suspended ? "suspended" : "running", s.mouseCaptured ? ", mouse captured" : "",
                s.audioDriver.empty() ? "off" : s.audioDriver.c_str());
    if (ImGui::CollapsingHeader("Ad mediation", ImGuiTreeNodeFlags_DefaultOpen)) {
      if (auto* m = Korvane::KorvaneAdsMediation::Instance(world)) {
        ImGui::Text("initialised: %s, scene id %d, banner requested: %s", m->IsInitialized() ? "yes" : "no",
                    m->SceneId(), m->ShowingBanner() ? "yes" : "no");
        ImGui::Text("interstitial adapters: %s", Numbers(m->InitializedInterstitialAds()).c_str());
        ImGui::Text("rewarded adapters: %s", Numbers(m->InitializedRewardedAds()).c_str());
        ImGui::Text("banner adapters: %s", Numbers(m->InitializedBannerAds()).c_str());
        ImGui::Text("native adapters: %s", Numbers(m->InitializedNativeAds()).c_str());
        auto& ads = GoogleMobileAds::Api::MobileAds::Of(world);
        ImGui::Text("AdMob: %zu requests, %zu banners on screen, full-screen ad: %s", ads.requests().size(),
                    ads.banners().size(), ads.shownAd() ? ads.shownAd()->adUnitId.c_str() : "none");
      } else {
        ImGui::TextUnformatted("no mediation in this scene");
      }
    }
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app
