/*
 * Reads a process's CPU time and memory from its /proc files; a file that cannot be read, as once
 * the process is gone, gives an empty reading.
 */
#include "proc_readings.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace vva::harness {
namespace {

// The first line starting with `key`; atol skips the blanks after it and stops at " kB".
std::optional<long> StatusKb(int pid, std::string_view key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> CpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; fields are counted after its ')'.
  const auto close = text.rfind(')');
  // Skipping ") " lands on the state, field 3.
  if (close == std::string::npos || close + 2 > text.size()) return std::nullopt;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  int i = 3;
  // Fields 14 and 15 are user and system time in clock ticks; fewer fields leave i at most 15 and
  // give nothing.
  for (; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  if (i <= 15) return std::nullopt;
  // For example 250 ticks at 100 a second give 2.5 s.
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<long> ResidentKb(int pid) {
  return StatusKb(pid, "VmRSS:");
}

std::optional<long> PeakResidentKb(int pid) {
  return StatusKb(pid, "VmHWM:");
}

}  // namespace vva::harness
