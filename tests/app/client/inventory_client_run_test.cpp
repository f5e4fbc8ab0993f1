// The inventory and chest windows in the real hollowmere executable under SDL's offscreen
// driver, by finger: a craft through the inventory window, a chest placed and filled, and a
// second run that loads the world and finds the chest's contents and the player's items; the
// character panel with a worn chest piece on the avatar and a sword described; and a stack held
// to split it and the window's info pop-up. The pictures of the windows are looked at where
// their widgets stand.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/png_file.h"
#include "support/offscreen_client.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

class InventoryClientRun : public ::testing::Test {
protected:
    // One run of the client on the flat world of seed 2 at 1280 x 720; false where no GL
    // context can be made.
    bool Play(const std::string& script, const std::string& shots, double quitAfter,
              nlohmann::json& dump) {
        const std::string args =
            "env " + test::OFFSCREEN_CLIENT_ENV + " " + std::string(HM_CLIENT_PATH) +
            " --data-dir " + (folder.Path() / "data").string() +
            " --world Box --generator Flat --world-seed 2 --fixed-dt 0.0166667" +
            " --visible-distance 3 --width 1280 --height 720 --script " + HM_SCRIPTS_DIR +
            "/client/" + script + shots + " --quit-after " + std::to_string(quitAfter) +
            " --dump " + (folder.Path() / "dump.json").string();
        const test::ProgramRun run = test::RunProgram(args);
        if (run.Output.find("no OpenGL") != std::string::npos ||
            run.Output.find("cannot create") != std::string::npos)
            return false;
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        std::ifstream in(folder.Path() / "dump.json");
        dump = nlohmann::json::parse(in, nullptr, false);
        return true;
    }
    std::filesystem::path Shot(const char* name) { return folder.Path() / name; }

    // Pixels of the 1280 x 720 picture, y down, as the widget tables give them with y up.
    // Buttons are sampled beside their white pictograms.
    static Rgba8 At(const Bitmap& picture, int x, int yUp) {
        return picture.At(x, picture.Height() - 1 - yUp);
    }
    static bool IsRed(Rgba8 c) { return c.r > c.g + 60 && c.r > c.b + 60; }
    static bool IsGreen(Rgba8 c) { return c.g > c.r + 40 && c.g > c.b + 40; }
    static bool IsGrey(Rgba8 c) {
        return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 14 && c.r > 90 && c.r < 200;
    }
    // Wood: planks and logs are brown.
    static bool IsWood(Rgba8 c) { return c.r > c.b + 30 && c.g > c.b + 10; }
    // Iron is a darker grey than the window's light frame behind the avatar.
    static bool IsIron(Rgba8 c) { return IsGrey(c) && c.r < 180; }
    static bool IsSkin(Rgba8 c) { return c.r > c.g + 25 && c.g > c.b + 15; }
    static bool IsBlue(Rgba8 c) { return c.b > c.r + 40 && c.b > c.g + 30; }

    test::TempFolder folder;
};

TEST_F(InventoryClientRun, PlanksCraftedByFingerGoIntoAChestThatComesBackWithTheWorld) {
    nlohmann::json first;
    const std::string shots = " --screenshot " + Shot("inventory.png").string() +
                              " --at 6.0 --screenshot " + Shot("chest.png").string() + " --at 10.0";
    if (!Play("inventory_and_chest.txt", shots, 11.2, first))
        GTEST_SKIP() << "no GL context here";
    const nlohmann::json& inventory = first["inventory"];
    ASSERT_TRUE(inventory.is_object()) << first.dump();
    EXPECT_GE(inventory["opened"].get<int>(), 1);
    EXPECT_FALSE(inventory["open"]);
    EXPECT_FALSE(inventory["chestWindowOpen"]);
    ASSERT_EQ(inventory["chests"].size(), 1u) << inventory.dump();
    EXPECT_EQ(inventory["chests"][0]["items"],
              nlohmann::json::parse(R"([{"item":"OakPlanks","quantity":4.0}])"));
    EXPECT_EQ(first["playerItems"],
              nlohmann::json::parse(R"([{"slot":0,"item":"OakLog","quantity":1.0}])"));

    std::string error;
    const auto window = ReadPng(Shot("inventory.png"), error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->Width(), 1280);
    EXPECT_TRUE(IsRed(At(*window, 1208 - 34, 616))) << "the close button";
    EXPECT_TRUE(IsRed(At(*window, 72 - 34, 104))) << "the throw zone";
    EXPECT_TRUE(IsGreen(At(*window, 960, 262))) << "the craft button";
    EXPECT_TRUE(IsGreen(At(*window, 950, 288))) << "the craft's progress under way";
    EXPECT_TRUE(IsWood(At(*window, 988, 508))) << "the product, oak planks";
    EXPECT_TRUE(IsWood(At(*window, 580, 516))) << "the planks recipe in grid cell 12";
    EXPECT_TRUE(IsGrey(At(*window, 180 + 100 * 7, 616 - 100 * 4))) << "an empty grid cell";
    const auto chest = ReadPng(Shot("chest.png"), error);
    ASSERT_TRUE(chest) << error;
    EXPECT_TRUE(IsRed(At(*chest, 1188 - 34, 616))) << "the chest window's close button";
    EXPECT_TRUE(IsWood(At(*chest, 772, 512))) << "the planks in the chest's first cell";
    EXPECT_TRUE(IsWood(At(*chest, 92, 512))) << "the log left on the player's side";
    EXPECT_TRUE(IsGrey(At(*chest, 196, 520))) << "the player's emptied second cell";

    nlohmann::json second;
    ASSERT_TRUE(Play("enter_world.txt", "", 3.5, second));
    ASSERT_EQ(second["inventory"]["chests"].size(), 1u) << second["inventory"].dump();
    EXPECT_EQ(second["inventory"]["chests"][0]["items"], inventory["chests"][0]["items"]);
    EXPECT_EQ(second["inventory"]["chests"][0]["position"], inventory["chests"][0]["position"]);
    EXPECT_EQ(second["playerItems"], first["playerItems"]);
}

TEST_F(InventoryClientRun, TheAvatarWearsTheChestPieceAndTheSwordIsDescribed) {
    nlohmann::json dump;
    const std::string shots = " --screenshot " + Shot("character.png").string() + " --at 5.6";
    if (!Play("inventory_avatar.txt", shots, 6.0, dump))
        GTEST_SKIP() << "no GL context here";
    const nlohmann::json& inventory = dump["inventory"];
    EXPECT_EQ(inventory["armor"][0], "ArmorIron") << inventory.dump();
    EXPECT_EQ(inventory["avatar"]["shown"], true);
    EXPECT_GT(inventory["avatar"]["drawn"].get<int>(), 0) << "the client drew the avatar view";
    EXPECT_EQ(inventory["avatar"]["wears"][0], "ArmorIron");
    EXPECT_EQ(inventory["description"], nlohmann::json::parse(R"({"item":"Sword",
        "name":"Iron sword","desc":"A weapon for fighting creatures.","parameters":true,
        "toughness":"250","damage":"7","attackSpeed":"Normal"})"));

    std::string error;
    const auto picture = ReadPng(Shot("character.png"), error);
    ASSERT_TRUE(picture) << error;
    // The avatar stands in the column right of the armour places, x 1048..1256, y 360..556.
    EXPECT_TRUE(IsSkin(At(*picture, 1150, 525))) << "the avatar's face";
    EXPECT_TRUE(IsIron(At(*picture, 1150, 460))) << "the iron chest piece on the avatar";
    EXPECT_TRUE(IsBlue(At(*picture, 1150, 400))) << "the avatar's trousers";
    EXPECT_FALSE(IsIron(At(*picture, 1060, 540))) << "the view's empty corner shows the frame";
    // The description under it: the sword's picture, its hilt at the lower left.
    EXPECT_TRUE(IsWood(At(*picture, 1063, 303))) << "the sword's picture in the description";
    EXPECT_TRUE(IsWood(At(*picture, 265, 92))) << "the sword's hilt in quick slot 1";
}

TEST_F(InventoryClientRun, AHeldStackSplitsByFingerAndTheInfoButtonExplainsTheWindow) {
    nlohmann::json dump;
    const std::string shots = " --screenshot " + Shot("hold.png").string() +
                              " --at 6.3 --screenshot " + Shot("info.png").string() + " --at 8.0";
    if (!Play("inventory_split_and_info.txt", shots, 8.2, dump))
        GTEST_SKIP() << "no GL context here";
    EXPECT_EQ(dump["playerItems"],
              nlohmann::json::parse(R"([{"slot":0,"item":"Stone","quantity":6.0},
                                                             {"slot":1,"item":"Stone","quantity":4.0}])"));
    const nlohmann::json& inventory = dump["inventory"];
    ASSERT_TRUE(inventory.is_object()) << dump.dump();
    EXPECT_TRUE(inventory["open"]);
    EXPECT_EQ(inventory["backpack"],
              nlohmann::json::parse(R"([{"slot":0,"item":"Stone","quantity":4}])"));
    EXPECT_TRUE(inventory["picked"].is_null()) << "the move ended the pick";
    EXPECT_TRUE(inventory["splitter"].is_null());
    EXPECT_TRUE(inventory["inventoryInfoOpen"]);
    EXPECT_EQ(inventory["infoPopUp"], nlohmann::json::parse(
                                          R"({"term":"InventoryInfo",
                                              "hidden":["UI/InventoryUI/Panel/Frame"]})"));

    std::string error;
    const auto hold = ReadPng(Shot("hold.png"), error);
    ASSERT_TRUE(hold) << error;
    ASSERT_EQ(hold->Width(), 1280);
    const auto info = ReadPng(Shot("info.png"), error);
    ASSERT_TRUE(info) << error;
    // The splitter stands 70 units over the held quick slot; its bar is green for the 3 units
    // counted of 10, dark beyond.
    EXPECT_TRUE(IsGreen(At(*hold, 80, 174))) << "the splitter's count";
    EXPECT_FALSE(IsGreen(At(*hold, 200, 174))) << "the splitter's uncounted part";
    EXPECT_TRUE(IsGrey(At(*hold, 280, 104))) << "the empty quick slot beside the held one";
    EXPECT_TRUE(IsRed(At(*hold, 1208 - 34, 616))) << "the window's close button";

    // The info pop-up: a light window with its red close button; the inventory's frame is
    // hidden behind it, so its close button is gone.
    EXPECT_TRUE(IsRed(At(*info, 910, 500))) << "the pop-up's close button";
    const Rgba8 window = At(*info, 300, 520);
    EXPECT_TRUE(window.r > 180 && window.g > 180 && std::abs(window.r - window.b) < 14)
        << "the pop-up's window, not the missing-texture magenta";
    EXPECT_FALSE(IsRed(At(*info, 1208 - 34, 616))) << "the inventory's frame is hidden";
}

} // namespace
} // namespace hm
