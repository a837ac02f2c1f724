#pragma once
// OpenAL reads its driver settings once per process, so tests that need another driver start
// this test program again as a child running one test, with the OpenAL variables replaced.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Str.h"

extern char** environ;

namespace audiotest {

// Runs `test` (a gtest filter) in a child with `extraEnv` added; its exit code, -1 if it died.
inline int runChild(const std::string& test, const std::vector<std::string>& extraEnv) {
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + test;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (!gs::startsWith(v, "ALSOFT_") && !gs::startsWith(v, "GTEST_")) env.push_back(v);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv{self.data(), filter.data(), nullptr};
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child's mode, given by GUTSHOT_AUDIO_CHILD ("" in a normal run).
inline std::string childMode() {
  const char* m = std::getenv("GUTSHOT_AUDIO_CHILD");
  return m ? m : "";
}

}  // namespace audiotest
