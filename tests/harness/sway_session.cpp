#include "sway_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

extern char** environ;

namespace vva::harness {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// Sway refuses nothing as root, but a compositor has no business running
// as root; it runs as this user, and its runtime folder is handed to it.
struct Account {
  uid_t uid;
  gid_t gid;
};

Account Nobody() {
  if (const passwd* entry = getpwnam("nobody")) return {entry->pw_uid, entry->pw_gid};
  return {65534, 65534};
}

// argv or envp for exec, pointing into `words`, which must outlive it.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  pointers.reserve(words.size() + 1);
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts `path` with `args` (its name first) and exactly `env`, its stdin,
// stdout and stderr on the given descriptors (-1: /dev/null), as `account`
// when that is given. The process id, or -1.
int Spawn(const std::string& path, std::vector<std::string> args, std::vector<std::string> env,
          int in, int out, int err, const std::optional<Account>& account = std::nullopt) {
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: only calls that are safe between fork and exec.
  const int devnull = open("/dev/null", O_RDWR);
  if (devnull < 0) _exit(126);
  dup2(in >= 0 ? in : devnull, 0);
  dup2(out >= 0 ? out : devnull, 1);
  dup2(err >= 0 ? err : devnull, 2);
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  if (account &&
      (setgroups(0, nullptr) != 0 || setgid(account->gid) != 0 || setuid(account->uid) != 0)) {
    _exit(126);
  }
  execve(path.c_str(), argv.data(), envp.data());
  _exit(127);
}

// Ends a process the session started and reaps it: a polite request first.
void Stop(int& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int waited = 0; waited < 200; ++waited) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(10ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  pid = -1;
}

// Whether the process still runs; one that has ended is left to be reaped.
bool Alive(int pid) {
  siginfo_t info{};
  return pid > 0 &&
         waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

// How a process that has ended ended, in words; reaps it.
std::string HowItEnded(int pid) {
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid) return "it did not start";
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  switch (WEXITSTATUS(status)) {
    case 126:
      return "it could not become the compositor's user";
    case 127:
      return "it could not be run (status 127; can that user read the system's folders?)";
    default:
      return "status " + std::to_string(WEXITSTATUS(status));
  }
}

struct ToolRun {
  int status = 0;  // 128 + signal when killed, 127 when it did not start
  std::string out;
  std::string err;
};

// Runs a tool to its end (ten seconds at most) and collects what it says.
ToolRun RunTool(const std::string& path, const std::vector<std::string>& args,
                const std::vector<std::string>& env) {
  int out[2];
  int err[2];
  if (pipe(out) != 0) return {127, {}, "no pipe"};
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return {127, {}, "no pipe"};
  }
  const int pid = Spawn(path, args, env, -1, out[1], err[1]);
  close(out[1]);
  close(err[1]);
  ToolRun run;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&run.out, &run.err};
  const auto end = std::chrono::steady_clock::now() + 10s;
  int open_pipes = 2;
  char buffer[65536];
  while (pid > 0 && open_pipes > 0 && std::chrono::steady_clock::now() < end) {
    if (poll(fds, 2, 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  close(out[0]);
  close(err[0]);
  if (pid <= 0) return {127, {}, path + " did not start"};
  int status = 0;
  if (open_pipes > 0) kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::string Describe(const std::string& tool, const ToolRun& run) {
  return tool + " ended with status " + std::to_string(run.status) + ": " + run.err;
}

// A binary PPM (P6, 8 bits a channel), as grim writes it.
XReply<Capture> ParsePpm(const std::string& data) {
  std::istringstream in(data);
  std::string magic;
  int width = 0;
  int height = 0;
  int max = 0;
  in >> magic >> width >> height >> max;
  if (!in || magic != "P6" || max != 255 || width <= 0 || height <= 0) {
    return {std::nullopt, "not an 8-bit binary PPM"};
  }
  const auto start = static_cast<std::size_t>(in.tellg()) + 1;  // one blank after the header
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (data.size() < start + 3 * count) return {std::nullopt, "the PPM is cut short"};
  Capture capture;
  capture.width = width;
  capture.height = height;
  capture.pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(data.data() + start + 3 * i);
    capture.pixels.push_back({p[0], p[1], p[2]});
  }
  return {std::move(capture), {}};
}

Area ToArea(const Json& rect) {
  return {rect.at("x").get<int>(), rect.at("y").get<int>(), rect.at("width").get<int>(),
          rect.at("height").get<int>()};
}

// The view of process `pid` in sway's tree, depth first; null when none.
const Json* FindView(const Json& node, int pid) {
  if (node.contains("pid") && node["pid"].is_number_integer() && node["pid"].get<int>() == pid) {
    return &node;
  }
  for (const char* children : {"nodes", "floating_nodes"}) {
    if (!node.contains(children)) continue;
    for (const Json& child : node[children]) {
      if (const Json* found = FindView(child, pid)) return found;
    }
  }
  return nullptr;
}

std::string StringOrEmpty(const Json& node, const char* key) {
  return node.contains(key) && node[key].is_string() ? node[key].get<std::string>() : "";
}

bool SamePlace(const SwayWindow& a, const SwayWindow& b) {
  return a.surface.x == b.surface.x && a.surface.y == b.surface.y &&
         a.surface.width == b.surface.width && a.surface.height == b.surface.height;
}

std::string Tail(const std::string& path) {
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size() > 1500 ? text.substr(text.size() - 1500) : text;
}

}  // namespace

SwaySession::SwaySession(const Options& options) : options_(options) {
  if (!Start()) Stop(sway_pid_);
}

SwaySession::~SwaySession() {
  if (pointer_in_ >= 0) close(pointer_in_);  // the tool ends at the end of its input
  if (pointer_pid_ > 0) {
    int status = 0;
    for (int waited = 0; waited < 100 && waitpid(pointer_pid_, &status, WNOHANG) == 0; ++waited) {
      std::this_thread::sleep_for(10ms);
    }
    if (waitpid(pointer_pid_, &status, WNOHANG) == 0) Stop(pointer_pid_);
  }
  if (pointer_out_ >= 0) close(pointer_out_);
  Stop(keyboard_pid_);
  Stop(sway_pid_);
  if (!runtime_dir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(runtime_dir_, ignored);
  }
}

void SwaySession::Fail(const std::string& why) {
  error_ = why;
  if (!runtime_dir_.empty()) error_ += "; sway's log ends:\n" + Tail(runtime_dir_ + "/sway.log");
}

bool SwaySession::Start() {
  char dir[] = "/tmp/vva-sway-XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    Fail("no runtime folder");
    return false;
  }
  runtime_dir_ = dir;
  {
    std::ofstream config(runtime_dir_ + "/config");
    // No X at all: a client that falls back on X must fail here.
    config << "xwayland disable\n"
           << "output HEADLESS-1 resolution " << options_.width << "x" << options_.height
           << " position 0 0 scale " << options_.scale << "\n"
           << "focus_follows_mouse no\n"
           // The headless output draws the cursor into the picture that
           // grim reads: it goes once the pointer has been still a moment.
           << "seat * hide_cursor 100\n";
  }
  const int log = open((runtime_dir_ + "/sway.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::optional<Account> account;
  if (geteuid() == 0) {
    account = Nobody();
    // Sway insists on a runtime folder of its own user, closed to others.
    for (const char* name : {"", "/config"}) {
      if (chown((runtime_dir_ + name).c_str(), account->uid, account->gid) != 0) {
        Fail("the runtime folder could not be handed to the compositor's user");
        return false;
      }
    }
  }
  chmod(runtime_dir_.c_str(), 0700);
  sway_pid_ =
      Spawn(VVA_SWAY_PATH, {"sway", "-c", runtime_dir_ + "/config"},
            {"XDG_RUNTIME_DIR=" + runtime_dir_, "HOME=" + runtime_dir_, "PATH=/usr/bin:/bin",
             "WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"},
            -1, log, log, account);
  if (log >= 0) close(log);
  ipc_socket_ = runtime_dir_ + "/sway-ipc." + std::to_string(account ? account->uid : geteuid()) +
                "." + std::to_string(sway_pid_) + ".sock";
  return WaitForSockets() && StartKeyboard() && StartPointer();
}

bool SwaySession::WaitForSockets() {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (wayland_display_.empty() || access(ipc_socket_.c_str(), F_OK) != 0) {
    if (!Alive(sway_pid_)) {
      Fail("sway ended at start: " + HowItEnded(sway_pid_));
      sway_pid_ = -1;
      return false;
    }
    if (std::chrono::steady_clock::now() > end) {
      Fail("sway made no sockets within 10 s");
      return false;
    }
    std::this_thread::sleep_for(10ms);
    if (DIR* listing = opendir(runtime_dir_.c_str())) {
      while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos) {
          wayland_display_ = name;
        }
      }
      closedir(listing);
    }
  }
  // The output must be there at the size and scale asked for, or every
  // place the tests compute is wrong.
  const XReply<std::string> outputs = Message({"-t", "get_outputs", "-r"});
  if (!outputs) {
    Fail(outputs.error);
    return false;
  }
  const Json list = Json::parse(*outputs, nullptr, false);
  if (list.is_array()) {
    for (const Json& output : list) {
      if (StringOrEmpty(output, "name") != "HEADLESS-1" || !output.contains("rect")) continue;
      const Area rect = ToArea(output["rect"]);
      if (rect.width == logical_width() && rect.height == logical_height() &&
          output.value("scale", 0.0) == options_.scale) {
        return true;
      }
    }
  }
  Fail("sway has no output HEADLESS-1 at " + std::to_string(options_.width) + "x" +
       std::to_string(options_.height) + " scale " + std::to_string(options_.scale) + ": " +
       *outputs);
  return false;
}

bool SwaySession::StartKeyboard() {
  // One virtual keyboard for the whole session, there before any client.
  // Each typing makes a keyboard of its own and drops it after; without
  // this one the seat would lose its keyboard in between, and clients their
  // wl_keyboard.
  keyboard_pid_ = Spawn(VVA_WTYPE_PATH, {"wtype", "-s", "3600000"}, ToolEnvironment(), -1, -1, -1);
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < end) {
    const XReply<std::string> inputs = Message({"-t", "get_inputs", "-r"});
    if (inputs && inputs->find("\"keyboard\"") != std::string::npos) return true;
    if (!Alive(keyboard_pid_)) break;
    std::this_thread::sleep_for(10ms);
  }
  Fail("the session's keyboard did not appear");
  return false;
}

bool SwaySession::StartPointer() {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) {
    Fail("no pipes for the pointer tool");
    return false;
  }
  pointer_pid_ =
      Spawn(VVA_VIRTUAL_POINTER_PATH,
            {"virtual_pointer", std::to_string(logical_width()), std::to_string(logical_height())},
            ToolEnvironment(), in[0], out[1], -1);
  close(in[0]);
  close(out[1]);
  pointer_in_ = in[1];
  pointer_out_ = out[0];
  // Its first line says the device exists; then it goes to its corner.
  if (!PointerCommand("") || !ParkPointer()) {
    Fail("the session's pointer did not start");
    return false;
  }
  return true;
}

bool SwaySession::PointerCommand(const std::string& command) {
  if (pointer_in_ < 0) return false;
  if (!command.empty()) {
    const std::string line = command + "\n";
    if (write(pointer_in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      return false;
    }
  }
  std::string answer;
  const auto end = std::chrono::steady_clock::now() + 5s;
  pollfd p{pointer_out_, POLLIN, 0};
  char c = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (poll(&p, 1, 100) <= 0) continue;
    if (read(pointer_out_, &c, 1) != 1) break;
    if (c == '\n') {
      if (answer == (command.empty() ? "ready" : "ok")) return true;
      std::fprintf(stderr, "harness: the pointer tool answered '%s' to '%s'\n", answer.c_str(),
                   command.c_str());
      return false;
    }
    answer += c;
  }
  std::fprintf(stderr, "harness: the pointer tool did not answer '%s'\n", command.c_str());
  return false;
}

std::vector<std::string> SwaySession::ToolEnvironment() const {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    const std::string_view name = variable.substr(0, variable.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "WAYLAND_SOCKET" &&
        name != "XDG_RUNTIME_DIR" && name != "SWAYSOCK") {
      env.emplace_back(variable);
    }
  }
  env.push_back("WAYLAND_DISPLAY=" + wayland_display_);
  env.push_back("XDG_RUNTIME_DIR=" + runtime_dir_);
  env.push_back("SWAYSOCK=" + ipc_socket_);
  return env;
}

LaunchedProgram::Environment SwaySession::ClientEnvironment() const {
  return {{"WAYLAND_DISPLAY", wayland_display_},
          {"XDG_RUNTIME_DIR", runtime_dir_},
          {"DISPLAY", ""},
          {"WAYLAND_SOCKET", ""},
          {"SWAYSOCK", ""},
          {"SDL_VIDEODRIVER", ""}};
}

std::unique_ptr<LaunchedProgram> SwaySession::Launch(
    const std::vector<std::string>& command) const {
  return std::make_unique<LaunchedProgram>(ClientEnvironment(), command);
}

XReply<std::string> SwaySession::Message(const std::vector<std::string>& arguments) const {
  std::vector<std::string> args = {"swaymsg", "-s", ipc_socket_};
  args.insert(args.end(), arguments.begin(), arguments.end());
  const ToolRun run = RunTool(VVA_SWAYMSG_PATH, args, ToolEnvironment());
  if (run.status != 0) return {std::nullopt, Describe("swaymsg", run) + run.out};
  return {run.out, {}};
}

XReply<SwayWindow> SwaySession::WindowOf(int pid) const {
  const XReply<std::string> tree = Message({"-t", "get_tree", "-r"});
  if (!tree) return {std::nullopt, tree.error};
  const Json root = Json::parse(*tree, nullptr, false);
  if (root.is_discarded()) return {std::nullopt, "sway's tree is not JSON"};
  const Json* view = FindView(root, pid);
  if (view == nullptr) return {std::nullopt, "no window of process " + std::to_string(pid)};
  try {
    SwayWindow window;
    window.pid = pid;
    window.app_id = StringOrEmpty(*view, "app_id");
    window.title = StringOrEmpty(*view, "name");
    window.floating = StringOrEmpty(*view, "type") == "floating_con";
    window.focused = view->value("focused", false);
    // The container's rect leaves out its title bar; window_rect is the
    // slot for the client inside it, counted from the rect's corner, and
    // geometry the client's own size.
    const Area rect = ToArea(view->at("rect"));
    const Area inner = ToArea(view->at("window_rect"));
    const Area geometry = ToArea(view->at("geometry"));
    window.slot = {rect.x + inner.x, rect.y + inner.y, inner.width, inner.height};
    window.surface = {window.slot.x, window.slot.y, geometry.width, geometry.height};
    return {window, {}};
  } catch (const Json::exception& e) {
    return {std::nullopt, std::string("sway's tree lacks a field: ") + e.what()};
  }
}

XReply<SwayWindow> SwaySession::FindWindow(LaunchedProgram& program,
                                           std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  // Sway places a new window a second time, a tenth of a second or so
  // after it first shows (the title bar comes in between): its place
  // counts once it has stayed a quarter of a second.
  std::optional<SwayWindow> seen;
  auto seen_since = std::chrono::steady_clock::now();
  for (;;) {
    XReply<SwayWindow> window = WindowOf(program.pid());
    const auto now = std::chrono::steady_clock::now();
    if (window && window->surface.width > 0) {
      if (!seen || !SamePlace(*seen, *window)) {
        seen = *window;
        seen_since = now;
      } else if (now - seen_since >= 250ms) {
        return window;
      }
    }
    if (!program.Running()) return {std::nullopt, "the program ended without a window"};
    if (now > end) {
      return {std::nullopt, !window ? window.error
                            : seen  ? "the window did not keep its place"
                                    : "the window never got a size"};
    }
    std::this_thread::sleep_for(50ms);
  }
}

XReply<Capture> SwaySession::CaptureArea(const Area& area) const {
  const std::string geometry = std::to_string(area.x) + "," + std::to_string(area.y) + " " +
                               std::to_string(area.width) + "x" + std::to_string(area.height);
  const ToolRun run =
      RunTool(VVA_GRIM_PATH, {"grim", "-t", "ppm", "-g", geometry, "-"}, ToolEnvironment());
  if (run.status != 0) return {std::nullopt, Describe("grim", run)};
  XReply<Capture> capture = ParsePpm(run.out);
  if (capture && (capture->width != area.width * options_.scale ||
                  capture->height != area.height * options_.scale)) {
    return {std::nullopt, "grim gave " + std::to_string(capture->width) + "x" +
                              std::to_string(capture->height) + " for " + geometry};
  }
  return capture;
}

bool SwaySession::Type(const std::string& text) const {
  // After "--" every word is text, "-" too (alone it would mean stdin).
  const ToolRun run = RunTool(VVA_WTYPE_PATH, {"wtype", "--", text}, ToolEnvironment());
  if (run.status == 0) return true;
  std::fprintf(stderr, "harness: %s\n", Describe("wtype", run).c_str());
  return false;
}

bool SwaySession::Key(const std::string& keysym) const {
  const ToolRun run = RunTool(VVA_WTYPE_PATH, {"wtype", "-k", keysym}, ToolEnvironment());
  if (run.status == 0) return true;
  std::fprintf(stderr, "harness: %s\n", Describe("wtype", run).c_str());
  return false;
}

bool SwaySession::MoveTo(int x, int y) {
  return PointerCommand("move " + std::to_string(x) + " " + std::to_string(y));
}

bool SwaySession::Click() {
  return PointerCommand("click");
}

bool SwaySession::DoubleClick() {
  return PointerCommand("double-click");
}

}  // namespace vva::harness
