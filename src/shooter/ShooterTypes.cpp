/*
 * Tells the type registry the names of the kit's components, their fields and methods, and checks
 * their values. RegisterShooterTypes is the entry point and runs three file-local helpers, for
 * characters, weapons and the view. Each Validate callback gets its component as const, so it
 * reports a bad value and does not repair it; Gun and NavigationMarker clamp some of the same
 * values again at run time.
 */
#include "shooter/ShooterTypes.h"

#include "presentation/Animator.h"
#include "presentation/AudioSource.h"
#include "presentation/Camera.h"
#include "scene/TypeRegistry.h"
#include "shooter/AmbientSound.h"
#include "shooter/AmmoDisplay.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Crosshair.h"
#include "shooter/Grenade.h"
#include "shooter/GrenadeButton.h"
#include "shooter/GrenadeThrower.h"
#include "shooter/Gun.h"
#include "shooter/DamageFeedback.h"
#include "shooter/HealthBar.h"
#include "shooter/NavigationMarker.h"
#include "shooter/ThirdPersonCamera.h"
#include "shooter/ThirdPersonInput.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace shooter {

using engine::Validator;

namespace {
// The space is written only before a unit, so a message without one does not end in a blank. The
// unit is dereferenced and must not be null.
std::string Amount(float value, const char* unit) { return *unit ? fmt::format("{} {}", value, unit) : fmt::format("{}", value); }
// Written as a negated comparison so that NaN, which fails every ordering test, is reported too;
// value < min would let it through.
void AtLeast(Validator& v, const char* field, float value, float min, const char* unit) {
  if (!(value >= min)) v.Error(field, "must be at least " + Amount(min, unit));
}
// The strict form of AtLeast: a value equal to min is an error, for quantities where zero makes no
// sense.
void Above(Validator& v, const char* field, float value, float min, const char* unit) {
  if (!(value > min)) v.Error(field, "must be above " + Amount(min, unit));
}

// Binds each string to a member by pointer, so renaming a C++ member leaves the registered name as
// it was; changing the string changes the name the registry knows.
void RegisterCharacter(engine::TypeRegistry& registry) {
  registry.Register<CharacterHealth>("CharacterHealth")
      .Field("MaxHealth", &CharacterHealth::MaxHealth)
      .Field("DamageMultiplier", &CharacterHealth::DamageMultiplier)
      .Field("TakesDamage", &CharacterHealth::TakesDamage)
      .Field("OnHealthChanged", &CharacterHealth::OnHealthChanged)
      .Field("OnDeath", &CharacterHealth::OnDeath)
      .Method("SetHealth", &CharacterHealth::SetHealth)
      .Method("Deal", &CharacterHealth::Deal)
      .Validate([](const CharacterHealth& h, Validator& v) {
        // A maximum of 0 is refused, while a multiplier of 0 passes.
        Above(v, "MaxHealth", h.MaxHealth, 0, "");
        AtLeast(v, "DamageMultiplier", h.DamageMultiplier, 0, "");
      });

  registry.Register<CharacterMotor>("CharacterMotor")
      .Field("WalkSpeed", &CharacterMotor::WalkSpeed)
      .Field("TurnSpeed", &CharacterMotor::TurnSpeed)
      .Field("Gravity", &CharacterMotor::Gravity)
      .Field("HitReactionTime", &CharacterMotor::HitReactionTime)
      .Field("DeathEffect", &CharacterMotor::DeathEffect)
      .Field("CharacterAnimator", &CharacterMotor::CharacterAnimator)
      .Field("Audio", &CharacterMotor::Audio)
      .Field("HitSound", &CharacterMotor::HitSound)
      .Field("DeathSound", &CharacterMotor::DeathSound)
      .Validate([](const CharacterMotor& m, Validator& v) {
        AtLeast(v, "WalkSpeed", m.WalkSpeed, 0, "m/s");
        // Unlike the speeds and times around it, which may be 0, turning needs a rate above 0.
        Above(v, "TurnSpeed", m.TurnSpeed, 0, "degrees/s");
        AtLeast(v, "Gravity", m.Gravity, 0, "m/s²");
        AtLeast(v, "HitReactionTime", m.HitReactionTime, 0, "s");
        // Dying would remove the object every enemy aims at, and the level with it.
        if (m.DeathEffect && v.object().CompareTag("Player"))
          v.Error("DeathEffect", "a \"Player\" character cannot have a death effect (its death would remove it)");
      });

  // Registers methods alone: there are no fields here, and so nothing to validate.
  registry.Register<ThirdPersonInput>("ThirdPersonInput")
      .Method("SelectWeapon", &ThirdPersonInput::SelectWeapon)
      .Method("FireOnce", &ThirdPersonInput::FireOnce)
      .Method("ThrowGrenade", &ThirdPersonInput::ThrowGrenade);
}

// Covers the guns, the component that lists them, and the three grenade components. Limits that
// depend on another field are checked here too, since a single field's range cannot express them.
void RegisterWeapons(engine::TypeRegistry& registry) {
  registry.Register<Gun>("Gun")
      .Field("Damage", &Gun::Damage)
      .Field("FireRate", &Gun::FireRate)
      .Field("MagazineSize", &Gun::MagazineSize)
      .Field("BulletsInMagazine", &Gun::BulletsInMagazine)
      .Field("SpareBullets", &Gun::SpareBullets)
      .Field("ReloadTime", &Gun::ReloadTime)
      .Field("Range", &Gun::Range)
      .Field("Type", &Gun::Type)
      .Field("ReactionDelay", &Gun::ReactionDelay)
      .Field("Muzzle", &Gun::Muzzle)
      .Field("MuzzleFlash", &Gun::MuzzleFlash)
      .Field("ImpactEffect", &Gun::ImpactEffect)
      .Field("Audio", &Gun::Audio)
      .Field("FireSound", &Gun::FireSound)
      .Field("ReloadSound", &Gun::ReloadSound)
      .Method("AddSpareBullets", &Gun::AddSpareBullets)
      .Validate([](const Gun& g, Validator& v) {
        // Gun::Fire raises a rate below 0.001 to that value, so without this check a rate of 0
        // would show up only as a gun that waits 1000 s between shots.
        Above(v, "FireRate", g.FireRate, 0, "shots/s");
        if (g.MagazineSize < 1) v.Error("MagazineSize", "must hold at least 1 bullet");
        // Tied to the other field: lowering MagazineSize to 20 while BulletsInMagazine keeps its
        // default of 30 is an error, and the message gives the 20. Gun::Update subtracts one from
        // the other to find how many bullets fit.
        if (g.BulletsInMagazine < 0 || g.BulletsInMagazine > g.MagazineSize)
          v.Error("BulletsInMagazine", fmt::format("must be 0 to MagazineSize ({})", g.MagazineSize));
        // A plain comparison is enough for these counts, as an int has no NaN.
        if (g.SpareBullets < 0) v.Error("SpareBullets", "must be at least 0");
        AtLeast(v, "ReloadTime", g.ReloadTime, 0, "s");
        Above(v, "Range", g.Range, 0, "m");
        AtLeast(v, "ReactionDelay", g.ReactionDelay, 0, "s");
      });

  registry.Register<CharacterWeapons>("CharacterWeapons")
      .Field("Guns", &CharacterWeapons::Guns)
      .Field("RightHand", &CharacterWeapons::RightHand)
      .Field("StartWeapon", &CharacterWeapons::StartWeapon)
      .Validate([](const CharacterWeapons& w, Validator& v) {
        // Each empty slot gets its own error with its index, so a list whose second entry is unset
        // reports Guns[1].
        for (size_t i = 0; i < w.Guns.size(); ++i)
          if (!w.Guns[i]) v.Error(fmt::format("Guns[{}]", i), "needs a gun");
        // The hand is needed only once there are guns, so a character with an empty list passes
        // without one.
        if (!w.Guns.empty() && !w.RightHand) v.Error("RightHand", "needs the hand object that holds the guns");
        // Kept as a signed int so that comparisons with -1 and the n - 1 in the message stay
        // signed. With 3 guns, -1 to 2 is accepted; with an empty list the upper bound is not
        // checked.
        int n = int(w.Guns.size());
        if (w.StartWeapon < -1 || (n > 0 && w.StartWeapon >= n))
          v.Error("StartWeapon", fmt::format("must be -1 (none) or a gun index 0 to {}", n - 1));
      });

  registry.Register<GrenadeThrower>("GrenadeThrower")
      .Field("GrenadeTemplate", &GrenadeThrower::GrenadeTemplate)
      .Field("Hand", &GrenadeThrower::Hand)
      .Field("ThrowSpeed", &GrenadeThrower::ThrowSpeed)
      .Field("LiftAngle", &GrenadeThrower::LiftAngle)
      .Field("ThrowTime", &GrenadeThrower::ThrowTime)
      .Validate([](const GrenadeThrower& t, Validator& v) {
        AtLeast(v, "ThrowSpeed", t.ThrowSpeed, 0, "m/s");
        // Both ends are allowed: straight down and straight up. The negated range also catches
        // NaN.
        if (!(t.LiftAngle >= -90 && t.LiftAngle <= 90)) v.Error("LiftAngle", "must be -90 to 90 degrees");
        AtLeast(v, "ThrowTime", t.ThrowTime, 0, "s");
      });

  // No check for an unset Camera, because the button then uses the current kit camera.
  registry.Register<GrenadeButton>("GrenadeButton")
      .Field("Camera", &GrenadeButton::Camera)
      .Method("Throw", &GrenadeButton::Throw);

  registry.Register<Grenade>("Grenade")
      .Field("Fuse", &Grenade::Fuse)
      .Field("Radius", &Grenade::Radius)
      .Field("Damage", &Grenade::Damage)
      .Field("BlastEffect", &Grenade::BlastEffect)
      .Validate([](const Grenade& g, Validator& v) {
        // A fuse of 0 is accepted, but a blast must have some reach.
        AtLeast(v, "Fuse", g.Fuse, 0, "s");
        Above(v, "Radius", g.Radius, 0, "m");
      });
}

// Covers the camera, the on-screen displays and the ambient sound. Several of these can use a
// component on their own object in place of an unset reference, so their checks look at both
// before reporting.
void RegisterView(engine::TypeRegistry& registry) {
  registry.Register<ThirdPersonCamera>("ThirdPersonCamera")
      .Field("Target", &ThirdPersonCamera::Target)
      .Field("PivotHeight", &ThirdPersonCamera::PivotHeight)
      .Field("ShoulderOffset", &ThirdPersonCamera::ShoulderOffset)
      .Field("Distance", &ThirdPersonCamera::Distance)
      .Field("AimRange", &ThirdPersonCamera::AimRange)
      .Field("ShakeAmplitude", &ThirdPersonCamera::ShakeAmplitude)
      .Validate([](const ThirdPersonCamera& c, Validator& v) {
        // The Camera is a separate component on the same object, not a field of this one, so it is
        // looked up through the validator's object.
        if (!v.object().GetComponent<engine::Camera>()) v.Error("Target", "the object needs a Camera component");
        AtLeast(v, "PivotHeight", c.PivotHeight, 0, "m");
        AtLeast(v, "Distance", c.Distance, 0, "m");
        Above(v, "AimRange", c.AimRange, 0, "m");
        AtLeast(v, "ShakeAmplitude", c.ShakeAmplitude, 0, "m");
      });

  registry.Register<Crosshair>("Crosshair")
      .Field("Camera", &Crosshair::Camera)
      .Field("Cross", &Crosshair::Cross)
      .Field("Opacity", &Crosshair::Opacity)
      .Field("HitMarker", &Crosshair::HitMarker)
      .Field("HitMarkerSeconds", &Crosshair::HitMarkerSeconds)
      .Validate([](const Crosshair& c, Validator& v) {
        // Either source of an image is enough; the error comes only when both are missing.
        if (!c.Cross && !v.object().GetComponent<engine::Image>())
          v.Error("Cross", "needs an image to draw (set Cross or add an Image to the object)");
        if (!(c.Opacity >= 0 && c.Opacity <= 1)) v.Error("Opacity", "must be 0 to 1");
      });

  registry.Register<DamageFeedback>("DamageFeedback")
      .Field("Target", &DamageFeedback::Target)
      .Field("Flash", &DamageFeedback::Flash)
      .Field("Markers", &DamageFeedback::Markers)
      .Field("FlashSeconds", &DamageFeedback::FlashSeconds)
      .Field("MarkerSeconds", &DamageFeedback::MarkerSeconds);
  registry.Register<HealthBar>("HealthBar")
      .Field("Target", &HealthBar::Target)
      .Field("Fill", &HealthBar::Fill)
      .Validate([](const HealthBar& b, Validator& v) {
        if (!b.Fill && !v.object().GetComponent<engine::Image>())
          v.Error("Fill", "needs an image to fill (set Fill or add an Image to the object)");
      });

  registry.Register<AmmoDisplay>("AmmoDisplay")
      .Field("Target", &AmmoDisplay::Target)
      .Field("Label", &AmmoDisplay::Label)
      .Validate([](const AmmoDisplay& d, Validator& v) {
        if (!d.Label && !v.object().GetComponent<engine::Text>())
          v.Error("Label", "needs a text to write (set Label or add a Text to the object)");
      });

  registry.Register<NavigationMarker>("NavigationMarker")
      .Field("Camera", &NavigationMarker::Camera)
      .Field("Icon", &NavigationMarker::Icon)
      .Field("EdgeMargin", &NavigationMarker::EdgeMargin)
      .Field("BottomClear", &NavigationMarker::BottomClear)
      .Validate([](const NavigationMarker& m, Validator& v) {
        // At 0.5 the inset edges meet, and the marker stays at the centre of the view. LateUpdate
        // clamps to this same range, so a value changed later cannot turn the limits of its own
        // clamps around.
        if (!(m.EdgeMargin >= 0 && m.EdgeMargin <= 0.5f)) v.Error("EdgeMargin", "must be 0 to 0.5");
        // No upper limit is set, since LateUpdate caps the resulting share at half the screen
        // height.
        if (!(m.BottomClear >= 0)) v.Error("BottomClear", "must be 0 or more");
      });

  registry.Register<AmbientSound>("AmbientSound")
      .Field("Source", &AmbientSound::Source)
      .Validate([](const AmbientSound& a, Validator& v) {
        // The same either-or rule as for the images: a set Source, or an AudioSource on this
        // object.
        if (!a.Source && !v.object().GetComponent<engine::AudioSource>())
          v.Error("Source", "needs an audio source (set Source or add an AudioSource to the object)");
      });
}
}  // namespace

// The only way into the helpers above, which have internal linkage. A new kit component needs its
// registration in one of them, or in a new helper called from here.
void RegisterShooterTypes(engine::TypeRegistry& registry) {
  // The kit's camera stands on the engine's; registering it here keeps kit scenes loadable on their own.
  engine::RegisterCameraType(registry);
  RegisterCharacter(registry);
  RegisterWeapons(registry);
  RegisterView(registry);
}

}  // namespace shooter
