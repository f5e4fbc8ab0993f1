// The game's own blocks and the faces each shows.
#include "block_looks.h"

#include <cctype>

namespace hm::texgen {

namespace {

// Builds the table of block names with the faces and icon shape of each. Same and Flat make
// entries that show one face everywhere, leaving Front empty so that the side is used for it.
// StandardBlocks starts from hand-written entries, then derives further ones from face names
// through Pascal, so a face name in those lists also fixes the block's name. The table is made on
// the first call and shared by later callers.
BlockLook Same(std::string name, std::string face) {
    return {std::move(name), face, face, face, {}, IconShape::Cube};
}

BlockLook Flat(std::string name, std::string face) {
    return {std::move(name), face, face, face, {}, IconShape::Flat};
}

// Each underscore is dropped and the letter after it raised, as is the first letter: "light_gray"
// becomes "LightGray".
std::string Pascal(std::string_view snake) {
    std::string out;
    bool upper = true;
    for (char c : snake) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // toupper is undefined for negative values other than EOF, and char may be signed, hence
        // the cast.
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

} // namespace

const std::vector<BlockLook>& StandardBlocks() {
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays valid until the program ends.
    static const std::vector<BlockLook> BLOCKS = [] {
        // Values follow the field order Name, Top, Side, Bottom, Front, Shape. Not every face
        // reaches the icon: a Tall one uses Top and Bottom, a Flat one just Top, so the Bed icon
        // shows bed_head_top.
        std::vector<BlockLook> b{
            {"Grass", "grass_top", "grass_side", "dirt", {}, IconShape::Cube},
            {"SnowGrass", "snow", "grass_snow_side", "dirt", {}, IconShape::Cube},
            {"OakLog", "oak_log_top", "oak_log_side", "oak_log_top", {}, IconShape::Cube},
            {"BirchLog", "birch_log_top", "birch_log_side", "birch_log_top", {}, IconShape::Cube},
            {"SpruceLog",
             "spruce_log_top",
             "spruce_log_side",
             "spruce_log_top",
             {},
             IconShape::Cube},
            {"Cactus", "cactus_top", "cactus_side", "cactus_bottom", {}, IconShape::Cube},
            {"Bookshelf", "oak_planks", "bookshelf", "oak_planks", {}, IconShape::Cube},
            {"Chest", "chest_top", "chest_side", "chest_top", "chest_front", IconShape::Cube},
            {"Workbench", "workbench_top", "workbench_side", "oak_planks", "workbench_front",
             IconShape::Cube},
            {"Furnace", "furnace_top", "furnace_side", "furnace_top", "furnace_front",
             IconShape::Cube},
            {"TNT", "tnt_top", "tnt_side", "tnt_bottom", {}, IconShape::Cube},
            {"Door", "door_top", "door_top", "door_bottom", "door_bottom", IconShape::Tall},
            {"Bed", "bed_head_top", "bed_side", "oak_planks", {}, IconShape::Flat},
            {"JungleLog",
             "jungle_log_top",
             "jungle_log_side",
             "jungle_log_top",
             {},
             IconShape::Cube},
            {"HayBale", "hay_top", "hay_side", "hay_top", {}, IconShape::Cube},
            {"Pumpkin", "pumpkin_top", "pumpkin_side", "pumpkin_top", {}, IconShape::Cube},
            {"Sandstone", "sandstone_top", "sandstone", "sandstone_bottom", {}, IconShape::Cube},
            {"SofaBlue", "wool_blue", "sofa_blue", "wool_blue", {}, IconShape::Cube},
            {"SofaRed", "wool_red", "sofa_red", "wool_red", {}, IconShape::Cube},
            {"StoneTable", "stone_table", "stone_table", "stone_table", {}, IconShape::Slab},
            {"WoodenTable", "wooden_table", "wooden_table", "wooden_table", {}, IconShape::Slab},
            Flat("TallGrass", "tall_grass"),
            Flat("DeadBush", "dead_bush"),
            Flat("Torch", "torch"),
            Flat("Bonfire", "bonfire"),
            Flat("FlowerRed", "flower_red"),
            Flat("FlowerYellow", "flower_yellow"),
            Flat("FlowerBlue", "flower_blue"),
            Flat("FlowerWhite", "flower_white"),
            Flat("PictureLandscape", "picture_1"),
            Flat("PicturePortrait", "picture_portrait"),
        };
        // Blocks with one face on all sides whose names follow from it: "coal_ore" gives the block
        // CoalOre.
        for (const char* face : {"dirt",          "stone",      "cobblestone",  "mossy_cobblestone",
                                 "sand",          "gravel",     "snow",         "ice",
                                 "water",         "clay",       "bedrock",      "obsidian",
                                 "coal_ore",      "iron_ore",   "gold_ore",     "diamond_ore",
                                 "emerald_ore",   "oak_leaves", "birch_leaves", "spruce_leaves",
                                 "jungle_leaves", "oak_planks", "birch_planks", "spruce_planks",
                                 "jungle_planks", "glass",      "bricks",       "stone_bricks",
                                 "iron_block",    "gold_block", "diamond_block"})
            b.push_back(Same(Pascal(face), face));
        // Each colour yields two blocks on one wool face: "light_blue" gives WoolLightBlue and
        // CarpetLightBlue, both showing wool_light_blue.
        for (const char* colour :
             {"white", "light_gray", "gray", "black", "brown", "red", "orange", "yellow", "lime",
              "green", "cyan", "light_blue", "blue", "purple", "magenta", "pink"}) {
            b.push_back(Same("Wool" + Pascal(colour), std::string("wool_") + colour));
            BlockLook carpet = Same("Carpet" + Pascal(colour), std::string("wool_") + colour);
            carpet.Shape = IconShape::Carpet;
            b.push_back(carpet);
        }
        // Starts at 2 because PictureLandscape already shows picture_1.
        for (int i = 2; i <= 6; ++i)
            b.push_back(Flat("Picture" + std::to_string(i), "picture_" + std::to_string(i)));
        return b;
    }();
    return BLOCKS;
}

} // namespace hm::texgen
