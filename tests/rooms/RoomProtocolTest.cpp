// The wire codec: every message survives a round trip, and nothing but exact, well-formed,
// in-limit bytes decodes.
#include <gtest/gtest.h>

#include <set>

#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/WireReader.h"

namespace {

using namespace engine;

// Checks the codec from both ends: whole messages must come back equal, damaged bytes must not
// decode, and the encoder must return an empty vector for values it refuses. The samples built
// here feed both the round trip and the truncation test. The bad-field test instead patches
// encoded messages at fixed offsets, so it depends on the wire layout and has to change along with
// it.
std::vector<RoomMessage> Samples() {
  // Holds a bool, a string, a negative int, a float and an int array, so each message carrying
  // props takes all five through the codec.
  RoomProperties props{{"IsPlayerReady", true},
                       {"idSkin", std::string("Skin Ghost")},
                       {"level", int32_t{-7}},
                       {"hp", 66.5f},
                       {"ids", std::vector<int32_t>{0, 3, -1}}};
  RoomPlayerInfo p{2, "Player#12", "u2", true, props};
  return {
      HelloMsg{"grimhold", "1", "Игрок", "tok", 20, 11},
      JoinLobbyMsg{},
      LeaveLobbyMsg{},
      CreateRoomMsg{"01234", RoomOptions{2, 10000, true, false}},
      JoinRoomMsg{"01234"},
      JoinRandomRoomMsg{},
      LeaveRoomMsg{true},
      SetPlayerPropertiesMsg{1, props},
      SetRoomFlagsMsg{SetRoomFlagsMsg::kOpen, false, true},
      WelcomeMsg{"abc", "def"},
      RefusedMsg{RoomError::WrongAppId, "wrong app"},
      JoinedLobbyMsg{},
      LeftLobbyMsg{},
      RoomListMsg{{RoomListEntry{"a", true, true, false, 1, 2},
                   RoomListEntry{"b", false, false, true, 0, 4}}},
      JoinedRoomMsg{"01234",
                    RoomOptions{2, 10000, false, false},
                    true,
                    2,
                    1,
                    {RoomPlayerInfo{1, "A", "u1", false, {}}, p}},
      LeftRoomMsg{},
      OperationFailedMsg{RoomOperation::JoinRoom, RoomError::RoomFull, "Room is full"},
      PlayerEnteredMsg{p},
      PlayerLeftMsg{2, true},
      MasterSwitchedMsg{2},
      PlayerPropertiesMsg{2, props},
      RoomFlagsMsg{false, true},
      CallMsg{
          1, RoomTarget::AllViaServer, 1001, "DrawPickGun", {int32_t{1}, int32_t{1}, int32_t{1}}},
      CallMsg{0, RoomTarget::All, 5, "SyncMobsIds", {std::vector<int32_t>{0, 1, 6}}},
      InstantiateMsg{1, 1001, "OnlinePlayer", 1.5f, -2.f, 90.f, {std::string("x"), false}},
      NetDestroyMsg{1, 1001},
      LoadSceneMsg{1, "MapWaves"},
      StreamMsg{1, 42, {StreamEntry{1001, {100.f}}, StreamEntry{1002, {true, false, 0.17f}}}},
      RedirectMsg{RoomOperation::CreateRoom, "10.0.0.2:7778", "01234", RoomOptions{2, 10000}},
  };
}

TEST(RoomProtocol, EveryMessageRoundTripsAndEveryTypeIsCovered) {
  std::set<size_t> types;
  for (const RoomMessage& m : Samples()) {
    std::vector<uint8_t> bytes = EncodeRoomMessage(m);
    ASSERT_FALSE(bytes.empty()) << RoomMessageName(m);
    EXPECT_EQ(bytes[0], RoomMessageTypeByte(m));
    RoomMessage back;
    ASSERT_TRUE(DecodeRoomMessage(bytes.data(), bytes.size(), back)) << RoomMessageName(m);
    EXPECT_EQ(back, m) << RoomMessageName(m);
    types.insert(m.index());
  }
  // The two CallMsg samples share one index and count once. A message type added to the variant
  // without a sample fails here.
  EXPECT_EQ(types.size(), std::variant_size_v<RoomMessage>);
}

TEST(RoomProtocol, TruncatedOrExtendedBytesNeverDecode) {
  for (const RoomMessage& m : Samples()) {
    std::vector<uint8_t> bytes = EncodeRoomMessage(m);
    RoomMessage out;
    // Starts at 0, so the empty buffer is tried too, and stops one byte short of the whole
    // message.
    for (size_t n = 0; n < bytes.size(); ++n)
      EXPECT_FALSE(DecodeRoomMessage(bytes.data(), n, out))
          << RoomMessageName(m) << " cut at " << n;
    // One spare zero byte is enough for refusal: the decoder must use up exactly the bytes it is
    // given.
    bytes.push_back(0);
    EXPECT_FALSE(DecodeRoomMessage(bytes.data(), bytes.size(), out)) << RoomMessageName(m);
  }
}

TEST(RoomProtocol, BadFieldsAreRejected) {
  // Takes the bytes by value, so literal lists and patched vectors can both be passed and the
  // caller's copy stays as it was.
  auto decodes = [](std::vector<uint8_t> b) {
    RoomMessage out;
    return DecodeRoomMessage(b.data(), b.size(), out);
  };
  std::vector<uint8_t> leave = EncodeRoomMessage(LeaveRoomMsg{true});
  // The untouched message decodes first, which pins the later refusal on the one changed byte.
  EXPECT_TRUE(decodes(leave));
  leave[1] = 2;  // a bool must be 0 or 1
  EXPECT_FALSE(decodes(leave));

  EXPECT_FALSE(decodes({0}));    // type 0
  EXPECT_FALSE(decodes({200}));  // unknown type
  EXPECT_FALSE(decodes({}));

  std::vector<uint8_t> call =
      EncodeRoomMessage(CallMsg{0, RoomTarget::Others, 5, "Test", {int32_t{3}}});
  std::vector<uint8_t> badTarget = call;
  // Byte 0 is the type and bytes 1 to 4 the sender. This case needs 3 to stay outside the valid
  // targets.
  badTarget[5] = 3;  // target after the 4-byte sender
  EXPECT_FALSE(decodes(badTarget));
  std::vector<uint8_t> badTag = call;
  // The int32 argument fills the last 4 bytes, so its tag is the fifth from the end. The case
  // needs 9 to stay an unused tag.
  badTag[badTag.size() - 5] = 9;  // the value tag before the int
  EXPECT_FALSE(decodes(badTag));

  // A count far beyond the bytes that follow.
  std::vector<uint8_t> list = EncodeRoomMessage(RoomListMsg{});
  // Read low byte first, like the string length below, ff 01 claims 511 entries while no bytes
  // follow.
  list[1] = 0xff;
  list[2] = 0x01;
  EXPECT_FALSE(decodes(list));

  // Invalid UTF-8 and an overlong encoding of '/'.
  for (std::string bad :
       {std::string("\xff"), std::string("\xc0\xaf"), std::string("\xed\xa0\x80")}) {
    // The encoder refuses invalid UTF-8, so the message is put together by hand: the type byte is
    // kept, then come a two-byte length, low byte first, and the raw text. For c0 af that is type,
    // 2, 0, c0, af. The third string, ed a0 80, encodes a surrogate, which UTF-8 forbids.
    std::vector<uint8_t> b = EncodeRoomMessage(JoinRoomMsg{"ok"});
    b.resize(1);
    b.push_back(static_cast<uint8_t>(bad.size()));
    b.push_back(0);
    b.insert(b.end(), bad.begin(), bad.end());
    EXPECT_FALSE(decodes(b));
  }

  // The same property key twice.
  std::vector<uint8_t> props = EncodeRoomMessage(SetPlayerPropertiesMsg{1, {{"a", true}}});
  // Byte 5, after the type and a 4-byte number, is the property count. Raising it to 2 and
  // appending the entry again keeps count and bytes in step, so only the repeated key is wrong.
  props[5] = 2;
  // Copied out first, because a vector must not be given a range of its own elements to insert.
  std::vector<uint8_t> entry(props.begin() + 6, props.end());
  props.insert(props.end(), entry.begin(), entry.end());
  EXPECT_FALSE(decodes(props));

  // Longer than the caller's limit.
  std::vector<uint8_t> hello = EncodeRoomMessage(HelloMsg{"grimhold", "1", "n", "", 20, 11});
  RoomMessage out;
  // The last argument caps the accepted size; here it is one byte less than the message has.
  EXPECT_FALSE(DecodeRoomMessage(hello.data(), hello.size(), out, hello.size() - 1));
}

TEST(RoomProtocol, EncoderRefusesValuesBeyondTheLimits) {
  // Each of these four values is exactly one past its limit, so an off-by-one in the encoder's
  // checks would show.
  std::string longName(RoomLimits::kNameBytes + 1, 'x');
  std::string longText(RoomLimits::kTextBytes + 1, 'x');
  std::vector<RoomValue> tooMany(RoomLimits::kValuesPerList + 1, int32_t{1});
  std::vector<int32_t> longArray(RoomLimits::kIntArrayLength + 1, 0);
  EXPECT_TRUE(EncodeRoomMessage(JoinRoomMsg{longName}).empty());
  EXPECT_TRUE(EncodeRoomMessage(CallMsg{0, RoomTarget::All, 1, "m", {longText}}).empty());
  EXPECT_TRUE(EncodeRoomMessage(CallMsg{0, RoomTarget::All, 1, "m", tooMany}).empty());
  EXPECT_TRUE(EncodeRoomMessage(CallMsg{0, RoomTarget::All, 1, "m", {longArray}}).empty());
  // The cast compiles for a number that names no target, so the encoder has to check the range at
  // run time.
  EXPECT_TRUE(EncodeRoomMessage(CallMsg{0, static_cast<RoomTarget>(7), 1, "m", {}}).empty());
  EXPECT_TRUE(EncodeRoomMessage(JoinRoomMsg{"\xff"}).empty());
  // The largest allowed values still go through.
  EXPECT_FALSE(EncodeRoomMessage(CallMsg{0,
                                         RoomTarget::All,
                                         1,
                                         std::string(64, 'm'),
                                         {std::string(RoomLimits::kTextBytes, 'x'),
                                          std::vector<int32_t>(RoomLimits::kIntArrayLength, 5)}})
                   .empty());
}

TEST(RoomProtocol, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8("", 0));
  // Mixes sequences of one to four bytes: ASCII, Cyrillic letters, the check mark and the escaped
  // emoji.
  std::string ok = "Комнаты не найдено= ✓ \xf0\x9f\x98\x80";
  EXPECT_TRUE(IsValidUtf8(ok.data(), ok.size()));
  // In order: a continuation byte with no lead, a three-byte sequence cut after two, U+110000
  // (just past the last code point, U+10FFFF), and an overlong form of U+0000.
  for (std::string bad : {std::string("\x80"), std::string("\xe2\x82"),
                          std::string("\xf4\x90\x80\x80"), std::string("\xe0\x80\x80")})
    EXPECT_FALSE(IsValidUtf8(bad.data(), bad.size())) << bad.size();
}

}  // namespace
