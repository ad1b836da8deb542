/*
 * Opens an SDL2 window with an OpenGL context and drives a World through it one frame at a time.
 * Open builds a State holding every resource, and RunFrame works on that State: scripted events go
 * into SDL's queue, the queue is drained into the InputMapper, the resulting FrameInput becomes
 * clicks and player input, the World steps, and a DrawList is built, drawn and swapped. Input
 * arrives in window points while widgets live in framebuffer pixels, so a ViewLayout made afresh
 * each frame converts between them. Screenshots reuse that frame's draw list, so the picture and
 * its JSON describe the same moment.
 */
#include "app/window/WindowHost.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <cmath>

#include "app/WidgetWait.h"
#include "app/layout/TextMeasure.h"
#include "app/window/AudioPlayer.h"
#include "app/window/DebugOverlay.h"
#include "app/window/DrawList.h"
#include "app/window/GlRenderer.h"
#include "app/window/InputMapper.h"
#include "app/window/LevelInput.h"
#include "app/window/SupplyKeys.h"
#include "app/window/SdlEvents.h"
#include "app/window/TestAdScreen.h"
#include "app/window/WidgetPicker.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Device.h"
#include "presentation/AudioListener.h"
#include "presentation/Camera.h"
#include "shooter/ThirdPersonInput.h"
#include "ui/Canvas.h"
#include "ui/UiInput.h"
#include "ui/UiPicker.h"

namespace app {

using engine::Vector2;

// Everything the host owns, kept in one heap object whose address stays the same when ownership
// moves into the WindowHost; the default handlers rely on that.
struct WindowHost::State {
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<DebugOverlay> overlay;
  std::unique_ptr<AudioPlayer> audio;
  InputMapper input;
  TestAdScreen ads;
  CloseHandler close;
  std::function<void(engine::World&)> back;
  // Number of the frame being run, from 0; it goes up at the end of RunFrame, so scripted frame
  // numbers compare directly with it.
  int64_t frame = 0;
  int screenshots = 0;
  int refreshRate = 60;
  uint64_t lastCounter = 0;
  // Taken after the 0.25 s clamp in RunFrame, so it reads at most 250 however long a stall was.
  double lastFrameMs = 0;
  double lastDrawMs = 0;
  RenderStats lastDrawn;
  WindowHost::FrameTimes times;
  // Not owned; only compared, to notice that RunFrame was given a different World.
  engine::World* attached = nullptr;
  // The three wait lists run parallel to the option lists: entry i belongs to event or shot i,
  // including those that do not wait for a widget.
  std::vector<WidgetWait> clickWaits;  // per scripted event
  std::vector<WidgetWait> shotWaits;   // per screenshot
  std::vector<WidgetWait> idShotWaits;  // per object-id screenshot
  // Starts from the options; the overlay gets a pointer to it, so it can change between frames.
  RenderQuality quality = RenderQuality::High;
  bool captured = false;               // the pointer, at the end of the last frame

  // Members would be destroyed only after this body, when the context, the window and SDL are
  // already gone, hence the explicit resets first. The null checks matter because Open can give up
  // half way and still end here.
  ~State() {
    overlay.reset();
    renderer.reset();  // its OpenGL objects go while the context is still there
    audio.reset();
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
  }
};

namespace {
// Turns a difference of two performance counter readings into seconds; the counter's frequency
// depends on the platform.
double Seconds(uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

// Turns a scripted event into SDL events on the normal queue, which RunFrame polls right
// afterwards, so it passes through the same overlay and mapping steps as real input in the same
// frame. A widget that cannot be found is logged and skipped.
void Push(const ScriptedEvent& e, engine::World& world, const ViewLayout& layout) {
  SDL_Event ev{};
  Vector2 at = e.position;
  if (e.kind == ScriptedEvent::Kind::ClickObject) {
    engine::GameObject* go = world.Find(e.path);
    engine::Rect r;
    if (!go || !WidgetRect(*go, layout, r)) {
      engine::Log::Warningf("window: no widget at '{}' to click", e.path);
      return;
    }
    // Widget rectangles are in framebuffer pixels but SDL mouse events carry window points, so the
    // centre is converted back before it is sent.
    at = layout.FramebufferToWindow(r.center());
  }
  if (e.kind == ScriptedEvent::Kind::Close) {
    ev.type = SDL_QUIT;
    SDL_PushEvent(&ev);
    return;
  }
  if (e.kind != ScriptedEvent::Kind::Key) {
    // Press and release are queued together, so the whole click falls within one frame.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      ev = {};
      ev.type = type;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.button.clicks = 1;
      ev.button.x = int(std::lround(at.x));
      ev.button.y = int(std::lround(at.y));
      SDL_PushEvent(&ev);
    }
    return;
  }
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    ev = {};
    ev.type = type;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.scancode = SDL_Scancode(ScancodeOfKey(e.key));
    // The symbol follows from the scancode through the current keyboard layout, so both fields
    // agree as they would for a real key.
    ev.key.keysym.sym = SDL_GetKeyFromScancode(ev.key.keysym.scancode);
    SDL_PushEvent(&ev);
  }
}

// The rectangle starts at the corner, not the centre: a centre of (100, 50) with radius 20 gives
// (80, 30, 40, 40).
UiItem Disc(std::string path, Vector2 centre, float radius, engine::Color color) {
  UiItem i;
  i.path = std::move(path);
  i.sprite = "Disc";
  i.rect = {centre.x - radius, centre.y - radius, radius * 2, radius * 2};
  i.color = color;
  return i;
}

// Appends the on-screen stick and fire button after the items already in the list. Positions and
// radii come in window points; both sides of each disc use the vertical pixel ratio, which keeps
// it round. With a stick radius of 60 and a ratio of 2, the stick is drawn with radius 120 and the
// knob with 60 * 0.45 * 2 = 54.
void AddTouchControls(const TouchControls& t, const ViewLayout& l, DrawList& list) {
  if (!t.visible) return;
  Vector2 r = l.pixelRatio();
  auto at = [&](Vector2 p) { return l.WindowToFramebuffer(p); };
  list.ui.push_back(Disc("Touch/Stick", at(t.stickCenter), t.stickRadius * r.y, {1, 1, 1, 0.18f}));
  list.ui.push_back(Disc("Touch/Knob", at(t.knob), t.stickRadius * 0.45f * r.y, {1, 1, 1, 0.45f}));
  list.ui.push_back(Disc("Touch/Fire", at(t.fireCenter), t.fireRadius * r.y,
                         t.firing ? engine::Color{1, 0.3f, 0.2f, 0.7f} : engine::Color{1, 0.3f, 0.2f, 0.4f}));
}
}  // namespace

bool WriteWidgetList(const std::filesystem::path& file, const DrawList& list) {
  nlohmann::json widgets = nlohmann::json::array();
  for (const UiItem& i : list.ui)
    widgets.push_back({{"path", i.path},
                       {"kind", i.kind == UiKind::Text ? "text" : i.kind == UiKind::RawImage ? "rawImage" : "image"},
                       {"rect", {i.rect.x, i.rect.y, i.rect.width, i.rect.height}},
                       {"color", {i.color.r, i.color.g, i.color.b, i.color.a}},
                       {"sprite", i.sprite},
                       {"sliced", i.imageType == engine::ImageType::Sliced},
                       {"control", i.control},
                       {"text", i.text}});
  // Meshes and models share one array of paths, meshes first, so a reader cannot tell the two
  // apart from it.
  nlohmann::json meshes = nlohmann::json::array();
  for (const MeshItem& m : list.meshes) meshes.push_back(m.path);
  for (const ModelItem& m : list.models) meshes.push_back(m.path);
  nlohmann::json out = {{"framebuffer", {list.layout.framebuffer.x, list.layout.framebuffer.y}},
                        {"view", {list.layout.view.x, list.layout.view.y, list.layout.view.width, list.layout.view.height}},
                        {"widgets", widgets},
                        {"meshes", meshes},
                        {"objects", list.objects}};
  // The folder is not created here; RunFrame calls WritePng first, which makes it. If opening
  // fails the stream stays in its failed state, so the final test covers opening and writing
  // alike.
  std::ofstream f(file);
  f << out.dump(1) << "\n";
  return bool(f);
}

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba) {
  // Guards the encoder against reading past the buffer: 1280 by 720 needs 3686400 bytes. The casts
  // make the product in size_t, where int could overflow.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
  std::error_code ec;
  // The error code overload does not throw when a folder cannot be made; the failure then shows up
  // as a failed write below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

// Builds the host step by step and returns null at the first step it cannot do without. A missing
// overlay or missing sound only logs a warning.
std::unique_ptr<WindowHost> WindowHost::Open(const WindowOptions& options, std::string* whyNot) {
  // Returns a null pointer that converts to the result type, so each failure is a single return;
  // whyNot may be null.
  auto fail = [&](std::string why) {
    if (whyNot) *whyNot = std::move(why);
    return nullptr;
  };
  if (options.width <= 0 || options.height <= 0) return fail("the window size must be above 0");
  // Touches reach the game as touches; the mouse events SDL also makes from them are filtered out.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::string why = std::string("no display (") + SDL_GetError() + ")";
    // The reason is copied into a string first, because SDL owns the text SDL_GetError points to.
    SDL_Quit();
    return fail(why);
  }
  // Without a display SDL falls back to drawing off the screen; nobody would see that window, so it
  // counts as none unless SDL_VIDEODRIVER asks for it by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // The match must be exact: with the variable set to a list such as "x11,dummy", a dummy driver
  // still counts as no display.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
    return fail("no display (SDL has only its " + driver + " video driver)");
  }
  // From here on an early return destroys the State, whose destructor undoes whatever was set up;
  // the returns above had to shut SDL down themselves.
  auto s = std::make_unique<State>();
  s->options = options;
  for (const ScriptedEvent& e : options.events) s->clickWaits.emplace_back(e.frame, e.afterReachable);
  for (const ScriptedShot& shot : options.screenshots) s->shotWaits.emplace_back(shot.frame, shot.afterReachable);
  for (const ScriptedShot& shot : options.idScreenshots) s->idShotWaits.emplace_back(shot.frame, shot.afterReachable);
  s->quality = options.quality;
  // These attributes must be set before the window is created, since SDL picks the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
  if (!s->window) return fail(std::string("no window (") + SDL_GetError() + ")");
  s->gl = SDL_GL_CreateContext(s->window);
  if (!s->gl) return fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
  SDL_GL_MakeCurrent(s->window, s->gl);
  // Asks for swaps in step with the display. The result is not checked because a driver may
  // refuse; the delay at the end of RunFrame limits the rate as well.
  SDL_GL_SetSwapInterval(1);
  s->renderer = std::make_unique<GlRenderer>();
  std::string error;
  if (!s->renderer->Init(BundledFontFile(options.assetRoot), options.assetRoot, &error)) return fail("the renderer cannot start: " + error);
  s->overlay = std::make_unique<DebugOverlay>();
  if (!s->overlay->Init(s->window, s->gl)) engine::Log::Warning("window: the debugging overlay cannot start");
  if (options.audio) {
    s->audio = std::make_unique<AudioPlayer>();
    if (!s->audio->Open((std::filesystem::path(options.assetRoot) / "audio").string(), &error)) {
      engine::Log::Warningf("window: no sound ({})", error);
      // A null player means silence; later uses test the pointer.
      s->audio.reset();
    }
  }
  SDL_DisplayMode mode;
  // The display index is negative on error, hence the max. SDL reports a rate of 0 when it is
  // unknown, and then the default of 60 stays, which keeps 1.0 / refreshRate finite.
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(s->window)), &mode) == 0 && mode.refresh_rate > 0)
    s->refreshRate = mode.refresh_rate;
  // A plain pointer is enough, as both lambdas are stored inside the State they point to.
  State* raw = s.get();
  s->close = [raw](engine::World& world) {
    for (const std::string& path : raw->options.exitButtons)
      if (engine::UiInput::Click(world, path)) return false;  // the exit panel asks; its yes quits
    return true;
  };
  s->back = [raw](engine::World& world) {
    if (EndPanelUp(world)) return;  // a finished level has nothing to pause or resume
    for (const std::string& path : raw->options.backButtons)
      if (engine::UiInput::Click(world, path)) return;
  };
  // Set last, so that the time spent opening the window does not count towards the first frame.
  s->lastCounter = SDL_GetPerformanceCounter();
  engine::Log::Infof("window: {}x{} at {} Hz, OpenGL {}, audio {}", options.width, options.height, s->refreshRate,
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                     s->audio ? s->audio->driver() : std::string("off"));
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<WindowHost>(new WindowHost(std::move(s)));
}

WindowHost::WindowHost(std::unique_ptr<State> state) : s_(std::move(state)) {}
// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares it.
WindowHost::~WindowHost() = default;

// The handler must hold a function: RunFrame calls it without a test, and an empty std::function
// throws. The same goes for the back handler.
void WindowHost::SetCloseHandler(CloseHandler handler) { s_->close = std::move(handler); }
void WindowHost::SetBackHandler(std::function<void(engine::World&)> handler) { s_->back = std::move(handler); }
int64_t WindowHost::frame() const { return s_->frame; }
const WindowHost::FrameTimes& WindowHost::lastFrame() const { return s_->times; }
int WindowHost::screenshotsWritten() const { return s_->screenshots; }

// Runs the frame in a fixed order: scripted events, queued events, actions and clicks, step,
// sound, drawing, screenshots, swap. A request to end only clears keepGoing, so the frame is still
// finished and drawn before false is returned.
bool WindowHost::RunFrame(engine::World& world, const FrameHook& hook) {
  State& s = *s_;
  if (s.attached != &world) {
    s.attached = &world;
    // A different World starts with a fresh ad screen, so nothing shown over the previous one
    // carries over.
    s.ads = TestAdScreen();
  }
  s.ads.Attach(world);
  uint64_t frameStart = SDL_GetPerformanceCounter();
  // A stall, such as a dragged window or a slow load, is cut to 0.25 s: after 2 s without a frame
  // the game moves on by 0.25 s rather than in one huge step.
  double real = std::min(0.25, Seconds(frameStart - s.lastCounter));
  s.lastFrameMs = real * 1000;
  s.lastCounter = frameStart;

  int ww = 0, wh = 0, fw = 0, fh = 0;
  SDL_GetWindowSize(s.window, &ww, &wh);
  SDL_GL_GetDrawableSize(s.window, &fw, &fh);
  // On a high-density display the two sizes differ, for instance 1280x720 points against 2560x1440
  // pixels, so both go into the layout.
  ViewLayout layout = ViewLayout::Fill({float(fw), float(fh)}, {float(ww), float(wh)});
  // Whether a player's click would reach the widget now: the pointer free, no full-screen ad, and the
  // widget shown with nothing over it.
  auto clickable = [&](const std::string& path) {
    if (s.captured || s.ads.showing()) return false;
    engine::GameObject* go = world.Find(path);
    return go && engine::Reachable(world, layout.view, *go);
  };

  for (size_t i = 0; i < s.options.events.size(); ++i) {
    const ScriptedEvent& e = s.options.events[i];
    if (!e.whenReachable) {
      if (e.frame == s.frame) Push(e, world, layout);
      continue;
    }
    // A click a player makes once the widget is there to be clicked: shown, uncovered, the pointer free.
    if (s.clickWaits[i].Due(s.frame, clickable(e.path))) {
      engine::Log::Infof("window: frame {}: click {}", s.frame, e.path);
      Push(e, world, layout);
    }
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // An event the overlay claims goes no further, so it does not also act on the game.
    if (s.overlay && s.overlay->ProcessEvent(ev)) continue;
    if (auto ie = ToInputEvent(ev, {float(ww), float(wh)})) s.input.Handle(*ie);
  }

  s.input.SetWindowSize({float(ww), float(wh)});
  // Taps by path (the scripted player, Escape's back buttons) hit-test the screen the player sees.
  engine::UiScreen::Of(world).view = layout.view;
  s.input.SetWidgetHit([&](Vector2 p) {
    // While an ad shows, every point counts as being on a widget.
    return s.ads.showing() || WidgetAt(world, layout, layout.WindowToFramebuffer(p)) != nullptr;
  });
  engine::GameObject* player = world.FindWithTag("Player");
  auto* playerInput = player ? player->GetComponent<shooter::ThirdPersonInput>() : nullptr;
  s.input.SetPlaying(PlayerTakesInput(world, s.ads.showing()));
  FrameInput in = s.input.TakeFrame();
  SDL_SetRelativeMouseMode(s.input.mouseCaptured() ? SDL_TRUE : SDL_FALSE);
  if (s.input.mouseCaptured() != s.captured) {
    // Kept for the next frame, where clickable refuses scripted clicks while the pointer is
    // captured.
    s.captured = s.input.mouseCaptured();
    engine::Log::Infof("window: frame {}: pointer {}", s.frame, s.captured ? "captured for aiming" : "released");
  }

  bool keepGoing = true;
  if (in.toggleFullscreen) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of several bits, one shared with exclusive full
    // screen, so the masked value is compared with the whole flag.
    bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  if (in.toggleOverlay && s.overlay) s.overlay->Toggle();
  if (in.close && s.close(world)) keepGoing = false;
  if (in.back && !s.ads.showing()) s.back(world);
  for (Vector2 c : in.clicks) {
    Vector2 p = layout.WindowToFramebuffer(c);
    // The ad screen gets each click first; only one it does not take goes on to the game's
    // widgets.
    if (!s.ads.Click(world, layout, p)) ClickAt(world, layout, p);
  }
  if (in.useHealthKit) PressSupplyKey(world, SupplyKey::HealthKit);
  if (in.useAmmoRefill) PressSupplyKey(world, SupplyKey::AmmoRefill);

  // A fixed step wins over real time. If the clock has not advanced at all, one refresh period is
  // used, 1/60 s at 60 Hz, so the step is not 0.
  double dt = s.options.fixedDt.value_or(real > 0 ? real : 1.0 / s.refreshRate);
  bool suspended = s.input.suspended();
  engine::AudioListener::Of(world).SetMute(suspended);
  // The lower bound of 1 avoids dividing by zero when the view has no height.
  if (engine::Camera* cam = engine::Camera::Current(world)) cam->aspect = layout.view.width / std::max(1.0f, layout.view.height);
  if (engine::ScreenSize phone = layout.PhoneScreen(); world.device().screen() != phone) world.device().SetScreen(phone);
  uint64_t stepStart = SDL_GetPerformanceCounter();
  // While suspended the hook, the step and the ads all stand still, yet drawing and the frame
  // count go on, so such frames still use up WindowOptions::frames.
  if (!suspended) {
    if (s.input.playing()) playerInput->Give(in.character);
    // The hook gets the same dt as the step, which is the fixed one when set, and runs before it,
    // so its changes count in this very step.
    if (hook) hook(world, dt);
    world.Step(dt);
    s.ads.Update(world, dt);
  }
  s.times.step = Seconds(SDL_GetPerformanceCounter() - stepStart);
  if (s.audio) s.audio->Sync(world);

  uint64_t drawStart = SDL_GetPerformanceCounter();
  DrawList list = BuildDrawList(world, layout);
  s.ads.AddItems(world, list);
  AddTouchControls(s.input.touchControls(), layout, list);
  // Set every frame because the overlay may have changed the value; the overlay is drawn after the
  // scene, so a switch shows from the next frame.
  s.renderer->SetQuality(s.quality);
  s.lastDrawn = s.renderer->Draw(list);
  s.lastDrawMs = Seconds(SDL_GetPerformanceCounter() - drawStart) * 1000;
  if (s.overlay)
    s.overlay->Draw(world, {s.frame, s.lastFrameMs, s.lastDrawMs, s.lastDrawn, suspended, s.input.mouseCaptured(),
                            s.audio ? s.audio->driver() : std::string(), &s.quality});
  // Runs after the step and before the swap: reachability is judged on the World just drawn, and
  // the back buffer's contents are undefined once swapped.
  for (size_t i = 0; i < s.options.screenshots.size(); ++i) {
    const ScriptedShot& shot = s.options.screenshots[i];
    const std::filesystem::path& file = shot.file;
    const bool due = shot.reachable.empty() ? shot.frame == s.frame
                                            : s.shotWaits[i].Due(s.frame, clickable(shot.reachable));
    if (due) {
      // The JSON is attempted only when the PNG succeeded, and the shot counts only when both were
      // written.
      if (WritePng(file, fw, fh, s.renderer->ReadPixels(fw, fh)) && WriteWidgetList(file.string() + ".json", list)) {
        ++s.screenshots;
        engine::Log::Infof("screenshot of frame {}: {}", s.frame, file.string());
      } else {
        engine::Log::Errorf("cannot write the screenshot {}", file.string());
      }
    }
  }
  for (size_t i = 0; i < s.options.idScreenshots.size(); ++i) {
    const ScriptedShot& shot = s.options.idScreenshots[i];
    const bool due = shot.reachable.empty() ? shot.frame == s.frame
                                            : s.idShotWaits[i].Due(s.frame, clickable(shot.reachable));
    if (!due) continue;
    if (WritePng(shot.file, fw, fh, s.renderer->DrawIds(list)) && WriteWidgetList(shot.file.string() + ".json", list)) {
      // Shares the counter with plain screenshots; RunSceneWindowed compares it with the size of
      // both lists together.
      ++s.screenshots;
      engine::Log::Infof("object-id screenshot of frame {}: {}", s.frame, shot.file.string());
    } else {
      engine::Log::Errorf("cannot write the object-id screenshot {}", shot.file.string());
    }
  }
  SDL_GL_SwapWindow(s.window);
  // Unlike lastDrawMs, this includes the overlay, the screenshots and any wait inside the swap.
  s.times.draw = Seconds(SDL_GetPerformanceCounter() - drawStart);
  s.times.frame = Seconds(SDL_GetPerformanceCounter() - frameStart);
  // Never faster than the display: the game's per-frame motions are tuned to it.
  double budget = 1.0 / s.refreshRate;
  // The delay comes after the times are taken, so they leave it out. At 60 Hz a frame of 10 ms
  // leaves 6.67 ms, which is cut to a delay of 6 ms.
  if (s.options.capFrameRate && s.times.frame < budget) SDL_Delay(Uint32((budget - s.times.frame) * 1000));

  ++s.frame;
  if (world.device().quitRequested()) keepGoing = false;
  // Tested after the increment: with a limit of 1, frame 0 runs, the counter becomes 1 and the
  // loop ends.
  if (s.options.frames && s.frame >= *s.options.frames) keepGoing = false;
  return keepGoing;
}

// The limit is compared with the host's total frame count, while the result counts only the frames
// of this call.
int64_t WindowHost::Run(engine::World& world, const FrameHook& hook) {
  int64_t start = s_->frame;
  // RunFrame tests the limit only after running a frame, so a limit of 0 has to be caught here.
  if (s_->options.frames && *s_->options.frames <= 0) return 0;
  while (RunFrame(world, hook)) {
  }
  // The host may live on after the loop, so its sounds are stopped here rather than left to the
  // destructor.
  if (s_->audio) s_->audio->StopAll();
  return s_->frame - start;
}

}  // namespace app
