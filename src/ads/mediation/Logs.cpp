/*
 * Decides per call whether a mediation line reaches the engine log, looking up the current World's
 * configuration each time.
 */
#include "mediation/Logs.h"

#include "core/Log.h"
#include "core/World.h"
#include "mediation/AdSequence.h"

namespace Korvane::Logger {

void Logs::ShowLog(std::string_view message, LogType logType) {
  // Errors leave before the World lookup, so they are logged even when no World is current.
  if (logType == LogType::Error) {
    engine::Log::Error(message);
    return;
  }
  if (logType != LogType::Warning && logType != LogType::Info) return;
  engine::World* world = engine::World::CurrentOrNull();
  SO::AdSequence* config = world ? SO::AdSequence::Instance(*world) : nullptr;
  // Without a configuration there is no Full to ask for.
  if (!config || config->logType != Base::NetworkType::LogLevel::Full) return;
  if (logType == LogType::Warning) engine::Log::Warning(message);
  else engine::Log::Info(message);
}

}  // namespace Korvane::Logger
