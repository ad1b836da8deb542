#pragma once
// The simulated network's answer to the requests of one ad unit or placement, and the thread the
// answers come on; shared by the desktop builds of the networks' client libraries.
#include <map>
#include <string>

namespace AdSimulation {

/// On which thread a library raises its callbacks.
enum class Delivery {
  OwnThread,  // the library's own thread, as on a phone
  Inline,     // the caller's thread, before the operation returns (load delays do not apply)
};

struct NetworkBehaviour {
  /// Whether a request is filled; unfilled requests fail with error.
  bool fill = true;
  std::string error = "No fill";
  /// Real seconds before the answer arrives [Limit: >= 0].
  double loadDelaySeconds = 0;
};

/// The answer for an id: its own, else the default one.
inline const NetworkBehaviour& BehaviourFor(const std::map<std::string, NetworkBehaviour>& byId,
                                            const NetworkBehaviour& fallback, const std::string& id) {
  auto it = byId.find(id);
  return it == byId.end() ? fallback : it->second;
}

}  // namespace AdSimulation
