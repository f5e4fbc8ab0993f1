// Isometric block icons and the drawn item icons.
#include "item_icons.h"

#include <algorithm>
#include <cmath>

#include "face_textures.h"
#include "pixel_art.h"
#include "shapes.h"

namespace hm::texgen {

namespace {

// Makes item icons in two ways: from finished voxel faces, as a cube, a flat picture or a stacked
// pair, or from shapes chosen by the words in an item's name. For a drawn item, DrawItemIcon
// normalises the name, picks material tones and takes the first shape whose word matches. Each
// shape function builds its icon on a small canvas from separately drawn parts, and Finish
// outlines and enlarges the result. Randomness comes from a seed made from the name, so an item
// looks the same on each run.
constexpr int CANVAS = 16; // drawn icons are made at 16x16 and doubled, like the faces

// Places a square texture on the icon as a parallelogram. Origin is the corner where u and v are
// 0, U and V are the edges in icon pixels, and Light multiplies the colours to tell the three
// sides apart.
struct FaceMap {
    Vec2 Origin;
    Vec2 U;
    Vec2 V;
    float Light;
};

// Inverse of origin + u*U + v*V; false when the pixel centre lies outside the face.
bool FaceUv(const FaceMap& face, Vec2 p, Vec2& uv) {
    const Vec2 d = p - face.Origin;
    const float det = face.U.x * face.V.y - face.U.y * face.V.x;
    const float u = (d.x * face.V.y - d.y * face.V.x) / det;
    const float v = (face.U.x * d.y - face.U.y * d.x) / det;
    // The half-open range keeps u and v below 1, so they scale to a valid texel index.
    if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f)
        return false;
    uv = {u, v};
    return true;
}

// Takes the nearest texel without blending, which keeps pixel edges sharp: u = 0.5 on a 16-wide
// face reads column 8. The face must not be empty, since the clamp's upper bound would then be -1.
Rgba8 Sample(const Bitmap& face, Vec2 uv) {
    const int x =
        std::clamp(static_cast<int>(uv.x * static_cast<float>(face.Width())), 0, face.Width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(face.Height())), 0,
                             face.Height() - 1);
    return face.At(x, y);
}

struct Material {
    Tones Tone;
    bool IsKnown = false;
};

// Tones are listed from dark to light.
const Tones WOOD{Hex(0x5e4020), Hex(0x8c6234), Hex(0xae7f48)};
const Tones STRING_TONES{Hex(0xb0b0b0), Hex(0xdedede), Hex(0xffffff)};

bool Has(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

// Tests for parts of words, so "golden" is found by "gold" and "wooden" by "wood". The first match
// wins. A name without a material gets the same greys as iron, but with IsKnown left false.
Material MaterialOf(std::string_view n) {
    if (Has(n, "diamond"))
        return {{Hex(0x1f9e98), Hex(0x4fd8d0), Hex(0xa8fff8)}, true};
    if (Has(n, "gold"))
        return {{Hex(0xb8820f), Hex(0xf0c030), Hex(0xfde878)}, true};
    if (Has(n, "iron"))
        return {{Hex(0x7a7a7a), Hex(0xc4c4c4), Hex(0xededed)}, true};
    if (Has(n, "stone"))
        return {{Hex(0x555555), Hex(0x7d7d7d), Hex(0xa2a2a2)}, true};
    if (Has(n, "leather"))
        return {{Hex(0x6a3e1e), Hex(0x8f5a30), Hex(0xb07a48)}, true};
    if (Has(n, "wood"))
        return {WOOD, true};
    return {{Hex(0x7a7a7a), Hex(0xc4c4c4), Hex(0xededed)}, false};
}

// Each piece of an icon starts on its own blank canvas, so that it can be shaded by itself before
// it joins the rest.
Bitmap Part() {
    return Bitmap(CANVAS, CANVAS);
}

// Takes the part by value, so the shading does not touch the caller's copy. Pieces passed straight
// to AddPart skip the shading and go in with the flat colours they were drawn in.
void Add(Bitmap& icon, Bitmap part, const Tones& tones) {
    ShadePart(part, tones);
    AddPart(icon, part);
}

// Shared by the tools, the blades, the arrow and the stick. Coordinates are canvas pixels with y
// growing downwards, so the usual handle runs from the bottom left to the upper right.
void Handle(Bitmap& icon, Vec2 from, Vec2 to) {
    Bitmap part = Part();
    Stroke(part, from, to, 1.7f, WOOD.Mid);
    Add(icon, part, WOOD);
}

Bitmap Pickaxe(const Tones& head) {
    Bitmap icon = Part();
    Handle(icon, {2.5f, 13.5f}, {10.5f, 5.5f});
    Bitmap part = Part();
    Curve(part, {3.5f, 3.5f}, {12.5f, 1.0f}, {12.5f, 12.5f}, 2.2f, head.Mid);
    Add(icon, part, head);
    return icon;
}

Bitmap Axe(const Tones& head) {
    Bitmap icon = Part();
    Handle(icon, {2.5f, 13.5f}, {11.0f, 5.0f});
    Bitmap part = Part();
    Polygon(part, {{7.5f, 4.0f}, {10.5f, 1.0f}, {14.5f, 3.5f}, {14.0f, 8.0f}, {11.5f, 8.5f}},
            head.Mid);
    Add(icon, part, head);
    return icon;
}

Bitmap Shovel(const Tones& head) {
    Bitmap icon = Part();
    Handle(icon, {2.5f, 13.5f}, {9.0f, 7.0f});
    Bitmap part = Part();
    Polygon(part, {{8.0f, 6.0f}, {11.0f, 2.0f}, {14.5f, 1.5f}, {14.0f, 5.0f}, {10.0f, 8.0f}},
            head.Mid);
    Add(icon, part, head);
    return icon;
}

// The length is applied to both axes, so the blade rises at 45 degrees: 8 puts the tip at (13.5,
// 2.5) for a sword, 5 puts it at (10.5, 5.5) for a knife.
Bitmap Blade(const Tones& blade, float length) {
    Bitmap icon = Part();
    Bitmap part = Part();
    const Vec2 base{5.5f, 10.5f};
    const Vec2 tip = base + Vec2{length, -length};
    Stroke(part, base, tip, 2.3f, blade.Mid);
    Add(icon, part, blade);
    Bitmap guard = Part();
    // The guard's midpoint is (5.5, 10.5), exactly the blade's base, and it runs at right angles
    // to the blade. The grip below lies on the blade's own line, where x + y is 16. Moving the
    // base means moving both.
    Stroke(guard, {3.0f, 8.0f}, {8.0f, 13.0f}, 1.6f, Hex(0x5a3a1e));
    Add(icon, guard, {Hex(0x3e2814), Hex(0x5a3a1e), Hex(0x7a5430)});
    Handle(icon, {1.5f, 14.5f}, {5.0f, 11.0f});
    return icon;
}

Bitmap Bow() {
    Bitmap icon = Part();
    Bitmap string = Part();
    // The string ends at (13, 2) and (2, 13), the same points where the wooden curve starts and
    // stops; change them together or the string comes loose.
    Stroke(string, {13.0f, 2.0f}, {2.0f, 13.0f}, 0.8f, STRING_TONES.Mid);
    AddPart(icon, string);
    Bitmap part = Part();
    Curve(part, {13.0f, 2.0f}, {13.5f, 13.5f}, {2.0f, 13.0f}, 1.8f, WOOD.Mid);
    Add(icon, part, WOOD);
    return icon;
}

Bitmap Arrow() {
    Bitmap icon = Part();
    Handle(icon, {3.0f, 13.0f}, {12.0f, 4.0f});
    Bitmap head = Part();
    Polygon(head, {{14.5f, 1.5f}, {9.5f, 3.0f}, {13.0f, 6.5f}}, Hex(0x9a9a9a));
    Add(icon, head, {Hex(0x606060), Hex(0x9a9a9a), Hex(0xd0d0d0)});
    // The white and red strokes share one unshaded part, so their two colours are not replaced by
    // a single set of tones.
    Bitmap feathers = Part();
    Stroke(feathers, {1.5f, 11.5f}, {4.0f, 14.5f}, 1.2f, Hex(0xf0f0f0));
    Stroke(feathers, {2.0f, 10.0f}, {5.5f, 13.5f}, 0.9f, Hex(0xd04040));
    AddPart(icon, feathers);
    return icon;
}

Bitmap FishingRod() {
    Bitmap icon = Part();
    Bitmap line = Part();
    // Starts at (13, 2), where the rod's curve ends. The three grey pixels at the lower end form
    // the hook.
    Stroke(line, {13.0f, 2.0f}, {13.0f, 12.0f}, 0.7f, STRING_TONES.Light);
    line.Set(12, 12, Hex(0x8a8a8a));
    line.Set(12, 13, Hex(0x8a8a8a));
    line.Set(13, 13, Hex(0x8a8a8a));
    AddPart(icon, line);
    Bitmap rod = Part();
    Curve(rod, {2.0f, 14.0f}, {5.0f, 4.0f}, {13.0f, 2.0f}, 1.4f, WOOD.Mid);
    Add(icon, rod, WOOD);
    return icon;
}

Bitmap Stick() {
    Bitmap icon = Part();
    Handle(icon, {3.5f, 12.5f}, {12.5f, 3.5f});
    return icon;
}

// Draws an uneven eight-sided blob, one corner every 45 degrees (0.785398 radians). The seed moves
// each corner between 4.2 and 6 pixels from (8, 8.5), so the outline stays inside the canvas
// whatever the seed.
Bitmap Lump(std::uint32_t seed, const Tones& tones) {
    Bitmap icon = Part();
    Bitmap part = Part();
    std::vector<Vec2> points;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 0.785398f;
        const float radius = 4.2f + Noise01(seed, i, 0) * 1.8f;
        points.push_back({8.0f + std::cos(angle) * radius, 8.5f + std::sin(angle) * radius});
    }
    Polygon(part, points, tones.Mid);
    // The remainder puts each highlight in columns and rows 5 to 10, near the middle of the blob.
    // Two may fall on the same pixel. The last hash argument differs from the 0 used for the
    // radii, so the spots do not follow the outline.
    for (int i = 0; i < 5; ++i)
        part.Set(5 + static_cast<int>(Hash(seed, i, 1) % 6),
                 5 + static_cast<int>(Hash(seed, i, 2) % 6), tones.Light);
    Add(icon, part, tones);
    return icon;
}

// Gives each visible side one flat tone instead of shading it: light on top, middle on the left,
// dark on the right. All three polygons meet at (7.5, 11.5), so a change to that corner must be
// made in each.
Bitmap Ingot(const Tones& tones) {
    Bitmap icon = Part();
    Bitmap left = Part();
    Polygon(left, {{1.5f, 8.0f}, {7.5f, 11.5f}, {7.5f, 14.5f}, {1.5f, 11.0f}}, tones.Mid);
    AddPart(icon, left);
    Bitmap right = Part();
    Polygon(right, {{7.5f, 11.5f}, {14.5f, 7.0f}, {14.5f, 10.0f}, {7.5f, 14.5f}}, tones.Dark);
    AddPart(icon, right);
    Bitmap top = Part();
    Polygon(top, {{1.5f, 8.0f}, {8.5f, 3.5f}, {14.5f, 7.0f}, {7.5f, 11.5f}}, tones.Light);
    AddPart(icon, top);
    return icon;
}

Bitmap Gem(const Tones& tones) {
    Bitmap icon = Part();
    Bitmap part = Part();
    Polygon(part, {{8.0f, 1.5f}, {14.0f, 6.0f}, {8.0f, 14.5f}, {2.0f, 6.0f}}, tones.Mid);
    Add(icon, part, tones);
    // Added after the body has been shaded, so the facet keeps the plain light tone.
    Bitmap facet = Part();
    Polygon(facet, {{8.0f, 3.0f}, {11.0f, 6.0f}, {8.0f, 7.0f}, {5.0f, 6.0f}}, tones.Light);
    AddPart(icon, facet);
    return icon;
}

Bitmap Bone() {
    const Tones bone{Hex(0xb8b09a), Hex(0xe4dcc6), Hex(0xfaf6ea)};
    Bitmap icon = Part();
    Bitmap part = Part();
    Stroke(part, {4.0f, 12.0f}, {12.0f, 4.0f}, 2.0f, bone.Mid);
    // Two knobs at each end, drawn into the same part as the shaft so that the bone is shaded as
    // one piece.
    for (Vec2 c : {Vec2{2.8f, 11.8f}, Vec2{4.2f, 13.2f}, Vec2{11.8f, 2.8f}, Vec2{13.2f, 4.2f}})
        Ellipse(part, c, 1.5f, 1.5f, bone.Mid);
    Add(icon, part, bone);
    return icon;
}

Bitmap StringCoil() {
    Bitmap icon = Part();
    Bitmap part = Part();
    Curve(part, {2.0f, 12.0f}, {6.0f, 2.0f}, {8.0f, 8.0f}, 1.0f, STRING_TONES.Mid);
    // Begins at (8, 8), where the first curve ends, so the two halves read as one thread.
    Curve(part, {8.0f, 8.0f}, {10.0f, 14.0f}, {14.0f, 4.0f}, 1.0f, STRING_TONES.Mid);
    Add(icon, part, STRING_TONES);
    return icon;
}

Bitmap Feather() {
    Bitmap icon = Part();
    Bitmap vane = Part();
    Polygon(vane, {{13.0f, 2.0f}, {10.0f, 10.0f}, {5.0f, 12.0f}, {6.0f, 7.0f}}, Hex(0xe8e8e8));
    Add(icon, vane, {Hex(0xa8a8a8), Hex(0xe0e0e0), Hex(0xffffff)});
    Bitmap shaft = Part();
    Stroke(shaft, {2.5f, 13.5f}, {12.5f, 2.5f}, 0.8f, Hex(0x9a9a9a));
    AddPart(icon, shaft);
    return icon;
}

Bitmap Hide(const Tones& tones) {
    Bitmap icon = Part();
    Bitmap part = Part();
    Polygon(part,
            {{3.0f, 3.0f},
             {8.0f, 4.5f},
             {13.0f, 3.0f},
             {12.0f, 8.0f},
             {13.5f, 13.0f},
             {8.0f, 11.5f},
             {2.5f, 13.0f},
             {4.0f, 8.0f}},
            tones.Mid);
    Add(icon, part, tones);
    return icon;
}

Bitmap Apple() {
    Bitmap icon = Part();
    Bitmap fruit = Part();
    Ellipse(fruit, {8.0f, 9.5f}, 5.5f, 5.0f, Hex(0xd02828));
    Add(icon, fruit, {Hex(0x8a1414), Hex(0xd02828), Hex(0xf06a5a)});
    Bitmap stem = Part();
    Stroke(stem, {8.0f, 5.0f}, {9.0f, 1.5f}, 1.0f, Hex(0x5a3a1e));
    Ellipse(stem, {11.0f, 3.0f}, 2.0f, 1.2f, Hex(0x4fa034));
    AddPart(icon, stem);
    return icon;
}

Bitmap Bread() {
    const Tones crust{Hex(0x8a5a1e), Hex(0xc8893a), Hex(0xe8b060)};
    Bitmap icon = Part();
    Bitmap part = Part();
    Ellipse(part, {8.0f, 9.0f}, 7.0f, 4.0f, crust.Mid);
    Add(icon, part, crust);
    // These cuts are drawn straight on the icon after the crust was shaded, which keeps them dark.
    // They start at x = 4.5, 7.5 and 10.5.
    for (int i = 0; i < 3; ++i)
        Stroke(icon, {4.5f + i * 3.0f, 10.5f}, {6.0f + i * 3.0f, 7.5f}, 0.8f, crust.Dark);
    return icon;
}

Bitmap Meat(bool isCooked) {
    const Tones flesh = isCooked ? Tones{Hex(0x5a2e14), Hex(0x8a4a22), Hex(0xb06a38)}
                                 : Tones{Hex(0xa83a3a), Hex(0xe06a6a), Hex(0xf4a0a0)};
    Bitmap icon = Part();
    Bitmap bone = Part();
    Stroke(bone, {2.5f, 13.5f}, {6.5f, 9.5f}, 1.8f, Hex(0xeeeeee));
    Ellipse(bone, {2.5f, 13.5f}, 1.6f, 1.6f, Hex(0xeeeeee));
    Add(icon, bone, {Hex(0xb0b0b0), Hex(0xe8e8e8), Hex(0xffffff)});
    Bitmap part = Part();
    // The bone's upper end at (6.5, 9.5) lies inside this ellipse, so no gap shows between bone
    // and meat.
    Ellipse(part, {9.5f, 6.5f}, 5.5f, 4.5f, flesh.Mid);
    Add(icon, part, flesh);
    return icon;
}

Bitmap Fish(bool isCooked) {
    const Tones scales = isCooked ? Tones{Hex(0x6a3a18), Hex(0xa8642a), Hex(0xd09050)}
                                  : Tones{Hex(0x4a6a8a), Hex(0x8ab0c8), Hex(0xd0e4f0)};
    Bitmap icon = Part();
    Bitmap part = Part();
    Ellipse(part, {9.0f, 8.0f}, 5.5f, 3.2f, scales.Mid);
    // The tail's point at (4.5, 8) lies inside the body, which reaches left to 3.5, so both form
    // one silhouette.
    Polygon(part, {{4.5f, 8.0f}, {1.0f, 4.5f}, {1.0f, 11.5f}}, scales.Mid);
    Add(icon, part, scales);
    // The eye is set after shading, or it could be recoloured with the scales.
    icon.Set(12, 7, Hex(0x101010));
    return icon;
}

Bitmap Carrot() {
    Bitmap icon = Part();
    Bitmap root = Part();
    Polygon(root, {{3.0f, 13.0f}, {12.5f, 6.0f}, {9.5f, 3.5f}}, Hex(0xf08a20));
    Add(icon, root, {Hex(0xb05a10), Hex(0xf08a20), Hex(0xffb860)});
    Bitmap leaves = Part();
    Stroke(leaves, {11.0f, 4.5f}, {14.5f, 1.5f}, 1.2f, Hex(0x4fa034));
    Stroke(leaves, {11.0f, 4.5f}, {11.5f, 0.5f}, 1.2f, Hex(0x4fa034));
    AddPart(icon, leaves);
    return icon;
}

Bitmap Egg() {
    const Tones shell{Hex(0xc8b890), Hex(0xf0e6cc), Hex(0xffffff)};
    Bitmap icon = Part();
    Bitmap part = Part();
    Ellipse(part, {8.0f, 8.5f}, 4.5f, 5.8f, shell.Mid);
    Add(icon, part, shell);
    return icon;
}

Bitmap Helmet(const Tones& tones) {
    Bitmap icon = Part();
    Bitmap part = Part();
    Ellipse(part, {8.0f, 8.0f}, 6.5f, 5.5f, tones.Mid);
    // Cuts the ellipse down to a dome by clearing row 9 and everything below. The two cheek pieces
    // must be filled afterwards, because they reach down to row 12 and would be erased too.
    part.FillRect(0, 9, CANVAS, CANVAS, CLEAR);
    part.FillRect(2, 8, 3, 5, tones.Mid);
    part.FillRect(11, 8, 3, 5, tones.Mid);
    Add(icon, part, tones);
    return icon;
}

Bitmap Chestplate(const Tones& tones) {
    Bitmap icon = Part();
    Bitmap part = Part();
    Polygon(part,
            {{1.5f, 2.0f},
             {6.0f, 2.0f},
             {8.0f, 5.0f},
             {10.0f, 2.0f},
             {14.5f, 2.0f},
             {14.5f, 7.0f},
             {12.0f, 7.0f},
             {12.0f, 14.5f},
             {4.0f, 14.5f},
             {4.0f, 7.0f},
             {1.5f, 7.0f}},
            tones.Mid);
    Add(icon, part, tones);
    return icon;
}

Bitmap Pants(const Tones& tones) {
    Bitmap icon = Part();
    Bitmap part = Part();
    Polygon(part,
            {{3.0f, 2.0f},
             {13.0f, 2.0f},
             {13.0f, 14.5f},
             {9.5f, 14.5f},
             {8.0f, 7.0f},
             {6.5f, 14.5f},
             {3.0f, 14.5f}},
            tones.Mid);
    Add(icon, part, tones);
    return icon;
}

Bitmap Boots(const Tones& tones) {
    Bitmap icon = Part();
    // The second boot is the first moved 7 pixels right: they span 1.5 to 7.5 and 8.5 to 14.5,
    // which leaves a one-pixel gap. Each is shaded as its own part.
    for (float dx : {0.0f, 7.0f}) {
        Bitmap part = Part();
        Polygon(part,
                {{1.5f + dx, 5.0f},
                 {5.0f + dx, 5.0f},
                 {5.0f + dx, 10.5f},
                 {7.5f + dx, 11.0f},
                 {7.5f + dx, 14.0f},
                 {1.5f + dx, 14.0f}},
                tones.Mid);
        Add(icon, part, tones);
    }
    return icon;
}

Bitmap Bucket(const Tones& tones) {
    Bitmap icon = Part();
    Bitmap handle = Part();
    // The ends at (3, 6) and (13, 6) sit just below the rim at 5.5 and inside its corners, so the
    // handle joins the body. The middle point lies above the canvas to pull the arc up.
    Curve(handle, {3.0f, 6.0f}, {8.0f, -2.0f}, {13.0f, 6.0f}, 0.9f, tones.Dark);
    AddPart(icon, handle);
    Bitmap part = Part();
    Polygon(part, {{2.5f, 5.5f}, {13.5f, 5.5f}, {11.5f, 14.5f}, {4.5f, 14.5f}}, tones.Mid);
    Add(icon, part, tones);
    return icon;
}

// An item nobody drew yet: a coin-like token with the first letter's stripes, never invisible.
Bitmap Token(std::uint32_t seed) {
    // The seed gives each channel a value from 64 to 239, so the token is never black. The same
    // unknown name gets the same colour each time.
    const Rgba8 base = Hex(0x404040 | (seed & 0xafafaf));
    const Tones tones{Scale(base, 0.6f), base, Scale(base, 1.3f)};
    Bitmap icon = Part();
    Bitmap part = Part();
    Ellipse(part, {8.0f, 8.0f}, 6.0f, 6.0f, base);
    Add(icon, part, tones);
    Stroke(icon, {6.0f, 5.0f}, {10.0f, 11.0f}, 1.2f, tones.Light);
    return icon;
}

// Outlines at 16x16 and enlarges afterwards, so the outline is two pixels thick and matches the
// size of the drawn pixels. The factor is a whole-number division, 32 / 16 = 2, so ICON_SIZE must
// stay a multiple of CANVAS.
Bitmap Finish(Bitmap icon) {
    Outline(icon, 0.3f);
    return icon.Upscaled(ICON_SIZE / CANVAS);
}

} // namespace

// Works backwards from the icon: for each pixel it asks which face covers the centre and reads the
// texel there, so no holes appear. Empty faces are skipped and leave their area undrawn.
Bitmap CubeIcon(const Bitmap& top, const Bitmap& left, const Bitmap& right, float height) {
    // The lower limit keeps the side faces from collapsing to a line, which would make the
    // determinant in FaceUv 0.
    height = std::clamp(height, 0.05f, 1.0f);
    // Lowers the top by what the sides lose. Since drop + 15 * height is always 15, the bottom
    // corners stay at y = 23.5 and 31 for every height.
    const float drop = (1.0f - height) * 15.0f;
    // The faces share corners: at full height the top spans (16, 1), (31, 8.5), (16, 16) and (1,
    // 8.5), and the sides hang from its two lower edges. Change one entry without the others and
    // gaps or overlaps appear.
    const FaceMap faces[3] = {
        {{16.0f, 1.0f + drop}, {15.0f, 7.5f}, {-15.0f, 7.5f}, 1.0f}, // top: back corner first
        {{1.0f, 8.5f + drop}, {15.0f, 7.5f}, {0.0f, 15.0f * height}, 0.82f},    // left (front)
        {{16.0f, 16.0f + drop}, {15.0f, -7.5f}, {0.0f, 15.0f * height}, 0.64f}, // right side
    };
    const Bitmap* textures[3] = {&top, &left, &right};
    Bitmap icon(ICON_SIZE, ICON_SIZE);
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            for (int f = 0; f < 3; ++f) {
                Vec2 uv;
                if (textures[f]->IsEmpty() || !FaceUv(faces[f], {x + 0.5f, y + 0.5f}, uv))
                    continue;
                // A lower block shows the bottom part of its side textures at normal scale, not
                // the whole texture squeezed. With height 0.25, v runs from 0.75 to 1, which is
                // rows 12 to 15 of a 16-pixel face.
                if (f > 0)
                    uv.y = 1.0f - height + uv.y * height;
                const Rgba8 texel = Sample(*textures[f], uv);
                if (texel.a == 0)
                    continue;
                icon.At(x, y) = Scale(texel, faces[f].Light);
                break;
            }
        }
    }
    return icon;
}

// The blank result for an empty face also avoids dividing by a width of 0. A 16-wide face is
// doubled; one wider than 32 would give a factor of 0, so it is raised to 1 and the face keeps its
// own size.
Bitmap FlatIcon(const Bitmap& face) {
    if (face.IsEmpty())
        return Bitmap(ICON_SIZE, ICON_SIZE);
    return face.Upscaled(std::max(ICON_SIZE / face.Width(), 1));
}

// Two 16x16 faces go to column 8, at rows 0 and 16, and fill the full height. The lower one starts
// where the upper one ends, whatever its height.
Bitmap TallIcon(const Bitmap& upper, const Bitmap& lower) {
    Bitmap icon(ICON_SIZE, ICON_SIZE);
    icon.Blit(upper, (ICON_SIZE - upper.Width()) / 2, 0);
    icon.Blit(lower, (ICON_SIZE - lower.Width()) / 2, upper.Height());
    return icon;
}

// Gives 64 names: 25 tools, 16 pieces of armour and 23 single items. Each must contain a word that
// DrawItemIcon tests for, or it ends up as a token.
const std::vector<std::string>& StandardDrawnItems() {
    static const std::vector<std::string> NAMES = [] {
        std::vector<std::string> names;
        for (const char* material : {"Wooden", "Stone", "Iron", "Golden", "Diamond"}) {
            for (const char* tool : {"Pickaxe", "Axe", "Shovel", "Sword", "Knife"})
                names.push_back(std::string(material) + tool);
        }
        for (const char* material : {"Leather", "Iron", "Golden", "Diamond"}) {
            for (const char* piece : {"Helmet", "Armor", "Pants", "Boots"})
                names.push_back(std::string(material) + piece);
        }
        for (const char* item :
             {"Bow",       "Arrow",      "FishingRod", "Stick",   "Coal",    "Charcoal",
              "IronIngot", "GoldIngot",  "Diamond",    "Emerald", "String",  "Bone",
              "Feather",   "Leather",    "Apple",      "Bread",   "RawMeat", "CookedMeat",
              "RawFish",   "CookedFish", "Carrot",     "Egg",     "Bucket"})
            names.push_back(item);
        return names;
    }();
    return NAMES;
}

// The order of the tests is part of the logic, because words are found inside other words and the
// first match returns. The tool and armour shapes come before the materials, so "diamond_sword" is
// a sword and "leather_boots" are boots, not a gem or a hide.
Bitmap DrawItemIcon(std::string_view name, bool* isGuessed) {
    const std::string n = NormalizeFaceName(name);
    const Material material = MaterialOf(n);
    const Tones& tones = material.Tone;
    const bool isCooked = Has(n, "cooked") || Has(n, "fried") || Has(n, "baked");
    // Cleared once here because every recognised shape returns early; only the fall-through at the
    // end sets it to true.
    if (isGuessed)
        *isGuessed = false;
    // Must precede the axe test, since "pickaxe" contains "axe". "PickAxe" is normalised to
    // "pick_axe", hence the second spelling.
    if (Has(n, "pickaxe") || Has(n, "pick_axe"))
        return Finish(Pickaxe(tones));
    if (Has(n, "axe"))
        return Finish(Axe(tones));
    if (Has(n, "shovel") || Has(n, "spade"))
        return Finish(Shovel(tones));
    if (Has(n, "sword"))
        return Finish(Blade(tones, 8.0f));
    if (Has(n, "knife") || Has(n, "dagger"))
        return Finish(Blade(tones, 5.0f));
    // Stands before the fish test further down, which would also match "fishing_rod".
    if (Has(n, "fishing") || Has(n, "rod"))
        return Finish(FishingRod());
    if (Has(n, "bow"))
        return Finish(Bow());
    if (Has(n, "arrow"))
        return Finish(Arrow());
    if (Has(n, "helm"))
        return Finish(Helmet(tones));
    if (Has(n, "armor") || Has(n, "armour") || Has(n, "chest"))
        return Finish(Chestplate(tones));
    // "leggings" contains "egg", so this test has to stay above the one for eggs.
    if (Has(n, "pants") || Has(n, "leggings"))
        return Finish(Pants(tones));
    if (Has(n, "boots"))
        return Finish(Boots(tones));
    // Uses the iron tones whatever material the name mentions.
    if (Has(n, "bucket"))
        return Finish(Bucket(MaterialOf("iron").Tone));
    // Must come before coal, because "charcoal" contains "coal".
    if (Has(n, "charcoal"))
        return Finish(Lump(NameSeed(n), {Hex(0x2a1e14), Hex(0x45321f), Hex(0x5e4630)}));
    if (Has(n, "coal"))
        return Finish(Lump(NameSeed(n), {Hex(0x141414), Hex(0x2a2a2a), Hex(0x484848)}));
    if (Has(n, "ingot"))
        return Finish(Ingot(tones));
    if (Has(n, "emerald"))
        return Finish(Gem({Hex(0x0f8a3a), Hex(0x2ad060), Hex(0x8af8a8)}));
    if (Has(n, "diamond") || Has(n, "gem"))
        return Finish(Gem(MaterialOf("diamond").Tone));
    if (Has(n, "stick"))
        return Finish(Stick());
    if (Has(n, "string") || Has(n, "thread"))
        return Finish(StringCoil());
    if (Has(n, "bone"))
        return Finish(Bone());
    if (Has(n, "feather"))
        return Finish(Feather());
    if (Has(n, "leather") || Has(n, "hide"))
        return Finish(Hide(MaterialOf("leather").Tone));
    if (Has(n, "apple"))
        return Finish(Apple());
    if (Has(n, "bread"))
        return Finish(Bread());
    if (Has(n, "fish"))
        return Finish(Fish(isCooked));
    // A steak counts as cooked even when the name does not say so.
    if (Has(n, "meat") || Has(n, "pork") || Has(n, "beef") || Has(n, "chicken") ||
        Has(n, "mutton") || Has(n, "steak"))
        return Finish(Meat(isCooked || Has(n, "steak")));
    if (Has(n, "carrot"))
        return Finish(Carrot());
    if (Has(n, "egg"))
        return Finish(Egg());
    if (isGuessed)
        *isGuessed = true;
    return Finish(Token(NameSeed(n)));
}

} // namespace hm::texgen
