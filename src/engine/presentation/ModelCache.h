#pragma once
// Models read from their files once per process and shared by every World: a model is read-only data,
// and scenes that name it load again and again (each restart, each test). A file changed on disk is
// read again.
#include <memory>
#include <string>

#include "presentation/Model.h"

namespace engine {

class ModelCache {
 public:
  /// The model in a .glb file; null with the reason in error when it is missing or unreadable.
  static std::shared_ptr<const Model> Load(const std::string& file, std::string* error);
};

}  // namespace engine
