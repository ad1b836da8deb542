/*
 * Binds the widget types to the names used in scene data and attaches the checks that run on their
 * values. Shared helpers add the fields inherited from Graphic and Selectable, so each widget
 * lists only its own after them. Validators report problems through the Validator and leave the
 * values as they are. Errors mark values out of range or duplicate widgets, while a missing
 * picture is only a warning.
 */
#include "ui/UiTypes.h"

#include <filesystem>
#include <string>

#include "core/World.h"
#include "scene/TypeRegistry.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RawImage.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace engine {
namespace {
// An asset folder with pictures should have one for every sprite named; one without (test data) is not asked.
void MissingPicture(const Image& image, Validator& v) {
  // The validator may have no World, and then there is no asset root to look in.
  const World* world = v.context().world;
  if (!world || image.sprite.empty() || IsShapeSprite(image.sprite)) return;
  namespace fs = std::filesystem;
  // The error_code overloads keep a file system failure from throwing; a folder that can't be
  // examined counts as not there, and the check ends quietly.
  std::error_code ec;
  fs::path folder = fs::path(world->assetRoot()) / "sprites";
  // Sprite "heart" is looked up as sprites/heart.png under the asset root.
  if (!fs::is_directory(folder, ec) || fs::exists(folder / (image.sprite + ".png"), ec)) return;
  v.Warning("sprite", "no picture sprites/" + image.sprite + ".png; it draws as a plain rectangle");
}

// Takes and returns the builder of the concrete type T, so the caller can go on chaining T's own
// fields after the inherited ones.
template <class T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>& b) {
  return b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// Besides the fields it exposes Select as a method, so data can name it for both Button and
// Toggle.
template <class T>
TypeBuilder<T>& SelectableFields(TypeBuilder<T>& b) {
  return b.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("Select", &Selectable::Select);
}

// A second widget of a kind on one object would run its handlers twice per tap.
template <class T>
void OnePerObject(const T& self, Validator& v, const char* kind) {
  auto all = v.object().template GetComponents<T>();
  // The first widget of the kind passes and each later one reports itself, so two on one object
  // give one error, placed on the second.
  if (all.size() > 1 && all.front() != &self)
    v.Error("type", std::string("a ") + kind + " is at most one per object; this is a second one");
}
}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
  registry.RegisterStruct<ColorBlock>("ColorBlock")
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration)
      .Validate([](const ColorBlock& c, Validator& v) {
        // Written as a negated range test so that NaN, which fails every comparison, is reported
        // as well; the plain form (below 1 or above 5) would let it through.
        if (!(c.colorMultiplier >= 1 && c.colorMultiplier <= 5)) v.Error("colorMultiplier", "must be 1 to 5");
        // Zero is accepted, and NaN is caught by the same negated form.
        if (!(c.fadeDuration >= 0)) v.Error("fadeDuration", "must be at least 0 seconds");
      });

  registry.Register<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("renderMode", &Canvas::renderMode)
      .Validate([](const Canvas& c, Validator& v) {
        // Both sides must be strictly positive; 0, a negative number or NaN in either one is an
        // error.
        if (!(c.referenceResolution.x > 0 && c.referenceResolution.y > 0))
          v.Error("referenceResolution", "both sides must be above 0");
        if (!(c.matchWidthOrHeight >= 0 && c.matchWidthOrHeight <= 1)) v.Error("matchWidthOrHeight", "must be 0 to 1");
      });

  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot)
      .Validate([](const RectTransform& r, Validator& v) {
        // Equal anchors are valid and give a zero span, where sizeDelta alone sets the size. One
        // reversed axis is enough for the error, such as x 0.8 against 0.2.
        if (r.anchorMin.x > r.anchorMax.x || r.anchorMin.y > r.anchorMax.y)
          v.Error("anchorMin", "must not lie beyond anchorMax");
      });

  // Kept in a named variable because GraphicFields takes the builder by non-const reference, which
  // a temporary can't bind to.
  auto text = registry.Register<Text>("Text");
  GraphicFields(text)
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Validate([](const Text& t, Validator& v) {
        if (t.fontSize < 0) v.Error("fontSize", "must not be negative");
      });

  auto image = registry.Register<Image>("Image");
  GraphicFields(image)
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("preserveAspect", &Image::preserveAspect)
      .Validate([](const Image& i, Validator& v) {
        // The data field is bound straight to the private member and so skips the clamping of
        // SetFillAmount; an amount such as 1.2 has to be reported here.
        if (!(i.fillAmount_ >= 0 && i.fillAmount_ <= 1)) v.Error("fillAmount", "must be 0 to 1");
        // The same 0 to 3 range is applied whatever the fill method or image type.
        if (i.fillOrigin < 0 || i.fillOrigin > 3) v.Error("fillOrigin", "must be 0 to 3");
        MissingPicture(i, v);
      });

  auto raw = registry.Register<RawImage>("RawImage");
  GraphicFields(raw).Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);

  auto button = registry.Register<Button>("Button");
  SelectableFields(button).Field("onClick", &Button::onClick).Validate([](const Button& b, Validator& v) {
    OnePerObject(b, v, "Button");
  });

  auto toggle = registry.Register<Toggle>("Toggle");
  // isOn binds the private member, so reading it neither runs onValueChanged nor switches the
  // graphic; Toggle::Awake brings the graphic in line. SetIsOn is the method offered to data, and
  // it does notify on a change.
  SelectableFields(toggle)
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Validate([](const Toggle& t, Validator& v) { OnePerObject(t, v, "Toggle"); });

  registry.Register<EventSystem>("EventSystem").Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);
}

}  // namespace engine
