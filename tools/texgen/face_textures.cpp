// The face list, name normalisation and the guess for names without a recipe.
#include "face_textures.h"

#include <cctype>
#include <map>

#include "face_drawing.h"

namespace hm::texgen {

// Turns a loosely spelled face name into a picture, and holds the list of standard faces. DrawFace
// normalises the spelling, lets RecipeName map it to a known name and seeds the noise from the
// result, so spellings that map to one name give the same picture. Natural recipes are tried
// first, then crafted ones; an empty bitmap means no recipe, and Guess then works from the words
// in the name. The list doubles as RecipeName's lookup table, so a name added to it can also be
// written without underscores. Both name tables are function statics, built on first use.
const std::vector<std::string>& StandardFaceNames() {
    static const std::vector<std::string> NAMES = [] {
        std::vector<std::string> names{
            "grass_top",
            "grass_side",
            "grass_snow_side",
            "dirt",
            "stone",
            "cobblestone",
            "mossy_cobblestone",
            "sand",
            "sandstone",
            "gravel",
            "snow",
            "ice",
            "water",
            "clay",
            "bedrock",
            "obsidian",
            "coal_ore",
            "iron_ore",
            "gold_ore",
            "diamond_ore",
            "oak_log_top",
            "oak_log_side",
            "birch_log_top",
            "birch_log_side",
            "spruce_log_top",
            "spruce_log_side",
            "oak_leaves",
            "birch_leaves",
            "spruce_leaves",
            "oak_planks",
            "birch_planks",
            "spruce_planks",
            "glass",
            "bricks",
            "stone_bricks",
            "bookshelf",
            "cactus_top",
            "cactus_side",
            "cactus_bottom",
            "tall_grass",
            "flower_red",
            "flower_yellow",
            "flower_blue",
            "flower_white",
            "torch",
            "door_top",
            "door_bottom",
            "chest_front",
            "chest_side",
            "chest_top",
            "workbench_top",
            "workbench_side",
            "workbench_front",
            "furnace_front",
            "furnace_front_lit",
            "furnace_side",
            "furnace_top",
            "bonfire",
            "tnt_side",
            "tnt_top",
            "tnt_bottom",
            "bed_head_top",
            "bed_foot_top",
            "bed_side",
            "iron_block",
            "gold_block",
            "diamond_block",
            "emerald_ore",
            "jungle_log_top",
            "jungle_log_side",
            "jungle_leaves",
            "jungle_planks",
            "dead_bush",
            "hay_top",
            "hay_side",
            "pumpkin_top",
            "pumpkin_side",
            "sandstone_top",
            "sandstone_bottom",
            "sofa_blue",
            "sofa_red",
            "stone_table",
            "wooden_table",
            "picture_portrait",
        };
        // The wool, picture and crack faces follow the fixed names, so inserting a name above or
        // reordering the colours shifts the position of everything after it.
        for (const char* colour :
             {"white", "light_gray", "gray", "black", "brown", "red", "orange", "yellow", "lime",
              "green", "cyan", "light_blue", "blue", "purple", "magenta", "pink"})
            names.push_back(std::string("wool_") + colour);
        // Pictures are numbered from 1 to 6, the cracks below from 0 to 7.
        for (int i = 1; i <= 6; ++i)
            names.push_back("picture_" + std::to_string(i));
        for (int i = 0; i < 8; ++i)
            names.push_back("crack_" + std::to_string(i));
        return names;
    }();
    return NAMES;
}

// Works in one pass: letters and digits are lowered and kept, and a run of anything else becomes
// one underscore. An underscore is also added where a capital follows a lowercase letter.
// "TNTSide" therefore gives "tntside", since the S follows a capital; RecipeName later matches
// that to "tnt_side" by ignoring underscores.
std::string NormalizeFaceName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cctype functions need a value in the unsigned char range; a plain char may be
        // negative for non-ASCII bytes.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isalnum(c)) {
            const bool wordStart =
                std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
            if (wordStart && !out.empty() && out.back() != '_')
                out += '_';
            out += static_cast<char>(std::tolower(c));
        } else if (!out.empty() && out.back() != '_') {
            // The check on the output drops leading separators and merges repeated ones, so "--oak
            // log" becomes "oak_log".
            out += '_';
        }
    }
    // A name that ends in punctuation or spaces would otherwise keep an underscore and miss the
    // exact alias lookup.
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

namespace {

std::string Squashed(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c != '_')
            out += c;
    }
    return out;
}

// Names the data uses for a face that has a recipe under another name. Names that differ only
// by underscores ("coalore", "stonebricks") are matched without this table.
const std::map<std::string, std::string, std::less<>>& Aliases() {
    static const std::map<std::string, std::string, std::less<>> ALIASES{
        {"oak_log", "oak_log_side"},        {"birch_log", "birch_log_side"},
        {"spruce_log", "spruce_log_side"},  {"jungle_log", "jungle_log_side"},
        {"snow_side", "grass_snow_side"},   {"sandstone_side", "sandstone"},
        {"chest", "chest_front"},           {"door", "door_bottom"},
        {"furnace", "furnace_front"},       {"tnt", "tnt_side"},
        {"workbench", "workbench_top"},     {"bed", "bed_head_top"},
        {"picture_landscape", "picture_1"}, {"wood", "oak_planks"},
        {"leaves", "oak_leaves"},           {"log", "oak_log_side"},
    };
    return ALIASES;
}

// Tries an exact alias, then an alias without underscores, then a standard name without
// underscores. "coalore" matches no alias but equals the squashed "coal_ore", so "coal_ore" is
// returned. An alias target is returned as it stands and not looked up again, so it must itself
// name a recipe. A name that matches nothing comes back unchanged for Guess to read.
std::string RecipeName(const std::string& normalized) {
    if (const auto alias = Aliases().find(normalized); alias != Aliases().end())
        return alias->second;
    const std::string squashed = Squashed(normalized);
    for (const auto& [alias, target] : Aliases()) {
        if (Squashed(alias) == squashed)
            return target;
    }
    for (const std::string& name : StandardFaceNames()) {
        if (Squashed(name) == squashed)
            return name;
    }
    return normalized;
}

// Matches any part of the name, not whole words, so the order of the tests in Guess decides which
// word wins.
bool Has(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

// Falls back word by word, from the most specific kind of picture to a plain noise in a colour
// taken from the name.
Bitmap Guess(const std::string& name, std::uint32_t seed) {
    Rgba8 color;
    // The colour is read below only where hasColor is true.
    const bool hasColor = ColorWord(name, color);
    if (Has(name, "ore")) {
        // Without a colour word the seed flips the low seven bits of each channel of a mid grey,
        // giving 128 to 255. Scaling by 1.2 lifts that to 154 to 255, so the ore stays bright.
        const Rgba8 c = hasColor ? color : Scale(Hex(0x808080 ^ (seed & 0x7f7f7f)), 1.2f);
        return Ore(seed, {Scale(c, 0.7f), c, Scale(c, 1.25f)});
    }
    // Runs before the general table so that a named wood keeps its own kind: "birch_leaf_pile"
    // gets birch leaves, where the table would give oak. A wood name with none of the inner words
    // falls through to the bark side.
    for (const char* wood : {"oak", "birch", "spruce"}) {
        if (!Has(name, wood))
            continue;
        const std::string w(wood);
        if (Has(name, "leaf") || Has(name, "leaves"))
            return DrawNaturalFace(w + "_leaves", seed);
        if (Has(name, "plank"))
            return DrawCraftedFace(w + "_planks", seed);
        if (Has(name, "top") || Has(name, "end"))
            return DrawNaturalFace(w + "_log_top", seed);
        return DrawNaturalFace(w + "_log_side", seed);
    }
    // The first entry found in the name wins, so narrower words must stand before broader ones:
    // "cobble" comes before "stone", and "brick" before both "sand" and "stone", which makes
    // "sandstone_brick" a brick face. A null target marks wool, which is drawn from a colour
    // instead of a recipe.
    static const char* const DIRECT[][2] = {
        {"wool", nullptr},       {"leaf", "oak_leaves"},  {"leaves", "oak_leaves"},
        {"plank", "oak_planks"}, {"log", "oak_log_side"}, {"wood", "oak_planks"},
        {"glass", "glass"},      {"brick", "bricks"},     {"cobble", "cobblestone"},
        {"grass", "grass_top"},  {"dirt", "dirt"},        {"sand", "sand"},
        {"gravel", "gravel"},    {"snow", "snow"},        {"ice", "ice"},
        {"water", "water"},      {"clay", "clay"},        {"flower", "flower_red"},
        {"torch", "torch"},      {"stone", "stone"},      {"rock", "stone"},
    };
    for (const auto& entry : DIRECT) {
        if (!Has(name, entry[0]))
            continue;
        if (entry[1] == nullptr)
            return Wool(seed, hasColor ? color : Hex(0xe9e9e9));
        Bitmap image = DrawNaturalFace(entry[1], seed);
        return image.IsEmpty() ? DrawCraftedFace(entry[1], seed) : image;
    }
    // OR-ing in 0x40 keeps each channel between 64 and 223, so a colour made from the seed is
    // neither black nor white.
    const Rgba8 base = hasColor ? color : Hex(0x404040 | (seed & 0x9f9f9f));
    return Noisy(seed, {Scale(base, 0.8f), base, Scale(base, 1.15f)}, 0.4f);
}

} // namespace

Bitmap DrawFace(std::string_view name, bool* isGuessed) {
    const std::string normalized = RecipeName(NormalizeFaceName(name));
    const std::uint32_t seed = NameSeed(normalized);
    Bitmap image = DrawNaturalFace(normalized, seed);
    if (image.IsEmpty())
        image = DrawCraftedFace(normalized, seed);
    // Must be set before Guess fills the image, because emptiness is the sign that no recipe was
    // found.
    if (isGuessed)
        *isGuessed = image.IsEmpty();
    if (image.IsEmpty())
        image = Guess(normalized, seed);
    return image;
}

} // namespace hm::texgen
