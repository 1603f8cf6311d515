// The Windows program has no console when started from Explorer: the line
// it cannot start with also reaches the user in a message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "x_session.h"

namespace vva::xtest {
namespace {

using namespace std::chrono_literals;

bool TestingTheWindowsProgram() {
  const std::string program = ViewerCommand().back();
  return program.size() > 4 && program.ends_with(".exe");
}

TEST(WindowsProgramThatCannotStart, ShowsItsLineInAMessageBoxAndEndsWithStatusOne) {
  if (!TestingTheWindowsProgram()) GTEST_SKIP() << "only the Windows program shows a box";
  XvfbServer server;
  ASSERT_TRUE(server.ok()) << "Xvfb did not start";
  // A video driver that does not exist: the display cannot be opened.
  std::vector<std::string> command{"env", "SDL_VIDEODRIVER=none"};
  for (const std::string& word : ViewerCommand()) command.push_back(word);
  Viewer viewer(server.name(), command);
  WindowProbe probe(server, viewer.pid());
  const unsigned long box = probe.FindWindow(10s);
  ASSERT_NE(box, 0u) << "no message box; stderr: " << viewer.Stderr();
  EXPECT_EQ(probe.Caption(box), "dornavel-vva");
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(viewer.Running()) << "the program must wait for the user to read the box";
  probe.Focus(box);
  probe.Key("Return");
  EXPECT_EQ(viewer.WaitForExit(10s), std::optional<int>(1));
  const std::string message = viewer.Stderr();
  EXPECT_EQ(message.rfind("dornavel-vva: cannot open a display", 0), 0u) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

}  // namespace
}  // namespace vva::xtest
