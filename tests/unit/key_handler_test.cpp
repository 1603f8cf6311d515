/*
 * Checks OnPictureKey against every 16-bit code: only the six mapped characters set n, space
 * cycles hl, escape makes one quit request, and nothing else changes. Busy gives each field a
 * distinct value, so any stray write breaks the equality.
 */
#include "input/key_handler.h"

#include <gtest/gtest.h>

#include <map>

#include "recording_quit.h"

namespace vva {
namespace {

using testing::RecordingQuit;

// What each acting character does; every other 16-bit code must do nothing.
const std::map<char16_t, std::int16_t> kCommandKeys{
    {u'-', PlaybackCommand::kRunBackward}, {u'+', PlaybackCommand::kRunForward},
    {u',', PlaybackCommand::kRunForward},  {u'/', PlaybackCommand::kStepBackward},
    {u'*', PlaybackCommand::kStepForward}, {u'.', PlaybackCommand::kStepForward},
};

PlaybackState Busy() {
  PlaybackState s;
  s.k = 1234.5;
  s.l = 9;
  s.m = 1;
  s.n = 77;  // a value no key writes, so any write shows
  s.hl = 1;
  s.nm = 1;
  s.yyy = 3.5f;
  return s;
}

TEST(OnPictureKey, EveryCodeDoesExactlyWhatItsBindingSays) {
  // A 32-bit counter is needed to reach 0xFFFF inclusive; a char16_t counter would wrap to 0 and
  // never stop.
  for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
    const auto c = static_cast<char16_t>(code);
    PlaybackState s = Busy();
    RecordingQuit quit;
    OnPictureKey(s, quit, c);
    PlaybackState expected = Busy();
    if (auto it = kCommandKeys.find(c); it != kCommandKeys.end()) expected.n = it->second;
    if (c == u' ') expected.hl = 2;
    ASSERT_EQ(s, expected) << "code " << code;
    ASSERT_EQ(quit.requests, c == kEscapeCode ? 1 : 0) << "code " << code;
  }
}

TEST(OnPictureKey, ComparesExactlyWithoutFoldingLookalikes) {
  // Fullwidth and keypad-looking variants type other characters.
  for (char16_t c : {u'\uFF0B', u'\uFF0D', u'\u2212', u'\u00B7', u'\u3000', u'\u00A0'}) {
    PlaybackState s = Busy();
    RecordingQuit quit;
    OnPictureKey(s, quit, c);
    EXPECT_EQ(s, Busy());
  }
}

TEST(OnPictureKey, SpaceCyclesTheLiftSetsAndThreeSpacesComeBack) {
  PlaybackState s;
  RecordingQuit quit;
  s.hl = 1;
  // From hl = 1, spaces give 2, then 0, then 1, so three presses return to the start.
  const std::int16_t order[] = {2, 0, 1};
  for (std::int16_t expected : order) {
    OnPictureKey(s, quit, u' ');
    EXPECT_EQ(s.hl, expected);
  }
}

TEST(OnPictureKey, TheLastCommandOfOnePassWins) {
  PlaybackState s;
  RecordingQuit quit;
  // The literal's loop also visits its terminating zero, which is not in kCommandKeys, so '/' is
  // the last write to n.
  for (char16_t c : u"-+/") OnPictureKey(s, quit, c);
  EXPECT_EQ(s.n, PlaybackCommand::kStepBackward);
}

}  // namespace
}  // namespace vva
