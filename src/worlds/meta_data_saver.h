// MetaDataSaver: the world scene's writer of the current world's metadata record.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/voxel/types/game_mode.h"
#include "worlds/meta_data.h"

namespace hm {

class MetaDataSaver : public Component {
public:
    static constexpr std::string_view META_FOR_SURVIVAL = "MetaDataSurvival";
    static constexpr std::string_view META_FOR_CREATIVE = "MetaDataCreative";

    static std::string_view GetMetaKey(GameMode mode) {
        return mode == GameMode::CreativeMode ? META_FOR_CREATIVE : META_FOR_SURVIVAL;
    }
    static std::string MetaKey(GameMode mode, std::string_view worldName) {
        return std::string(GetMetaKey(mode)) + std::string(worldName);
    }

    // Stores MetaData(GetTime(), the live WorldSettings' mode, seed and generator) under
    // GetMetaKey(mode) + the world's name, replacing any record there. Without world
    // settings nothing happens.
    void SaveMetaData(GameMode mode);
    // Today's UTC date as "dd/MM/yyyy" with the device's date separator.
    std::string GetTime() const;

    const MetaData& Data() const { return _data; }

    // "dd", "MM", "yyyy" of the moment's own calendar, joined by `separator`.
    static std::string FormatDate(const DateTime& moment, char separator);
    // The separator of the user's date format ('.' for "14.02.2022"), '/' when the locale
    // does not say.
    static char LocaleDateSeparator();

private:
    MetaData _data;
};

} // namespace hm
