// The browser build's floating-point from_chars and to_chars stand-ins work as the standard
// ones do: the same value, end and error for each text the game's parsers may meet, and the
// same shortest text for each number.
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

#include "platform/web/compat/charconv"

namespace {

struct Case {
  std::string text;
};

class CompatFromChars : public testing::TestWithParam<Case> {};

// The expected results come from the standard library at run time, not from a table, so the test
// has to be built where the library has the floating-point overloads.
TEST_P(CompatFromChars, MatchesTheStandardOne) {
  const std::string& text = GetParam().text;
  const char* first = text.data();
  const char* last = first + text.size();
  // No text below reads as -7, so a result left untouched can be told from a parsed one.
  double expected = -7, got = -7;
  const std::from_chars_result want = std::from_chars(first, last, expected);
  const std::from_chars_result have = compat::ReadReal(first, last, got, compat::ReadDouble);
  EXPECT_EQ(have.ec, want.ec) << "'" << text << "'";
  EXPECT_EQ(have.ptr - first, want.ptr - first) << "'" << text << "'";
  EXPECT_EQ(got, expected) << "'" << text << "'";  // untouched (-7) on an error

  // Read from the text again rather than narrowed from the double, since a float has its own
  // rounding and range.
  float expectedF = -7, gotF = -7;
  const std::from_chars_result wantF = std::from_chars(first, last, expectedF);
  const std::from_chars_result haveF = compat::ReadReal(first, last, gotF, compat::ReadFloat);
  EXPECT_EQ(haveF.ec, wantF.ec) << "'" << text << "'";
  EXPECT_EQ(haveF.ptr - first, wantF.ptr - first) << "'" << text << "'";
  EXPECT_EQ(gotF, expectedF) << "'" << text << "'";
}

// "+1" and " 1" are errors and "0x1p3" reads as 0, stopping at the x, though strtod would take all
// three whole. "540 700.5" must stop after three characters.
INSTANTIATE_TEST_SUITE_P(Texts, CompatFromChars,
                         testing::Values(Case{"0.5"}, Case{"60"}, Case{"-12.25"}, Case{".5"},
                                         Case{"1e3"}, Case{"2.5e-2 rest"}, Case{"540 700.5"},
                                         Case{"0.016666666666666666"}, Case{"3."},
                                         Case{"1x"}, Case{"0x1p3"}, Case{"+1"}, Case{" 1"},
                                         Case{""}, Case{"-"}, Case{"abc"}, Case{"e5"},
                                         Case{"1e999"}, Case{"-1e999"}));

// 64 bytes are ample, as the shortest form of a double takes at most 24 characters. No terminator
// is written, so the returned end sets the length.
std::string Shortest(double v) {
  char b[64];
  return std::string(b, compat::WriteShortest(b, b + sizeof b, v, compat::ReadDouble).ptr);
}
std::string Shortest(float v) {
  char b[64];
  return std::string(b, compat::WriteShortest(b, b + sizeof b, v, compat::ReadFloat).ptr);
}
template <class Real>
std::string Standard(Real v) {
  char b[64];
  return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

TEST(CompatToChars, WritesTheShortestFormAsTheStandardOneDoes) {
  // Whichever of plain and exponent form is shorter wins: 100 stays "100", while 0.0001 becomes
  // "1e-04".
  for (double v : {0.0, -0.0, 1.0, -1.0, 0.5, 100.0, 1e20, 1e21, 1e22, 123456789012.0, 1e-5,
                   0.0001, 1.5e-7, 3.14159, 1.0 / 3, 2.0 / 3, 0.1 + 0.2, 1e16, 9007199254740993.0,
                   1.7976931348623157e308, 2.2250738585072014e-308, 5e-324, 60.0, 0.016666,
                   12.25, -273.15, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()})
    EXPECT_EQ(Shortest(v), Standard(v));
  // 0.1f has to come out as "0.1", not with the longer digits of its value as a double.
  for (float v : {0.0f, 1.0f, 0.1f, 1.0f / 3, 3.4028235e38f, 1e-45f, 16777217.0f, 540.5f})
    EXPECT_EQ(Shortest(v), Standard(v));
}

TEST(CompatToChars, ABufferTooSmallSaysSo) {
  char buffer[4];
  const std::to_chars_result r =
      compat::WriteShortest(buffer, buffer + sizeof buffer, 3.14159, compat::ReadDouble);
  // 3.14159 needs seven characters and has four. On this error the end pointer is the buffer's
  // end, and the contents are not to be relied on.
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buffer + sizeof buffer);
}

}  // namespace
