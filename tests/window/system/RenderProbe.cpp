// Draws one frame of a window fixture scene with GlRenderer at a quality, for RenderProbeTest: writes
// OUT.png (the frame), OUT-ids.png (the object-id pass) and OUT.json (the camera's view-projection, the
// object paths by id, and whether the frame buffer kept the frame through the id pass). Adds a skinned
// model made here (a 2 m square moved 4 m along x by its one joint, its node's own 50 m lift ignored)
// at the object "Skinned". Needs a display.
//   render_probe SCENE low|high OUT
#include <SDL2/SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "EngineTypes.h"
#include "app/layout/TextMeasure.h"
#include "app/window/DrawList.h"
#include "app/window/GlRenderer.h"
#include "app/window/WindowHost.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "presentation/ModelRenderer.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "ui/UiScreen.h"

namespace {

std::shared_ptr<engine::Model> SkinnedSquare() {
  auto m = std::make_shared<engine::Model>();
  m->name = "ProbeSquare";
  m->nodes.resize(3);
  m->nodes[1].name = "Bone";
  m->nodes[1].parent = 0;
  m->nodes[1].translation = {4, 0, 0};
  m->nodes[2].name = "Square";
  m->nodes[2].parent = 0;
  m->nodes[2].translation = {0, 50, 0};
  m->nodes[2].mesh = 0;
  m->nodes[2].skin = 0;
  engine::ModelPrimitive square;
  for (engine::Vector3 p : {engine::Vector3(-1, 0, 0), engine::Vector3(1, 0, 0), engine::Vector3(1, 2, 0), engine::Vector3(-1, 2, 0)}) {
    engine::ModelVertex v;
    v.position = p;
    v.normal = {0, 0, -1};
    square.vertices.push_back(v);
  }
  square.indices = {0, 1, 2, 0, 2, 3};
  square.material = 0;
  m->meshes.resize(1);
  m->meshes[0].primitives = {square};
  m->materials.resize(1);
  m->materials[0].baseColor = {0.2f, 0.4f, 0.9f, 1};
  m->skins.resize(1);
  m->skins[0].joints = {1};
  m->skins[0].inverseBind = {glm::mat4(1)};
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_probe SCENE low|high OUT\n");
    return 2;
  }
  const std::string scene = argv[1], out = argv[3];
  std::optional<app::RenderQuality> quality = app::ParseRenderQuality(argv[2]);
  if (!quality) return 2;
  app::WindowOptions options;
  options.assetRoot = TREVANIX_TEST_DATA "/window";
  options.width = 640;
  options.height = 480;
  options.audio = false;
  std::string why;
  auto host = app::WindowHost::Open(options, &why);
  if (!host) {
    std::fprintf(stderr, "no window: %s\n", why.c_str());
    return 3;
  }
  engine::RegisterEngineTypes(engine::TypeRegistry::Global());
  engine::World world;
  world.SetAssetRoot(TREVANIX_TEST_DATA "/window");
  if (!engine::SceneManager::Of(world).LoadSceneNow(scene)) {
    std::fprintf(stderr, "scene %s did not load\n", scene.c_str());
    return 4;
  }
  engine::GameObject& skinned = world.CreateObject("Skinned");
  skinned.transform().SetPosition({-12, 0, -4});
  skinned.AddComponent<engine::ModelRenderer>()->model = SkinnedSquare();
  world.Step(0.02);

  SDL_Window* window = SDL_GL_GetCurrentWindow();
  int fw = 0, fh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window, &fw, &fh);
  SDL_GetWindowSize(window, &ww, &wh);
  app::ViewLayout layout = app::ViewLayout::Fill({float(fw), float(fh)}, {float(ww), float(wh)});
  engine::UiScreen::Of(world).view = layout.view;
  app::GlRenderer renderer;
  if (!renderer.Init(app::BundledFontFile(TREVANIX_ASSETS), options.assetRoot, &why)) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 5;
  }
  renderer.SetQuality(*quality);
  app::DrawList list = app::BuildDrawList(world, layout);
  app::RenderStats stats = renderer.Draw(list);
  std::vector<unsigned char> frame = renderer.ReadPixels(fw, fh);
  std::vector<unsigned char> ids = renderer.DrawIds(list);
  bool kept = renderer.ReadPixels(fw, fh) == frame;
  if (!app::WritePng(out + ".png", fw, fh, frame) || !app::WritePng(out + "-ids.png", fw, fh, ids)) return 6;
  glm::mat4 viewProj = list.projection * list.view;
  nlohmann::json j = {{"framebuffer", {fw, fh}}, {"objects", list.objects}, {"kept", kept},
                      {"drawCalls", stats.drawCalls}, {"shadowDrawCalls", stats.shadowDrawCalls}};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) j["viewProj"].push_back(viewProj[c][r]);
  std::ofstream(out + ".json") << j.dump(1) << "\n";
  return 0;
}
