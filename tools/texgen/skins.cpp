// Skin layout and the drawn characters.
#include "skins.h"

#include "pixel_art.h"

namespace hm::texgen {

namespace {

// X and Y are the top-left corner of the box's strip in the skin, and the sizes are in pixels. A
// strip is 4 * Width + 2 * Depth wide: an arm takes 4 * 4 + 2 * 4 = 24, which is why the left arm
// and left leg start at X 24.
struct Box {
    const char* Part;
    int X;
    int Y;
    int Width;
    int Height;
    int Depth;
};

constexpr Box BOXES[] = {
    {"Head", 0, 0, 8, 8, 8},       {"Body", 0, 8, 8, 12, 4},      {"ArmRight", 0, 20, 4, 12, 4},
    {"ArmLeft", 24, 20, 4, 12, 4}, {"LegRight", 0, 32, 4, 12, 4}, {"LegLeft", 24, 32, 4, 12, 4},
    {"HeadCover", 0, 44, 8, 8, 8},
};

struct Look {
    const char* Name;
    Rgba8 Skin, Hair, Eyes, Shirt, Sleeve, Pants, Shoes;
    Rgba8 Cover; // head cover colour; alpha 0 = none
    bool IsArmoured;
};

// The result points into `layout`, so it lasts only as long as that vector is unchanged. Draw and
// Band dereference it directly, so the names passed in must be spelled as in BOXES and SkinLayout.
const SkinFaceRecord* FindFace(const std::vector<SkinFaceRecord>& layout, std::string_view part,
                               std::string_view face) {
    for (const SkinFaceRecord& f : layout) {
        if (f.Part == part && f.Face == face)
            return &f;
    }
    return nullptr;
}

// Varies the brightness per pixel between 0.92 and just under 1.06 of the colour. The noise is
// keyed by position in the whole skin, not in the face, so painting a pixel again with the same
// seed repeats its grain.
void Paint(Bitmap& image, const SkinFaceRecord& face, Rgba8 color, std::uint32_t seed) {
    for (int y = 0; y < face.Height; ++y) {
        for (int x = 0; x < face.Width; ++x)
            image.At(face.X + x, face.Y + y) =
                Scale(color, 0.92f + 0.14f * Noise01(seed, face.X + x, face.Y + y));
    }
}

void PaintPart(Bitmap& image, const std::vector<SkinFaceRecord>& layout, std::string_view part,
               Rgba8 color, std::uint32_t seed) {
    for (const SkinFaceRecord& f : layout) {
        if (f.Part == part)
            Paint(image, f, color, seed);
    }
}

// Rows [from, to) of every side face of a part.
void Band(Bitmap& image, const std::vector<SkinFaceRecord>& layout, std::string_view part, int from,
          int to, Rgba8 color, std::uint32_t seed) {
    for (const char* side : {"Front", "Right", "Back", "Left"}) {
        const SkinFaceRecord* f = FindFace(layout, part, side);
        // A copy is narrowed, as the layout is shared by all skins. Rows 10 to 12 of a 12-high
        // face become Y + 10 with height 2; `to` is cut at the face height, and a band starting
        // below the face paints nothing.
        SkinFaceRecord band = *f;
        band.Y = f->Y + from;
        band.Height = std::min(to, f->Height) - from;
        if (band.Height > 0)
            Paint(image, band, color, seed);
    }
}

// Works from base colours to details: each later call paints over the earlier ones, so the order
// within a part matters.
Bitmap Draw(const Look& look, const std::vector<SkinFaceRecord>& layout) {
    const std::uint32_t seed = NameSeed(look.Name);
    Bitmap image(SKIN_SIZE, SKIN_SIZE);
    PaintPart(image, layout, "Head", look.Skin, seed);
    Paint(image, *FindFace(layout, "Head", "Top"), look.Hair, seed);
    Paint(image, *FindFace(layout, "Head", "Back"), look.Hair, seed);
    Band(image, layout, "Head", 0, 2, look.Hair, seed);
    for (const char* side : {"Left", "Right"}) {
        const SkinFaceRecord* f = FindFace(layout, "Head", side);
        image.FillRect(f->X, f->Y, 3, 6, look.Hair);
    }
    const SkinFaceRecord* face = FindFace(layout, "Head", "Front");
    // Eyes mirror about the middle of the 8-wide face: white in columns 1 and 6, iris in 2 and 5.
    image.Set(face->X + 1, face->Y + 4, Hex(0xffffff));
    image.Set(face->X + 2, face->Y + 4, look.Eyes);
    image.Set(face->X + 5, face->Y + 4, look.Eyes);
    image.Set(face->X + 6, face->Y + 4, Hex(0xffffff));
    image.FillRect(face->X + 3, face->Y + 6, 2, 1, Scale(look.Skin, 0.7f));

    PaintPart(image, layout, "Body", look.Shirt, seed);
    Band(image, layout, "Body", 10, 12, look.Pants, seed);
    const SkinFaceRecord* chest = FindFace(layout, "Body", "Front");
    if (look.IsArmoured) {
        image.FillRect(chest->X + 1, chest->Y + 1, 6, 1, Scale(look.Shirt, 1.25f));
        image.FillRect(chest->X + 3, chest->Y + 2, 2, 7, Scale(look.Shirt, 0.75f));
    } else {
        image.FillRect(chest->X + 3, chest->Y, 2, 2, look.Skin);
    }
    for (const char* arm : {"ArmRight", "ArmLeft"}) {
        PaintPart(image, layout, arm, look.Sleeve, seed);
        // The last three of the arm's 12 rows and its bottom face become the bare hand.
        Band(image, layout, arm, 9, 12, look.Skin, seed);
        Paint(image, *FindFace(layout, arm, "Bottom"), look.Skin, seed);
    }
    for (const char* leg : {"LegRight", "LegLeft"}) {
        PaintPart(image, layout, leg, look.Pants, seed);
        Band(image, layout, leg, 10, 12, look.Shoes, seed);
        Paint(image, *FindFace(layout, leg, "Bottom"), look.Shoes, seed);
    }
    // Without a cover colour, no pixel of the HeadCover faces is written.
    if (look.Cover.a != 0) {
        Paint(image, *FindFace(layout, "HeadCover", "Top"), look.Cover, seed);
        // Three rows make a hat that ends above the eyes, which sit in row 4 of the face.
        Band(image, layout, "HeadCover", 0, 3, look.Cover, seed);
        if (look.IsArmoured) {
            Band(image, layout, "HeadCover", 3, 8, look.Cover, seed);
            const SkinFaceRecord* visor = FindFace(layout, "HeadCover", "Front");
            // The visor is cut only after the bands have filled the front. Clearing columns 1 to 6
            // and then refilling 3 and 4 leaves two openings, columns 1-2 and 5-6 in rows 3 to 5,
            // right over the eyes.
            image.FillRect(visor->X + 1, visor->Y + 3, 6, 3, CLEAR);
            image.FillRect(visor->X + 3, visor->Y + 3, 2, 5, look.Cover);
        }
    }
    return image;
}

} // namespace

std::vector<SkinFaceRecord> SkinLayout() {
    std::vector<SkinFaceRecord> layout;
    for (const Box& box : BOXES) {
        int x = box.X;
        const struct {
            const char* Face;
            int Width;
            int Height;
        } faces[] = {
            {"Front", box.Width, box.Height}, {"Right", box.Depth, box.Height},
            {"Back", box.Width, box.Height},  {"Left", box.Depth, box.Height},
            {"Top", box.Width, box.Depth},    {"Bottom", box.Width, box.Depth},
        };
        // x moves on by each face's own width, so the faces touch without gaps. For the body, at X
        // 0 with width 8 and depth 4, they start at 0, 8, 12, 20, 24 and 32.
        for (const auto& f : faces) {
            layout.push_back({box.Part, f.Face, x, box.Y, f.Width, f.Height});
            x += f.Width;
        }
    }
    return layout;
}

std::vector<Skin> MakeSkins() {
    // The values are positional: skin, hair, eyes, shirt, sleeve, pants, shoes, cover. A colour
    // inserted in the middle of Look shifts all that follow.
    static const Look LOOKS[] = {
        {"Explorer", Hex(0xd8a47c), Hex(0x4a2e18), Hex(0x2a4a8a), Hex(0x2a9a8a), Hex(0x238577),
         Hex(0x34468a), Hex(0x3a3a3a), CLEAR, false},
        {"Miner", Hex(0xc8906a), Hex(0x2a1a10), Hex(0x3a2a1a), Hex(0xe07820), Hex(0x5a5a5a),
         Hex(0x3a3a4a), Hex(0x2a2018), Hex(0xf0c020), false},
        {"Knight", Hex(0xe0b090), Hex(0x8a6a3a), Hex(0x2a6a3a), Hex(0xa8a8b0), Hex(0x8a8a94),
         Hex(0x6a6a74), Hex(0x4a4a52), Hex(0xb8b8c0), true},
        {"Farmer", Hex(0xe8b890), Hex(0xc89040), Hex(0x4a8a3a), Hex(0x5aa040), Hex(0x4a8a34),
         Hex(0x3a5a9a), Hex(0x5a3a1e), Hex(0xe0c870), false},
    };
    const std::vector<SkinFaceRecord> layout = SkinLayout();
    std::vector<Skin> skins;
    for (const Look& look : LOOKS)
        skins.push_back({look.Name, Draw(look, layout)});
    return skins;
}

} // namespace hm::texgen
