// Level files: a sound file reads into its description; each kind of authoring mistake is
// refused with the file, rack, row and JSON path.
#include "board/level_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs JSON text through ParseLevel and checks what comes back, with no board or file on disk
// involved. Two tests read valid text and compare the filled LevelDesc field by field, one with
// the optional fields present and one without. The refusals are table-driven: each BadCase pairs a
// text with the exact lines it must produce, and Lines turns the returned errors into that form.
// OneRack and Repeated build the JSON around the part a case is about. A last test feeds in
// truncated, non-text and null input and asks only that some error is returned.
const char* kSound = R"({
  "totalItems": 2,
  "levelTime": 120,
  "shuffleLayout": false,
  "racks": [
    {"position": [-1.5, 2], "slots": 3, "slotSpacing": 0.8,
     "layout": {"size": 2, "rows": [[true, true, true], [true, false, true], [false, false, false]]}},
    {"position": [1.5, 2], "slots": 3,
     "layout": {"size": 1, "rows": [[true, false, false]]}}
  ]
})";

// Going through ToString puts the file, rack and row prefix under test along with the message, and
// lets a failed comparison print readable text.
std::vector<std::string> Lines(const std::vector<LevelFileError>& errors) {
  std::vector<std::string> out;
  for (const auto& e : errors) out.push_back(e.ToString());
  return out;
}

// The second rack leaves out slotSpacing and the first has one more row than its size, so defaults
// and spare rows are covered in a text that must still give no errors.
TEST(LevelFile, SoundFileReadsEveryField) {
  LevelDesc desc;
  // No limits are passed, so prototypeCount stays -1 and totalItems is checked only against the
  // fixed range of 1 to 100.
  EXPECT_TRUE(ParseLevel("a.json", kSound, desc).empty());
  EXPECT_EQ(desc.totalItems, 2);
  EXPECT_FLOAT_EQ(desc.levelTime, 120);
  EXPECT_FALSE(desc.shuffleLayout);
  // ASSERT rather than EXPECT, because the lines below index into racks and must not run if the
  // count is wrong.
  ASSERT_EQ(desc.racks.size(), 2u);
  // Both coordinates are exact in binary, so narrowing them from double to float loses nothing.
  EXPECT_EQ(desc.racks[0].position, (engine::Vec2{-1.5f, 2}));
  EXPECT_EQ(desc.racks[0].slots, 3);
  // 0.8 has no exact binary form. It is parsed as a double and then narrowed, hence the comparison
  // with float tolerance.
  EXPECT_FLOAT_EQ(desc.racks[0].slotSpacing, 0.8f);
  EXPECT_FLOAT_EQ(desc.racks[1].slotSpacing, 1.0f);
  EXPECT_EQ(desc.racks[0].layout.size, 2);
  // The reader keeps all three rows although size is 2. Only a size larger than the number of rows
  // is refused.
  ASSERT_EQ(desc.racks[0].layout.rows.size(), 3u);
  EXPECT_EQ(desc.racks[0].layout.rows[1].row, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(desc.racks[0].layout.TrueCells(), 5);  // the unused third row is not counted
  EXPECT_EQ(desc.racks[1].layout.TrueCells(), 1);
}

// levelTime, shuffleLayout and slotSpacing are optional. The first two are checked here, and their
// values come from the initializers in LevelDesc, because ParseLevel resets the output before
// reading.
TEST(LevelFile, DefaultsApplyWhenOptionalFieldsAreLeftOut) {
  LevelDesc desc;
  const char* text =
      R"({"totalItems": 1, "racks": [{"position": [0, 0], "slots": 3,
          "layout": {"size": 1, "rows": [[true, true, true]]}}]})";
  ASSERT_TRUE(ParseLevel("b.json", text, desc).empty());
  EXPECT_FLOAT_EQ(desc.levelTime, 300);
  EXPECT_TRUE(desc.shuffleLayout);
}

// One row of the table: a level text and the complete list of errors it must give.
struct BadCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::string text;
  // Order matters. Repeated keys come first, then the errors in the order the reader walks the
  // document; within one object, unknown keys come before missing ones.
  std::vector<std::string> expected;
};

// A rack of three slots whose layout text is given.
std::string OneRack(const std::string& layout, const std::string& head = R"("totalItems": 1)") {
  // The head is pasted in front of the racks key, so it needs at least one member and no trailing
  // comma. Position and slots are always valid here, which leaves the head and the layout as the
  // only sources of errors.
  return "{" + head + R"(, "racks": [{"position": [0, 0], "slots": 3, "layout": )" + layout + "}]}";
}

// `item` n times, separated by commas.
std::string Repeated(const std::string& item, int n) {
  std::string out;
  // The separator goes before each item but the first, so "[true]" three times gives "[true],
  // [true], [true]", and n of 0 gives an empty string.
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + item;
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelFileErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelFileErrors, NamesFileRackRowAndPath) {
  LevelDesc desc;
  LevelLimits limits;
  // Four kinds let TooManyKinds ask for 5, which is inside the fixed range of 1 to 100 but above
  // what the game offers. A total outside the fixed range is reported once, since the second check
  // runs only after a successful read.
  limits.prototypeCount = 4;
  // The whole list is compared, so an extra follow-on error fails a case just as a missing one
  // does.
  EXPECT_EQ(Lines(ParseLevel("lvl.json", GetParam().text, desc, limits)), GetParam().expected);
}

// Some cases rest on details of the reader. In DuplicateKeys the library keeps the last
// totalItems, 1, so the earlier 99 gives no kinds error. In KeyWithASlash the slash is written as
// ~1, making "/racks~10", which does not start with "/racks/" and so names no rack.
// TooManyRacksAndRows has 1 + 32 = 33 racks, all with one slot, so no slot mismatch joins the two
// count errors. In OverflowingPosition the 0 already read has moved the index to 1. The closing
// lambda supplies the test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileErrors,
    ::testing::Values(
        BadCase{"ShortRow",
                OneRack(R"({"size": 2, "rows": [[true, true, true], [true, true]]})"),
                {"lvl.json: rack 0 row 1: /racks/0/layout/rows/1: has 2 cells but the rack has 3 "
                 "slots"}},
        BadCase{"LongRow",
                OneRack(R"({"size": 1, "rows": [[true, true, true, true]]})"),
                {"lvl.json: rack 0 row 0: /racks/0/layout/rows/0: has 4 cells but the rack has 3 "
                 "slots"}},
        BadCase{"SizeAboveRows",
                OneRack(R"({"size": 3, "rows": [[true, true, true]]})"),
                {"lvl.json: rack 0: /racks/0/layout/size: is 3 but the layout has only 1 rows"}},
        BadCase{"NegativeSize",
                OneRack(R"({"size": -1, "rows": []})"),
                {"lvl.json: rack 0: /racks/0/layout/size: is -1 but must be from 0 to 100"}},
        BadCase{"CellNotBoolean",
                OneRack(R"({"size": 1, "rows": [[true, 1, true]]})"),
                {"lvl.json: rack 0 row 0: /racks/0/layout/rows/0/1: expected true or false, "
                 "found an integer"}},
        BadCase{"TooManyKinds",
                OneRack(R"({"size": 1, "rows": [[true, true, true]]})", R"("totalItems": 5)"),
                {"lvl.json: /totalItems: is 5 but the game has only 4 goods kinds"}},
        BadCase{"NoKinds",
                OneRack(R"({"size": 1, "rows": [[true, true, true]]})", R"("totalItems": 0)"),
                {"lvl.json: /totalItems: is 0 but must be from 1 to 100"}},
        BadCase{"WrongTypes",
                OneRack(R"({"size": "2", "rows": [[true, true, true]]})",
                        R"("totalItems": 1.5, "levelTime": "long", "shuffleLayout": 1)"),
                {"lvl.json: /totalItems: expected an integer, found a number",
                 "lvl.json: /levelTime: expected a number, found a string",
                 "lvl.json: /shuffleLayout: expected true or false, found an integer",
                 "lvl.json: rack 0: /racks/0/layout/size: expected an integer, found a string"}},
        BadCase{"ZeroTime",
                OneRack(R"({"size": 0, "rows": []})", R"("totalItems": 1, "levelTime": 0)"),
                {"lvl.json: /levelTime: is 0 but must be above 0 and at most 3600"}},
        BadCase{"MissingAndMisspelt",
                R"({"totalItems": 1, "racks": [{"slots": 3, "layuot": {}}]})",
                {"lvl.json: rack 0: /racks/0/layuot: unknown key \"layuot\"",
                 "lvl.json: rack 0: /racks/0: missing \"position\"",
                 "lvl.json: rack 0: /racks/0: missing \"layout\""}},
        BadCase{"BadRackShape",
                R"({"totalItems": 1, "racks": [[], {"position": [1], "slots": 0, "slotSpacing": -1,
                    "layout": {"size": 0, "rows": []}}]})",
                {"lvl.json: rack 0: /racks/0: expected an object, found an array",
                 "lvl.json: rack 1: /racks/1/position: expected [x, y], found an array",
                 "lvl.json: rack 1: /racks/1/slots: is 0 but must be from 1 to 8",
                 "lvl.json: rack 1: /racks/1/slotSpacing: is -1 but must be from 0.1 to 10"}},
        BadCase{"NoRacks",
                R"({"totalItems": 1, "racks": []})",
                {"lvl.json: /racks: a level needs at least one rack"}},
        BadCase{
            "HugeInteger",
            OneRack(R"({"size": 1, "rows": [[true, true, true]]})", R"("totalItems": 99999999999)"),
            {"lvl.json: /totalItems: is 99999999999 but must be from 1 to 100"}},
        // Numbers past what the library's types hold stop the parser where it stands.
        BadCase{"OverflowingNumber",
                OneRack(R"({"size": 1, "rows": [[true, true, true]]})", R"("totalItems": 1e400)"),
                {"lvl.json: /totalItems: number overflow parsing '1e400'"}},
        BadCase{"OverflowingPosition",
                R"({"totalItems": 1, "racks": [{"position": [0, -1e309], "slots": 3,
                    "layout": {"size": 0, "rows": []}}]})",
                {"lvl.json: rack 0: /racks/0/position/1: number overflow parsing '-1e309'"}},
        // Values that fit their type but no real level: each would hang, starve or blank the
        // board.
        BadCase{"BeyondEveryRealLevel",
                R"({"totalItems": 3000000000, "levelTime": 1e10, "racks": [
                    {"position": [3e38, -60], "slots": 2147483647, "slotSpacing": 3.4e38,
                     "layout": {"size": 101, "rows": []}}]})",
                {"lvl.json: /totalItems: is 3000000000 but must be from 1 to 100",
                 "lvl.json: /levelTime: is 10000000000.0 but must be above 0 and at most 3600",
                 "lvl.json: rack 0: /racks/0/position/0: is 3e+38 but must be from -50 to 50",
                 "lvl.json: rack 0: /racks/0/position/1: is -60 but must be from -50 to 50",
                 "lvl.json: rack 0: /racks/0/slots: is 2147483647 but must be from 1 to 8",
                 "lvl.json: rack 0: /racks/0/slotSpacing: is 3.4e+38 but must be from 0.1 to 10",
                 "lvl.json: rack 0: /racks/0/layout/size: is 101 but must be from 0 to 100"}},
        BadCase{
            "TooManyRacksAndRows",
            R"({"totalItems": 1, "racks": [{"position": [0, 0], "slots": 1, "layout":
                    {"size": 0, "rows": [)" +
                Repeated("[true]", 101) + "]}}, " +
                Repeated(R"({"position": [0, 0], "slots": 1, "layout": {"size": 0, "rows": []}})",
                         32) +
                "]}",
            {"lvl.json: /racks: has 33 racks; a level holds at most 32",
             "lvl.json: rack 0: /racks/0/layout/rows: has 101 rows; a rack holds at most 100"}},
        BadCase{"DuplicateKeys",
                R"({"totalItems": 99, "totalItems": 1, "racks": [{"position": [0, 0],
                    "slots": 3, "slots": 3, "layout": {"size": 0, "rows": []}}]})",
                {"lvl.json: /totalItems: is given twice; a key may appear once in an object",
                 "lvl.json: rack 0: /racks/0/slots: is given twice; a key may appear once in an "
                 "object"}},
        BadCase{"KeyWithASlash",
                R"({"totalItems": 1, "racks/0": 1, "racks": [{"position": [0, 0], "slots": 1,
                    "layout": {"size": 0, "rows": []}}]})",
                {"lvl.json: /racks~10: unknown key \"racks/0\""}},
        BadCase{"NotAnObject", "[1, 2]", {"lvl.json: expected an object, found an array"}},
        BadCase{"Malformed",
                "{\"totalItems\": 1,\n \"racks\": [tru]}",
                {"lvl.json: malformed JSON: line 2, column 15: syntax error while parsing value - "
                 "invalid literal; last read: '\"racks\": [tru]'"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFile, EmptyAndGarbageTextNeverCrash) {
  LevelDesc desc;
  // The first three texts fail in the parser. The last three are valid JSON of the wrong shape and
  // reach the reader's type checks. One desc serves them all because each call starts it afresh.
  for (const char* text : {"", "{", "\xff\xfe", "null", "{\"racks\": null}", "{\"racks\": [null]}"})
    EXPECT_FALSE(ParseLevel("x.json", text, desc).empty()) << text;
}

}  // namespace
