// The game's executable. With a display it plays in a window; headless (--headless, no display,
// or no window could be made) it runs a bounded number of frames at a fixed frame time, printing
// what it loaded and ran.
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "app/window_runner.h"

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
  if (options.edit) return app::runEdit(options);
  if (!options.headless && app::displayAvailable()) {
    if (auto code = app::runWindowed(options)) return *code;
  }
  return app::runHeadless(options);
}
