/*
 * Runs a callback on its own ordinary thread when SIGINT or SIGTERM arrives, so the callback isn't
 * bound by signal-handler limits.
 */
#include "platform/net/StopSignal.h"

#include <pthread.h>
#include <signal.h>

#include <mutex>
#include <thread>

namespace engine::net {
namespace {
std::mutex g_mutex;
std::thread g_waiter;
}  // namespace

void StopSignal::Install(std::function<void()> onStop) {
  std::lock_guard lock(g_mutex);
  if (g_waiter.joinable()) return;
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGUSR1);  // Uninstall's private wake-up
  // Blocked before the thread starts: the waiter inherits the mask, as sigwait needs, and so do
  // threads this caller creates later.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  g_waiter = std::thread([set, onStop = std::move(onStop)] {
    int sig = 0;
    while (sigwait(&set, &sig) != 0) {
    }
    if (sig != SIGUSR1 && onStop) onStop();
  });
}

void StopSignal::Uninstall() {
  std::lock_guard lock(g_mutex);
  if (!g_waiter.joinable()) return;
  pthread_kill(g_waiter.native_handle(), SIGUSR1);
  g_waiter.join();
}

}  // namespace engine::net
