// Parsing of the headless runner's flags, strict enough that a typo never goes unnoticed.
#include "app/sim_options.h"

#include <cmath>
#include <cstdint>

#include "app/flag_numbers.h"
#include "app/input_script.h"
#include "app/world_name_flag.h"

namespace hm {

// Turns the command line into a SimOptions, or into an error text and no options. ParseSimOptions
// walks the arguments once, checking each value as it is read, and tests the rules between flags
// only after the loop, so the order of flags does not matter. SimUsage holds the help text, whose
// defaults and ranges have to be kept in step with the checks by hand.
const char* SimUsage() {
    return "usage: hollowmere-sim [--data-dir DIR] [--frames N | --seconds S] [--dt SECONDS]\n"
           "                      [--script FILE] [--scene NAME] [--seed N] [--dump]\n"
           "                      [--world NAME [--generator G] [--mode M] [--world-seed N]\n"
           "                       [--save]]\n"
           "Runs the game without a window at a fixed frame time (default 1/60 s).\n"
           "  --data-dir DIR   where saves and the store live (default: the user's data folder)\n"
           "  --frames N       number of frames to run\n"
           "  --seconds S      seconds of game-clock time to run (frames = S / dt)\n"
           "  --dt SECONDS     fixed frame time\n"
           "  --script FILE    timed input to replay (see docs/sim.md)\n"
           "  --scene NAME     first scene (default Loading)\n"
           "  --seed N         seed of the game's random source\n"
           "  --dump           print the game state as JSON at the end\n"
           "  --world NAME     play the world NAME in the World scene: created as the menu\n"
           "                   creates worlds, or loaded when the mode lists it\n"
           "  --generator G    terrain of a new world: Standart, Island, Flat, Winter or\n"
           "                   Mountains (default Standart)\n"
           "  --mode M         SurvivalMode (default) or CreativeMode\n"
           "  --world-seed N   seed of a new world, 0 to 2147483647\n"
           "  --save           save the world when the run ends\n"
           "  --scene Loading  with --world: start at the loading screen as the client does;\n"
           "                   the menu's play button enters the world\n";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    SimOptions o;
    // Needed because the mode has a default: the value alone cannot tell whether --mode was given,
    // which the --world check after the loop has to know.
    bool modeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the argument after the flag and advances i, so the loop does not read it as a
        // flag. It accepts whatever stands there: in "--script --dump", "--dump" becomes the
        // script path. At the end of the list it sets the error itself and returns null.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "flag " + flag + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Parsing goes on after this, so a bad flag later in the line still fails even though help
        // was asked for.
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--dump") {
            o.dump = true;
        } else if (flag == "--data-dir") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            // An empty argument is refused here, so it cannot pass for a chosen folder.
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (flag == "--frames") {
            const std::string* v = value();
            long n;
            // The order of the tests matters: v is checked before it is dereferenced, and n has no
            // value until ParseFlagLong has succeeded. The other numeric flags follow the same
            // pattern.
            if (!v || !ParseFlagLong(*v, n) || n < 1 || n > MAX_SIM_FRAMES) {
                // When v is null, the error already says that the flag needs a value; writing here
                // would dereference null and lose that message.
                if (v)
                    error = "--frames takes a whole number from 1 to " +
                            std::to_string(MAX_SIM_FRAMES) + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (flag == "--seconds") {
            const std::string* v = value();
            double s;
            if (!v || !ParseFlagDouble(*v, s) || s < 0.0 || s > MAX_SCRIPT_SECONDS) {
                if (v)
                    error = "--seconds takes a number from 0 to 86400, not '" + *v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (flag == "--dt") {
            const std::string* v = value();
            double s;
            // The lower bound also keeps dt above zero, which the divisions by dt here and in the
            // frame count depend on.
            if (!v || !ParseFlagDouble(*v, s) || s < MIN_SIM_DT || s > 1.0) {
                if (v)
                    error = "--dt takes a number of seconds from 0.0001 to 1, not '" + *v + "'";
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
            // Recorded apart from the name, so that an explicit --scene can be told from the
            // default when --world picks the scene below.
            o.sceneGiven = true;
        } else if (flag == "--world") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            if (!CheckWorldNameFlag(*v, error))
                return std::nullopt;
            o.world = *v;
        } else if (flag == "--generator") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            // Each value is checked on its own: a bad one after a good one is still refused.
            WorldGeneratorType generator{};
            if (ParseWorldGeneratorType(*v, generator)) {
                o.generator = generator;
            } else {
                error = "--generator takes " + NameChoices(WORLD_GENERATOR_TYPE_NAMES) + ", not '" +
                        *v + "'";
                return std::nullopt;
            }
        } else if (flag == "--mode") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            // Parses straight into the options, unlike the generator, which goes through a local
            // and is stored only on success; a failure here discards the options as a whole.
            if (!ParseGameMode(*v, o.mode)) {
                error = "--mode takes " + NameChoices(GAME_MODE_NAMES) + ", not '" + *v + "'";
                return std::nullopt;
            }
            modeGiven = true;
        } else if (flag == "--save") {
            o.save = true;
        } else if (flag == "--world-seed") {
            long n = 0;
            const std::string* v = value();
            // The upper bound is the largest 32-bit signed value, so the cast below cannot lose
            // digits.
            if (!v || !ParseFlagLong(*v, n) || n < 0 || n > INT32_MAX) {
                if (!v)
                    return std::nullopt;
                error = "--world-seed takes a whole number from 0 to 2147483647, not '" + *v + "'";
                return std::nullopt;
            }
            o.worldSeed = static_cast<std::int32_t>(n);
        } else if (flag == "--seed") {
            const std::string* v = value();
            long n;
            // Negative numbers are refused before the cast to unsigned, where -1 would turn into a
            // huge seed.
            if (!v || !ParseFlagLong(*v, n) || n < 0) {
                if (v)
                    error = "--seed takes a whole number of at least 0, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else {
            // Anything not matched above ends the parse, including a stray word without dashes.
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
    }
    // From here on the checks concern combinations of flags and need the whole line to have been
    // read.
    if (o.frames && o.seconds) {
        error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    // Uses the same rounding as the runner's frame count. With --dt 0.5, --seconds 0.2 gives 0.4,
    // rounds to 0 and is refused, while 0.25 gives 0.5, rounds to 1 and passes. --seconds 0 passes
    // the range check above but always ends here.
    if (o.seconds && std::lround(*o.seconds / o.dt) < 1) {
        error = "--seconds is shorter than one frame of --dt: the run would play no frame";
        return std::nullopt;
    }
    // These flags only have a meaning for a named world, so they are refused rather than silently
    // ignored.
    if (o.world.empty() && (o.generator || modeGiven || o.save || o.worldSeed)) {
        error = "--generator, --mode, --world-seed and --save need --world NAME";
        return std::nullopt;
    }
    if (!o.world.empty()) {
        // Starting at the loading screen plays the way into the world as the client does, so
        // one script (that taps the menu's play button) runs the same in both.
        if (o.sceneGiven && o.scene != "World" && o.scene != "Loading") {
            error = "--world plays in the World scene (or from Loading), not '" + o.scene + "'";
            return std::nullopt;
        }
        // A named world replaces the default scene; an explicit World or Loading is kept as given.
        if (!o.sceneGiven)
            o.scene = "World";
    }
    return o;
}

} // namespace hm
