/*
 * Looks adapter classes up by full name in the global AdapterClasses table and runs the factory
 * found there. The header's templates cast the result to the wanted base and come back to
 * KindError when it does not fit.
 */
#include "mediation/Validator.h"

#include <fmt/format.h>

#include "mediation/AdapterClasses.h"
#include "mediation/Logs.h"

namespace Korvane::Base {

std::string Validator::FullName(std::string_view _namespace, std::string_view _classname) {
  return fmt::format("{0}.{1}", _namespace, _classname);
}

bool Validator::validateScript(std::string_view _namespace, std::string_view _classname) {
  return AdapterClasses::Global().Find(FullName(_namespace, _classname)) != nullptr;
}

Validator::Made Validator::Create(engine::World& world, std::string fullName) {
  const AdapterClasses::Factory* factory = AdapterClasses::Global().Find(fullName);
  Made made;
  made.name = std::move(fullName);
  // An unknown name leaves the adapter null, which As passes on without logging.
  if (factory) made.adapter = (*factory)(world);
  return made;
}

void Validator::KindError(const std::string& name, std::string_view kind) {
  Logger::Logs::ShowLog(fmt::format("{} is not a {}", name, kind), Logger::LogType::Error);
}

}  // namespace Korvane::Base
