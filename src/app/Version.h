#pragma once
namespace app {
/// The program's version text.
const char* Version();
}  // namespace app
