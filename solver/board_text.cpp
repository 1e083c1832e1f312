// Reading and writing the one-rack-a-line board text.
#include "solver/board_text.h"

#include <charconv>
#include <vector>

namespace solver {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool ParseCell(std::string_view word, Cell& cell) {
  if (word == ".") {
    cell = kEmpty;
    return true;
  }
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), cell);
  return ec == std::errc() && end == word.data() + word.size() && cell >= 0;
}

// Fills `row` from one '|'-separated part of a line; returns the error text or "".
std::string ParseRow(std::string_view part, Row& row) {
  const std::vector<std::string_view> words = Words(part);
  for (std::size_t c = 0; c < words.size(); ++c) {
    Cell cell = kEmpty;
    if (!ParseCell(words[c], cell))
      return "cell " + std::to_string(c) + ": '" + std::string(words[c]) +
             "' is neither a kind (a whole number, 0 or more) nor '.'";
    row.push_back(cell);
  }
  return {};
}

std::string ParseRack(std::string_view line, Rack& rack) {
  const std::vector<std::string_view> parts = Split(line, '|');
  std::vector<Row> rows(parts.size());
  for (std::size_t r = 0; r < parts.size(); ++r) {
    const std::string where = "row " + std::to_string(r) + ", ";
    if (std::string error = ParseRow(parts[r], rows[r]); !error.empty()) return where + error;
    if (rows[r].empty()) return where + "no cells";
    if (rows[r].size() != rows[0].size())
      return where + std::to_string(rows[r].size()) + " cells, the front row has " +
             std::to_string(rows[0].size());
  }
  rack.front = rows[0];
  rack.back = rows.size() > 1 ? rows[1] : Row(rows[0].size(), kEmpty);
  for (std::size_t r = 2; r < rows.size(); ++r) rack.queue.push_back(rows[r]);
  return {};
}

void FormatRow(const Row& row, std::string& out) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += ' ';
    out += row[i] == kEmpty ? "." : std::to_string(row[i]);
  }
}

}  // namespace

std::string ParseBoard(std::string_view text, BoardState& out) {
  BoardState state;
  const std::vector<std::string_view> lines = Split(text, '\n');
  for (std::size_t l = 0; l < lines.size(); ++l) {
    std::string_view line = lines[l];
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    if (Words(line).empty()) continue;
    Rack rack;
    if (std::string error = ParseRack(line, rack); !error.empty())
      return "line " + std::to_string(l + 1) + ", " + error;
    state.racks.push_back(std::move(rack));
  }
  if (state.racks.empty()) return "no racks: every line is blank or a comment";
  out = std::move(state);
  return {};
}

std::string FormatBoard(const BoardState& state) {
  std::string out;
  for (const Rack& rack : state.racks) {
    FormatRow(rack.front, out);
    out += " | ";
    FormatRow(rack.back, out);
    for (const Row& row : rack.queue) {
      out += " | ";
      FormatRow(row, out);
    }
    out += '\n';
  }
  return out;
}

}  // namespace solver
