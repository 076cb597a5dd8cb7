// The game's executable. For now it runs headless: it loads a scene and runs a bounded number of
// frames at a fixed frame time, printing what it loaded and ran.
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  // Line by line, so the summary and the log (stderr) come out in order.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  app::Options options;
  std::string problem;
  if (!app::parseOptions(argc, argv, options, problem)) {
    std::fprintf(stderr, "game_app: %s\n%s", problem.c_str(), app::usage());
    return 2;
  }
  if (options.help) {
    std::fputs(app::usage(), stdout);
    return 0;
  }
  app::registerAllComponents();
  return options.edit ? app::runEdit(options) : app::runHeadless(options);
}
