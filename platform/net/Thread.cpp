/*
 * Runs a function on a std::thread and joins that thread on destruction, with a shared flag the
 * worker clears once the function returns.
 */
#include "platform/net/Thread.h"

#include <system_error>

namespace engine::net {

Thread::Thread(std::function<void()> body) : alive_(std::make_shared<std::atomic<bool>>(true)) {
  // The lambda copies the shared pointer, so the worker's last store has a live flag to write to.
  thread_ = std::thread([alive = alive_, body = std::move(body)] {
    body();
    alive->store(false);
  });
}

std::unique_ptr<Thread> Thread::TryStart(std::function<void()> body, std::string& error) {
  try {
    return std::make_unique<Thread>(std::move(body));
  } catch (const std::system_error& e) {
    error = std::string("cannot start a thread: ") + e.what();
    return nullptr;
  }
}

Thread::~Thread() { Join(); }

void Thread::Join() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace engine::net
