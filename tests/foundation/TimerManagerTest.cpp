/*
 * Runs TimerManager through a table of named cases. Each case gets a new manager and a log
 * capture, performs its calls and checks the results itself. A timer sits in one of two lists,
 * ActiveTimers while running and CompleteTimers once finished; CalculateAllTime moves it across,
 * and StartTimer brings it back. Several cases look at the order within these lists as well as at
 * times and log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/TimerManager.h"
#include "platform/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Keeps the list order, so comparing the result checks both membership and position.
std::vector<std::string> Names(const std::vector<Timer>& list) {
  std::vector<std::string> out;
  for (const Timer& t : list) out.push_back(t.NameTimer);
  return out;
}

// The expected texts have the timer name written into them, so the duplicate case must use X and
// the missing-name case Y.
const std::string kDuplicateX =
    "Нельзя создавать таймеры с одинаковым названием в одном и том же менеджере, \"X\" уже "
    "существует.";
const std::string kMissingY =
    "Не создан таймер с названием \"Y\", метод CreateTimer используйте чтобы создать таймер.";

// An ASSERT that fails inside run leaves only that function; the loop goes on to the next case.
struct TimerCase {
  const char* name;
  std::function<void(TimerManager&, LogCapture&)> run;  // acts and checks
};

const TimerCase kCases[] = {
    {"short form running completes after the first tick, not before",
     [](TimerManager& m, LogCapture&) {
       m.CreateTimer("X", false);
       EXPECT_FALSE(m.TimerCompleteEnd("X"));
       // The short form takes no target time, and even a tick of 0.001 s is enough to finish it.
       m.CalculateAllTime(0.001f);
       EXPECT_TRUE(m.TimerCompleteEnd("X"));
     }},
    {"short form complete is ready at once at 100 percent",
     [](TimerManager& m, LogCapture& log) {
       m.CreateTimer("X", true);
       EXPECT_TRUE(m.TimerCompleteEnd("X"));
       EXPECT_FLOAT_EQ(m.TimerProgress("X"), 100);
       EXPECT_TRUE(log.Lines().empty());
     }},
    {"reaching the target exactly is not complete; the next tick is",
     [](TimerManager& m, LogCapture&) {
       m.CreateTimer("X", true);
       m.StartTimer("X", 1.0f);
       // Quarters add up to 1.0 exactly in binary floating point, so this tests the boundary
       // itself, not rounding. Completion needs the time to be greater than the target: 1.0
       // against 1.0 is still running, 1.25 is complete.
       for (int i = 0; i < 4; ++i) m.CalculateAllTime(0.25f);
       EXPECT_FLOAT_EQ(m.GetTimeNowByName("X"), 1.0f);
       EXPECT_FALSE(m.TimerCompleteEnd("X"));
       EXPECT_FLOAT_EQ(m.TimerProgress("X"), 100);  // 1.0 / (1.0 / 100), not yet complete
       m.CalculateAllTime(0.25f);
       EXPECT_TRUE(m.TimerCompleteEnd("X"));
       EXPECT_FLOAT_EQ(m.GetTimeNowByName("X"), 1.25f) << "no clamping, no carry-over";
     }},
    {"duplicate name logs and keeps the first timer",
     [](TimerManager& m, LogCapture& log) {
       m.CreateTimer(0.5f, 2.0f, false, "X");
       // Would be created as complete with a target of 9, so if it replaced the first timer, both
       // the lists and the times checked below would change.
       m.CreateTimer(0, 9.0f, true, "X");
       EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{kDuplicateX});
       ASSERT_EQ(m.ActiveTimers.size(), 1u);
       EXPECT_TRUE(m.CompleteTimers.empty());
       EXPECT_FLOAT_EQ(m.ActiveTimers[0].TimeNow, 0.5f);
       EXPECT_FLOAT_EQ(m.ActiveTimers[0].TimeTarget, 2.0f);
     }},
    {"start on a running timer restarts it in place",
     [](TimerManager& m, LogCapture&) {
       m.CreateTimer(0, 5, false, "A");
       m.CreateTimer(0, 5, false, "X");
       m.CreateTimer(0, 5, false, "B");
       // Ticks once so the restart has something to undo: X goes from 1 back to 0 and its target
       // from 5 to 3, while its place between A and B stays.
       m.CalculateAllTime(1);
       m.StartTimer("X", 3);
       EXPECT_EQ(Names(m.ActiveTimers), (std::vector<std::string>{"A", "X", "B"}));
       EXPECT_FLOAT_EQ(m.ActiveTimers[1].TimeNow, 0);
       EXPECT_FLOAT_EQ(m.ActiveTimers[1].TimeTarget, 3);
     }},
    {"start on a complete timer moves it to the end of the running list",
     [](TimerManager& m, LogCapture&) {
       m.CreateTimer("X", true);
       m.CreateTimer(0, 5, false, "A");
       m.CreateTimer(0, 5, false, "B");
       // X was in the complete list, so starting it appends it to the running list behind A and B,
       // although it was created first.
       m.StartTimer("X", 1);
       EXPECT_EQ(Names(m.ActiveTimers), (std::vector<std::string>{"A", "B", "X"}));
       EXPECT_TRUE(m.CompleteTimers.empty());
     }},
    {"a paused timer keeps its time; a restart resets it but it stays paused",
     [](TimerManager& m, LogCapture&) {
       m.CreateTimer(0, 1, false, "X");
       m.CalculateAllTime(0.3f);
       m.TimerPause("X");
       // Ten ticks of 0.3 s would have added 3 s and finished the 1 s timer had the pause not
       // held.
       for (int i = 0; i < 10; ++i) m.CalculateAllTime(0.3f);
       EXPECT_FLOAT_EQ(m.GetTimeNowByName("X"), 0.3f);
       m.StartTimer("X", 1);
       EXPECT_FLOAT_EQ(m.GetTimeNowByName("X"), 0);
       // StartTimer resets the time but not the Pause flag, so even a tick five times the target
       // adds nothing until TimerUnPause.
       m.CalculateAllTime(5);
       EXPECT_FALSE(m.TimerCompleteEnd("X"));
       m.TimerUnPause("X");
       m.CalculateAllTime(5);
       EXPECT_TRUE(m.TimerCompleteEnd("X"));
     }},
    {"pausing a complete timer then starting it leaves it paused and running",
     [](TimerManager& m, LogCapture&) {
       m.CreateTimer("X", true);
       // Pausing reaches timers in the complete list too, and the flag travels with the timer when
       // StartTimer moves it.
       m.TimerPause("X");
       m.StartTimer("X", 0.1f);
       ASSERT_EQ(m.ActiveTimers.size(), 1u);
       EXPECT_TRUE(m.ActiveTimers[0].Pause);
       m.CalculateAllTime(1);
       EXPECT_FALSE(m.TimerCompleteEnd("X"));
     }},
    {"stop finishes a running timer at once and keeps its elapsed time",
     [](TimerManager& m, LogCapture& log) {
       m.CreateTimer(0, 10, false, "X");
       m.CalculateAllTime(0.75f);
       // Stopping completes the timer without raising its time to the target: it reads 0.75 of 10
       // and still counts as complete.
       m.TimerStop("X");
       EXPECT_TRUE(m.TimerCompleteEnd("X"));
       EXPECT_FLOAT_EQ(m.GetTimeNowByName("X"), 0.75f);
       m.TimerStop("X");  // already complete: silently left alone
       m.TimerStop("nobody");
       EXPECT_EQ(m.CompleteTimers.size(), 1u);
       EXPECT_TRUE(log.Lines().empty());
     }},
    {"missing names: time 0 silently; progress and start log",
     [](TimerManager& m, LogCapture& log) {
       EXPECT_FLOAT_EQ(m.GetTimeNowByName("Y"), 0);
       EXPECT_FALSE(m.TimerCompleteEnd("Y"));
       EXPECT_FALSE(m.SearchTimerByName("Y"));
       m.TimerPause("Y");
       m.TimerUnPause("Y");
       EXPECT_TRUE(log.Lines().empty());
       EXPECT_FLOAT_EQ(m.TimerProgress("Y"), 0);
       m.StartTimer("Y", 1);
       // The same text appears twice, once from TimerProgress and once from StartTimer; the
       // lookups and pause calls before them log nothing.
       EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{kMissingY, kMissingY}));
     }},
    {"one tick moves finished timers over in running order and checks each index again",
     [](TimerManager& m, LogCapture&) {
       m.CreateTimer(0, 0.5f, false, "A");
       m.CreateTimer(0, 0.1f, false, "B");
       m.CreateTimer(0, 0.1f, false, "C");
       m.CreateTimer(0, 0.5f, false, "D");
       m.CreateTimer("Early", true);
       // B and C finish in the same tick. Once B is taken out of index 1, C slides into that
       // place, so the loop must look at the index again or C would be skipped until the next
       // tick.
       m.CalculateAllTime(0.2f);
       EXPECT_EQ(Names(m.ActiveTimers), (std::vector<std::string>{"A", "D"}));
       EXPECT_EQ(Names(m.CompleteTimers), (std::vector<std::string>{"Early", "B", "C"}));
       m.CalculateAllTime(0.4f);
       // Now A and D reach 0.6 against 0.5 and are appended in running order. Early stays in front
       // because it was created complete.
       EXPECT_EQ(Names(m.CompleteTimers), (std::vector<std::string>{"Early", "B", "C", "A", "D"}));
     }},
    {"names are case-sensitive",
     [](TimerManager& m, LogCapture& log) {
       m.CreateTimer("X", true);
       m.CreateTimer("x", true);
       EXPECT_TRUE(log.Lines().empty());
       EXPECT_EQ(m.CompleteTimers.size(), 2u);
     }},
};

}  // namespace

TEST(TimerManagerTest, Cases) {
  for (const TimerCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TimerManager m;
    // Made before run so that errors logged by the case are captured, and made anew so that none
    // carry over from the previous case.
    LogCapture log;
    c.run(m, log);
  }
}
