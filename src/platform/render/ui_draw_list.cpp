// UiDrawList: quad building, nine-slice and command merging.
#include "platform/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font_atlas.h"

namespace hm {

namespace {

// Collects interface quads as vertices, indices and draw commands, ready for one upload.
// Rectangles, sprites and text all end in AddQuad, which drops invisible quads, asks CommandFor
// for a command that fits the current clip and texture, and appends four vertices and six indices.
// Texture coordinates are worked out when a quad is added, so SetAtlas has to come before the
// sprites and rectangles that rely on it. The clip stack likewise affects only quads added while a
// clip is on it.
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rectangles that do not meet give size 0, not a negative one: spans 0 to 10 and 20 to 30 give x
// 20 and width 0. AddQuad relies on this to drop quads under an empty clip.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

} // namespace

void UiDrawList::SetAtlas(int width, int height, const SpriteRecord* white) {
    // At least 1, because these sizes are divisors for every texture coordinate.
    _atlasSize = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    // Without a white sprite the earlier coordinates stay in use.
    if (white != nullptr) {
        // The centre of the white sprite: sampling never reaches its edge.
        const float u = (static_cast<float>(white->X) + white->Width * 0.5f) / _atlasSize.x;
        const float v = (static_cast<float>(white->Y) + white->Height * 0.5f) / _atlasSize.y;
        // Both corners are the same point, so a plain rectangle of any size samples one spot. A 4
        // x 4 sprite at 8, 8 in a 64 x 64 atlas gives 10 / 64 = 0.15625 on both axes.
        _whiteUv = {u, v, u, v};
    }
}

// Starts a new list, dropping clips left on the stack too. The atlas size and white coordinates
// survive, so SetAtlas need not be repeated.
void UiDrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _clips.clear();
}

// Stores the intersection, not the clip as given, so the top entry alone is the full clip and
// PopClip brings back the outer one by removing it.
void UiDrawList::PushClip(const Rect& clip) {
    _clips.push_back(_clips.empty() ? clip : Intersect(_clips.back(), clip));
}

void UiDrawList::PopClip() {
    // A pop without a matching push does nothing.
    if (!_clips.empty())
        _clips.pop_back();
}

std::optional<Rect> UiDrawList::CurrentClip() const {
    if (_clips.empty())
        return std::nullopt;
    return _clips.back();
}

// Looks only at the last command: joining an older one would move the quad below what was painted
// since. The returned reference holds until the next command is appended.
UiDrawCommand& UiDrawList::CommandFor(unsigned texture) {
    const std::optional<Rect> clip = CurrentClip();
    if (!_commands.empty()) {
        UiDrawCommand& last = _commands.back();
        const bool sameClip = last.IsClipped == clip.has_value() && (!clip || last.Clip == *clip);
        if (last.Texture == texture && sameClip)
            return last;
    }
    UiDrawCommand command;
    command.Texture = texture;
    command.IsClipped = clip.has_value();
    command.Clip = clip.value_or(Rect{});
    command.FirstIndex = static_cast<std::uint32_t>(_indices.size());
    _commands.push_back(command);
    return _commands.back();
}

void UiDrawList::AddQuad(const Rect& rect, const Vec4& uv, const Color& color, UiSource source,
                         unsigned texture, const UiTransform& transform) {
    // These tests come before CommandFor, so a dropped quad neither opens an empty command nor
    // splits a batch.
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f)
        return;
    if (const std::optional<Rect> clip = CurrentClip();
        clip && (clip->width <= 0.0f || clip->height <= 0.0f))
        return;
    // Atlas and font quads share texture 0 whatever the caller passed, which lets sprites and text
    // merge.
    UiDrawCommand& command = CommandFor(source == UiSource::Texture ? texture : 0u);
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const std::uint8_t rgba[4] = {Channel(color.r), Channel(color.g), Channel(color.b),
                                  Channel(color.a)};
    // Clockwise on screen from the top left; the coordinates below follow the same order, corner
    // for corner.
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.width, rect.y},
                             {rect.x + rect.width, rect.y + rect.height},
                             {rect.x, rect.y + rect.height}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v{transform.Apply(corners[i]),
                   uvs[i],
                   {rgba[0], rgba[1], rgba[2], rgba[3]},
                   static_cast<float>(source)};
        _vertices.push_back(v);
    }
    // Two triangles share the diagonal from corner 0 to 2. For the second quad the base is 4,
    // giving 4, 5, 6 and 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        _indices.push_back(base + i);
    // The reference is still good here, as only vertices and indices have grown since CommandFor.
    command.IndexCount += 6;
}

void UiDrawList::AddRect(const Rect& rect, const Color& color, const UiTransform& transform) {
    AddQuad(rect, _whiteUv, color, UiSource::Atlas, 0, transform);
}

void UiDrawList::AddSprite(const Rect& rect, const SpriteRecord& sprite, const Color& color,
                           SpriteDrawMode mode, float borderScale, SpriteFill fill,
                           const UiTransform& transform) {
    const float amount = std::clamp(fill.Amount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    const float u0 = static_cast<float>(sprite.X) / _atlasSize.x;
    const float v0 = static_cast<float>(sprite.Y) / _atlasSize.y;
    const float u1 = static_cast<float>(sprite.X + sprite.Width) / _atlasSize.x;
    const float v1 = static_cast<float>(sprite.Y + sprite.Height) / _atlasSize.y;
    const bool hasBorders =
        sprite.BorderLeft + sprite.BorderRight + sprite.BorderTop + sprite.BorderBottom > 0;
    // A sliced sprite without borders has nothing to keep unstretched, so it takes the simple
    // path.
    if (mode == SpriteDrawMode::Simple || !hasBorders) {
        Rect r = rect;
        Vec4 uv{u0, v0, u1, v1};
        if (!fill.IsVertical) {
            // Rectangle and texture shrink by the same share, so the picture is cut and not
            // squeezed: at 0.25 a bar 100 wide shows the left quarter of the sprite, 25 wide.
            r.width *= amount;
            uv.z = u0 + (u1 - u0) * amount;
        } else {
            // Vertical bars fill from the bottom up.
            r.y += r.height * (1.0f - amount);
            // Only after y has moved, since that step needs the full height.
            r.height *= amount;
            uv.y = v1 - (v1 - v0) * amount;
        }
        AddQuad(r, uv, color, UiSource::Atlas, 0, transform);
        return;
    }
    // Border sizes in rectangle units, shrunk together when the rectangle is too small.
    float left = sprite.BorderLeft * borderScale;
    float right = sprite.BorderRight * borderScale;
    float top = sprite.BorderTop * borderScale;
    float bottom = sprite.BorderBottom * borderScale;
    // Borders of 12 and 4 in a width of 8 are scaled by 0.5 to 6 and 2, which leaves nothing for
    // the middle column. The second test keeps the divisor above zero.
    if (left + right > rect.width && left + right > 0.0f) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > rect.height && top + bottom > 0.0f) {
        const float k = rect.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + top, rect.y + rect.height - bottom, rect.y + rect.height};
    // The texture cuts use the unscaled borders, so shrunken corners still show their whole
    // picture.
    const float us[4] = {u0, (sprite.X + sprite.BorderLeft) / _atlasSize.x,
                         (sprite.X + sprite.Width - sprite.BorderRight) / _atlasSize.x, u1};
    const float vs[4] = {v0, (sprite.Y + sprite.BorderTop) / _atlasSize.y,
                         (sprite.Y + sprite.Height - sprite.BorderBottom) / _atlasSize.y, v1};
    // A partly filled sliced bar keeps its end caps and clips the rest at the fill edge.
    const float limit =
        fill.IsVertical ? rect.y + rect.height * (1.0f - amount) : rect.x + rect.width * amount;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            Vec4 uv{us[column], vs[row], us[column + 1], vs[row + 1]};
            // With a rectangle from 0 to 100, borders of 10 and half fill, the limit is 50: the
            // middle cell from 10 to 90 is cut to width 40 at t = 0.5, and the column at 90 is
            // skipped. A cell that gets as far as the division straddles the limit, so its width
            // is not zero.
            if (amount < 1.0f && !fill.IsVertical && cell.x + cell.width > limit) {
                if (cell.x >= limit)
                    continue;
                const float t = (limit - cell.x) / cell.width;
                uv.z = uv.x + (uv.z - uv.x) * t;
                cell.width = limit - cell.x;
            } else if (amount < 1.0f && fill.IsVertical && cell.y < limit) {
                if (cell.y + cell.height <= limit)
                    continue;
                const float t = (limit - cell.y) / cell.height;
                uv.y = uv.y + (uv.w - uv.y) * t;
                // Height first, then y: both this step and t measure from the old top of the cell.
                cell.height -= limit - cell.y;
                cell.y = limit;
            }
            AddQuad(cell, uv, color, UiSource::Atlas, 0, transform);
        }
    }
}

// Lays the text out in the widget's own units and transforms each glyph quad afterwards, so
// wrapping and alignment do not depend on rotation or scale.
void UiDrawList::AddText(const FontAtlas& font, std::string_view utf8, const Rect& rect,
                         const TextStyle& style, const Color& color, const UiTransform& transform) {
    const TextLayout layout = LayoutText(font, utf8, rect, style);
    for (const PlacedGlyph& glyph : layout.Glyphs)
        AddQuad(glyph.Screen, glyph.Uv, color, UiSource::Font, 0, transform);
}

} // namespace hm
