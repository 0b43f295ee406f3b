/*
 * Sends each message, under one mutex, to as many as three places: the current capture, the open
 * file and stderr. Captures form a stack through previous_: only the innermost one receives lines,
 * so they must be destroyed in reverse order of creation. File, capture and stderr switch are
 * shared by the whole process.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;  // the TCP link logs from its own threads
bool g_stderr = true;
FILE* g_file = nullptr;
LogCapture* g_capture = nullptr;
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARNING";
    case LogLevel::Error:
      return "ERROR";
  }
  return "INFO";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(g_mutex);
  // Captured at every level, whatever the stderr switch says.
  if (g_capture) g_capture->lines_.push_back({level, std::string(message)});
  if (g_file) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(g_file, "%s\t%.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
    // Flushed per line, so lines already written are not lost in the buffer if the process dies.
    std::fflush(g_file);
  }
  if (g_stderr && level != LogLevel::Info) {
    std::fprintf(stderr, "%s\t%.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
  }
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(g_mutex);
  g_stderr = on;
}

bool Log::OpenFile(const std::string& path) {
  std::lock_guard lock(g_mutex);
  // The old file is closed first, so a failed open leaves file logging off rather than going on in
  // the old file.
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  if (path.empty()) return true;
  g_file = std::fopen(path.c_str(), "a");
  return g_file != nullptr;
}

// Takes no lock itself: OpenFile does, and locking this non-recursive mutex twice would be an
// error.
void Log::CloseFile() { OpenFile(""); }

LogCapture::LogCapture() {
  std::lock_guard lock(g_mutex);
  previous_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(g_mutex);
  g_capture = previous_;
}

// Readers take the log's lock too: the link's threads may be writing while a test polls.
std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::lock_guard lock(g_mutex);
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == level) out.push_back(l.message);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  std::lock_guard lock(g_mutex);
  for (const auto& l : lines_)
    if (l.level == level && l.message == message) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(g_mutex);
  size_t n = 0;
  for (const auto& l : lines_) n += l.level == level;
  return n;
}

}  // namespace engine
