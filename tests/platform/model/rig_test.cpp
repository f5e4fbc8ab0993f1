// Rigs: the shipped ones load and stand up; damaged files are named with what is wrong and
// leave the other rigs loaded.
#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/rig.h"
#include "platform/model/rig_library.h"
#include "platform/res/resources.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

// Tests rigs from both ends: the shipped files are loaded through RigLibrary and measured for
// roles, height and armour, while small JSON texts go straight to Rig::Parse to see what it
// rejects and how it fills in faces. The last test joins the two by writing good and damaged files
// to a temporary folder and loading that as a resource root. Each problem met while loading the
// shipped rigs becomes a test failure, so the tests that use them also report damaged files.
RigLibrary ShippedRigs() {
    std::vector<std::string> problems;
    RigLibrary library = RigLibrary::Load(Resources({HM_TEST_DATA_DIR}), problems);
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
    return library;
}

// Lowest and highest rest points of a rig's boxes, in blocks.
std::pair<float, float> RestHeight(const Rig& rig) {
    // The extremes start inverted so that the first box replaces both. A box from y 24 with size 8
    // and no inflation tops out at 32 pixels, which is 2 blocks at a PixelSize of 1/16. Armour
    // boxes are not counted.
    float low = 1e9f;
    float high = -1e9f;
    for (const RigBox& box : rig.Boxes) {
        low = std::min(low, box.From.y - box.Inflate);
        high = std::max(high, box.From.y + box.Size.y + box.Inflate);
    }
    return {low * rig.PixelSize, high * rig.PixelSize};
}

TEST(RigTest, EveryShippedRigLoadsWithTheRolesItsPosesNeed) {
    const RigLibrary library = ShippedRigs();
    struct Case {
        const char* Name;
        PoseSet Poses;
        std::vector<BoneRole> Roles;
        float MinHeight; // blocks, standing
        float MaxHeight;
    };
    const std::vector<BoneRole> biped = {BoneRole::Root,    BoneRole::Head,     BoneRole::ArmRight,
                                         BoneRole::ArmLeft, BoneRole::LegRight, BoneRole::LegLeft};
    const std::vector<BoneRole> quadruped = {BoneRole::Root,          BoneRole::Head,
                                             BoneRole::FrontLegRight, BoneRole::FrontLegLeft,
                                             BoneRole::HindLegRight,  BoneRole::HindLegLeft};
    // Of the rigs in this table, only the player is required to have a bone for a held item.
    std::vector<BoneRole> player = biped;
    player.push_back(BoneRole::Item);
    const Case cases[] = {
        {"Player", PoseSet::Body, player, 1.6f, 2.0f},
        {"Zombie", PoseSet::Creature, biped, 1.6f, 2.0f},
        {"Skeleton", PoseSet::Creature, biped, 1.6f, 2.0f},
        {"Cow", PoseSet::Creature, quadruped, 1.1f, 1.6f},
        {"Pig", PoseSet::Creature, quadruped, 0.7f, 1.1f},
        {"Sheep", PoseSet::Creature, quadruped, 1.1f, 1.6f},
        {"Chicken", PoseSet::Creature, biped, 0.6f, 1.0f},
        {"Wolf", PoseSet::Creature, quadruped, 0.8f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Rig* rig = library.Find(c.Name);
        // The checks below dereference the rig, so a missing one ends the test here.
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->Poses, c.Poses);
        for (BoneRole role : c.Roles)
            EXPECT_GE(rig->BoneOf(role), 0) << BoneRoleName(role);
        // Every model stands on its origin rather than floating or sinking into the ground.
        const auto [low, high] = RestHeight(*rig);
        // Inflation counts towards the lowest point, so a box swollen around feet at zero reaches
        // a little below the ground; the tolerance leaves room for that.
        EXPECT_NEAR(low, 0.0f, 0.07f);
        EXPECT_GE(high, c.MinHeight);
        EXPECT_LE(high, c.MaxHeight);
        // Parents come before their children, so one forward pass over the bones finds each parent
        // already placed. For bone 0 this means a negative parent, that is, none.
        for (std::size_t i = 0; i < rig->Bones.size(); ++i)
            EXPECT_LT(rig->Bones[i].Parent, static_cast<int>(i));
        // A box that is flat along one axis has a product of zero and fails.
        for (const RigBox& box : rig->Boxes)
            EXPECT_GT(box.Size.x * box.Size.y * box.Size.z, 0.0f);
    }
}

TEST(RigTest, ThePlayerDressesEverySlotAndItsHeadHidesTheHelm) {
    const RigLibrary library = ShippedRigs();
    const Rig* player = library.Find("Player");
    ASSERT_NE(player, nullptr);
    for (int slot = 0; slot < ARMOR_SLOT_COUNT; ++slot) {
        // A slot may be made of several boxes, such as one for each limb, so at least one is asked
        // for rather than exactly one.
        const auto matches =
            std::count_if(player->Armor.begin(), player->Armor.end(), [slot](const RigArmorBox& a) {
                return static_cast<int>(a.Slot) == slot;
            });
        EXPECT_GT(matches, 0) << ArmorSlotName(static_cast<ArmorSlot>(slot));
    }
    for (const RigArmorBox& armor : player->Armor) {
        // Comparing the two conditions checks both directions: helm boxes carry the head flag, and
        // boxes of other slots do not.
        EXPECT_EQ(armor.Box.IsHead, armor.Slot == ArmorSlot::Helm);
        EXPECT_GT(armor.Box.Inflate, 0.0f) << "armour sits over the body, not inside it";
    }
    const int head = player->BoneOf(BoneRole::Head);
    // The same two-way rule for the body: the flag is set on boxes of the head bone and on no
    // others. With the loop above, it marks the head and the helm alike.
    for (const RigBox& box : player->Boxes)
        EXPECT_EQ(box.IsHead, box.Bone == head) << box.SkinPart;

    const Rig* hands = library.Find("PlayerHands");
    ASSERT_NE(hands, nullptr);
    // The first-person rig has its own pose set and is asked only for the right arm and the item
    // bone.
    EXPECT_EQ(hands->Poses, PoseSet::Hands);
    EXPECT_GE(hands->BoneOf(BoneRole::ArmRight), 0);
    EXPECT_GE(hands->BoneOf(BoneRole::Item), 0);
}

TEST(RigTest, ADamagedRigSaysWhatAndWhere) {
    // A valid bone list without the outer braces, spliced into the cases below so that the fault
    // under test is the only one in the text.
    const std::string bones = R"("Bones": [{"Name": "Root", "Role": "Root"}])";
    struct Case {
        const char* What;
        std::string Text;
        const char* Expected;
    };
    // Faults inside a list are expected by path, with indexes counted from zero. For the repeated
    // role it is the second bone, Bones[1], that gets the blame, since the first one took the role
    // legitimately.
    const Case cases[] = {
        {"not JSON", "{\"Poses\": ", ""},
        {"wrong type", R"({"Poses": 3, )" + bones + "}", "Poses"},
        {"unknown pose set", R"({"Poses": "Dance", )" + bones + "}", "Dance"},
        {"no bones", R"({"Poses": "Creature"})", "Bones"},
        {"unknown parent",
         R"({"Poses": "Creature", "Bones": [{"Name": "Arm", "Parent": "Torso"}]})",
         "Bones[0].Parent"},
        {"repeated role",
         R"({"Poses": "Creature", "Bones": [{"Name": "A", "Role": "Head"},
             {"Name": "B", "Role": "Head"}]})",
         "Bones[1].Role"},
        {"short vector", R"({"Poses": "Creature", "Bones": [{"Name": "A", "Pivot": [1, 2]}]})",
         "Bones[0].Pivot"},
        {"box on a missing bone",
         R"({"Poses": "Creature", )" + bones +
             R"(, "Boxes": [{"Bone": "Tail", "From": [0,0,0], "Size": [1,1,1]}]})",
         "Boxes[0].Bone"},
        {"negative size",
         R"({"Poses": "Creature", )" + bones +
             R"(, "Boxes": [{"Bone": "Root", "From": [0,0,0], "Size": [1,-1,1]}]})",
         "Boxes[0].Size"},
        {"bad colour",
         R"({"Poses": "Creature", )" + bones +
             R"(, "Boxes": [{"Bone": "Root", "From": [0,0,0], "Size": [1,1,1], "Color": "red"}]})",
         "Boxes[0].Color"},
        {"face name with a path",
         R"({"Poses": "Creature", )" + bones +
             R"(, "Boxes": [{"Bone": "Root", "From": [0,0,0], "Size": [1,1,1],
                 "Faces": {"Side": "Textures/Chest.png"}}]})",
         "Boxes[0].Faces.Side"},
        {"faces that are not a record",
         R"({"Poses": "Creature", )" + bones +
             R"(, "Boxes": [{"Bone": "Root", "From": [0,0,0], "Size": [1,1,1],
                 "Faces": "chest_side"}]})",
         "Faces"},
        {"faces and a skin part on one box",
         R"({"Poses": "Creature", )" + bones +
             R"(, "Boxes": [{"Bone": "Root", "From": [0,0,0], "Size": [1,1,1],
                 "SkinPart": "Head", "Faces": {"Top": "chest_top"}}]})",
         "Boxes[0].Faces"},
        {"faces on armour",
         R"({"Poses": "Body", )" + bones +
             R"(, "Armor": [{"Slot": "Helm", "Bone": "Root", "From": [0,0,0], "Size": [1,1,1],
                 "Faces": {"Side": "iron_block"}}]})",
         "Armor[0].Faces"},
        {"unknown slot",
         R"({"Poses": "Body", )" + bones +
             R"(, "Armor": [{"Slot": "Cape", "Bone": "Root", "From": [0,0,0], "Size": [1,1,1]}]})",
         "Armor[0].Slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The string is new for each case, so a message left from an earlier one cannot satisfy
        // the checks.
        std::string error;
        EXPECT_FALSE(Rig::Parse(c.Text, error).has_value());
        EXPECT_FALSE(error.empty());
        // Only part of the message is matched, which leaves its wording free to change as long as
        // the place or the bad value is still named.
        EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
    }
}

TEST(RigTest, FacesFillEveryFaceFromSideUnlessNamed) {
    struct Case {
        const char* What;
        const char* Faces;
        std::array<const char*, BOX_FACE_COUNT> Expected; // BoxFace order
    };
    // In the second case index 0 takes Front, 4 takes Top and 5 takes Bottom, while 1 to 3 fall
    // back to Side. Top does not serve as a fallback: without Side, the faces not named come back
    // with an empty name.
    const Case cases[] = {
        {"side only", R"({"Side": "s"})", {"s", "s", "s", "s", "s", "s"}},
        {"front, top and bottom named",
         R"({"Side": "s", "Front": "f", "Top": "t", "Bottom": "b"})",
         {"f", "s", "s", "s", "t", "b"}},
        {"top only: the rest flat", R"({"Top": "t"})", {"", "", "", "", "t", ""}},
        {"none", "{}", {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The first literal is made a std::string because two plain literals cannot be joined with
        // +. The box is valid apart from the spliced Faces record, so that record alone decides
        // the result.
        const std::string text =
            std::string(R"({"Poses": "Creature", "Bones": [{"Name": "Root"}], "Boxes": [)") +
            R"({"Bone": "Root", "From": [0,0,0], "Size": [1,1,1], "Faces": )" + c.Faces + "}]}";
        std::string error;
        const std::optional<Rig> rig = Rig::Parse(text, error);
        // The optional is dereferenced below, so a failed parse has to stop the test and show its
        // error.
        ASSERT_TRUE(rig.has_value()) << error;
        for (int face = 0; face < BOX_FACE_COUNT; ++face)
            EXPECT_EQ(rig->Boxes[0].Faces[static_cast<std::size_t>(face)], c.Expected[face])
                << "face " << face;
    }
}

TEST(RigTest, ADamagedFileIsReportedAndTheOthersStillLoad) {
    test::TempFolder folder;
    // Rigs are looked up under Models in the resource root and found by file name without the
    // extension, so Good.json becomes "Good".
    std::filesystem::create_directories(folder.Path() / "Models");
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before the library reads it.
    std::ofstream(folder.Path() / "Models" / "Good.json")
        << R"({"Poses": "Creature", "Bones": [{"Name": "Root", "Role": "Root"}],
               "Boxes": [{"Bone": "Root", "From": [-1,0,-1], "Size": [2,2,2], "Color": "#ff8800"}]})";
    // The text breaks off inside the bone list, so it is not even valid JSON.
    std::ofstream(folder.Path() / "Models" / "Broken.json")
        << R"({"Poses": "Creature", "Bones": [)";
    // This file must be passed over silently; were it read as a rig, there would be two problems
    // instead of one.
    std::ofstream(folder.Path() / "Models" / "notes.txt") << "not a rig";

    std::vector<std::string> problems;
    const RigLibrary library = RigLibrary::Load(Resources({folder.Path()}), problems);
    // Exactly one problem is needed before problems[0] may be read.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Broken.json"), std::string::npos) << problems[0];
    EXPECT_EQ(library.Find("Broken"), nullptr);
    const Rig* good = library.Find("Good");
    ASSERT_NE(good, nullptr);
    ASSERT_EQ(good->Boxes.size(), 1u);
    // Green is the middle pair of "#ff8800": hex 88 is 136, and 136 / 255 is about 0.533. The byte
    // is scaled linearly, with no gamma conversion.
    EXPECT_NEAR(good->Boxes[0].Tint.g, 0x88 / 255.0f, 1e-4f);
}

} // namespace
} // namespace hm
