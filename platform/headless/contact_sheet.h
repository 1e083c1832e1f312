// A contact sheet: saved screenshots side by side on one picture, a row per list, for a person
// to look over every screen at once.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Each PNG scaled to `tileWidth` pixels wide, in rows as given, on a dark ground; a file that
// does not exist leaves its place empty. False (the reason logged) when nothing could be saved.
bool SaveContactSheet(const std::vector<std::vector<std::string>>& rows, int tileWidth,
                      const std::string& path);

}  // namespace engine
