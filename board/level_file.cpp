// Reading and checking level files. Every problem is collected, so an author sees all of a
// file's mistakes in one run, and nothing in a broken file can crash the reader.
#include "board/level_file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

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

// Walks one level document, reporting each mistake with the file, rack, row and JSON path.
class LevelReader {
 public:
  LevelReader(std::string_view file, const LevelLimits& limits) : file_(file), limits_(limits) {}

  std::vector<LevelFileError> Read(std::string_view text, LevelDesc& out) {
    json doc;
    try {
      doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
      Fail("", "malformed JSON: " + StripPrefix(e.what()));
      return errors_;
    }
    ReadLevel(doc, out);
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
      if (Int(*v, "/totalItems", out.totalItems)) {
        if (out.totalItems < 1)
          Fail("/totalItems", "must be at least 1");
        else if (limits_.prototypeCount >= 0 && out.totalItems > limits_.prototypeCount)
          Fail("/totalItems", "is " + std::to_string(out.totalItems) + " but the game has only " +
                                  std::to_string(limits_.prototypeCount) + " goods kinds");
      }
    }
    if (doc.contains("levelTime")) {
      if (Float(doc["levelTime"], "/levelTime", out.levelTime) && !(out.levelTime > 0))
        Fail("/levelTime", "must be above 0 seconds");
    }
    if (doc.contains("shuffleLayout"))
      Bool(doc["shuffleLayout"], "/shuffleLayout", out.shuffleLayout);
    const json* racks = Require(doc, "", "racks");
    if (!racks) return;
    if (!racks->is_array()) {
      Fail("/racks", std::string("expected an array, found ") + TypeName(*racks));
      return;
    }
    if (racks->empty()) Fail("/racks", "a level needs at least one rack");
    out.racks.clear();
    for (std::size_t r = 0; r < racks->size(); ++r) {
      rack_ = static_cast<int>(r);
      RackDesc desc;
      ReadRack((*racks)[r], "/racks/" + std::to_string(r), desc);
      out.racks.push_back(std::move(desc));
    }
    rack_ = -1;
    CheckShuffledSizes(out);
  }

  // Shuffled layouts land on any rack, so every rack must take every layout's rows.
  void CheckShuffledSizes(const LevelDesc& level) {
    if (!level.shuffleLayout || level.racks.empty()) return;
    const int first = level.racks[0].slots;
    for (std::size_t r = 1; r < level.racks.size(); ++r) {
      const int slots = level.racks[r].slots;
      if (first < 1 || slots < 1 || slots == first) continue;
      rack_ = static_cast<int>(r);
      Fail("/racks/" + std::to_string(r) + "/slots",
           "has " + std::to_string(slots) + " slots but rack 0 has " + std::to_string(first) +
               "; with shuffleLayout every rack needs the same number of slots");
    }
    rack_ = -1;
  }

  void ReadRack(const json& j, const std::string& path, RackDesc& out) {
    if (!j.is_object()) {
      Fail(path, std::string("expected an object, found ") + TypeName(j));
      return;
    }
    Known(j, path, {"position", "slots", "slotSpacing", "layout"});
    if (const json* p = Require(j, path, "position")) ReadPosition(*p, path + "/position", out);
    bool slotsKnown = false;
    if (const json* s = Require(j, path, "slots")) {
      if (Int(*s, path + "/slots", out.slots)) {
        if (out.slots < 1)
          Fail(path + "/slots", "a rack needs at least one slot");
        else
          slotsKnown = true;
      }
    }
    if (j.contains("slotSpacing")) {
      if (Float(j["slotSpacing"], path + "/slotSpacing", out.slotSpacing) && !(out.slotSpacing > 0))
        Fail(path + "/slotSpacing", "must be above 0");
    }
    if (const json* l = Require(j, path, "layout"))
      ReadLayout(*l, path + "/layout", slotsKnown ? out.slots : -1, out.layout);
  }

  void ReadPosition(const json& j, const std::string& path, RackDesc& out) {
    if (!j.is_array() || j.size() != 2) {
      Fail(path, std::string("expected [x, y], found ") + TypeName(j));
      return;
    }
    Float(j[0], path + "/0", out.position.x);
    Float(j[1], path + "/1", out.position.y);
  }

  void ReadLayout(const json& j, const std::string& path, int slots, ArrayLayout& out) {
    if (!j.is_object()) {
      Fail(path, std::string("expected an object, found ") + TypeName(j));
      return;
    }
    Known(j, path, {"size", "rows"});
    const json* size = Require(j, path, "size");
    const json* rows = Require(j, path, "rows");
    const bool sizeRead = size && Int(*size, path + "/size", out.size);
    if (sizeRead && out.size < 0) Fail(path + "/size", "must not be negative");
    if (!rows) return;
    if (!rows->is_array()) {
      Fail(path + "/rows", std::string("expected an array, found ") + TypeName(*rows));
      return;
    }
    out.rows.assign(rows->size(), rowData{});
    if (sizeRead && out.size > static_cast<int>(rows->size()))
      Fail(path + "/size", "is " + std::to_string(out.size) + " but the layout has only " +
                               std::to_string(rows->size()) + " rows");
    for (std::size_t w = 0; w < rows->size(); ++w) {
      row_ = static_cast<int>(w);
      ReadRow((*rows)[w], path + "/rows/" + std::to_string(w), slots, out.rows[w]);
    }
    row_ = -1;
  }

  // Every row is checked, used or not: an unused row is still part of what the author wrote.
  void ReadRow(const json& j, const std::string& path, int slots, rowData& out) {
    if (!j.is_array()) {
      Fail(path, std::string("expected an array of booleans, found ") + TypeName(j));
      return;
    }
    // A shorter row leaves slots without a cell; a longer one deals goods to cells that are
    // never shown, so both are refused.
    if (slots >= 0 && static_cast<int>(j.size()) != slots)
      Fail(path, "has " + std::to_string(j.size()) + " cells but the rack has " +
                     std::to_string(slots) + " slots");
    out.row.clear();
    for (std::size_t c = 0; c < j.size(); ++c) {
      bool cell = false;
      Bool(j[c], path + "/" + std::to_string(c), cell);
      out.row.push_back(cell);
    }
  }

  // ---- typed reads: each reports a wrong type at its path and returns whether it read

  bool Int(const json& j, const std::string& path, int& out) {
    if (!j.is_number_integer()) {
      Fail(path, std::string("expected an integer, found ") + TypeName(j));
      return false;
    }
    if (j.is_number_unsigned()
            ? j.get<std::uint64_t>() > std::uint64_t(INT32_MAX)
            : (j.get<std::int64_t>() > INT32_MAX || j.get<std::int64_t>() < INT32_MIN)) {
      Fail(path, "is out of range");
      return false;
    }
    out = j.get<int>();
    return true;
  }

  bool Float(const json& j, const std::string& path, float& out) {
    if (!j.is_number()) {
      Fail(path, std::string("expected a number, found ") + TypeName(j));
      return false;
    }
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
      Fail(path, "is out of range");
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
      if (!known) Fail(path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
  }

  void Fail(const std::string& path, std::string message) {
    if (!path.empty()) message = path + ": " + message;
    errors_.push_back({file_, rack_, row_, std::move(message)});
  }

  static std::string StripPrefix(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> "line 1, ..."
    const std::string marker = "parse error at ";
    auto at = what.find(marker);
    return at == std::string::npos ? what : what.substr(at + marker.size());
  }

  std::string file_;
  LevelLimits limits_;
  int rack_ = -1;
  int row_ = -1;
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
