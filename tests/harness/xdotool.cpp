/*
 * Runs xdotool against a named X display and returns its exit status with stdout and stderr merged
 * into one string. The child gets this process's environment with DISPLAY replaced, writes both
 * streams into one pipe that is read to end of file, and is reaped before the function returns.
 */
#include "xdotool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace vva::harness {

XdotoolRun RunXdotool(const std::string& display_name, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {"xdotool"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // argv points into the strings of words, so words must outlive the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // This process's environment with DISPLAY pointing at the private server.
  std::string display = "DISPLAY=" + display_name;
  std::vector<char*> envp;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // Any inherited DISPLAY is dropped so the child sees only the private server's.
    if (std::strncmp(*entry, "DISPLAY=", 8) != 0) envp.push_back(*entry);
  }
  envp.push_back(display.data());
  envp.push_back(nullptr);

  XdotoolRun run;
  int fds[2];
  if (pipe(fds) != 0) return {127, "no pipe for xdotool's output"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, VVA_XDOTOOL_PATH, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or the read loop never sees end of file.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return {127, std::string("xdotool did not start: ") + std::strerror(spawned)};
  }
  char buffer[256];
  ssize_t n = 0;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal reports 128 plus its number, as shells do; 127 marks a failure to
  // start.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace vva::harness
