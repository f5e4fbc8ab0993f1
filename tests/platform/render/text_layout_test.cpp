// Text layout with the shipped font: the languages' letters exist, lines wrap inside their box,
// alignment places the lines.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "platform/render/font_atlas.h"
#include "platform/render/text_layout.h"
#include "platform/render/utf8.h"
#include "render_test_paths.h"

namespace hm {
namespace {

// The shipped font is baked once into a shared atlas, and text is laid out with it to check which
// characters it covers, where lines break, and where alignment puts them. The suite setup loads
// the atlas into a static optional that the tests read through the fixture, and the teardown
// releases it. Positions are judged through the box around the placed glyphs, with a small slack,
// so the checks don't depend on exact font metrics. The last test feeds bad input to the loader
// and reads back the error text.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font = FontAtlas::Load(test::GeneratedResources(), FontAtlas::DEFAULT_FONT, 32.0f, error);
        ASSERT_TRUE(font) << error;
    }
    static void TearDownTestSuite() { font.reset(); }

    // The limits start inverted, so the first glyph replaces all four. A layout without glyphs
    // would give x = 1e9 and a width of -2e9, so callers must lay out text that places at least
    // one glyph.
    static Rect Bounds(const TextLayout& layout) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PlacedGlyph& g : layout.Glyphs) {
            x0 = std::min(x0, g.Screen.x);
            y0 = std::min(y0, g.Screen.y);
            x1 = std::max(x1, g.Screen.x + g.Screen.width);
            y1 = std::max(y1, g.Screen.y + g.Screen.height);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    static std::optional<FontAtlas> font;
};

std::optional<FontAtlas> TextLayoutTest::font;

TEST_F(TextLayoutTest, EveryShippedLanguageHasItsLetters) {
    for (const char* text : {"Привет, мир! Съешь же ещё этих мягких булок. ЁЖ №5",
                             "Größe, Übung, Straße, Äpfel", "Œuvre, façade, élève, naïve, «à»",
                             "¿Señor? ¡Año! pingüino", "Fly — 2 min… “quoted” €"}) {
        // The text is decoded first because a plain loop over it would visit UTF-8 bytes, not
        // letters.
        for (char32_t c : DecodeUtf8(text))
            EXPECT_TRUE(font->Has(c)) << text << " lacks U+" << std::hex << static_cast<int>(c);
    }
    // A character outside the baked ranges shows as '?', never as nothing.
    EXPECT_FALSE(font->Has(U'\u4E2D'));
    // An equal left texture coordinate shows that both characters use the same picture in the
    // atlas. The advance check below proves that the substitute also takes up room on the line.
    EXPECT_EQ(font->GlyphOf(U'\u4E2D').U0, font->GlyphOf(U'?').U0);
    EXPECT_GT(font->GlyphOf(U'\u4E2D').Advance, 0.0f);
}

TEST_F(TextLayoutTest, LinesWrapAtSpacesInsideTheBox) {
    TextStyle style;
    style.FontSize = 20.0f;
    // The origin is not zero, so a layout that forgot to add the box position would fail the
    // bounds checks below. The right edge is 10 + 150 = 160.
    const Rect box{10.0f, 20.0f, 150.0f, 400.0f};
    const TextLayout layout =
        LayoutText(*font, "The quick brown fox jumps over the lazy dog again", box, style);
    EXPECT_GT(layout.LineCount, 2);
    EXPECT_LE(layout.Size.x, box.width);
    const Rect bounds = Bounds(layout);
    // One unit of slack on either side allows for glyph quads that reach slightly past the pen
    // position.
    EXPECT_GE(bounds.x, box.x - 1.0f);
    EXPECT_LE(bounds.x + bounds.width, box.x + box.width + 1.0f);
    EXPECT_GE(bounds.y, box.y);

    // A word wider than the box breaks inside itself instead of running out.
    const TextLayout word =
        LayoutText(*font, "Überschallgeschwindigkeitsflugzeug", {0, 0, 80, 400}, style);
    EXPECT_GT(word.LineCount, 1);
    EXPECT_LE(word.Size.x, 80.0f);

    style.IsWrapping = false;
    EXPECT_EQ(LayoutText(*font, "one two three four five six", {0, 0, 30, 30}, style).LineCount, 1);
    // Three line breaks give four lines: the empty third one counts, and the box height of 30 does
    // not cut the number.
    EXPECT_EQ(LayoutText(*font, "one\ntwo\n\nfour", {0, 0, 300, 30}, style).LineCount, 4);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInItsBox) {
    const Rect box{0.0f, 0.0f, 300.0f, 100.0f};
    // A negative centre marks a case that is checked against the box edges instead of a middle
    // point.
    const struct {
        TextHorizontal Horizontal;
        TextVertical Vertical;
        float CenterX; // where the glyphs' middle should be, within 4 units
        float CenterY;
    } cases[] = {
        {TextHorizontal::Center, TextVertical::Middle, 150.0f, 50.0f},
        {TextHorizontal::Left, TextVertical::Top, -1.0f, -1.0f},
        {TextHorizontal::Right, TextVertical::Bottom, -1.0f, -1.0f},
    };
    for (const auto& c : cases) {
        TextStyle style;
        style.FontSize = 24.0f;
        style.Horizontal = c.Horizontal;
        style.Vertical = c.Vertical;
        const Rect b = Bounds(LayoutText(*font, "Hollow", box, style));
        if (c.CenterX >= 0.0f) {
            EXPECT_NEAR(b.x + b.width * 0.5f, c.CenterX, 4.0f);
            EXPECT_NEAR(b.y + b.height * 0.5f, c.CenterY, 4.0f);
        } else if (c.Horizontal == TextHorizontal::Left) {
            EXPECT_LT(b.x, 4.0f);
            // The vertical slack is wider than the horizontal one because a line is taller than
            // its letters. "Hollow" has no descenders, so there is space below it too.
            EXPECT_LT(b.y, 12.0f);
        } else {
            EXPECT_GT(b.x + b.width, box.width - 4.0f);
            EXPECT_LE(b.x + b.width, box.width + 1.0f);
            EXPECT_GT(b.y + b.height, box.height - 12.0f);
        }
    }
    // Trailing spaces do not push right-aligned text to the left.
    TextStyle right;
    right.Horizontal = TextHorizontal::Right;
    // Equal left edges mean equal widths for alignment. If the three spaces counted, the first
    // text would start further left.
    EXPECT_FLOAT_EQ(Bounds(LayoutText(*font, "end   ", box, right)).x,
                    Bounds(LayoutText(*font, "end", box, right)).x);
}

TEST_F(TextLayoutTest, AFileThatIsNotAFontIsRefused) {
    std::string error;
    const std::vector<std::uint8_t> junk(64, 0x42);
    EXPECT_FALSE(FontAtlas::Bake(junk, 32.0f, FontAtlas::DefaultRanges(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FontAtlas::Bake({}, 32.0f, FontAtlas::DefaultRanges(), error));
    const Resources nowhere({std::filesystem::temp_directory_path() / "hm_no_fonts_here"});
    EXPECT_FALSE(FontAtlas::Load(nowhere, FontAtlas::DEFAULT_FONT, 32.0f, error));
    // Bake receives bytes and no name, so a file name in the message can only come from Load.
    EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
}

} // namespace
} // namespace hm
