#pragma once
// A cross build's programs run under an emulator (qemu-aarch64 for an arm64 build on x86-64),
// as ctest runs the tests themselves: a test that starts a program goes through it too.
// GRIMHOLD_EMULATOR is the build's CMAKE_CROSSCOMPILING_EMULATOR, empty on a native build.
#include <sstream>
#include <string>
#include <vector>

// Programs built without the test definitions (benchmarks) start everything as it is.
#ifndef GRIMHOLD_EMULATOR
#define GRIMHOLD_EMULATOR ""
#endif

namespace testsupport {

// The emulator's command words, none on a native build.
inline std::vector<std::string> EmulatorWords() {
  std::vector<std::string> words;
  std::istringstream in(GRIMHOLD_EMULATOR);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The argument vector that starts `program` with `args` here: the emulator's words first.
inline std::vector<std::string> ProgramArgv(const std::string& program,
                                            const std::vector<std::string>& args = {}) {
  std::vector<std::string> argv = EmulatorWords();
  argv.push_back(program);
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// Whether `path` is one of this build's programs (which run under the emulator), not a tool of
// the machine such as redis-server (which runs as it is).
inline bool IsBuildProgram(const std::string& path) {
#ifdef GRIMHOLD_BIN_DIR
  return path.rfind(std::string(GRIMHOLD_BIN_DIR) + "/", 0) == 0;
#else
  (void)path;
  return false;
#endif
}

// The start of a shell command that runs a program of this build ("" or "qemu-aarch64 ").
inline std::string ShellPrefix() {
  std::string out;
  for (const std::string& w : EmulatorWords()) out += w + " ";
  return out;
}

}  // namespace testsupport
