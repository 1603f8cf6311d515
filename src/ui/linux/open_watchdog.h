#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vva {

// Bounds a step that can wait forever inside the windowing library, such as
// opening a display that accepts the connection and never answers: unless
// the watchdog is destroyed within `limit`, it ends the program with
// `message` and status 1 from its own thread, since the main thread cannot
// be woken from there.
class OpenWatchdog {
 public:
  OpenWatchdog(std::chrono::milliseconds limit, std::string message);
  ~OpenWatchdog();
  OpenWatchdog(const OpenWatchdog&) = delete;
  OpenWatchdog& operator=(const OpenWatchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace vva
