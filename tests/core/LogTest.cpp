/*
 * Checks that the log file and a LogCapture receive the same calls, with non-ASCII text unchanged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

using namespace engine;

TEST(Log, FileHoldsOneLinePerCallWithLevelAndExactMessage) {
  char path[] = "/tmp/grimhold-log-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // mkstemp has already created and opened the file, while the log opens it by path.
  close(fd);
  Log::SetStderr(false);
  ASSERT_TRUE(Log::OpenFile(path));
  LogCapture capture;
  Log::Info("Не создан таймер с названием \"X\"");
  Log::Warning("careful");
  Log::Error("Нельзя — █");
  // Closed before reading, so that buffered lines have reached the file.
  Log::CloseFile();
  Log::SetStderr(true);
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(),
            "INFO\tНе создан таймер с названием \"X\"\nWARNING\tcareful\nERROR\tНельзя — █\n");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Нельзя — █"));
  EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
  std::remove(path);
}
