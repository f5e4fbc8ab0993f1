// Interface sprites: bevelled boxes for anything that nine-slices, and symbols drawn at 16x16
// and doubled like the item icons.
#include "ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "face_textures.h"
#include "item_icons.h"
#include "pixel_art.h"
#include "platform/voxel/types/game_mode.h"
#include "shapes.h"

namespace hm::texgen {

namespace {

// Colours and measures of one box, filled in by position, so the order of the fields matters to
// every initialiser in this file. Bevel is the width of the shaded band inside the one-pixel
// outline. Radius sets how much of each corner is cut: 1 keeps square corners, 2 drops one pixel
// per corner, 3 drops three.
struct BoxStyle {
    Rgba8 Outline;
    Rgba8 Fill;
    Rgba8 Light;
    Rgba8 Dark;
    int Bevel = 2;
    int Radius = 2;
};

// A box with cut corners, an outline and a bevel; the bevel swaps for a pressed or inset look.
Bitmap Box(int width, int height, const BoxStyle& style) {
    Bitmap image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distances to the nearest vertical and horizontal edge. Folding the box this way lets
            // one test handle all four corners alike.
            const int dx = std::min(x, width - 1 - x);
            const int dy = std::min(y, height - 1 - y);
            // With Radius 3 this skips the pixels where dx + dy is 0 or 1, which is a three-pixel
            // triangle in each corner. They keep the canvas's initial value.
            if (dx + dy < style.Radius - 1)
                continue;
            const int edge = std::min(dx, dy);
            Rgba8 c = style.Fill;
            // The second test outlines the diagonal left by the corner cut. Without it the rim
            // would be broken there, since with Radius 3 the pixel at dx = dy = 1 is not on an
            // outer edge.
            if (edge == 0 || dx + dy == style.Radius - 1)
                c = style.Outline;
            else if (edge <= style.Bevel) {
                // The band nearest the top or left edge catches the light.
                const bool topLeft =
                    (x == edge && x <= width - 1 - x) || (y == edge && y <= height - 1 - y);
                c = topLeft ? style.Light : style.Dark;
            }
            image.At(x, y) = c;
        }
    }
    return image;
}

// Uses one border width for all four sides. It should cover the outline, bevel and corner cut, so
// that only plain fill lies in the part that stretches: a 24-pixel button with border 6 keeps a
// 12-pixel middle.
Sprite Nine(std::string name, Bitmap pixels, int border) {
    return {std::move(name), std::move(pixels), border, border, border, border};
}

// A band of fill inside a rim three pixels wide. An inner radius of 0 gives a filled disc: size
// 128 with outer 63 has its rim between radius 60 and 63 and fill everywhere within 60.
Bitmap Ring(int size, float outer, float inner, Rgba8 fill, Rgba8 rim) {
    Bitmap image(size, size);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the half, which keeps the circle symmetric
            // on a canvas of even size.
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            if (d <= outer && d > outer - 3.0f)
                image.At(x, y) = rim;
            else if (d <= outer - 3.0f && d >= inner)
                image.At(x, y) = fill;
        }
    }
    return image;
}

// A disc with a one-pixel margin, a two-pixel rim and a round highlight towards the top left. For
// size 64 the highlight is centred at 22.4 with radius 11.2.
Bitmap Knob(int size, Rgba8 fill, Rgba8 light, Rgba8 rim) {
    Bitmap image(size, size);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            const float highlight = std::hypot(x + 0.5f - c * 0.7f, y + 0.5f - c * 0.7f);
            if (d > c - 1.0f)
                continue;
            // The rim is tested first, so on small knobs, where the highlight circle reaches past
            // the fill, it is clipped instead of breaking the rim.
            image.At(x, y) = d > c - 3.0f ? rim : (highlight < c * 0.35f ? light : fill);
        }
    }
    return image;
}

// Symbols are white with a dark rim, so an Bitmap colour tints them.
Bitmap Symbol(void (*draw)(Bitmap&)) {
    Bitmap image(16, 16);
    draw(image);
    // Outlined before enlarging, so the rim is scaled with the drawing and ends up two pixels
    // wide, matching the doubled pixels of the symbol.
    Outline(image, 0.2f);
    return image.Upscaled(2);
}

constexpr Rgba8 INK{240, 240, 240, 255};

// Like the other symbol functions, this draws in 16x16 canvas units with y growing downwards.
// Coordinates that add up to 16, such as 3.5 and 12.5, are mirror images about the centre.
void DrawClose(Bitmap& i) {
    Stroke(i, {3.5f, 3.5f}, {12.5f, 12.5f}, 2.2f, INK);
    Stroke(i, {12.5f, 3.5f}, {3.5f, 12.5f}, 2.2f, INK);
}
// The bars cover columns 4 to 6 and 9 to 11. The two columns between them leave room for one rim
// pixel from each bar.
void DrawPause(Bitmap& i) {
    i.FillRect(4, 3, 3, 10, INK);
    i.FillRect(9, 3, 3, 10, INK);
}
void DrawPlay(Bitmap& i) {
    Polygon(i, {{4.0f, 2.5f}, {13.0f, 8.0f}, {4.0f, 13.5f}}, INK);
}
void DrawJump(Bitmap& i) {
    Polygon(i,
            {{8.0f, 2.0f},
             {14.0f, 8.5f},
             {10.5f, 8.5f},
             {10.5f, 14.0f},
             {5.5f, 14.0f},
             {5.5f, 8.5f},
             {2.0f, 8.5f}},
            INK);
}
// Two strokes meeting at a tip. A direction of 1 puts the tip above the arms, and -1 flips it: y =
// 5 with direction 1 has its tip at 3 and its arm ends at 8.
void Chevron(Bitmap& i, float y, float direction) {
    Stroke(i, {3.0f, y + 3.0f * direction}, {8.0f, y - 2.0f * direction}, 2.2f, INK);
    Stroke(i, {8.0f, y - 2.0f * direction}, {13.0f, y + 3.0f * direction}, 2.2f, INK);
}
void DrawFlyUp(Bitmap& i) {
    Chevron(i, 5.0f, 1.0f);
    Chevron(i, 10.0f, 1.0f);
}
// The base rows are one lower than in DrawFlyUp because the flipped chevron reaches 3 up and 2
// down. Both symbols therefore span 3 to 13.
void DrawFlyDown(Bitmap& i) {
    Chevron(i, 6.0f, -1.0f);
    Chevron(i, 11.0f, -1.0f);
}
void DrawFly(Bitmap& i) {
    Polygon(i, {{8.0f, 9.0f}, {1.0f, 3.0f}, {2.0f, 9.0f}, {5.0f, 12.0f}}, INK);
    Polygon(i, {{8.0f, 9.0f}, {15.0f, 3.0f}, {14.0f, 9.0f}, {11.0f, 12.0f}}, INK);
    Ellipse(i, {8.0f, 9.5f}, 1.6f, 3.0f, INK);
}
void DrawInventory(Bitmap& i) {
    Polygon(i, {{3.0f, 6.0f}, {13.0f, 6.0f}, {14.0f, 14.5f}, {2.0f, 14.5f}}, INK);
    // The control point lies above the canvas, but the curve only goes halfway towards it: its top
    // is at 0.5 * 6.5 + 0.5 * -1 = 2.75.
    Curve(i, {5.5f, 6.5f}, {8.0f, -1.0f}, {10.5f, 6.5f}, 1.4f, INK);
}
void DrawEye(Bitmap& i) {
    Ellipse(i, {8.0f, 8.0f}, 7.0f, 4.2f, INK);
    // A fixed dark grey instead of INK, so the pupil stands out from the white of the eye.
    Ellipse(i, {8.0f, 8.0f}, 2.4f, 2.4f, Rgba8{60, 60, 60, 255});
}
void DrawCart(Bitmap& i) {
    Polygon(i, {{2.0f, 3.0f}, {14.5f, 5.0f}, {13.0f, 10.5f}, {4.5f, 10.5f}}, INK);
    Ellipse(i, {5.5f, 13.0f}, 1.6f, 1.6f, INK);
    Ellipse(i, {11.5f, 13.0f}, 1.6f, 1.6f, INK);
}
// Eight spokes, 45 degrees (0.785398 radians) apart, run from the centre to radius 6.5. The disc
// of radius 4.8 covers their inner parts, so only the ends show as teeth.
void DrawGear(Bitmap& i) {
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.785398f;
        Stroke(i, {8.0f, 8.0f}, {8.0f + std::cos(a) * 6.5f, 8.0f + std::sin(a) * 6.5f}, 2.6f, INK);
    }
    Ellipse(i, {8.0f, 8.0f}, 4.8f, 4.8f, INK);
    // The hub hole is cut by painting CLEAR, so it has to come last; the spokes and the disc would
    // fill it again.
    Ellipse(i, {8.0f, 8.0f}, 1.8f, 1.8f, CLEAR);
}
void DrawVideo(Bitmap& i) {
    i.FillRect(1, 3, 14, 10, INK);
    Polygon(i, {{6.0f, 5.0f}, {11.0f, 8.0f}, {6.0f, 11.0f}}, Rgba8{60, 60, 60, 255});
}
void DrawLock(Bitmap& i) {
    i.FillRect(3, 7, 10, 8, INK);
    Curve(i, {5.0f, 7.5f}, {8.0f, -2.0f}, {11.0f, 7.5f}, 1.6f, INK);
    i.FillRect(7, 9, 2, 3, Rgba8{60, 60, 60, 255});
}
void DrawCheck(Bitmap& i) {
    Stroke(i, {2.5f, 8.5f}, {6.5f, 12.5f}, 2.4f, INK);
    Stroke(i, {6.5f, 12.5f}, {13.5f, 3.5f}, 2.4f, INK);
}
void DrawArrowLeft(Bitmap& i) {
    Polygon(i, {{11.5f, 2.0f}, {3.5f, 8.0f}, {11.5f, 14.0f}}, INK);
}
void DrawArrowRight(Bitmap& i) {
    Polygon(i, {{4.5f, 2.0f}, {12.5f, 8.0f}, {4.5f, 14.0f}}, INK);
}
void DrawPlus(Bitmap& i) {
    i.FillRect(7, 2, 3, 12, INK);
    i.FillRect(2, 7, 12, 3, INK);
}
// The same bar as the horizontal one in DrawPlus, so the two symbols line up when shown as a pair.
void DrawMinus(Bitmap& i) {
    i.FillRect(2, 7, 12, 3, INK);
}
void DrawTrash(Bitmap& i) {
    i.FillRect(3, 3, 10, 2, INK);
    i.FillRect(6, 1, 4, 2, INK);
    // The body starts at row 6 while the lid ends at row 4. The empty row between them is taken by
    // the rim and separates the two.
    Polygon(i, {{4.0f, 6.0f}, {12.0f, 6.0f}, {11.0f, 15.0f}, {5.0f, 15.0f}}, INK);
}
// Painted back to front in its own colours, as are the gift, heart and hunger symbols, so these do
// not start from white like the INK ones.
void DrawCoin(Bitmap& i) {
    Ellipse(i, {8.0f, 8.0f}, 6.5f, 6.5f, Hex(0xf0c030));
    Ellipse(i, {8.0f, 8.0f}, 4.0f, 4.0f, Hex(0xfde878));
    i.FillRect(7, 5, 2, 6, Hex(0xb8820f));
}
void DrawGift(Bitmap& i) {
    i.FillRect(2, 6, 12, 9, Hex(0xd04040));
    i.FillRect(1, 4, 14, 3, Hex(0xe05050));
    i.FillRect(7, 4, 2, 11, Hex(0xf0d040));
    Ellipse(i, {5.5f, 3.0f}, 2.5f, 1.5f, Hex(0xf0d040));
    Ellipse(i, {10.5f, 3.0f}, 2.5f, 1.5f, Hex(0xf0d040));
}
// Ten points 36 degrees apart, alternating between radius 7 and 3, starting straight up at -90
// degrees. The first point is (8, 1.5). The centre sits at 8.5 because the two lower tips reach
// only about 5.7 down, which balances the star on the canvas.
void DrawStar(Bitmap& i) {
    std::vector<Vec2> points;
    for (int k = 0; k < 10; ++k) {
        const float a = -1.5708f + static_cast<float>(k) * 0.628319f;
        const float r = k % 2 ? 3.0f : 7.0f;
        points.push_back({8.0f + std::cos(a) * r, 8.5f + std::sin(a) * r});
    }
    Polygon(i, points, INK);
}
void DrawHeart(Bitmap& i) {
    Ellipse(i, {5.0f, 6.0f}, 3.5f, 3.5f, Hex(0xe02828));
    Ellipse(i, {11.0f, 6.0f}, 3.5f, 3.5f, Hex(0xe02828));
    // The triangle's top edge runs nearly as wide as the two circles together, 1.6 to 14.4 against
    // 1.5 to 14.5, so the sides pass into the point without a step.
    Polygon(i, {{1.6f, 7.0f}, {14.4f, 7.0f}, {8.0f, 14.5f}}, Hex(0xe02828));
    i.Set(4, 4, Hex(0xff9090));
    i.Set(5, 4, Hex(0xff9090));
}
void DrawHeartEmpty(Bitmap& i) {
    // Draws the full heart and recolours whatever it painted, so both versions share one
    // silhouette and a change to DrawHeart carries over.
    DrawHeart(i);
    for (Rgba8& p : i.Pixels()) {
        if (p.a)
            p = Hex(0x3a1a1a, 200);
    }
}
void DrawHunger(Bitmap& i) {
    Ellipse(i, {9.5f, 6.5f}, 5.0f, 4.0f, Hex(0xb06a38));
    // The bone is drawn after the meat and its upper end lies inside the ellipse, so the two parts
    // join without a gap.
    Stroke(i, {3.0f, 13.0f}, {7.0f, 9.0f}, 1.8f, Hex(0xeeeeee));
    Ellipse(i, {2.5f, 13.5f}, 1.5f, 1.5f, Hex(0xeeeeee));
}
void DrawHungerEmpty(Bitmap& i) {
    DrawHunger(i);
    for (Rgba8& p : i.Pixels()) {
        if (p.a)
            p = Hex(0x2a2016, 200);
    }
}

// Stays at 16x16 and does not go through Symbol. Its rim is a wider, translucent cross laid down
// first, showing one pixel around the white one. The arms are two pixels wide because an even
// canvas has its centre between columns 7 and 8.
Bitmap Crosshair() {
    Bitmap image(16, 16);
    const Rgba8 rim{0, 0, 0, 160};
    image.FillRect(6, 0, 4, 16, rim);
    image.FillRect(0, 6, 16, 4, rim);
    image.FillRect(7, 1, 2, 14, INK);
    image.FillRect(1, 7, 14, 2, INK);
    return image;
}

// A small landscape for the world-creation choice of terrain.
Bitmap GeneratorPicture(int kind) {
    // `kind` is the numeric value of the generator type; values above 3 take the default branch
    // below. The 23.0f in the sky gradient is S - 1 and must follow if S changes.
    constexpr int S = 24;
    Bitmap image(S, S);
    const Rgba8 sky = kind == 3 ? Hex(0xb8d0e8) : Hex(0x7fb4ec);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x)
            image.At(x, y) = Mix(Scale(sky, 0.85f), Mix(sky, Hex(0xffffff), 0.4f), y / 23.0f);
    }
    for (int x = 0; x < S; ++x) {
        // The first row of land in this column. Rows count downwards, so a smaller number means
        // higher ground.
        int ground = 16;
        const float t = static_cast<float>(x);
        switch (kind) {
        case 0:
            ground = 15 + static_cast<int>(std::lround(2.0 * std::sin(t * 0.45)));
            break;
        case 1:
            // A parabola with its summit in the middle: column 12 gives row 12, column 23 gives 12
            // + round(4.84) = 17.
            ground = 12 + static_cast<int>(std::lround(0.04f * (t - 12.0f) * (t - 12.0f)));
            break;
        case 2:
            ground = 16;
            break;
        case 3:
            ground = 14 + static_cast<int>(std::lround(1.5 * std::sin(t * 0.6)));
            break;
        default:
            // A zigzag with a period of 12 columns. Columns 0 and 12 give row 15, and columns 6
            // and 18 give the peaks at row 6.
            ground = 6 + static_cast<int>(std::fabs(std::fmod(t, 12.0f) - 6.0f) * 1.6f);
            break;
        }
        const bool isIsland = kind == 1;
        for (int y = 0; y < S; ++y) {
            if (isIsland && y >= 18 && ground > 17)
                image.At(x, y) = Hex(0x3a72cc);
            if (y < ground || (isIsland && ground > 17))
                continue;
            const bool cover = y < ground + 2;
            // Below the surface come brown soil down to six rows and then grey rock. The top two
            // rows are overwritten by the cover: white for kind 3 and for the peaks of kind 4
            // (rows above 10, within two columns of a summit), green otherwise.
            Rgba8 c = y < ground + 6 ? Hex(0x7d5636) : Hex(0x7a7a7a);
            if (cover)
                c = kind == 3 ? Hex(0xf4f8fb)
                              : (kind == 4 && ground < 10 ? Hex(0xf0f4f8) : Hex(0x5a9233));
            if (isIsland && y >= 18 && cover)
                c = Hex(0xd9c98c);
            image.At(x, y) = c;
        }
    }
    // The frame is added around the picture, not over it, giving 26 pixels a side and 52 after
    // doubling.
    Bitmap framed(S + 2, S + 2);
    framed.Blit(image, 1, 1);
    for (int i = 0; i < S + 2; ++i) {
        framed.At(i, 0) = framed.At(i, S + 1) = Hex(0x202020);
        framed.At(0, i) = framed.At(S + 1, i) = Hex(0x202020);
    }
    return framed.Upscaled(2);
}

// The darker shade is passed as Light and the lighter one as Dark, so the track looks sunken. The
// 14-pixel knob sits one pixel from either end: x = 1 when off and 32 - 14 - 1 = 17 when on.
Bitmap Toggle(bool isOn) {
    Bitmap image =
        Box(32, 16,
            {Hex(0x1e1e1e), isOn ? Hex(0x4fae3a) : Hex(0x5a5a5a),
             isOn ? Hex(0x3a8a2a) : Hex(0x444444), isOn ? Hex(0x72cc5a) : Hex(0x707070), 1, 3});
    const Bitmap knob = Knob(14, Hex(0xe8e8e8), Hex(0xffffff), Hex(0x303030));
    image.BlendOver(knob, isOn ? 17 : 1, 1);
    return image;
}

// The menu's background landscape: blocky hills of grass, dirt and stone under a clear sky. The
// heights are sums of whole waves over the width, so copies laid side by side join without a
// seam.
Bitmap MenuHills() {
    constexpr int WIDTH = 512;
    constexpr int HEIGHT = 96;
    constexpr int BLOCK = 8;
    constexpr float TAU = 6.2831853f;
    // Only the ground is painted below; pixels above the hills keep the canvas's initial value.
    Bitmap image(WIDTH, HEIGHT);
    const auto height = [&](int column) {
        const float u = static_cast<float>(column * BLOCK) / WIDTH;
        const float h = 28.0f + 9.0f * std::sin(TAU * u + 0.6f) +
                        6.0f * std::sin(TAU * 3.0f * u + 2.1f) + 3.0f * std::sin(TAU * 7.0f * u);
        // Rounds to whole blocks, so that every column starts on the block grid: h = 28 becomes 4
        // blocks, or 32 pixels. Adding a half and truncating is correct only because h stays
        // positive (28 less at most 18).
        return static_cast<int>(h / BLOCK + 0.5f) * BLOCK;
    };
    // A fixed speckle per block, so each block reads as its own voxel.
    const auto speckle = [](int bx, int by) {
        // The casts come before the multiplications because the products exceed the range of int
        // from column 6 on. Unsigned arithmetic wraps instead, so the same block gets the same
        // shade on every run.
        unsigned n =
            static_cast<unsigned>(bx) * 374761393u + static_cast<unsigned>(by) * 668265263u;
        n = (n ^ (n >> 13)) * 1274126177u;
        return static_cast<float>((n ^ (n >> 16)) & 255u) / 255.0f;
    };
    for (int column = 0; column < WIDTH / BLOCK; ++column) {
        const int top = HEIGHT - height(column);
        for (int y = std::max(top, 0); y < HEIGHT; ++y) {
            // Counts blocks down from this column's own surface: 0 is grass, 1 and 2 are dirt, and
            // 3 onwards is stone.
            const int depth = (y - top) / BLOCK;
            Rgba8 c = depth == 0 ? Hex(0x3f7a2c) : depth < 3 ? Hex(0x5e4128) : Hex(0x4c4c54);
            if (depth == 0 && y - top < 2)
                c = Hex(0x5c9e3e);
            // Darkens by at most 12 percent. All the pixels of a block share the same column and
            // depth, so the shade is even across it.
            c = Mix(c, Hex(0x000000), 0.12f * speckle(column, depth));
            // The seam takes only the last column and the bottom row of each block, so neighbours
            // are divided by one dark line and not two.
            for (int x = column * BLOCK; x < (column + 1) * BLOCK; ++x) {
                // A darker seam between blocks, as the world's own voxels show.
                const bool seam = x % BLOCK == BLOCK - 1 || (y - top) % BLOCK == BLOCK - 1;
                image.At(x, y) = seam ? Mix(c, Hex(0x000000), 0.18f) : c;
            }
        }
    }
    return image;
}

} // namespace

// Builds the list in a fixed order: stretchable boxes first, then plain pictures, the symbol
// table, and the mode and generator pictures. Names are resource paths without an extension.
std::vector<Sprite> MakeUiSprites() {
    const BoxStyle button{Hex(0x1a1a1a), Hex(0x7c7c86), Hex(0xa8a8b4), Hex(0x50505a), 2, 3};
    // Light is darker than Dark here, which turns the bevel inside out. Bevel and Radius match the
    // normal button, so the outline does not move when one replaces the other.
    const BoxStyle pressed{Hex(0x1a1a1a), Hex(0x62626c), Hex(0x44444c), Hex(0x7c7c86), 2, 3};
    const BoxStyle white{Hex(0x303030), Hex(0xe0e0e0), Hex(0xffffff), Hex(0xb0b0b0), 2, 3};
    const BoxStyle green{Hex(0x10240c), Hex(0x4c9a36), Hex(0x74c058), Hex(0x2e6a20), 2, 3};
    const BoxStyle red{Hex(0x2a0c0c), Hex(0xb03a32), Hex(0xd8665a), Hex(0x7a2420), 2, 3};
    // Every colour carries an alpha below 255, so what lies behind the panel shows through.
    const BoxStyle panel{
        Hex(0x101014, 230), Hex(0x202028, 200), Hex(0x34343e, 210), Hex(0x18181e, 210), 1, 4};
    const BoxStyle window{Hex(0x141414), Hex(0xc6c6c6), Hex(0xf2f2f2), Hex(0x6e6e6e), 3, 4};
    // The slot, input field and bar background also have their bevel shades swapped to look
    // recessed.
    const BoxStyle slot{Hex(0x2a2a2a), Hex(0x8b8b8b), Hex(0x5a5a5a), Hex(0xd0d0d0), 1, 1};
    const BoxStyle field{Hex(0x2a2a2a), Hex(0xf4f4f4), Hex(0xb8b8b8), Hex(0xffffff), 1, 2};
    const BoxStyle bar{Hex(0x101010), Hex(0x303030), Hex(0x202020), Hex(0x404040), 1, 2};
    // The outline has alpha 0, so the 16x10 fill shows only its inner 14x8 pixels and leaves the
    // frame of the equally large bar background visible.
    const BoxStyle fill{Hex(0x101010, 0), Hex(0xf0f0f0), Hex(0xffffff), Hex(0xc0c0c0), 1, 2};
    const BoxStyle handle{Hex(0x1a1a1a), Hex(0xd0d0d0), Hex(0xf4f4f4), Hex(0x8a8a8a), 1, 2};

    std::vector<Sprite> sprites;
    sprites.push_back(Nine("Textures/UI/Button", Box(24, 24, button), 6));
    sprites.push_back(Nine("Textures/UI/ButtonPressed", Box(24, 24, pressed), 6));
    sprites.push_back(Nine("Textures/UI/ButtonWhite", Box(24, 24, white), 6));
    sprites.push_back(Nine("Textures/UI/ButtonGreen", Box(24, 24, green), 6));
    sprites.push_back(Nine("Textures/UI/ButtonRed", Box(24, 24, red), 6));
    sprites.push_back(Nine("Textures/UI/Panel", Box(24, 24, panel), 6));
    sprites.push_back(Nine("Textures/UI/Window", Box(32, 32, window), 8));
    sprites.push_back(Nine("Textures/UI/Slot", Box(20, 20, slot), 4));
    sprites.push_back(Nine("Textures/UI/InputField", Box(24, 24, field), 5));
    // In a picture 10 pixels high, a border of 4 leaves two rows to stretch; 5 would leave none.
    sprites.push_back(Nine("Textures/UI/BarBackground", Box(16, 10, bar), 4));
    sprites.push_back(Nine("Textures/UI/BarFill", Box(16, 10, fill), 4));
    sprites.push_back(Nine("Textures/UI/ScrollHandle", Box(10, 20, handle), 4));

    // A frame with an unpainted centre. Each pass draws a pixel and its mirror image on the
    // opposite side, as 23 - k pairs with k and 21 with 2.
    Bitmap selector(24, 24);
    for (int i = 0; i < 24; ++i) {
        for (int k = 0; k < 2; ++k) {
            selector.At(i, k) = selector.At(i, 23 - k) = Hex(0xffffff);
            selector.At(k, i) = selector.At(23 - k, i) = Hex(0xffffff);
        }
        selector.At(i, 2) = selector.At(i, 21) = Hex(0x303030);
        selector.At(2, i) = selector.At(21, i) = Hex(0x303030);
    }
    sprites.push_back(Nine("Textures/UI/SlotSelected", selector, 4));

    sprites.push_back({"Textures/UI/White", Bitmap(4, 4, Hex(0xffffff))});
    sprites.push_back({"Textures/UI/Crosshair", Crosshair()});
    sprites.push_back({"Textures/UI/JoystickBase",
                       Ring(128, 63.0f, 0.0f, Hex(0x000000, 70), Hex(0xffffff, 150))});
    sprites.push_back({"Textures/UI/JoystickStick",
                       Knob(64, Hex(0xd8d8d8, 190), Hex(0xffffff, 220), Hex(0x404040, 200))});
    sprites.push_back(
        {"Textures/UI/SliderHandle", Knob(16, Hex(0xe0e0e0), Hex(0xffffff), Hex(0x303030))});
    sprites.push_back({"Textures/UI/ToggleOn", Toggle(true)});
    sprites.push_back({"Textures/UI/ToggleOff", Toggle(false)});
    sprites.push_back({"Textures/UI/MenuHills", MenuHills()});

    // Pairs each sprite name with the function that draws it. A new symbol needs a drawing
    // function and a row here; the loop below outlines and doubles it.
    static const std::pair<const char*, void (*)(Bitmap&)> SYMBOLS[] = {
        {"Textures/UI/Close", DrawClose},
        {"Textures/UI/Pause", DrawPause},
        {"Textures/UI/Play", DrawPlay},
        {"Textures/UI/Jump", DrawJump},
        {"Textures/UI/FlyUp", DrawFlyUp},
        {"Textures/UI/FlyDown", DrawFlyDown},
        {"Textures/UI/Fly", DrawFly},
        {"Textures/UI/Inventory", DrawInventory},
        {"Textures/UI/ChangeView", DrawEye},
        {"Textures/UI/Shop", DrawCart},
        {"Textures/UI/Settings", DrawGear},
        {"Textures/UI/Video", DrawVideo},
        {"Textures/UI/Lock", DrawLock},
        {"Textures/UI/Check", DrawCheck},
        {"Textures/UI/ArrowLeft", DrawArrowLeft},
        {"Textures/UI/ArrowRight", DrawArrowRight},
        {"Textures/UI/Plus", DrawPlus},
        {"Textures/UI/Minus", DrawMinus},
        {"Textures/UI/Trash", DrawTrash},
        {"Textures/UI/Coin", DrawCoin},
        {"Textures/UI/Gift", DrawGift},
        {"Textures/UI/Star", DrawStar},
        {"Textures/UI/Heart", DrawHeart},
        {"Textures/UI/HeartEmpty", DrawHeartEmpty},
        {"Textures/UI/Hunger", DrawHunger},
        {"Textures/UI/HungerEmpty", DrawHungerEmpty},
    };
    for (const auto& [name, draw] : SYMBOLS)
        sprites.push_back({name, Symbol(draw)});

    sprites.push_back({"Textures/UI/ModeSurvival", DrawItemIcon("IronSword")});
    Bitmap creative =
        CubeIcon(DrawFace("grass_top"), DrawFace("grass_side"), DrawFace("grass_side"));
    // The star is drawn directly, not through Symbol, so it stays 16 pixels wide and fits the
    // upper right quarter of the 32-pixel cube icon.
    Bitmap star(16, 16);
    DrawStar(star);
    for (Rgba8& p : star.Pixels()) {
        if (p.a)
            p = Hex(0xfde040);
    }
    // Runs after the recolouring, so the rim is derived from the yellow and is not painted over by
    // it.
    Outline(star, 0.3f);
    creative.BlendOver(star, 16, 0);
    sprites.push_back({"Textures/UI/ModeCreative", creative});

    // One picture per entry of the name table, so a new generator type gets a sprite without a
    // change here. GeneratorPicture works on the raw enum value, so renumbering the types would
    // swap their pictures.
    for (const ValueName<WorldGeneratorType>& generator : WORLD_GENERATOR_TYPE_NAMES)
        sprites.push_back({"Textures/UI/Generator" + std::string(generator.Name),
                           GeneratorPicture(static_cast<int>(generator.Value))});
    return sprites;
}

} // namespace hm::texgen
