#pragma once
// Load-time checks of a level manager's scene data: everything it indexes by level, character, star or
// environment without a check of its own at run time.
namespace engine {
class Validator;
}

namespace level {

class GameManager;

/// Reports each problem of the manager's data as a load error naming its field.
void CheckGameManager(const GameManager& manager, engine::Validator& v);

}  // namespace level
