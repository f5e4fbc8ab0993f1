// Parsing of the client's flags: strict, so a typo is reported instead of silently ignored.
#include "app/client/client_options.h"

#include <algorithm>
#include <cstdint>

#include "app/flag_numbers.h"
#include "app/world_name_flag.h"

namespace hm {

namespace {

// Turns the argument list into a ClientOptions in one left-to-right pass and supplies the usage
// text. A flag with a value pulls in the following argument through a shared helper and checks it
// against its range or list of names; a refusal leaves one line in the error string and ends the
// parse with no result. Screenshot paths and their times gather in two lists during the pass and
// are joined only after the last argument. A single-value flag given again overwrites the earlier
// value.
constexpr long MAX_WINDOW_SIDE = 16384;
// The engine clamps a longer frame to this, so a longer fixed step would not be exact.
constexpr double MAX_FIXED_DT = 1.0 / 3.0;

// The k-th --screenshot goes with the k-th --at; a lone --screenshot without --at is taken at 0,
// as it always was.
bool PairScreenshots(const std::vector<std::string>& paths, const std::vector<double>& times,
                     std::vector<ClientScreenshot>& out, std::string& error) {
    if (paths.empty() && !times.empty()) {
        error = "--at needs --screenshot FILE";
        return false;
    }
    // Must come before the count check, which would refuse one file with no times.
    if (paths.size() == 1 && times.empty()) {
        out.push_back({paths[0], 0.0});
        return true;
    }
    // Two empty lists pass here as 0 equals 0, and the loop then adds nothing, so a run without
    // pictures is valid.
    if (paths.size() != times.size()) {
        error = "--screenshot FILE and --at SECONDS go in pairs, but " +
                std::to_string(paths.size()) + " files and " + std::to_string(times.size()) +
                " times were given";
        return false;
    }
    for (std::size_t k = 0; k < paths.size(); ++k) {
        // Searches only the k paths before this one; std::find returns the end of that range when
        // there is no match. For a.png, b.png, a.png at k = 2 it stops at position 0, which is not
        // 2, so the path is a duplicate. At k = 0 the range is empty and nothing can match.
        if (std::find(paths.begin(), paths.begin() + static_cast<long>(k), paths[k]) !=
            paths.begin() + static_cast<long>(k)) {
            error = "--screenshot " + paths[k] + " is given twice; one file holds one picture";
            return false;
        }
        out.push_back({paths[k], times[k]});
    }
    return true;
}

} // namespace

// Returns a string literal, so the caller must not free it. The ranges are written out by hand
// here and must be kept in step with the checks in ParseClientOptions.
const char* ClientUsage() {
    return "usage: hollowmere [--data-dir DIR] [--world NAME] [--generator TYPE] [--mode MODE]\n"
           "                  [--world-seed N] [--width W] [--height H] [--fullscreen]\n"
           "                  [--script FILE] [--screenshot FILE --at SECONDS]...\n"
           "                  [--quit-after SECONDS] [--fixed-dt SECONDS] [--dump FILE]\n"
           "                  [--visible-distance CHUNKS]\n"
           "Plays the game in a window.\n"
           "  --data-dir DIR       where saves and the store live (default: the user's data "
           "folder)\n"
           "  --world NAME         the world to play (default World)\n"
           "  --generator TYPE     Standart, Island, Flat, Winter or Mountains\n"
           "  --mode MODE          SurvivalMode or CreativeMode\n"
           "  --world-seed N       seed of a new world (default: as the menu picks it)\n"
           "  --width W, --height H  window size in screen points (default 1280 x 720)\n"
           "  --fullscreen         start fullscreen (F11 toggles)\n"
           "  --script FILE        timed input to replay (the format of hollowmere-sim)\n"
           "  --screenshot FILE    write the frame shown at --at SECONDS as a PNG; give the pair\n"
           "                       again for more pictures (the k-th file, the k-th time)\n"
           "  --quit-after SECONDS end the run after that much time\n"
           "  --fixed-dt SECONDS   every frame advances the game by exactly this (above 0, at\n"
           "                       most 1/3), never ahead of the wall clock: a script plays\n"
           "                       the same on every machine\n"
           "  --dump FILE          write the game state as JSON (as hollowmere-sim --dump)\n"
           "                       when the run ends\n"
           "  --visible-distance CHUNKS  chunks drawn around the viewer, 2 to 16 (default: the\n"
           "                             player's draw range)\n"
           "Times are the game's unscaled clock (real time, a stalled frame counting 1/3 s at "
           "most;\nwith --fixed-dt, the frames played times the step).\n";
}

// The list must start at the first flag, without the program's name, since a word that is no known
// flag ends the parse.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ClientOptions o;
    std::vector<std::string> shotPaths;
    std::vector<double> shotTimes;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Points into args, which does not change during the parse. It is null until take
        // succeeds, so each branch calls take, directly or through side or seconds, before reading
        // it.
        const std::string* v = nullptr;
        // Moves the index onto the value, and the loop's own step then passes it: for --width 800
        // at the start, i goes from 0 to 1 here and to 2 in the loop. The value is taken as it
        // stands, so --script --fullscreen reads --fullscreen as the script's path.
        auto take = [&]() {
            if (i + 1 >= args.size()) {
                error = "flag " + flag + " needs a value";
                return false;
            }
            v = &args[++i];
            return true;
        };
        // Writes the result only after the range check, which also makes the narrowing to int
        // lossless. The message spells out 16384, so it must change together with MAX_WINDOW_SIDE.
        auto side = [&](int& out) {
            long n = 0;
            if (!take())
                return false;
            if (!ParseFlagLong(*v, n) || n < 64 || n > MAX_WINDOW_SIDE) {
                error = flag + " takes a whole number of pixels from 64 to 16384, not '" + *v + "'";
                return false;
            }
            out = static_cast<int>(n);
            return true;
        };
        // The parser writes straight into the result, so it can hold a refused value such as -1 on
        // failure. Callers therefore pass a local and copy it into the options only on success.
        auto seconds = [&](double& out) {
            if (!take())
                return false;
            if (!ParseFlagDouble(*v, out) || out < 0.0) {
                error = flag + " takes a number of seconds of at least 0, not '" + *v + "'";
                return false;
            }
            return true;
        };
        // Does not end the parse: a bad flag after --help is still reported as an error.
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--data-dir" || flag == "--world" || flag == "--script" ||
                   flag == "--screenshot" || flag == "--dump") {
            if (!take())
                return std::nullopt;
            // An empty data folder means the default one in ClientOptions, so an empty argument is
            // refused instead of being taken for a flag not given.
            if (v->empty()) {
                error = flag + " needs a non-empty value";
                return std::nullopt;
            }
            if (flag == "--world" && !CheckWorldNameFlag(*v, error))
                return std::nullopt;
            // The conditional chain picks the field to assign to. The dump path is its last arm,
            // so another flag added to this branch needs an arm of its own or its value lands
            // there.
            if (flag == "--screenshot")
                shotPaths.push_back(*v);
            else
                (flag == "--data-dir" ? o.dataDir
                 : flag == "--world"  ? o.worldName
                 : flag == "--script" ? o.scriptPath
                                      : o.dumpPath) = *v;
        } else if (flag == "--generator") {
            if (!take())
                return std::nullopt;
            if (!ParseWorldGeneratorType(*v, o.generator)) {
                // The choices come from the table of names, so this message follows the table,
                // while the usage text has to be edited by hand.
                error = "--generator takes " + NameChoices(WORLD_GENERATOR_TYPE_NAMES) + ", not '" +
                        *v + "'";
                return std::nullopt;
            }
        } else if (flag == "--mode") {
            if (!take())
                return std::nullopt;
            if (!ParseGameMode(*v, o.mode)) {
                error = "--mode takes " + NameChoices(GAME_MODE_NAMES) + ", not '" + *v + "'";
                return std::nullopt;
            }
        } else if (flag == "--world-seed") {
            long n = 0;
            if (!take())
                return std::nullopt;
            // Checked while still a long, so the cast below cannot change the number. Zero is a
            // seed like the others; the optional tells it from no seed given.
            if (!ParseFlagLong(*v, n) || n < 0 || n > INT32_MAX) {
                error = "--world-seed takes a whole number from 0 to 2147483647, not '" + *v + "'";
                return std::nullopt;
            }
            o.worldSeed = static_cast<std::int32_t>(n);
        } else if (flag == "--width") {
            if (!side(o.width))
                return std::nullopt;
        } else if (flag == "--height") {
            if (!side(o.height))
                return std::nullopt;
        } else if (flag == "--visible-distance") {
            long n = 0;
            if (!take())
                return std::nullopt;
            if (!ParseFlagLong(*v, n) || n < 2 || n > 16) {
                error = "--visible-distance takes a whole number of chunks from 2 to 16, not '" +
                        *v + "'";
                return std::nullopt;
            }
            o.visibleDistance = static_cast<int>(n);
        } else if (flag == "--at") {
            double s = 0.0;
            if (!seconds(s))
                return std::nullopt;
            shotTimes.push_back(s);
        } else if (flag == "--fixed-dt") {
            double s = 0.0;
            if (!take())
                return std::nullopt;
            // Does not go through the seconds helper, which lets 0 pass: a step of 0 would never
            // advance the game's clock. 0.25 is taken, 0.5 is refused.
            if (!ParseFlagDouble(*v, s) || s <= 0.0 || s > MAX_FIXED_DT) {
                error = "--fixed-dt takes a number of seconds above 0 and at most 1/3, not '" + *v +
                        "'";
                return std::nullopt;
            }
            o.fixedDt = s;
        } else if (flag == "--quit-after") {
            double s = 0.0;
            if (!seconds(s))
                return std::nullopt;
            o.quitAfter = s;
        } else {
            // The whole argument is compared, so --width=800 ends up here too, as does a value
            // without its flag.
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
    }
    // Waits for the end of the pass because files and times need not alternate: --at 1 --at 2
    // --screenshot a.png --screenshot b.png gives a.png at 1 and b.png at 2.
    if (!PairScreenshots(shotPaths, shotTimes, o.screenshots, error))
        return std::nullopt;
    return o;
}

} // namespace hm
