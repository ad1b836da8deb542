#include "shooter/ShooterTypes.h"

namespace shooter {
void RegisterShooterTypes(engine::TypeRegistry&) {}
}  // namespace shooter
