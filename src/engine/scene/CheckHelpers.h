#pragma once
// What the data checks of the game's types share: how they name a list's entries and counts in their
// messages, and the check of a reference that must be set.
#include <cstddef>
#include <string>

#include "core/ObjectRef.h"
#include "scene/TypeRegistry.h"

namespace engine::checks {

/// "field[i]", the name of a list's entry.
std::string Item(const char* field, size_t i);
/// "1 entry", "3 entries".
std::string Entries(size_t n);
/// An error on the field unless the reference is set: "needs <what>".
template <class T>
void Required(Validator& v, const char* field, const ObjectRef<T>& ref, const char* what) {
  if (!ref) v.Error(field, "needs " + std::string(what));
}

}  // namespace engine::checks
