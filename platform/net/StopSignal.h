#pragma once
// Ctrl-C and SIGTERM for console programs: instead of killing the process mid-write, the signal
// runs a callback on a thread of its own, which can shut listeners and streams down so every
// worker ends and is joined.
#include <functional>

namespace engine::net {

class StopSignal {
 public:
  // Blocks SIGINT and SIGTERM in the calling thread (call it before starting other threads, so
  // they inherit the mask) and starts the thread that waits for them. onStop runs once.
  static void Install(std::function<void()> onStop);
  // Stops the waiting thread (without calling onStop) and joins it.
  static void Uninstall();
};

}  // namespace engine::net
