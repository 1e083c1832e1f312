// Reading and checking level files. Every problem is collected, so an author sees all of a
// file's mistakes in one run, and nothing in a broken file can crash the reader.
#include "board/level_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using nlohmann::json;

const char* TypeName(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "an unknown value";
  }
}

// The numbers a real level uses, with room to spare; anything beyond is a typing slip, and
// unbounded values would make the board allocate without end or draw nothing.
struct Bounds {
  double least, most;
  bool aboveLeast = false;  // least itself is refused
};

constexpr Bounds kTotalItems{1, kMaxTotalItems};
constexpr Bounds kLevelTime{0, kMaxLevelTime, true};
constexpr Bounds kPosition{-kMaxPosition, kMaxPosition};
constexpr Bounds kSlots{1, kMaxSlots};
constexpr Bounds kSlotSpacing{kMinSlotSpacing, kMaxSlotSpacing};

std::string Text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string Describe(const Bounds& b) {
  if (b.aboveLeast) return "above " + Text(b.least) + " and at most " + Text(b.most);
  return "from " + Text(b.least) + " to " + Text(b.most);
}

bool Within(const Bounds& b, double v) {
  return (b.aboveLeast ? v > b.least : v >= b.least) && v <= b.most;
}

// JSON Pointer escaping, so a key holding '/' cannot pass for a deeper path.
std::string Escaped(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// The rack and row an error's path points into: "/racks/2/layout/rows/1/0" is rack 2, row 1.
int IndexAfter(const std::string& path, std::string_view head, std::size_t& at) {
  if (path.compare(at, head.size(), head) != 0) return -1;
  std::size_t i = at + head.size();
  int value = 0;
  const std::size_t digits = i;
  while (i < path.size() && path[i] >= '0' && path[i] <= '9' && i - digits < 9)
    value = value * 10 + (path[i++] - '0');
  if (i == digits || (i < path.size() && path[i] != '/')) return -1;
  at = i;
  return value;
}

// Follows the parser through the document, so an error it throws can name the path it was at,
// and refuses a key given twice in one object (the library would keep the last silently).
class PathTracker {
 public:
  bool operator()(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        frames_.push_back(Frame{false, 0, {}, {}});
        break;
      case json::parse_event_t::array_start:
        frames_.push_back(Frame{true, 0, {}, {}});
        break;
      case json::parse_event_t::key: {
        Frame& top = frames_.back();
        top.key = parsed.get<std::string>();
        if (!top.keys.insert(top.key).second) duplicates_.push_back(Path());
        break;
      }
      case json::parse_event_t::value:
        Advance();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        frames_.pop_back();
        Advance();
        break;
    }
    return true;
  }

  // Where the parser is: the key or array element it is reading.
  std::string Path() const {
    std::string path;
    for (const Frame& f : frames_) {
      if (f.array)
        path += "/" + std::to_string(f.index);
      else if (!f.keys.empty())
        path += "/" + Escaped(f.key);
    }
    return path;
  }
  const std::vector<std::string>& duplicates() const { return duplicates_; }

 private:
  struct Frame {
    bool array;
    std::size_t index = 0;
    std::string key;
    std::set<std::string> keys;
  };
  void Advance() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
  std::vector<std::string> duplicates_;
};

// Walks one level document, reporting each mistake with the file, rack, row and JSON path.
class LevelReader {
 public:
  LevelReader(std::string_view file, const LevelLimits& limits) : file_(file), limits_(limits) {}

  std::vector<LevelFileError> Read(std::string_view text, LevelDesc& out) {
    json doc;
    PathTracker tracker;
    try {
      doc = json::parse(text.begin(), text.end(), std::ref(tracker));
    } catch (const json::parse_error& e) {
      Fail("", "malformed JSON: " + StripPrefix(e.what()));
      return errors_;
    } catch (const json::exception& e) {
      // A number too large for any type, say: the library stops where it stands.
      Fail(tracker.Path(), WithoutId(e.what()));
      return errors_;
    }
    for (const std::string& path : tracker.duplicates())
      Fail(path, "is given twice; a key may appear once in an object");
    try {
      ReadLevel(doc, out);
    } catch (const json::exception& e) {
      Fail("", WithoutId(e.what()));
    }
    return errors_;
  }

 private:
  void ReadLevel(const json& doc, LevelDesc& out) {
    if (!doc.is_object()) {
      Fail("", std::string("expected an object, found ") + TypeName(doc));
      return;
    }
    Known(doc, "", {"totalItems", "levelTime", "shuffleLayout", "racks"});
    if (const json* v = Require(doc, "", "totalItems")) {
      if (Int(*v, "/totalItems", kTotalItems, out.totalItems) && limits_.prototypeCount >= 0 &&
          out.totalItems > limits_.prototypeCount)
        Fail("/totalItems", "is " + std::to_string(out.totalItems) + " but the game has only " +
                                std::to_string(limits_.prototypeCount) + " goods kinds");
    }
    if (doc.contains("levelTime")) Float(doc["levelTime"], "/levelTime", kLevelTime, out.levelTime);
    if (doc.contains("shuffleLayout"))
      Bool(doc["shuffleLayout"], "/shuffleLayout", out.shuffleLayout);
    const json* racks = Require(doc, "", "racks");
    if (!racks) return;
    if (!racks->is_array()) {
      Fail("/racks", std::string("expected an array, found ") + TypeName(*racks));
      return;
    }
    if (racks->empty()) Fail("/racks", "a level needs at least one rack");
    if (racks->size() > std::size_t(kMaxRacks))
      Fail("/racks", "has " + std::to_string(racks->size()) + " racks; a level holds at most " +
                         std::to_string(kMaxRacks));
    out.racks.clear();
    for (std::size_t r = 0; r < racks->size(); ++r) {
      RackDesc desc;
      ReadRack((*racks)[r], "/racks/" + std::to_string(r), desc);
      out.racks.push_back(std::move(desc));
    }
    CheckShuffledSizes(out);
  }

  // Shuffled layouts land on any rack, so every rack must take every layout's rows.
  void CheckShuffledSizes(const LevelDesc& level) {
    if (!level.shuffleLayout || level.racks.empty()) return;
    const int first = level.racks[0].slots;
    for (std::size_t r = 1; r < level.racks.size(); ++r) {
      const int slots = level.racks[r].slots;
      if (first < 1 || slots < 1 || slots == first) continue;
      Fail("/racks/" + std::to_string(r) + "/slots",
           "has " + std::to_string(slots) + " slots but rack 0 has " + std::to_string(first) +
               "; with shuffleLayout every rack needs the same number of slots");
    }
  }

  void ReadRack(const json& j, const std::string& path, RackDesc& out) {
    if (!j.is_object()) {
      Fail(path, std::string("expected an object, found ") + TypeName(j));
      return;
    }
    Known(j, path, {"position", "slots", "slotSpacing", "layout"});
    if (const json* p = Require(j, path, "position")) ReadPosition(*p, path + "/position", out);
    bool slotsKnown = false;
    if (const json* s = Require(j, path, "slots"))
      slotsKnown = Int(*s, path + "/slots", kSlots, out.slots);
    if (!slotsKnown) out.slots = 0;
    if (j.contains("slotSpacing"))
      Float(j["slotSpacing"], path + "/slotSpacing", kSlotSpacing, out.slotSpacing);
    if (const json* l = Require(j, path, "layout"))
      ReadLayout(*l, path + "/layout", slotsKnown ? out.slots : -1, out.layout);
  }

  void ReadPosition(const json& j, const std::string& path, RackDesc& out) {
    if (!j.is_array() || j.size() != 2) {
      Fail(path, std::string("expected [x, y], found ") + TypeName(j));
      return;
    }
    Float(j[0], path + "/0", kPosition, out.position.x);
    Float(j[1], path + "/1", kPosition, out.position.y);
  }

  void ReadLayout(const json& j, const std::string& path, int slots, ArrayLayout& out) {
    if (!j.is_object()) {
      Fail(path, std::string("expected an object, found ") + TypeName(j));
      return;
    }
    Known(j, path, {"size", "rows"});
    const json* size = Require(j, path, "size");
    const json* rows = Require(j, path, "rows");
    const bool sizeRead = size && Int(*size, path + "/size", {0, kMaxRows}, out.size);
    if (!rows) return;
    if (!rows->is_array()) {
      Fail(path + "/rows", std::string("expected an array, found ") + TypeName(*rows));
      return;
    }
    if (rows->size() > std::size_t(kMaxRows))
      Fail(path + "/rows", "has " + std::to_string(rows->size()) + " rows; a rack holds at most " +
                               std::to_string(kMaxRows));
    out.rows.assign(rows->size(), rowData{});
    if (sizeRead && out.size > static_cast<int>(rows->size()))
      Fail(path + "/size", "is " + std::to_string(out.size) + " but the layout has only " +
                               std::to_string(rows->size()) + " rows");
    for (std::size_t w = 0; w < rows->size(); ++w)
      ReadRow((*rows)[w], path + "/rows/" + std::to_string(w), slots, out.rows[w]);
  }

  // Every row is checked, used or not: an unused row is still part of what the author wrote.
  void ReadRow(const json& j, const std::string& path, int slots, rowData& out) {
    if (!j.is_array()) {
      Fail(path, std::string("expected an array of booleans, found ") + TypeName(j));
      return;
    }
    // A shorter row leaves slots without a cell; a longer one deals goods to cells that are
    // never shown, so both are refused.
    if (slots >= 0 && j.size() != std::size_t(slots))
      Fail(path, "has " + std::to_string(j.size()) + " cells but the rack has " +
                     std::to_string(slots) + " slots");
    out.row.clear();
    for (std::size_t c = 0; c < j.size(); ++c) {
      bool cell = false;
      Bool(j[c], path + "/" + std::to_string(c), cell);
      out.row.push_back(cell);
    }
  }

  // ---- typed reads: each reports a wrong type or a value out of its bounds at its path, and
  // returns whether it read. The bounds are checked on the full value, before it is narrowed.

  bool Int(const json& j, const std::string& path, const Bounds& bounds, int& out) {
    if (!j.is_number_integer()) {
      Fail(path, std::string("expected an integer, found ") + TypeName(j));
      return false;
    }
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::uint64_t(INT32_MAX)
                                             : j.get<std::int64_t>() >= INT32_MIN &&
                                                   j.get<std::int64_t>() <= INT32_MAX;
    if (!fits || !Within(bounds, double(j.get<std::int64_t>()))) {
      Fail(path, "is " + j.dump() + " but must be " + Describe(bounds));
      return false;
    }
    out = j.get<int>();
    return true;
  }

  bool Float(const json& j, const std::string& path, const Bounds& bounds, float& out) {
    if (!j.is_number()) {
      Fail(path, std::string("expected a number, found ") + TypeName(j));
      return false;
    }
    const double d = j.get<double>();
    if (!std::isfinite(d) || !Within(bounds, d)) {
      Fail(path, "is " + j.dump() + " but must be " + Describe(bounds));
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }

  bool Bool(const json& j, const std::string& path, bool& out) {
    if (!j.is_boolean()) {
      Fail(path, std::string("expected true or false, found ") + TypeName(j));
      return false;
    }
    out = j.get<bool>();
    return true;
  }

  const json* Require(const json& parent, const std::string& path, const char* key) {
    auto it = parent.find(key);
    if (it == parent.end()) {
      Fail(path, std::string("missing \"") + key + "\"");
      return nullptr;
    }
    return &*it;
  }

  // A misspelt key would otherwise be dropped without a word.
  void Known(const json& object, const std::string& path, std::initializer_list<const char*> keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) Fail(path + "/" + Escaped(it.key()), "unknown key \"" + it.key() + "\"");
    }
  }

  void Fail(const std::string& path, std::string message) {
    std::size_t at = 0;
    const int rack = IndexAfter(path, "/racks/", at);
    const int row = rack >= 0 ? IndexAfter(path, "/layout/rows/", at) : -1;
    if (!path.empty()) message = path + ": " + message;
    errors_.push_back({file_, rack, row, std::move(message)});
  }

  static std::string StripPrefix(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> "line 1, ..."
    const std::string marker = "parse error at ";
    auto at = what.find(marker);
    return at == std::string::npos ? WithoutId(what) : what.substr(at + marker.size());
  }

  // "[json.exception.out_of_range.406] number overflow ..." -> "number overflow ..."
  static std::string WithoutId(const std::string& what) {
    if (what.empty() || what[0] != '[') return what;
    const auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
  }

  std::string file_;
  LevelLimits limits_;
  std::vector<LevelFileError> errors_;
};

}  // namespace

std::string LevelFileError::ToString() const {
  std::string s = file + ": ";
  if (rack >= 0)
    s += "rack " + std::to_string(rack) + (row >= 0 ? " row " + std::to_string(row) : "") + ": ";
  return s + message;
}

std::vector<LevelFileError> ParseLevel(std::string_view fileName, std::string_view text,
                                       LevelDesc& out, const LevelLimits& limits) {
  out = LevelDesc{};
  return LevelReader(fileName, limits).Read(text, out);
}
