#pragma once
// A worker thread that can be asked whether it is still running, and is joined (never
// detached) when it is dropped.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine::net {

class Thread {
 public:
  // Throws std::system_error when the system cannot start a thread; see TryStart.
  explicit Thread(std::function<void()> body);
  // Null (with the reason) when the system cannot start one more thread: a server turns that
  // into one refused connection instead of an abort.
  static std::unique_ptr<Thread> TryStart(std::function<void()> body, std::string& error);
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
