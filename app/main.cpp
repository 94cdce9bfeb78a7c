// kickback: the game on the desktop, in a window or headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "kickback: " << parsed.error << "\n";
    return 2;
  }
  Program program(parsed.options);
  return program.Run();
}
