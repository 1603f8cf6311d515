#pragma once

// Turning the machine by hand with a real pointer, the same on every display
// system: each real-window test runs these cases through a PointerDriver of
// its own harness, so that they press and move at the same places of the
// picture and expect the same frames.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "capture.h"
#include "frame_catalogue.h"
#include "slot_watch.h"

namespace vva::harness {

// What the cases need of a harness. Places are picture pixels, counted from
// the picture's top-left pixel inside the sunken edge: the driver turns them
// into its own display's coordinates at the window's scale.
struct PointerDriver {
  std::function<bool(const std::string& text)> type;
  std::function<bool(Point at)> point_at;
  std::function<bool()> click;
  // The slot once the picture has stood still; -1, with the test failed,
  // when it shows no frame.
  std::function<int()> settled_slot;
};

// A move of the pointer while turning by hand, and how many cam positions
// past the stopped slot the machine then stands.
struct HandMove {
  const char* what;
  Point to;
  int from_stopped;
};

// The machine stopped by `*`; the pointer put on `press` in speed mode,
// where it moves nothing; a click there starts turning by hand; `moves`
// each step the machine; with `resumes`, a second click, past a double
// click's time, stops turning by hand and gives back the stopped state, so
// the machine stays where the last move left it.
struct HandTurn {
  const char* name;
  Point press;
  std::vector<HandMove> moves;
  bool resumes;
};

// Down steps forwards, level too, up steps back: the moves of the
// machine's own window at 1x.
inline const HandTurn kStepsAndResumes{"StepsAndResumes",
                                       {200, 100},
                                       {{"down steps forward", {200, 160}, 1},
                                        {"level steps forward", {260, 160}, 2},
                                        {"up steps back", {260, 120}, 1}},
                                       true};

// Near the picture's lower right, where a scaled window's device pixels
// taken as picture pixels would be off the picture.
inline const HandTurn kNearTheLowerRight{
    "NearTheLowerRight",
    {500, 350},
    {{"down steps forward", {500, 370}, 1}, {"up steps back", {500, 300}, 0}},
    false};

// Runs `turn` through `driver`; the test fails at the first action the
// harness cannot do, and at every frame not as expected.
inline void TurnByHand(const HandTurn& turn, const PointerDriver& driver) {
  // SDL counts two presses within about 500 ms as a double click, which quits.
  constexpr auto kPastADoubleClick = std::chrono::milliseconds(700);
  SCOPED_TRACE(turn.name);
  ASSERT_TRUE(driver.type("*"));
  const int stopped = driver.settled_slot();
  ASSERT_GE(stopped, 0) << "no frame to start from";
  ASSERT_TRUE(driver.point_at(turn.press));
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(driver.settled_slot(), stopped)
      << "a pointer move in speed mode does not move the machine";

  ASSERT_TRUE(driver.click());  // turning by hand, the stopped state saved
  std::this_thread::sleep_for(kPassTime);
  int last = 0;
  for (const HandMove& move : turn.moves) {
    ASSERT_TRUE(driver.point_at(move.to)) << move.what;
    std::this_thread::sleep_for(kPassTime);
    EXPECT_EQ(driver.settled_slot(), Around(stopped, move.from_stopped)) << move.what;
    last = move.from_stopped;
  }
  if (!turn.resumes) return;

  std::this_thread::sleep_for(kPastADoubleClick);
  ASSERT_TRUE(driver.click());  // speed mode, the stopped state restored
  std::this_thread::sleep_for(kPassTime);
  EXPECT_EQ(driver.settled_slot(), Around(stopped, last)) << "a second click resumes the stop";
}

}  // namespace vva::harness
