#pragma once
// Runs the real grimhold executable the way a player, a script or CI does, for tests.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/Emulator.h"

namespace testsupport {

struct RunResult {
  int code = -1;    // exit code, -1 when killed or not started
  std::string out;  // stdout, plus stderr when asked for
};

// `env` is put before the command ("SDL_VIDEODRIVER=dummy"); with_stderr folds stderr in.
inline RunResult RunGrimhold(const std::string& args, bool with_stderr = true,
                             const std::string& env = "") {
  std::string cmd = env + " " + ShellPrefix() + std::string(GRIMHOLD_BIN_DIR) + "/grimhold " +
                    args + (with_stderr ? " 2>&1" : " 2>/dev/null");
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testsupport
