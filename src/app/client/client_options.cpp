// Parsing of the client's flags: strict, so a typo is reported instead of silently ignored.
#include "app/client/client_options.h"

#include <array>

#include "app/flag_numbers.h"

namespace hm {

namespace {

// The order has to match WorldGeneratorType: GeneratorName indexes this table with the enum value,
// and the parser casts the matching index back to the enum.
constexpr std::array<const char*, WORLD_GENERATOR_TYPE_COUNT> GENERATOR_NAMES{
    "Standart", "Island", "Flat", "Winter", "Mountains"};
// Index 0 has to be survival and index 1 creative, as the parser tests the two entries by position
// and GameModeName indexes by enum value.
constexpr std::array<const char*, 2> MODE_NAMES{"SurvivalMode", "CreativeMode"};
constexpr long MAX_WINDOW_SIDE = 16384;

} // namespace

// The value is used as an index without a range check, so it must be one of the named generators.
const char* GeneratorName(WorldGeneratorType type) {
    return GENERATOR_NAMES[static_cast<std::size_t>(type)];
}

const char* GameModeName(GameMode mode) {
    return MODE_NAMES[static_cast<std::size_t>(mode)];
}

// The defaults and ranges in this text are written out by hand and have to be changed together
// with ClientOptions and the checks in ParseClientOptions.
const char* ClientUsage() {
    return "usage: hollowmere [--data-dir DIR] [--world NAME] [--generator TYPE] [--mode MODE]\n"
           "                  [--width W] [--height H] [--fullscreen] [--script FILE]\n"
           "                  [--screenshot FILE --at SECONDS] [--quit-after SECONDS]\n"
           "                  [--visible-distance CHUNKS]\n"
           "Plays the game in a window.\n"
           "  --data-dir DIR       where saves and the store live (default: the user's data "
           "folder)\n"
           "  --world NAME         the world to play (default World)\n"
           "  --generator TYPE     Standart, Island, Flat, Winter or Mountains\n"
           "  --mode MODE          SurvivalMode or CreativeMode\n"
           "  --width W, --height H  window size in screen points (default 1280 x 720)\n"
           "  --fullscreen         start fullscreen (F11 toggles)\n"
           "  --script FILE        timed input to replay (the format of hollowmere-sim)\n"
           "  --screenshot FILE    write the frame shown at --at SECONDS as a PNG\n"
           "  --quit-after SECONDS end the run after that much time\n"
           "  --visible-distance CHUNKS  chunks drawn around the viewer, 2 to 16 (default 6)\n"
           "Times are the game's unscaled clock (real time; a stalled frame counts 1/3 s at "
           "most).\n";
}

// Walks the arguments once and returns at the first bad one, so `error` describes a single
// problem. A repeated flag overwrites the earlier value, and rules that join two flags wait until
// the loop is done.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ClientOptions o;
    bool hasAt = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const std::string* v = nullptr;
        // Moves the loop's own index onto the value, so the next round starts behind it: for
        // "--width 800" at index 0, i becomes 1 here and 2 in the loop header. `flag` refers to
        // the string itself and still names the flag afterwards. The value is taken as it stands,
        // even if it begins with dashes.
        auto take = [&]() {
            if (i + 1 >= args.size()) {
                error = "flag " + flag + " needs a value";
                return false;
            }
            v = &args[++i];
            return true;
        };
        auto side = [&](int& out) {
            long n = 0;
            if (!take())
                return false;
            // The range is tested on the long before the cast, so a huge number is refused instead
            // of being cut down to an int. 64 and 16384 themselves are accepted.
            if (!ParseFlagLong(*v, n) || n < 64 || n > MAX_WINDOW_SIDE) {
                error = flag + " takes a whole number of pixels from 64 to 16384, not '" + *v + "'";
                return false;
            }
            out = static_cast<int>(n);
            return true;
        };
        auto seconds = [&](double& out) {
            if (!take())
                return false;
            // The number is parsed straight into `out`, which may be changed even when the check
            // fails. That does no harm because the callers then return nothing and drop the
            // options.
            if (!ParseFlagDouble(*v, out) || out < 0.0) {
                error = flag + " takes a number of seconds of at least 0, not '" + *v + "'";
                return false;
            }
            return true;
        };
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after the help flag, so a bad flag later in the line still gives an
            // error instead of the help.
            o.help = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--data-dir" || flag == "--world" || flag == "--script" ||
                   flag == "--screenshot") {
            if (!take())
                return std::nullopt;
            // An empty string already means "not given" for the data folder and the screenshot
            // path, so an explicit empty value is refused rather than mistaken for the default.
            if (v->empty()) {
                error = flag + " needs a non-empty value";
                return std::nullopt;
            }
            (flag == "--data-dir" ? o.dataDir
             : flag == "--world"  ? o.worldName
             : flag == "--script" ? o.scriptPath
                                  : o.screenshotPath) = *v;
        } else if (flag == "--generator") {
            if (!take())
                return std::nullopt;
            bool found = false;
            for (std::size_t k = 0; k < GENERATOR_NAMES.size(); ++k) {
                // The match is exact and case-sensitive: "Flat" gives index 2 and so the third
                // generator, while "flat" is refused.
                if (*v == GENERATOR_NAMES[k]) {
                    o.generator = static_cast<WorldGeneratorType>(k);
                    found = true;
                }
            }
            if (!found) {
                error = "--generator takes Standart, Island, Flat, Winter or Mountains, not '" +
                        *v + "'";
                return std::nullopt;
            }
        } else if (flag == "--mode") {
            if (!take())
                return std::nullopt;
            if (*v == MODE_NAMES[0]) {
                o.mode = GameMode::SurvivalMode;
            } else if (*v == MODE_NAMES[1]) {
                o.mode = GameMode::CreativeMode;
            } else {
                error = "--mode takes SurvivalMode or CreativeMode, not '" + *v + "'";
                return std::nullopt;
            }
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
            if (!seconds(o.screenshotAt))
                return std::nullopt;
            // screenshotAt is 0 by default, so the number alone cannot show whether --at was
            // given; an explicit "--at 0" needs this flag to be noticed.
            hasAt = true;
        } else if (flag == "--quit-after") {
            double s = 0.0;
            if (!seconds(s))
                return std::nullopt;
            // Stored as an optional so that 0 differs from no limit: 0 ends the run after its
            // first frame.
            o.quitAfter = s;
        } else {
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two flags may come in either order. The reverse is
    // allowed: --screenshot without --at keeps time 0 and captures the first frame.
    if (hasAt && o.screenshotPath.empty()) {
        error = "--at needs --screenshot FILE";
        return std::nullopt;
    }
    return o;
}

} // namespace hm
