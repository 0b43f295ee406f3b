// The game's own sine, cosine and arc tangent: correctly rounded where the C library's float
// functions are not, and the same bits on every processor (the arm64 suite checks the table).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Trig.h"

using engine::Atan2;
using engine::Cos;
using engine::Sin;

TEST(Trig, SameBitsOnEveryProcessor) {
  struct Angle {
    float x, sin, cos;
  };
  // Hexadecimal literals spell out the exact bits, so plain equality needs no tolerance. The third
  // angle is the float nearest to a quarter turn and lies slightly above it, hence a cosine just
  // below zero instead of 0.
  const Angle angles[] = {
      {0x1.99999ap-4, 0x1.98eaeep-4, 0x1.fd713p-1}, {-0x1.921fb6p-1, -0x1.6a09e6p-1, 0x1.6a09e6p-1},
      {0x1.921fb6p+0, 0x1p+0, -0x1.777a5cp-25},     {0x1.4p+1, 0x1.326afp-1, -0x1.9a2f7ep-1},
      {-0x1.921fb6p+1, 0x1.777a5cp-24, -0x1p+0},    {0x1.4p+3, -0x1.1689fp-1, -0x1.ad9ac8p-1},
      {0x1.91p+6, -0x1.1bf00ap-2, 0x1.ebec72p-1},   {-0x1.34ap+10, -0x1.29c532p-3, -0x1.fa8f2cp-1},
  };
  for (const Angle& a : angles) {
    EXPECT_EQ(Sin(a.x), a.sin) << a.x;
    EXPECT_EQ(Cos(a.x), a.cos) << a.x;
  }
  struct Point {
    float y, x, angle;
  };
  // y comes first, as in the C library: both coordinates of the second point are negative, so its
  // angle lies beyond minus a quarter turn.
  const Point points[] = {
      {0x1p+0, 0x1p+0, 0x1.921fb6p-1},          {-0x1.333334p-2, -0x1p+1, -0x1.7f10e2p+1},
      {0x1p+1, -0x1.0624dep-10, 0x1.92407ap+0}, {-0x1.4p+2, 0x1.0624dep-10, -0x1.92129ap+0},
      {0x1.8p-1, 0x1p-1, 0x1.f730bep-1},        {0x1.79ca1p-67, -0x1p+0, 0x1.921fb6p+1},
  };
  for (const Point& p : points) EXPECT_EQ(Atan2(p.y, p.x), p.angle) << p.y << ", " << p.x;
}

TEST(Trig, CorrectlyRoundedOverTheGamesAngles) {
  // Mismatches are counted instead of reported one by one, over about 10900 angles for sine and
  // cosine. The reference is the long double function rounded to float.
  int off = 0;
  for (float x = -40; x < 40; x += 0.00731f) {
    off += Sin(x) != static_cast<float>(sinl(x));
    off += Cos(x) != static_cast<float>(cosl(x));
  }
  for (float y = -3; y < 3; y += 0.0437f)
    for (float x = -3; x < 3; x += 0.0413f) off += Atan2(y, x) != static_cast<float>(atan2l(y, x));
  EXPECT_EQ(off, 0);
  EXPECT_NEAR(engine::Acos(0.5f), 1.0471976f, 1e-7f);
  EXPECT_EQ(engine::Acos(2.0f), 0.0f);  // clamped
}

TEST(Trig, ZerosInfinitiesAndNaNs) {
  const float inf = std::numeric_limits<float>::infinity(), pi = 0x1.921fb6p+1f;
  struct Case {
    float y, x, angle;
  };
  // The sign of a zero y picks the side: with a negative x, 0 gives pi and -0 gives -pi.
  const Case cases[] = {{0.0f, 1.0f, 0.0f},   {0.0f, -1.0f, pi},         {-0.0f, -1.0f, -pi},
                        {1.0f, 0.0f, pi / 2}, {-1.0f, 0.0f, -pi / 2},    {1.0f, inf, 0.0f},
                        {1.0f, -inf, pi},     {inf, inf, 0x1.921fb6p-1}, {-inf, 3.0f, -pi / 2}};
  for (const Case& c : cases) EXPECT_EQ(Atan2(c.y, c.x), c.angle) << c.y << ", " << c.x;
  // -0 equals 0 in a comparison, so the sign has to be read from the bit.
  EXPECT_TRUE(std::signbit(Atan2(-0.0f, 1.0f)));
  EXPECT_TRUE(std::isnan(Atan2(std::nanf(""), 1.0f)));
  // An infinite angle has no sine, and the result is NaN, which only isnan can detect because NaN
  // never equals anything.
  EXPECT_TRUE(std::isnan(Sin(inf)));
  EXPECT_TRUE(std::isnan(Cos(std::nanf(""))));
}
