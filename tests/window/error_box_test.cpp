// The Windows program has no console when started from Explorer: the line
// it cannot start with also reaches the user in a message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "input.h"
#include "launched_program.h"
#include "viewer.h"
#include "window_queries.h"
#include "xvfb_server.h"

namespace vva::harness {
namespace {

using namespace std::chrono_literals;

bool TestingTheWindowsProgram() {
  return ViewerCommand().back().ends_with(".exe");
}

TEST(WindowsProgramThatCannotStart, ShowsItsLineInAMessageBoxAndEndsWithStatusOne) {
  if (!TestingTheWindowsProgram()) GTEST_SKIP() << "only the Windows program shows a box";
  XvfbServer server;
  ASSERT_TRUE(server.ok()) << "Xvfb did not start";
  // A video driver that does not exist: the display cannot be opened.
  std::vector<std::string> command{"env", "SDL_VIDEODRIVER=none"};
  for (const std::string& word : ViewerCommand()) command.push_back(word);
  LaunchedProgram program(server.name(), command);
  const WindowId box = FindWindow(server, WindowLookup::kByPid, program, 10s);
  ASSERT_NE(box, 0u) << "no message box; stderr: " << program.Stderr();
  const XReply<std::string> caption = Caption(server, box);
  ASSERT_TRUE(caption) << caption.error;
  EXPECT_EQ(*caption, "dornavel-vva");
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(program.Running()) << "the program must wait for the user to read the box";
  Input input(server.name());
  ASSERT_TRUE(input.Focus(box));
  ASSERT_TRUE(input.Key("Return"));
  EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(1));
  const std::string message = program.Stderr();
  EXPECT_EQ(message.rfind("dornavel-vva: cannot open a display", 0), 0u) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

}  // namespace
}  // namespace vva::harness
