#pragma once
// Runs the built trevanix program in a temporary folder of its own and collects what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

struct ProgramOutput {
  int code = -1;
  std::string out;
  std::string err;
  std::vector<std::string> lines;  // stdout, line by line

  /// Lines of stdout containing text.
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& l : lines)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }
  /// Index of the first stdout line containing text; -1 when none.
  int Line(const std::string& text) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return int(i);
    return -1;
  }
  /// The rest of the first line containing text, after it; empty when none.
  std::string After(const std::string& text) const {
    int i = Line(text);
    return i < 0 ? std::string() : lines[size_t(i)].substr(lines[size_t(i)].find(text) + text.size());
  }
};

class ProgramRun : public ::testing::Test {
 protected:
  ProgramRun() {
    dir = std::filesystem::temp_directory_path() /
          ("trevanix-app-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  ~ProgramRun() override { std::filesystem::remove_all(dir); }

  /// Runs the program with the arguments (single-quoted for the shell), its home and data folders in
  /// the temporary folder, and no asset folder from the environment.
  ProgramOutput Trevanix(const std::vector<std::string>& args) {
    std::string cmd = "env -u TREVANIX_ASSETS HOME='" + dir.string() + "' XDG_DATA_HOME='" + dir.string() + "' '" +
                      std::string(TREVANIX_BIN) + "'";
    for (auto& a : args) cmd += " '" + a + "'";
    cmd += " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    ProgramOutput r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(dir / "out");
    r.err = Read(dir / "err");
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);) r.lines.push_back(l);
    return r;
  }
  std::string Save() const { return (dir / "save.db").string(); }

  std::filesystem::path dir;

 private:
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace apptest
