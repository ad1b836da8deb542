#pragma once
namespace app {
/// The trevanix command line: run, check; returns the exit code.
int RunCli(int argc, char** argv);
}  // namespace app
