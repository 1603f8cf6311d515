#include "picture/present_schedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vva {
namespace {

using namespace std::chrono_literals;
using Kind = PresentOrder::Kind;

constexpr auto kRefresh = 16ms;

class MarkFrame final : public Frame {};

// Areas by pair; a pair not listed is unchanged.
class TableAreas final : public ChangedAreas {
 public:
  ChangedArea Between(const Frame& before, const Frame& now) override {
    asked.emplace_back(&before, &now);
    const auto found = areas.find({&before, &now});
    return found == areas.end() ? ChangedArea{} : ChangedArea(found->second);
  }
  std::map<std::pair<const Frame*, const Frame*>, PixelRect> areas;
  std::vector<std::pair<const Frame*, const Frame*>> asked;
};

class SetClock final : public PauseClock {
 public:
  TimePoint Now() override { return now; }
  void SleepUntil(TimePoint deadline) override { now = deadline; }
  TimePoint now{1s};
};

// One step of a script: advance the clock, then show a frame and/or expose
// the window, then ask what is due.
struct Step {
  std::chrono::milliseconds after;
  int show = -1;  // index of the frame shown, or none
  bool expose = false;
  Kind expected;
  int painted = -1;  // frame the order paints, -1 for none
  PixelRect area{};
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

const PixelRect kAreaAB{10, 20, 30, 40};
const PixelRect kAreaAC{1, 2, 3, 4};

TEST(PresentSchedule, SendsTheNewestFrameOncePerRefreshAndOnlyWhatChanged) {
  // Frames 0 (A), 1 (B) and 2 (C); A to B and A to C differ, B to C does not matter
  // here, C to C is unchanged.
  const Script scripts[] = {
      {"the first frame goes out whole at once", {{0ms, 0, false, Kind::kWhole, 0}}},
      {"a frame a refresh later sends only where it differs",
       {{0ms, 0, false, Kind::kWhole, 0}, {16ms, 1, false, Kind::kArea, 1, kAreaAB}}},
      {"a second frame within one refresh is held, then the newest goes out",
       {{0ms, 0, false, Kind::kWhole, 0},
        {5ms, 1, false, Kind::kNothing},
        {5ms, 2, false, Kind::kNothing},
        {6ms, -1, false, Kind::kArea, 2, kAreaAC},
        {16ms, -1, false, Kind::kNothing}}},
      {"a call up to a quarter refresh early still presents",
       {{0ms, 0, false, Kind::kWhole, 0}, {12ms, 1, false, Kind::kArea, 1, kAreaAB}}},
      {"one earlier than that waits for the next call",
       {{0ms, 0, false, Kind::kWhole, 0},
        {11ms, 1, false, Kind::kNothing},
        {1ms, -1, false, Kind::kArea, 1, kAreaAB}}},
      {"an expose repaints the whole area at once, even within a refresh",
       {{0ms, 0, false, Kind::kWhole, 0},
        {1ms, -1, true, Kind::kWhole, 0},
        {1ms, 1, true, Kind::kWhole, 1}}},
      {"an expose before any frame paints the empty area", {{0ms, -1, true, Kind::kWhole, -1}}},
      {"an unchanged pair sends nothing and counts as presented",
       {{0ms, 2, false, Kind::kWhole, 2},
        {20ms, 2, false, Kind::kNothing},
        {20ms, -1, false, Kind::kNothing}}},
      {"nothing shown, nothing sent",
       {{0ms, -1, false, Kind::kNothing}, {100ms, -1, false, Kind::kNothing}}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    const FrameRef frames[] = {std::make_shared<MarkFrame>(), std::make_shared<MarkFrame>(),
                               std::make_shared<MarkFrame>()};
    TableAreas areas;
    areas.areas[{frames[0].get(), frames[1].get()}] = kAreaAB;
    areas.areas[{frames[0].get(), frames[2].get()}] = kAreaAC;
    SetClock clock;
    PresentSchedule schedule(clock, kRefresh, areas);
    int index = 0;
    for (const Step& step : script.steps) {
      SCOPED_TRACE("step " + std::to_string(index++));
      clock.now += step.after;
      if (step.show >= 0) schedule.Shown(frames[step.show]);
      if (step.expose) schedule.Exposed();
      const PresentOrder order = schedule.Due();
      EXPECT_EQ(order.kind, step.expected);
      if (step.expected == Kind::kNothing) continue;
      EXPECT_EQ(order.frame, step.painted >= 0 ? frames[step.painted] : nullptr);
      if (step.expected == Kind::kArea) {
        EXPECT_EQ(order.area, ChangedArea(step.area));
      }
    }
  }
}

TEST(PresentSchedule, ComparesWithWhatIsOnTheScreenNotWithTheLastFrameShown) {
  // A is on screen; B and then C are shown within one refresh: the area sent
  // is the one from A to C, and B is never compared.
  const FrameRef a = std::make_shared<MarkFrame>();
  const FrameRef b = std::make_shared<MarkFrame>();
  const FrameRef c = std::make_shared<MarkFrame>();
  TableAreas areas;
  areas.areas[{a.get(), c.get()}] = kAreaAC;
  SetClock clock;
  PresentSchedule schedule(clock, kRefresh, areas);
  schedule.Shown(a);
  ASSERT_EQ(schedule.Due().kind, Kind::kWhole);
  schedule.Shown(b);
  EXPECT_EQ(schedule.Due().kind, Kind::kNothing);
  schedule.Shown(c);
  clock.now += kRefresh;
  EXPECT_EQ(schedule.Due().area, ChangedArea(kAreaAC));
  ASSERT_EQ(areas.asked.size(), 1u);
  EXPECT_EQ(areas.asked[0], std::make_pair(a.get(), c.get()));
}

}  // namespace
}  // namespace vva
