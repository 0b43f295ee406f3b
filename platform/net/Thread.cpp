#include "platform/net/Thread.h"

namespace engine::net {

Thread::Thread(std::function<void()> body) : alive_(std::make_shared<std::atomic<bool>>(true)) {
  thread_ = std::thread([alive = alive_, body = std::move(body)] {
    body();
    alive->store(false);
  });
}

Thread::~Thread() { Join(); }

void Thread::Join() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace engine::net
