// Renderers and materials in a loaded scene: shared materials by name, each renderer's own copy on
// first access, named colours and texture offsets, shaders by name, and bad data as load errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/presentation/PresentationScene.h"
#include "presentation/MaterialLibrary.h"
#include "presentation/MeshRenderer.h"

using namespace engine;
using presentationtest::PresentationScene;
using ::testing::HasSubstr;

namespace {

// Loads the "Renderers" scene and runs one frame before each test.
class Renderers : public PresentationScene {
 protected:
  void SetUp() override {
    Load("Renderers");
    Frames(1);
  }
  // Looks the renderer up again on each call, so the tests can name it by its path instead of
  // keeping references.
  MeshRenderer& R(const std::string& path) { return Get<MeshRenderer>(path); }
};

TEST_F(Renderers, NamedMaterialsAreSharedAndInlineOnesAreNot) {
  ASSERT_TRUE(R("A").sharedMaterial);
  // Compares pointers, not values: two renderers naming the same material hold one object, and the
  // library hands out that same object.
  EXPECT_EQ(R("A").sharedMaterial, R("B").sharedMaterial);
  EXPECT_EQ(R("A").sharedMaterial, MaterialLibrary::Of(w).Load("Red"));
  EXPECT_EQ(R("A").sharedMaterial->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(R("A").sharedMaterial->GetTexture("_MainTex"), "Bricks");
  EXPECT_EQ(R("A").sharedMaterial->shader().name(), "Standard");
  // Inline materials are separate objects for each renderer, so changing one cannot show on the
  // other.
  EXPECT_NE(R("C").sharedMaterial, R("D").sharedMaterial);
  EXPECT_EQ(R("C").sharedMaterial->shader().name(), "Unlit/Color");
  EXPECT_EQ(R("C").sharedMaterial->color(), (Color{0, 1, 0, 1}));
}

TEST_F(Renderers, OwnMaterialIsIndependentOfTheSharedOneAndOfOtherRenderers) {
  // Keeps its own hold on the shared material, because the first material() call below replaces
  // the pointer in A's sharedMaterial with the copy.
  std::shared_ptr<Material> red = R("A").sharedMaterial;
  Material& a = R("A").material();
  EXPECT_NE(&a, red.get());
  EXPECT_EQ(a.color(), red->color()) << "the copy starts with the shared values";
  EXPECT_EQ(&R("A").material(), &a) << "made once, on first access";
  EXPECT_EQ(R("A").sharedMaterial.get(), &a) << "from then on it is the renderer's material";
  EXPECT_TRUE(R("A").hasOwnMaterial());

  // Changes a named colour, a texture offset and the main colour on the copy, so that a copy
  // sharing any of the three with its source is caught below.
  a.SetColor("_EmissionColor", {0, 0, 1, 1});
  a.SetTextureOffset("_MainTex", {0.25f, 0.5f});
  a.SetColor(Color::White());
  // The shared material still reads opaque black, not the blue just written to the copy.
  EXPECT_EQ(red->GetColor("_EmissionColor"), (Color{0, 0, 0, 1}));
  EXPECT_EQ(red->mainTextureOffset(), Vector2(0, 0));
  EXPECT_EQ(red->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(R("B").sharedMaterial, red);
  EXPECT_FALSE(R("B").hasOwnMaterial());

  // B's copy is made after A's was changed. It must come from the shared material, so its texture
  // offset is still (0, 0) and not A's (0.25, 0.5).
  Material& b = R("B").material();
  EXPECT_NE(&b, &a);
  b.SetColor("_EmissionColor", {1, 1, 0, 1});
  EXPECT_EQ(a.GetColor("_EmissionColor"), (Color{0, 0, 1, 1}));
  EXPECT_EQ(a.GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
  EXPECT_EQ(b.GetTextureOffset("_MainTex"), Vector2(0, 0));
}

TEST_F(Renderers, AssigningAnotherSharedMaterialMakesTheNextCopyFromIt) {
  // A plain reference that keeps nothing alive, so nothing is read through it once another
  // material is assigned to A.
  Material& first = R("A").material();
  first.SetColor({0.5f, 0.5f, 0.5f, 1});
  // Assigning the pointer is enough to end A's ownership of its copy; no other call tells the
  // renderer. The next material() then copies C's green unlit material, not the grey one made
  // before.
  R("A").sharedMaterial = R("C").sharedMaterial;
  EXPECT_FALSE(R("A").hasOwnMaterial());
  Material& second = R("A").material();
  EXPECT_EQ(second.shader().name(), "Unlit/Color");
  EXPECT_EQ(second.color(), (Color{0, 1, 0, 1}));
  // The new copy replaced the pointer in A again, so C keeps its own material to itself.
  EXPECT_NE(R("A").sharedMaterial, R("C").sharedMaterial);
}

TEST_F(Renderers, ARendererWithoutMaterialGetsADefaultOneOnAccess) {
  // Added from code with no data, so sharedMaterial starts out null and material() has nothing to
  // copy. It must build a white Standard material instead of failing.
  MeshRenderer* r = w.CreateObject("Late").AddComponent<MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial, nullptr);
  EXPECT_EQ(r->material().shader().name(), "Standard");
  EXPECT_EQ(r->material().color(), Color::White());
}

TEST_F(Renderers, MeshesAndTheEnabledSwitchComeFromData) {
  EXPECT_EQ(R("A").mesh.primitive, PrimitiveType::Cube);
  EXPECT_EQ(R("B").mesh.primitive, PrimitiveType::Sphere);
  EXPECT_TRUE(R("A").enabled());
  // The ramp's mesh is given by vertices and triangles instead of a primitive's name, so it reads
  // as Custom with one triangle. It is also the renderer that its data switches off.
  MeshRenderer& ramp = R("Ramp");
  EXPECT_FALSE(ramp.enabled());
  EXPECT_EQ(ramp.mesh.primitive, PrimitiveType::Custom);
  EXPECT_EQ(ramp.mesh.triangleCount(), 1);
  EXPECT_EQ(ramp.mesh.vertices[2], Vector3(0, 1, 1));
}

TEST(Materials, ShadersAreFoundByTheirExactNames) {
  struct Case {
    const char* name;
    bool known;
  };
  // The last three must fail: a different case, the part of a name before the slash, and an empty
  // name. Find returns null for them, so callers have to check before dereferencing.
  for (Case c : {Case{"Standard", true}, Case{"Unlit/Color", true}, Case{"Unlit/Texture", true},
                 Case{"Particles/Standard Unlit", true}, Case{"standard", false}, Case{"Unlit", false},
                 Case{"", false}}) {
    const Shader* s = Shader::Find(c.name);
    EXPECT_EQ(s != nullptr, c.known) << c.name;
    if (s) {
      EXPECT_EQ(s->name(), c.name);
    }
  }
}

TEST(Materials, NewMaterialsAndCopiedProperties) {
  Material source(*Shader::Find("Standard"));
  source.SetColor("_EmissionColor", {1, 0.5f, 0, 1});
  source.SetTextureOffset("_MainTex", {0.1f, 0.2f});
  source.SetTextureScale("_MainTex", {2, 2});
  source.SetFloat("_Glossiness", 0.7f);
  source.SetTexture("_MainTex", "Sparks");

  // The target has a different shader from the source, which lets the test tell copied properties
  // from a copied shader.
  Material m(*Shader::Find("Particles/Standard Unlit"));
  m.SetName("Glow");
  EXPECT_EQ(m.color(), Color::White());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Clear()) << "a colour never set reads as clear black";
  // Checked before the copy, so the 0.7 read later can only have come from the source.
  EXPECT_FALSE(m.HasProperty("_Glossiness"));
  // Takes over colours, floats, textures and their offsets and scales, while the target's shader
  // and name stay.
  m.CopyPropertiesFromMaterial(source);
  EXPECT_EQ(m.shader().name(), "Particles/Standard Unlit") << "the shader stays";
  EXPECT_EQ(m.name(), "Glow");
  EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.1f, 0.2f));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(2, 2));
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f);
  EXPECT_EQ(m.GetTexture("_MainTex"), "Sparks");
  source.SetColor("_EmissionColor", Color::Red());
  EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{1, 0.5f, 0, 1})) << "values are copied, not linked";
}

struct BadRenderer {
  const char* name;
  // JSON text of the whole fields object, pasted into the scene as it stands.
  const char* fields;  // the MeshRenderer's fields
  // Dots lead to the nested value at fault, as in sharedMaterial.colors._EmissionColor. A fault
  // inside a material's file is reported on sharedMaterial itself, with the file named in the
  // message.
  const char* field;   // expected field of the error
  const char* message; // expected part of the message
};

class RendererData : public PresentationScene, public ::testing::WithParamInterface<BadRenderer> {};

TEST_P(RendererData, BadDataIsALoadError) {
  // The renderer sits on a child, so the expected path also shows that parent and child names are
  // joined with a slash.
  std::string scene = std::string(R"({"objects": [{"name": "Hall", "children": [{"name": "Lamp", "components": [
      {"type": "MeshRenderer", "fields": )") + GetParam().fields + "}]}]}]}";
  auto errors = ErrorsOf(scene);
  // Requires exactly one error, so a fault that is reported twice fails here as well.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
  EXPECT_EQ(errors[0].file, "inline.json");
  EXPECT_EQ(errors[0].objectPath, "Hall/Lamp");
  EXPECT_EQ(errors[0].field, GetParam().field);
  EXPECT_THAT(errors[0].message, HasSubstr(GetParam().message));
}

// The two mesh cases each break one rule. Indices 0, 1, 2 come in threes but 2 is past the last of
// 2 vertices; indices 0, 1 are both in range but do not fill a triangle. The last argument names
// the cases, and gtest needs those names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Materials, RendererData,
    ::testing::Values(
        BadRenderer{"InlineUnknownShader", R"({"sharedMaterial": {"shader": "Toon/Outline"}})", "sharedMaterial.shader",
                    "unknown shader 'Toon/Outline'"},
        BadRenderer{"FileUnknownShader", R"({"sharedMaterial": "Toon"})", "sharedMaterial",
                    "Toon.json: shader: unknown shader 'Toon/Outline'"},
        BadRenderer{"MissingMaterialFile", R"({"sharedMaterial": "Chrome"})", "sharedMaterial", "Chrome.json"},
        BadRenderer{"MaterialNameLeavesTheFolder", R"({"sharedMaterial": "../scenes/Gate"})", "sharedMaterial",
                    "not a material name"},
        BadRenderer{"BadColour", R"({"sharedMaterial": {"colors": {"_EmissionColor": "orange"}}})",
                    "sharedMaterial.colors._EmissionColor", "expected a colour"},
        BadRenderer{"UnknownMaterialKey", R"({"sharedMaterial": {"colour": [1, 1, 1]}})", "sharedMaterial.colour",
                    "no key 'colour'"},
        BadRenderer{"UnknownPrimitive", R"({"mesh": "Cone"})", "mesh", "unknown primitive 'Cone'"},
        BadRenderer{"TriangleIndexOutOfRange", R"({"mesh": {"vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1, 2]}})",
                    "mesh.triangles", "outside the 2 vertices"},
        BadRenderer{"TrianglesNotInThrees", R"({"mesh": {"vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1]}})",
                    "mesh.triangles", "not a multiple of 3"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
