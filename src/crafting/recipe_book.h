// RecipeBook: every recipe of the game, read once from the four section folders and shared
// read-only by the Craft components of both scenes.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string_view>
#include <utility>

#include "crafting/recipe.h"
#include "items/inventory_section.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"

namespace hm {

class Resources;

class RecipeBook {
public:
    static constexpr std::string_view PATH_TO_BUILD_RECIPE = "Recipes/Build";
    static constexpr std::string_view PATH_TO_ARMOR_RECIPE = "Recipes/Tools";
    static constexpr std::string_view PATH_TO_TREATED_RESOURCES_RECIPE = "Recipes/TreatedResources";
    static constexpr std::string_view PATH_TO_VOXEL_RECIPE = "Recipes/Voxel";
    static constexpr std::array<std::pair<InventorySection, std::string_view>, 4> SECTIONS{{
        {InventorySection::Build, PATH_TO_BUILD_RECIPE},
        {InventorySection::Armor, PATH_TO_ARMOR_RECIPE},
        {InventorySection::TreatedResources, PATH_TO_TREATED_RESOURCES_RECIPE},
        {InventorySection::Voxel, PATH_TO_VOXEL_RECIPE},
    }};

    explicit RecipeBook(std::shared_ptr<const VoxelCatalogue> catalogue)
        : _catalogue(std::move(catalogue)) {}

    // Reads every record of the four folders, in file name order. Items are named by their
    // asset name. A file that does not parse, names an item the catalogue lacks, or breaks a
    // rule of the record (below) throws DataError with its path; start-up stops there.
    static std::shared_ptr<const RecipeBook> Load(const Resources& resources,
                                                  std::shared_ptr<const VoxelCatalogue> catalogue);

    // Recipes of one section in file order; BackPack has none. References to recipes stay
    // valid for the book's lifetime, also while a book is being built.
    const std::deque<Recipe>& Section(InventorySection section) const;
    // Building a book in code (tests); the recipe joins the section it names.
    Recipe& Add(Recipe recipe);

    const VoxelCatalogue& Catalogue() const { return *_catalogue; }

private:
    std::shared_ptr<const VoxelCatalogue> _catalogue;
    std::array<std::deque<Recipe>, 4> _sections;
};

} // namespace hm
