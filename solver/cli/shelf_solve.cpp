// shelf_solve: reads a board as text (a file, or '-' for standard input) and prints a winning
// move list with its estimated playing time, or says that there is none.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "solver/board_text.h"
#include "solver/solver.h"

namespace {

constexpr const char* kUsage =
    "usage: shelf_solve [--nodes N] [--depth D] [--shortest] BOARD\n"
    "  BOARD       a board file, one rack a line: front | back | queued rows ('-': stdin)\n"
    "  --nodes N   give up after N states (default 2000000)\n"
    "  --depth D   search move lists of at most D moves (default: no bound)\n"
    "  --shortest  find a shortest winning move list\n";

struct Options {
  solver::SolveLimits limits;
  std::string board;
};

bool ParseCount(std::string_view text, long& out) {
  try {
    std::size_t used = 0;
    out = std::stol(std::string(text), &used);
    return used == text.size() && out >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

// Returns the error text, or "" when `options` is filled.
std::string ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--shortest") {
      options.limits.shortest = true;
    } else if (arg == "--nodes" || arg == "--depth") {
      if (i + 1 >= argc) return std::string(arg) + " needs a number";
      long value = 0;
      if (!ParseCount(argv[++i], value))
        return std::string(arg) + ": '" + argv[i] + "' is not a whole number, 0 or more";
      if (arg == "--nodes")
        options.limits.maxNodes = value;
      else
        options.limits.maxDepth = static_cast<int>(value);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option '" + std::string(arg) + "'";
    } else if (!options.board.empty()) {
      return "more than one board given: '" + options.board + "' and '" + std::string(arg) + "'";
    } else {
      options.board = arg;
    }
  }
  if (options.board.empty()) return "no board given";
  return {};
}

bool ReadText(const std::string& path, std::string& text) {
  std::stringstream buffer;
  if (path == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    buffer << file.rdbuf();
  }
  text = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::string error = ParseOptions(argc, argv, options); !error.empty()) {
    std::cerr << "shelf_solve: " << error << "\n" << kUsage;
    return 2;
  }
  std::string text;
  if (!ReadText(options.board, text)) {
    std::cerr << "shelf_solve: cannot read '" << options.board << "'\n";
    return 2;
  }
  solver::BoardState board;
  if (const std::string error = solver::ParseBoard(text, board); !error.empty()) {
    std::cerr << "shelf_solve: " << options.board << ": " << error << "\n";
    return 2;
  }
  const solver::SolveResult result = solver::Solve(board, options.limits);
  switch (result.status) {
    case solver::SolveResult::Won:
      std::cout << "won in " << result.moves.size() << " moves, about "
                << solver::EstimatedSeconds(result.moves) << " s (" << result.nodes << " states)\n";
      for (const solver::Move& move : result.moves) std::cout << solver::ToString(move) << "\n";
      return 0;
    case solver::SolveResult::NoWin:
      std::cout << "no win: every reachable state explored (" << result.nodes << " states)\n";
      return 1;
    case solver::SolveResult::Unknown:
      std::cout << "unknown: stopped after " << result.nodes << " states\n";
      return 3;
  }
  return 3;
}
