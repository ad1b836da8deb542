#pragma once
namespace app {
/// The trevanix command line: run, check, autoplay; returns the exit code.
int RunCli(int argc, char** argv);
}  // namespace app
