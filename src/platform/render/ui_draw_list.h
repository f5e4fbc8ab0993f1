// UiDrawList: everything one canvas draws in a frame, as quads in one vertex buffer, split into
// commands only where the clip rectangle or an outside texture changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/text_layout.h"

namespace hm {

class FontAtlas;

// Which picture a quad samples. Atlas and font are bound together for the whole batch, so
// switching between sprites and text never splits it; an outside texture (a camera's render
// target, a skin) does.
enum class UiSource : std::uint8_t { Atlas = 0, Font = 1, Texture = 2 };

struct UiVertex {
    Vec2 Position; // interface pixels, y down
    Vec2 Uv;
    std::uint8_t Color[4];
    float Source; // UiSource as a number the shader branches on
};

struct UiDrawCommand {
    unsigned Texture = 0; // the GL texture for UiSource::Texture quads, else 0
    bool IsClipped = false;
    Rect Clip; // interface pixels, y down
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

// Maps a widget's local rectangle (x right, y down, in its own units) to interface pixels:
// origin + x * AxisX + y * AxisY. The default is the identity; rotated or scaled widgets pass
// their own axes.
struct UiTransform {
    Vec2 Origin{0.0f, 0.0f};
    Vec2 AxisX{1.0f, 0.0f};
    Vec2 AxisY{0.0f, 1.0f};

    Vec2 Apply(Vec2 p) const { return Origin + AxisX * p.x + AxisY * p.y; }
};

enum class SpriteDrawMode {
    Simple, // the whole sprite stretched over the rectangle
    Sliced, // nine-slice: corners keep their size, edges stretch one way, the centre both
};

// How much of a sprite shows, for bars: FillAmount 0..1 from the left (or from the bottom).
struct SpriteFill {
    float Amount = 1.0f;
    bool IsVertical = false;
};

class UiDrawList {
public:
    // Atlas size, for turning sprite rectangles into texture coordinates, and the atlas
    // rectangle of a white sprite used for plain coloured rectangles.
    void SetAtlas(int width, int height, const SpriteRecord* white);

    void Clear();

    // Later quads are clipped to `clip` intersected with the current clip (scroll views nest).
    void PushClip(const Rect& clip);
    void PopClip();

    void AddQuad(const Rect& rect, const Vec4& uv, const Color& color, UiSource source,
                 unsigned texture = 0, const UiTransform& transform = {});
    void AddRect(const Rect& rect, const Color& color, const UiTransform& transform = {});
    // `borderScale` converts sprite pixels to rectangle units for the nine-slice borders (the
    // canvas scale); borders shrink evenly when the rectangle is smaller than they are.
    void AddSprite(const Rect& rect, const SpriteRecord& sprite, const Color& color,
                   SpriteDrawMode mode, float borderScale = 1.0f, SpriteFill fill = {},
                   const UiTransform& transform = {});
    void AddText(const FontAtlas& font, std::string_view utf8, const Rect& rect,
                 const TextStyle& style, const Color& color, const UiTransform& transform = {});

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<UiDrawCommand>& Commands() const { return _commands; }
    bool IsEmpty() const { return _indices.empty(); }

private:
    UiDrawCommand& CommandFor(unsigned texture);
    std::optional<Rect> CurrentClip() const;

    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<UiDrawCommand> _commands;
    std::vector<Rect> _clips;
    Vec2 _atlasSize{1.0f, 1.0f};
    Vec4 _whiteUv{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace hm
