#pragma once

#include <optional>

// Readings of a process from /proc; nothing once it is gone.
namespace vva::harness {

// User plus system CPU time so far, in seconds (from /proc/PID/stat).
std::optional<double> CpuSeconds(int pid);
// Resident memory now (VmRSS) and at its peak (VmHWM), in kB.
std::optional<long> ResidentKb(int pid);
std::optional<long> PeakResidentKb(int pid);

}  // namespace vva::harness
