// hm_texgen: draws the game's textures, icons, interface sprites and skins at build time.
//   hm_texgen <output folder> <data folder>
#include <cstdio>
#include <exception>

#include "asset_generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hm_texgen <output folder> <data folder>\n");
        return 2;
    }
    try {
        const hm::texgen::GeneratorReport report = hm::texgen::GenerateAssets(argv[1], argv[2]);
        for (const std::string& warning : report.Warnings)
            std::printf("texgen: %s\n", warning.c_str());
        std::printf("texgen: %d faces, %d icons, %d sprites, %d skins\n", report.FaceCount,
                    report.IconCount, report.SpriteCount, report.SkinCount);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "texgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
