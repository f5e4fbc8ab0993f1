// Parsing of the headless runner's flags, strict enough that a typo never goes unnoticed.
#include "app/sim_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace hm {

namespace {
bool ToLong(const std::string& s, long& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end == s.c_str() + s.size();
}
bool ToDouble(const std::string& s, double& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}
} // namespace

const char* SimUsage() {
    return "usage: hollowmere-sim [--data-dir DIR] [--frames N | --seconds S] [--dt SECONDS]\n"
           "                      [--script FILE] [--scene NAME] [--seed N] [--dump]\n"
           "Runs the game without a window at a fixed frame time (default 1/60 s).\n"
           "  --data-dir DIR   where saves and the store live (default: the user's data folder)\n"
           "  --frames N       number of frames to run\n"
           "  --seconds S      seconds of game-clock time to run (frames = S / dt)\n"
           "  --dt SECONDS     fixed frame time\n"
           "  --script FILE    timed input to replay (see docs/sim.md)\n"
           "  --scene NAME     first scene (default Loading)\n"
           "  --seed N         seed of the game's random source\n"
           "  --dump           print the game state as JSON at the end\n";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "flag " + flag + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--dump") {
            o.dump = true;
        } else if (flag == "--data-dir") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (flag == "--frames") {
            const std::string* v = value();
            long n;
            if (!v || !ToLong(*v, n) || n < 0) {
                if (v)
                    error = "--frames takes a whole number of at least 0, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (flag == "--seconds") {
            const std::string* v = value();
            double s;
            if (!v || !ToDouble(*v, s) || s < 0.0) {
                if (v)
                    error = "--seconds takes a number of at least 0, not '" + *v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (flag == "--dt") {
            const std::string* v = value();
            double s;
            if (!v || !ToDouble(*v, s) || s <= 0.0 || s > 1.0) {
                if (v)
                    error = "--dt takes a number of seconds above 0 and at most 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.dt = s;
        } else if (flag == "--script") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            o.scriptPath = *v;
        } else if (flag == "--scene") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            o.scene = *v;
        } else if (flag == "--seed") {
            const std::string* v = value();
            long n;
            if (!v || !ToLong(*v, n) || n < 0) {
                if (v)
                    error = "--seed takes a whole number of at least 0, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else {
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
    }
    if (o.frames && o.seconds) {
        error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    return o;
}

} // namespace hm
