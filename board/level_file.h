// Level files: the JSON text of one level read into a description, with every authoring error
// named by file, rack, row and JSON path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/array_layout.h"
#include "platform/math.h"

struct RackDesc {
  engine::Vec2 position;
  int slots = 0;             // front slots; the back row has as many
  float slotSpacing = 1.0f;  // world units between neighbouring slot centres
  ArrayLayout layout;
};

struct LevelDesc {
  int totalItems = 0;
  float levelTime = 300;
  bool shuffleLayout = true;
  std::vector<RackDesc> racks;
};

struct LevelFileError {
  std::string file;
  int rack = -1;  // -1: the error is not about one rack
  int row = -1;   // -1: not about one row
  std::string message;

  // "file: rack R row W: message", leaving out the parts that do not apply.
  std::string ToString() const;
};

// What a level file may ask for. Real levels stay well inside: a dozen racks of three slots,
// a few rows each, minutes on the clock, positions within a few units of the centre.
inline constexpr int kMaxTotalItems = 100;
inline constexpr double kMaxLevelTime = 3600;  // seconds
inline constexpr int kMaxRacks = 32;
inline constexpr int kMaxSlots = 8;
inline constexpr int kMaxRows = 100;            // per rack, the queue included
inline constexpr double kMaxPosition = 50;      // world units from the centre, either axis
inline constexpr double kMinSlotSpacing = 0.1;  // world units
inline constexpr double kMaxSlotSpacing = 10;

struct LevelLimits {
  int prototypeCount = -1;  // goods kinds the game offers; -1: unknown, not checked
};

// Reads `text` (the contents of `fileName`) into `out`. Returns every error found; `out` is only
// meaningful when the list is empty.
std::vector<LevelFileError> ParseLevel(std::string_view fileName, std::string_view text,
                                       LevelDesc& out, const LevelLimits& limits = {});
