/*
 * Turns the command line into Options and checks each value on the way. Arguments are read left to
 * right, so a repeated option takes its last value, while --invoke adds to a list. The first bad
 * argument ends the parse with a message in problem and leaves the options partly filled. Rules
 * that tie options together are applied after the loop, which lets them come in any order.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

// Succeeds only when the whole text is one number, so 12x is refused.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    std::string s(text);
    double v = std::strtod(s.c_str(), &end);
    // Empty text leaves end on the terminator just as a full parse does, so it needs its own test.
    // strtod also accepts inf and nan, which isfinite turns away.
    if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
    out = static_cast<T>(v);
    return true;
  } else {
    // from_chars takes no leading blanks or plus sign, no minus for an unsigned type, and reports
    // a number too large for T as an error.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
}

}  // namespace

const char* usage() {
  return "usage: game_app [--scene NAME] [--frames N] [--dt SECONDS] [--seed S] [--assets DIR] [--headless]\n"
         "                [--screenshot FILE] [--input SCRIPT] [--autoplay] [--pass-times]\n"
         "       game_app --edit --scene NAME [--invoke OBJECT:COMPONENT:METHOD]... [--write FILE]\n"
         "       game_app --edit --template NAME [--invoke OBJECT:COMPONENT:METHOD]... [--write FILE]\n"
         "  runs scene NAME (default boot) for N frames (default 1000) of SECONDS each (default 1/60);\n"
         "  --edit loads it with editing on, checks every component's settings, calls the handlers\n"
         "  given, runs N frames (default 0) and writes the scene to FILE; with --template it works on\n"
         "  a copy of template NAME and writes that copy's whole tree as a template file;\n"
         "  with a display it plays in a window (until closed or Escape, or for N frames when given)\n"
         "  and --screenshot writes the last frame as a PNG; --input plays a scripted input (JSON:\n"
         "  keys, touches, sticks, clicks on widgets by object name) from the first frame;\n"
         "  --autoplay plays the whole loop itself (menu, gacha, a run to game over, back to the menu),\n"
         "  then prints a summary and stops (N frames is then a cap); a window run without --seed\n"
         "  seeds the random source from the clock; a window run ends with its frames a second scene by\n"
         "  scene, and --pass-times waits for each drawing pass and adds where a frame's time went\n";
}

// Expects options to hold the defaults already; a field whose option is absent keeps its value,
// apart from frames under --edit.
bool parseOptions(int argc, char** argv, Options& options, std::string& problem) {
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument as it stands, even one that begins with a dash, and moves i past it
    // so that the loop does not read it as an option.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        problem = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // A file name: a value that is not empty.
    auto fileValue = [&](std::string_view& out) {
      // On a missing value the message is already set by value().
      if (!value(out)) return false;
      if (out.empty()) problem = std::string(arg) + " wants a file name";
      return !out.empty();
    };
    std::string_view v;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--scene") {
      if (!value(v)) return false;
      // Two dots are refused anywhere in the name, so a..b is turned down as well as ../b.
      if (v.empty() || v.find("..") != std::string_view::npos) {
        problem = "bad scene name '" + std::string(v) + "'";
        return false;
      }
      options.scene = v;
    } else if (arg == "--template") {
      if (!value(v)) return false;
      // The emptiness test must come first, as front() needs at least one character.
      if (v.empty() || v.find("..") != std::string_view::npos || v.front() == '/') {
        problem = "bad template name '" + std::string(v) + "'";
        return false;
      }
      options.templateName = v;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      framesGiven = true;
      options.framesGiven = true;
      if (!parseNumber(v, options.frames) || options.frames < 0) {
        problem = "--frames wants a whole number of 0 or more, not '" + std::string(v) + "'";
        return false;
      }
    } else if (arg == "--dt") {
      if (!value(v)) return false;
      // Tested after narrowing to float, so a tiny value such as 1e-60, which becomes 0, is
      // refused too.
      if (!parseNumber(v, options.deltaTime) || !(options.deltaTime > 0.0f) || options.deltaTime > 1.0f) {
        problem = "--dt wants seconds above 0 and at most 1, not '" + std::string(v) + "'";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      options.seedGiven = true;
      // The range in the message comes from the type: seed is a uint32_t, so 4294967296 and -1
      // both fail to parse.
      if (!parseNumber(v, options.seed)) {
        problem = "--seed wants a whole number from 0 to 4294967295, not '" + std::string(v) + "'";
        return false;
      }
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--pass-times") {
      options.passTimes = true;
    } else if (arg == "--edit") {
      options.edit = true;
    } else if (arg == "--invoke") {
      if (!value(v)) return false;
      // Finds the first two colons; in Door:Hinge:Open they are at 4 and 10. With no first colon
      // the second search starts at npos and finds nothing. The test below wants text in all three
      // places, and any further colon stays in the method part. runEdit splits the text the same
      // way and relies on this check.
      size_t first = v.find(':'), second = v.find(':', first == std::string_view::npos ? first : first + 1);
      if (first == std::string_view::npos || second == std::string_view::npos || first == 0 ||
          second == first + 1 || second + 1 == v.size()) {
        problem = "--invoke wants OBJECT:COMPONENT:METHOD, not '" + std::string(v) + "'";
        return false;
      }
      options.invoke.emplace_back(v);
    } else if (arg == "--write") {
      if (!value(v)) return false;
      // An empty value is accepted here and means that runEdit writes nothing.
      options.writePath = v;
    } else if (arg == "--screenshot") {
      if (!fileValue(v)) return false;
      options.screenshotPath = v;
    } else if (arg == "--input") {
      if (!fileValue(v)) return false;
      options.inputPath = v;
    } else if (arg == "--assets") {
      if (!value(v)) return false;
      // An empty value leaves the world's own assets folder in use, as configureWorld skips it.
      options.assetsRoot = v;
    } else {
      problem = "unknown argument '" + std::string(arg) + "'";
      return false;
    }
  }
  // Waits until the loop is done, since --edit may follow --template.
  if (!options.templateName.empty() && !options.edit) {
    problem = "--template is for the authoring command (--edit)";
    return false;
  }
  // Replaces the default of 1000 frames, which is meant for play; an explicit --frames still
  // counts.
  if (options.edit && !framesGiven) options.frames = 0;
  return true;
}

}  // namespace app
