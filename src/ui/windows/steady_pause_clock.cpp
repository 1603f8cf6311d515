// The pause clock on Windows. A 100 ms frame period must hold within a
// millisecond, so both the reading and the sleep must be finer than that.
#include "ui/steady_pause_clock.h"

#include <windows.h>  // with mmsystem.h, for timeBeginPeriod

namespace vva {
namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, available since Windows 10 1803;
// older headers do not name it yet.
constexpr DWORD kCreateWaitableTimerHighResolution = 0x2;

// A plain wait wakes on the system tick, often 15.6 ms; a high-resolution
// timer does not.
HANDLE CreatePreciseTimer() {
  return CreateWaitableTimerExW(nullptr, nullptr, kCreateWaitableTimerHighResolution,
                                TIMER_ALL_ACCESS);
}

void WaitOnTimer(HANDLE timer, std::chrono::nanoseconds wait) {
  // Relative due times are negative, counted in steps of 100 ns; rounded up, so the
  // wait never ends before the deadline.
  LARGE_INTEGER due{};
  due.QuadPart = -((wait.count() + 99) / 100);
  // A wait of a thread with windows, woken by nothing but the timer: before
  // such a wait the window system hands the frame just painted to the
  // screen. Under Wine a plain wait left some frames unshown until the next
  // one was painted, a skipped frame every second or two.
  if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE, 0);
  }
}

}  // namespace

// The steady clock reads the performance counter (the POSIX thread model's
// C++ library; see cmake/mingw-w64-x86_64.cmake).
PauseClock::TimePoint SteadyPauseClock::Now() {
  return std::chrono::steady_clock::now();
}

void SteadyPauseClock::SleepUntil(TimePoint deadline) {
  const auto wait = deadline - Now();
  if (wait <= TimePoint::duration::zero()) return;
  HANDLE timer = CreatePreciseTimer();
  if (timer != nullptr) {
    WaitOnTimer(timer, wait);
  } else {
    // Before high-resolution timers: raise the system tick to 1 ms for the
    // length of the wait.
    timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    if (timer == nullptr) return;
    timeBeginPeriod(1);
    WaitOnTimer(timer, wait);
    timeEndPeriod(1);
  }
  CloseHandle(timer);
}

}  // namespace vva
