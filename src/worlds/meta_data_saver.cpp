// MetaDataSaver's record, key and date.
#include "worlds/meta_data_saver.h"

#include <cctype>
#include <cstdio>

#include <langinfo.h>
#include <locale.h>

#include "platform/engine/engine.h"
#include "worlds/world_settings.h"

namespace hm {

// Writes the current world's metadata record: the live settings and today's date fill _data, which
// goes to the store under a key made of the mode argument and the world name. The mode inside the
// record comes from the settings, not from the argument. The date joins the clock's UTC day with a
// separator looked up in the user's locale.
void MetaDataSaver::SaveMetaData(GameMode mode) {
    const WorldSettings* world = WorldSettings::Instance();
    if (world == nullptr)
        return;
    _data = MetaData(GetTime(), world->Mode, world->Seed, world->WorldType);
    WriteMetaData(GetEngine().Store(), MetaKey(mode, world->WorldName), _data);
}

std::string MetaDataSaver::GetTime() const {
    return FormatDate(GetEngine().GetClock().UtcNow(), LocaleDateSeparator());
}

std::string MetaDataSaver::FormatDate(const DateTime& moment, char separator) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", moment.Day(), separator, moment.Month(),
                  separator, moment.Year());
    return text;
}

char MetaDataSaver::LocaleDateSeparator() {
    // The user's locale from the environment, read without touching the process locale.
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return '/';
    const char* format = nl_langinfo_l(D_FMT, user);
    char separator = '/';
    // D_FMT reads like "%d.%m.%Y" or "%m/%d/%y": the first character outside a conversion.
    for (const char* c = format; c != nullptr && *c != '\0'; ++c) {
        if (*c == '%') {
            if (c[1] == '\0')
                break;
            ++c;
            continue;
        }
        // In "%d.%m.%Y" the pair %d is skipped and '.' is taken. Letters, digits and spaces are
        // passed over.
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != ' ') {
            separator = *c;
            break;
        }
    }
    // The format text belongs to this locale, so it is freed only after the scan.
    freelocale(user);
    return separator;
}

} // namespace hm
