#pragma once
// Fuzz targets log on every rejected input; the log stays out of libFuzzer's output.
#include "platform/core/Log.h"

namespace fuzzsupport {
inline void QuietLog() {
  static bool quiet = [] {
    engine::Log::SetStderr(false);
    return true;
  }();
  (void)quiet;
}
}  // namespace fuzzsupport
