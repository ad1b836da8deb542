#pragma once
// Kinds of weapon a hit comes from; the values are stored in scene data and sent by the game as numbers.
#include <cstdint>
#include <utility>

namespace shooter {

enum class HitType : int32_t {
  Pistol = 0,
  Rifle = 1,
  Shotgun = 2,
  Sniper = 3,
  Fist = 4,
  Machete = 5,
  PistolMelee = 6,
  RifleMelee = 7,
  ShotgunMelee = 8,
  SniperMelee = 9,
  Explosion = 10,
};

}  // namespace shooter

namespace engine {
template <class E>
struct EnumNames;

template <>
struct EnumNames<shooter::HitType> {
  using H = shooter::HitType;
  static constexpr std::pair<const char*, H> values[] = {
      {"Pistol", H::Pistol},           {"Rifle", H::Rifle},
      {"Shotgun", H::Shotgun},         {"Sniper", H::Sniper},
      {"Fist", H::Fist},               {"Machete", H::Machete},
      {"PistolMelee", H::PistolMelee}, {"RifleMelee", H::RifleMelee},
      {"ShotgunMelee", H::ShotgunMelee}, {"SniperMelee", H::SniperMelee},
      {"Explosion", H::Explosion},
  };
};
}  // namespace engine
