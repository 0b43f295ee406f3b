#pragma once
// A worker thread that can be asked whether it is still running, and is joined (never
// detached) when it is dropped.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace engine::net {

class Thread {
 public:
  explicit Thread(std::function<void()> body);
  ~Thread();  // joins
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // False once the body has returned.
  bool IsAlive() const { return alive_->load(); }
  void Join();

 private:
  std::shared_ptr<std::atomic<bool>> alive_;
  std::thread thread_;
};

}  // namespace engine::net
