// The chest and cooking windows in the real hollowmere executable under SDL's offscreen driver,
// on a 1280 x 720 window and on a phone's 2340 x 1080: a chest and a bonfire placed and opened,
// a log moved into each, and the pictures looked at where the cells and buttons stand. Neither
// picture may show the crosshair over the open window.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/png_file.h"
#include "support/offscreen_client.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

struct Screen {
    int Width;
    int Height;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.Width << " x " << screen.Height;
}

// A point of a window in interface units from its frame's top-left corner, and what the picture
// shows there.
struct Probe {
    const char* What;
    float X;
    float Y;
    bool (*Shows)(Rgba8);
};

bool IsRed(Rgba8 c) {
    return c.r > c.g + 60 && c.r > c.b + 60;
}
bool IsGreen(Rgba8 c) {
    return c.g > c.r + 40 && c.g > c.b + 40;
}
bool IsGrey(Rgba8 c) {
    return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 14 && c.r > 90 && c.r < 200;
}
// A log's bark and cut face are brown.
bool IsWood(Rgba8 c) {
    return c.r > c.b + 30 && c.g > c.b + 10;
}
bool IsDark(Rgba8 c) {
    return c.r < 80 && c.g < 80 && c.b < 80;
}

class ItemWindowsClientRun : public ::testing::TestWithParam<Screen> {
protected:
    bool Play(nlohmann::json& dump) {
        const Screen screen = GetParam();
        const std::string args =
            "env " + test::OFFSCREEN_CLIENT_ENV + " " + std::string(HM_CLIENT_PATH) +
            " --data-dir " + (folder.Path() / "data").string() +
            " --world Box --generator Flat --world-seed 2 --fixed-dt 0.0166667" +
            " --visible-distance 3 --width " + std::to_string(screen.Width) + " --height " +
            std::to_string(screen.Height) + " --script " + HM_SCRIPTS_DIR +
            "/client/chest_and_bonfire_windows.txt --screenshot " +
            (folder.Path() / "chest.png").string() + " --at 5.6 --screenshot " +
            (folder.Path() / "fire.png").string() + " --at 8.6 --quit-after 9.0 --dump " +
            (folder.Path() / "dump.json").string();
        const test::ProgramRun run = test::RunProgram(args);
        if (run.Output.find("no OpenGL") != std::string::npos ||
            run.Output.find("cannot create") != std::string::npos)
            return false;
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        std::ifstream in(folder.Path() / "dump.json");
        dump = nlohmann::json::parse(in, nullptr, false);
        return true;
    }

    // The interface is laid out for 1280 x 720 and scaled by the mean of the two ratios, so a
    // window of `frame` units stands in the middle of the picture at that scale.
    // `plainX`, `plainY`: a point of bare frame near the middle of the screen.
    void Look(const char* shot, float frameWidth, float frameHeight, float plainX, float plainY,
              std::initializer_list<Probe> probes) {
        SCOPED_TRACE(shot);
        std::string error;
        const auto picture = ReadPng(folder.Path() / shot, error);
        ASSERT_TRUE(picture) << error;
        const Screen screen = GetParam();
        ASSERT_EQ(picture->Width(), screen.Width);
        const float scale = std::sqrt(static_cast<float>(screen.Width) / 1280.0f *
                                      static_cast<float>(screen.Height) / 720.0f);
        const float left = static_cast<float>(screen.Width) * 0.5f - frameWidth * scale * 0.5f;
        const float top = static_cast<float>(screen.Height) * 0.5f - frameHeight * scale * 0.5f;
        auto at = [&](float x, float y) {
            return picture->At(static_cast<int>(left + x * scale),
                               static_cast<int>(top + y * scale));
        };
        for (const Probe& probe : probes) {
            const Rgba8 c = at(probe.X, probe.Y);
            EXPECT_TRUE(probe.Shows(c))
                << probe.What << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
        // The middle of the screen shows bare frame, as the plain point does: no crosshair.
        const Rgba8 middle = picture->At(screen.Width / 2, screen.Height / 2);
        const Rgba8 plain = at(plainX, plainY);
        EXPECT_LT(std::abs(middle.r - plain.r) + std::abs(middle.g - plain.g) +
                      std::abs(middle.b - plain.b),
                  12)
            << "the crosshair over the window";
    }

    test::TempFolder folder;
};

TEST_P(ItemWindowsClientRun, ChestAndBonfireWindowsShowTheirCellsAndNoCrosshair) {
    nlohmann::json dump;
    if (!Play(dump))
        GTEST_SKIP() << "no GL context here";
    const nlohmann::json& inventory = dump["inventory"];
    ASSERT_EQ(inventory["chests"].size(), 1u) << inventory.dump();
    EXPECT_EQ(inventory["chests"][0]["items"],
              nlohmann::json::parse(R"([{"item":"OakLog","quantity":3.0}])"));
    ASSERT_EQ(inventory["fires"].size(), 1u) << inventory.dump();
    EXPECT_EQ(inventory["fires"][0]["fuel"],
              nlohmann::json::parse(R"({"item":"OakLog","quantity":2.0})"));
    EXPECT_TRUE(inventory["cookingWindowOpen"]);

    // Cells of 96 units on a 104 pitch; the close buttons top right, sampled beside their cross.
    Look("chest.png", 1240.0f, 624.0f, 620.0f, 400.0f,
         {{"the player's emptied first cell", 72.0f, 160.0f, IsGrey},
          {"the player's fifth cell", 72.0f + 4 * 104.0f, 160.0f, IsGrey},
          {"the log in the chest's first cell", 752.0f, 160.0f, IsWood},
          {"the chest's second row", 752.0f + 104.0f, 264.0f, IsGrey},
          {"the close button", 1168.0f - 34.0f, 56.0f, IsRed}});
    Look("fire.png", 920.0f, 548.0f, 460.0f, 226.0f,
         {{"the log in the fuel cell", 88.0f, 288.0f, IsWood},
          {"the first cooking cell", 88.0f, 164.0f, IsGrey},
          {"the fourth cooking cell", 88.0f + 3 * 104.0f, 164.0f, IsGrey},
          {"the emptied quick cell", 88.0f + 104.0f, 468.0f, IsGrey},
          {"the fire bar, unlit", 340.0f, 312.0f, IsDark},
          {"the ignite button", 620.0f, 288.0f, IsGreen},
          {"the close button", 832.0f - 34.0f, 60.0f, IsRed}});
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemWindowsClientRun,
                         ::testing::Values(Screen{1280, 720}, Screen{2340, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.Width) + "x" +
                                    std::to_string(info.param.Height);
                         });

} // namespace
} // namespace hm
