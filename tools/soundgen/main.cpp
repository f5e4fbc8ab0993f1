// hm_soundgen: writes the game's sound effects and music as 16-bit mono WAV files.
//   hm_soundgen <output folder>   (the folder that gets Sounds/ and Music/)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "music_tracks.h"
#include "platform/audio/wav_format.h"
#include "sound_effects.h"
#include "synth.h"

namespace {

namespace fs = std::filesystem;
using hm::soundgen::GeneratedClip;

// Written beside the file and renamed over it, so a build stopped halfway never leaves a
// truncated clip behind.
bool WriteClip(const fs::path& folder, const GeneratedClip& clip) {
    const std::vector<std::uint8_t> bytes =
        hm::EncodeWav(hm::soundgen::SAMPLE_RATE, 1, hm::soundgen::ToPcm16(clip.Audio));
    const fs::path target = folder / (clip.Name + ".wav");
    const fs::path temporary = folder / (clip.Name + ".wav.tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", temporary.string().c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot rename %s: %s\n", temporary.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

bool WriteAll(const fs::path& folder, const std::vector<GeneratedClip>& clips) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    for (const GeneratedClip& clip : clips) {
        if (!WriteClip(folder, clip))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_soundgen <output folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    if (!WriteAll(root / "Sounds", hm::soundgen::MakeSoundEffects()))
        return 1;
    if (!WriteAll(root / "Music", hm::soundgen::MakeMusicTracks()))
        return 1;
    return 0;
}
