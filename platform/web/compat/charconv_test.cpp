// The browser build's floating-point from_chars stand-in reads as the standard one does: the
// same value, the same end and the same error for each text the game's parsers may meet.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "platform/web/compat/charconv"

namespace {

struct Case {
  std::string text;
};

class CompatFromChars : public testing::TestWithParam<Case> {};

TEST_P(CompatFromChars, MatchesTheStandardOne) {
  const std::string& text = GetParam().text;
  const char* first = text.data();
  const char* last = first + text.size();
  double expected = -7, got = -7;
  const std::from_chars_result want = std::from_chars(first, last, expected);
  const std::from_chars_result have = compat::ReadReal(first, last, got, compat::ReadDouble);
  EXPECT_EQ(have.ec, want.ec) << "'" << text << "'";
  EXPECT_EQ(have.ptr - first, want.ptr - first) << "'" << text << "'";
  EXPECT_EQ(got, expected) << "'" << text << "'";  // untouched (-7) on an error

  float expectedF = -7, gotF = -7;
  const std::from_chars_result wantF = std::from_chars(first, last, expectedF);
  const std::from_chars_result haveF = compat::ReadReal(first, last, gotF, compat::ReadFloat);
  EXPECT_EQ(haveF.ec, wantF.ec) << "'" << text << "'";
  EXPECT_EQ(haveF.ptr - first, wantF.ptr - first) << "'" << text << "'";
  EXPECT_EQ(gotF, expectedF) << "'" << text << "'";
}

INSTANTIATE_TEST_SUITE_P(Texts, CompatFromChars,
                         testing::Values(Case{"0.5"}, Case{"60"}, Case{"-12.25"}, Case{".5"},
                                         Case{"1e3"}, Case{"2.5e-2 rest"}, Case{"540 700.5"},
                                         Case{"0.016666666666666666"}, Case{"3."},
                                         Case{"1x"}, Case{"0x1p3"}, Case{"+1"}, Case{" 1"},
                                         Case{""}, Case{"-"}, Case{"abc"}, Case{"e5"},
                                         Case{"1e999"}, Case{"-1e999"}));

}  // namespace
