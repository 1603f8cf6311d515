#pragma once

// The command line of the benchmarks that measure the viewer from outside:
// --seconds S and --runs R, which each of them takes, and options of each
// one's own.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vva::bench {

struct CommonOptions {
  int seconds = 20;  // the length of a CPU measurement, at least 2
  int runs = 10;     // start-ups timed, at least 1
};

// One option: its name ("--dpi"), and what it does with the argument after
// it, or with nothing for a flag.
struct Option {
  std::string_view name;
  bool takes_value;
  std::function<void(const char* value)> take;
};

// A flag that sets `to`.
inline Option Flag(std::string_view name, bool& to) {
  return {name, false, [&to](const char*) { to = true; }};
}

// A value kept as it is.
inline Option Text(std::string_view name, std::string& to) {
  return {name, true, [&to](const char* value) { to = value; }};
}

// A whole number, `least` where it is smaller or not a number.
inline Option Number(std::string_view name, int& to, int least) {
  return {name, true, [&to, least](const char* value) { to = std::max(least, std::atoi(value)); }};
}

// Reads `argv` into `common` and through `own`. False on anything else, an
// unknown option or one without its value: the caller then says how it is
// used.
inline bool ParseOptions(int argc, char** argv, CommonOptions& common, std::vector<Option> own) {
  own.push_back(Number("--seconds", common.seconds, 2));
  own.push_back(Number("--runs", common.runs, 1));
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto option =
        std::find_if(own.begin(), own.end(), [arg](const Option& o) { return o.name == arg; });
    if (option == own.end()) return false;
    if (!option->takes_value) {
      option->take(nullptr);
    } else if (i + 1 < argc) {
      option->take(argv[++i]);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace vva::bench
