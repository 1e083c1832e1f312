// The game executable's entry: everything past the arguments lives in app_runner.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/app_runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return app::Main(args, std::cout, std::cerr);
}
