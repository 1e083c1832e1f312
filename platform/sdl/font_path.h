// Where the font every text is drawn with lives: DejaVu Sans where Debian puts it (and where the
// browser build packs it), else whatever file the system's font configuration picks for it.
#pragma once

#include <string>

namespace engine {

// Looked up once; empty when the system has no such font at all (texts then cost one error
// line when a painter opens, and pictures still draw).
const std::string& DefaultFontPath();

}  // namespace engine
