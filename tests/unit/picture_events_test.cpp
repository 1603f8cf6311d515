/*
 * Drives PictureEvents with text, escape, pointer and button events and checks what reaches the
 * PlaybackState and RecordingQuit. The picture's interior is x 2 to 513 and y 2 to 385. Moves and
 * presses outside it are ignored unless a press has captured the pointer. A double click quits
 * only when both of its presses fall inside.
 */
#include "picture/picture_events.h"

#include <gtest/gtest.h>

#include "input/pointer_handlers.h"
#include "recording_quit.h"

namespace vva {
namespace {

using testing::RecordingQuit;

struct Fixture {
  PlaybackState state;
  RecordingQuit quit;
  // Declared last so that state and quit exist before events is built from them.
  PictureEvents events{state, quit};
};

TEST(PictureEvents, TypedTextReachesTheKeyHandlerOneCodeAtATime) {
  struct Case {
    const char* utf8;
    std::int16_t n;
    std::int16_t hl;
  };
  // Codes act one at a time from hl = 0: " é " gives two spaces, 0 to 1 to 2, while three spaces
  // come back to 0. Malformed bytes or an emoji do not stop the command that follows.
  const Case cases[] = {
      {"*", PlaybackCommand::kStepForward, 0},
      {"+-/", PlaybackCommand::kStepBackward, 0},
      {"   ", 0, 0},
      {" \xC3\xA9 ", 0, 2},                                     // é between two spaces
      {"\xF0\x9F\x98\x80.", PlaybackCommand::kStepForward, 0},  // emoji, then "."
      {"\xFF\xFE-", PlaybackCommand::kRunBackward, 0},          // malformed bytes, then "-"
      {"A", 0, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.events.TextTyped(c.utf8);
    EXPECT_EQ(f.state.n, c.n) << c.utf8;
    EXPECT_EQ(f.state.hl, c.hl) << c.utf8;
  }
}

TEST(PictureEvents, EscapeQuits) {
  Fixture f;
  f.events.EscapePressed();
  EXPECT_EQ(f.quit.requests, 1);
}

TEST(PictureEvents, OnlyMovesOverTheInteriorArePictureEventsUnlessCaptured) {
  struct Case {
    int x, y;
    bool delivered;
  };
  // Columns 0, 1, 514 and 515 and rows 0, 1 and 386 are the edge; the cases probe just either side
  // of each border.
  const Case cases[] = {
      {2, 2, true},     {513, 385, true}, {100, 100, true}, {0, 50, false}, {1, 50, false},
      {514, 50, false}, {515, 50, false}, {50, 0, false},   {50, 1, false}, {50, 386, false},
  };
  for (const Case& c : cases) {
    Fixture f;
    // A sentinel for k: a delivered move overwrites it.
    f.state.k = -1;
    f.events.PointerMoved(c.x, c.y, 0, 0);
    EXPECT_EQ(f.state.k != -1, c.delivered) << c.x << "," << c.y;
  }
}

TEST(PictureEvents, ACapturedPointerIsDeliveredOutsideWithNegativeUnits) {
  Fixture f;
  f.events.ButtonPressed(100, 100, false, 1);  // a non-primary press still captures
  EXPECT_EQ(f.state.nm, 0) << "only the primary button clicks";
  f.events.PointerMoved(-40, 200, 2, 0);
  EXPECT_LT(f.state.k, 0);
  // Releasing ends the capture, so the same outside move is dropped and k keeps 5.
  f.events.ButtonReleased(false);
  f.state.k = 5;
  f.events.PointerMoved(-40, 200, 0, 0);
  EXPECT_EQ(f.state.k, 5) << "released: outside is no longer the picture's";
}

TEST(PictureEvents, ClicksOnTheEdgeAreNotPictureClicks) {
  Fixture f;
  f.events.ButtonPressed(1, 100, true, 1);
  f.events.ButtonPressed(100, 1, true, 2);
  EXPECT_EQ(f.state.nm, 0);
  EXPECT_EQ(f.quit.requests, 0);
  EXPECT_FALSE(f.events.captured());
}

// The last argument is the press count: 1 clicks and sets nm, 2 quits without clicking again.
TEST(PictureEvents, DoubleClickArrivesAfterItsFirstClick) {
  Fixture f;
  f.events.ButtonPressed(50, 60, true, 1);
  EXPECT_EQ(f.state.nm, 1);
  EXPECT_EQ(f.quit.requests, 0);
  f.events.ButtonReleased(false);
  f.events.ButtonPressed(50, 60, true, 2);
  EXPECT_EQ(f.quit.requests, 1);
  EXPECT_EQ(f.state.nm, 1) << "the second press is the double click, not a click";
}

TEST(PictureEvents, ADoubleClickQuitsOnlyWhenBothPressesAreOnThePicture) {
  struct Case {
    int first_x, first_y, second_x, second_y;
    int quits;
    std::int16_t nm;  // turning by hand after both: one picture click turns it on
  };
  // When the double click does not quit, one of the two presses still lands inside as a single
  // click, so nm ends at 1 in every case.
  const Case cases[] = {
      {50, 60, 52, 61, 1, 1},    // both on the picture
      {1, 100, 50, 100, 0, 1},   // first on the sunken edge: the second is a click
      {515, 90, 510, 90, 0, 1},  // first on the right edge
      {100, 0, 100, 5, 0, 1},    // first on the top edge
      {50, 60, 1, 60, 0, 1},     // second on the edge
  };
  for (const Case& c : cases) {
    Fixture f;
    f.events.ButtonPressed(c.first_x, c.first_y, true, 1);
    f.events.ButtonReleased(false);
    f.events.ButtonPressed(c.second_x, c.second_y, true, 2);
    EXPECT_EQ(f.quit.requests, c.quits) << c.first_x << "," << c.first_y;
    EXPECT_EQ(f.state.nm, c.nm) << c.first_x << "," << c.first_y;
  }
}

TEST(PictureEvents, AnotherButtonBetweenTheClicksDoesNotBreakTheDoubleClick) {
  Fixture f;
  f.events.ButtonPressed(50, 60, true, 1);
  f.events.ButtonReleased(false);
  // A non-primary press, even on the edge, does not reset the pending double click.
  f.events.ButtonPressed(1, 60, false, 1);  // middle button on the edge
  f.events.ButtonReleased(false);
  f.events.ButtonPressed(50, 60, true, 2);
  EXPECT_EQ(f.quit.requests, 1);
}

TEST(PictureEvents, StepsFollowTheVerticalMovementWhenTurningByHand) {
  Fixture f;
  // The click starts turning by hand. After it, moving down or level steps forward, moving up
  // steps backward, and k is set to kTurningByHandPause.
  f.events.ButtonPressed(100, 100, true, 1);
  f.events.ButtonReleased(false);
  f.events.PointerMoved(100, 120, 0, 0);
  EXPECT_EQ(f.state.n, PlaybackCommand::kStepForward);
  f.events.PointerMoved(140, 120, 0, 0);
  EXPECT_EQ(f.state.n, PlaybackCommand::kStepForward) << "level counts as down";
  f.events.PointerMoved(140, 110, 0, 0);
  EXPECT_EQ(f.state.n, PlaybackCommand::kStepBackward);
  EXPECT_EQ(f.state.k, kTurningByHandPause);
}

}  // namespace
}  // namespace vva
