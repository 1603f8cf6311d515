/*
 * A thread waits up to `limit` for the destructor to set done_ and ends the process with the
 * message if that does not happen in time.
 */
#include "ui/linux/open_watchdog.h"

#include <cstdlib>

#include "ui/program_exit.h"

namespace vva {

OpenWatchdog::OpenWatchdog(std::chrono::milliseconds limit, std::string message)
    : thread_([this, limit, message = std::move(message)] {
        std::unique_lock lock(mutex_);
        if (!finished_.wait_for(lock, limit, [this] { return done_; })) {
          ExitProgramNow(EXIT_FAILURE, message);
        }
      }) {}

OpenWatchdog::~OpenWatchdog() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, so the waiting predicate sees it whether the thread is already waiting
    // or not yet.
    done_ = true;
  }
  finished_.notify_one();
  thread_.join();
}

}  // namespace vva
