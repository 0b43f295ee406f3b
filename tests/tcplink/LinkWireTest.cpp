/*
 * Checks the link's text format without sockets, from a record to its JSON, to an envelope, and
 * back through SplitLinkBatch. Sample supplies the records, and a LogCapture shows which parts of
 * a batch were refused, since the splitter reports bad input through warnings and leaves it out of
 * the returned actions.
 */
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "tcplink/LinkWire.h"

using linktest::CountLines;

namespace {

// The rotation is fixed at 90 degrees, so z and w are the sine and cosine of 45 degrees, both
// 0.70710677 in the expected JSON.
DataGameObject Sample(int number, float x, float y, bool active = true) {
  DataGameObject d("LinkCube", active, LinkVector3(x, y, 0), LinkQuaternion::FromDegrees(90));
  d.Indificator = number;
  return d;
}

TEST(LinkRecords, JsonFormOfRecordAndEnvelope) {
  DataGameObject d = Sample(3, 1.5f, -2);
  // The text is compared exactly, so member order and number form count: -2 is written without a
  // decimal part.
  const std::string record =
      R"({"Indificator":3,"PrefabName":"LinkCube","Active":true,"position":{"x":1.5,"y":-2,"z":0},)"
      R"("rotation":{"x":0,"y":0,"z":0.70710677,"w":0.70710677}})";
  EXPECT_EQ(engine::ToJson(d), record);
  InternetAction a(d);
  EXPECT_EQ(a.Type, "DataGameObject");
  EXPECT_EQ(a.DataJson, record);
  // The record travels as a JSON string inside the envelope, so each of its quotes gains a
  // backslash; nothing else in it needs escaping.
  std::string escaped;
  for (char ch : record) {
    if (ch == '"') escaped.push_back('\\');
    escaped.push_back(ch);
  }
  EXPECT_EQ(engine::ToJson(a), R"({"Type":"DataGameObject","DataJson":")" + escaped + "\"}");
  EXPECT_EQ(LinkEnvelopeText(a), engine::ToJson(a) + "\xE2\x96\x88");

  auto back = engine::FromJson<DataGameObject>(a.DataJson);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Indificator, 3);
  EXPECT_EQ(back->position, LinkVector3(1.5f, -2, 0));
  EXPECT_NEAR(back->rotation.ToDegrees(), 90, 1e-4);
}

TEST(LinkRecords, RotationAboutTheScreenAxisRoundTrips) {
  // The quaternion holds half the angle, so float rounding calls for a tolerance instead of an
  // exact match.
  for (float deg : {0.0f, 45.0f, -90.0f, 179.0f, -179.5f, 30.25f})
    EXPECT_NEAR(LinkQuaternion::FromDegrees(deg).ToDegrees(), deg, 1e-3) << deg;
  EXPECT_EQ(LinkQuaternion(0, 0, 0, 0).ToDegrees(), 0);  // degenerate input stays finite
}

TEST(LinkSplit, ThreeEnvelopesGiveThreeActionsAndTheEmptyTailIsIgnored) {
  engine::LogCapture log;
  std::string batch;
  // Each envelope ends with its terminator, so three of them split into four parts, and the part
  // at index 3 is empty.
  for (int i = 0; i < 3; ++i) batch += LinkEnvelopeText(InternetAction(Sample(i, i * 1.0f, 0)));
  std::vector<InternetAction> actions = SplitLinkBatch(batch);
  ASSERT_EQ(actions.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    auto d = engine::FromJson<DataGameObject>(actions[i].DataJson);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Indificator, i);
  }
  EXPECT_EQ(CountLines(log, "BufferTCPActions[3]="), 1u);  // the empty tail is logged, skipped
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Lines().front().message, "Начинаем обрабатывать все данные");
  EXPECT_EQ(log.Lines().back().message, "Приняли все данные");
}

// SplitLinkBatch keeps nothing between calls, so a caller has to pass whole envelopes; two halves
// handed over separately are both lost.
TEST(LinkSplit, EnvelopeCutInTwoFailsInBothHalves) {
  std::string whole = LinkEnvelopeText(InternetAction(Sample(7, 1, 2)));
  // Character 40 falls just inside the DataJson string, so neither half is valid JSON. The second
  // half still carries the terminator, which its warning repeats.
  std::string first = whole.substr(0, 40), second = whole.substr(40);
  engine::LogCapture log;
  EXPECT_TRUE(SplitLinkBatch(first).empty());
  EXPECT_TRUE(SplitLinkBatch(second).empty());
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"JSON ошибка:" + first, "JSON ошибка:" + second}));
}

TEST(LinkSplit, BadPartsAreSkippedAndTheBatchIsLoggedOnce) {
  std::string good = LinkEnvelopeText(InternetAction(Sample(1, 0, 0)));
  // Four bad parts surround one good envelope. The array and the quoted text are valid JSON but
  // not objects, so they are refused too. The first warning carries the whole batch, and the later
  // three only their own part.
  std::string batch = "garbage█" + good + "[1,2]█\"text\"█{broken█";
  engine::LogCapture log;
  std::vector<InternetAction> actions = SplitLinkBatch(batch);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].Type, "DataGameObject");
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"JSON ошибка:" + batch, "JSON ошибка:[1,2]",
                                      "JSON ошибка:\"text\"", "JSON ошибка:{broken"}));
}

// These parts are well-formed objects, yet Type and DataJson must both be present as strings; a
// nested object or a number is not converted.
TEST(LinkSplit, AnEnvelopeWhoseMembersAreNotTextsIsAnErrorWithTheBatch) {
  const std::string bad[] = {R"({"Type":"DataGameObject","DataJson":{"Indificator":1}})",
                             R"({"Type":"Test","DataJson":5})", R"({"Type":7,"DataJson":"{}"})",
                             R"({"Type":"Test"})"};
  for (const std::string& part : bad) {
    SCOPED_TRACE(part);
    std::string batch = part + "█";
    // A new capture for each part keeps the warnings of earlier parts out of the exact comparison.
    engine::LogCapture log;
    EXPECT_TRUE(SplitLinkBatch(batch).empty());
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"JSON ошибка:" + batch}));
  }
}

}  // namespace
