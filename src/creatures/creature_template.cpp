// CreatureTemplates: the kinds folder read and checked once at start.
#include "creatures/creature_template.h"

#include "platform/json/json.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"

namespace hm {

// Reads the creature kinds and checks each one before it joins the set; the first bad file ends
// the load with an exception naming its path. Find then searches the finished set by exact name
// and returns null for an unknown one. Its pointer refers into Kinds, so it lasts only as long as
// the set does.
const CreatureTemplate* CreatureTemplates::Find(std::string_view name) const {
    for (const CreatureTemplate& kind : Kinds) {
        if (kind.Name == name)
            return &kind;
    }
    return nullptr;
}

std::shared_ptr<const CreatureTemplates> CreatureTemplates::Load(const Resources& resources,
                                                                 const VoxelCatalogue& catalogue) {
    auto all = std::make_shared<CreatureTemplates>();
    // Loaded first because each kind's Loot points at an element of this vector; growing it
    // afterwards could leave those pointers dangling.
    all->LootTables = LootSpawnTable::LoadAll(resources, catalogue);
    for (const TextRecord& file : resources.ReadRecords(CreatureTemplate::FOLDER)) {
        const std::string path = file.FilePath.string();
        CreatureTemplate kind;
        if (const json::ReadResult result = json::Read(file.Text, kind); !result)
            throw DataError(path, result.Error);
        const int kindValue = static_cast<int>(kind.Kind);
        // The enum comes from a plain number, so a value such as 4 has to be refused here.
        if (kindValue < 0 || kindValue > static_cast<int>(CreatureKind::Harmless))
            throw DataError(path, "Kind: " + std::to_string(kindValue) + " is not a creature kind");
        if (kind.MaxHealth < 1)
            throw DataError(path, "MaxHealth: must be at least 1");
        // The size is tested first, which keeps the three index reads in range.
        if (kind.BoxSize.size() != 3 || kind.BoxSize[0] <= 0.0f || kind.BoxSize[1] <= 0.0f ||
            kind.BoxSize[2] <= 0.0f)
            throw DataError(path, "BoxSize: expected three positive numbers");
        kind.Name = file.Name;
        if (!kind.LootTable.empty()) {
            for (const LootSpawnTable& table : all->LootTables) {
                if (table.name == kind.LootTable)
                    kind.Loot = &table;
            }
            if (kind.Loot == nullptr)
                throw DataError(path, "LootTable: no table named \"" + kind.LootTable + "\"");
        }
        all->Kinds.push_back(std::move(kind));
    }
    return all;
}

} // namespace hm
