#pragma once
// A sprite described in data and drawn once on the CPU, so every ball, cover,
// button and panel is recognisable without art. A ".sprite.json" file:
//
//   { "shape": "circle",           // circle ellipse rect roundrect capsule ring star
//                                  // hexagon diamond triangle cross
//     "size": [128, 128],          // pixels (or one number for a square)
//     "fill": "#E53935", "gradient": "#8E0000", "gradientMode": "vertical",
//                                  // vertical (fill at the top) | horizontal | radial (fill at the centre)
//     "outline": "#FFFFFF", "outlineWidth": 4,
//     "cornerRadius": 16, "thickness": 12,          // roundrect corners; ring / cross stroke
//     "points": 5, "innerRadius": 0.45, "rotation": 0,
//     "shine": true,                                // glossy highlight (balls)
//     "text": "B", "textColor": "#FFFFFF", "textSize": 48, "textBold": true,
//     "textOutline": "#000000", "textOutlineWidth": 2,
//     "layers": [ { "shape": ..., "rect": [x, y, w, h], ... } ],   // drawn in order on top
//     "pivot": [0.5, 0.5], "border": [l, b, r, t], "pixelsPerUnit": 100 }
//
// A layer fills the whole canvas unless it names a rect (pixels, from the top-left).

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct ShapeLayer {
    enum class Shape { Circle, Ellipse, Rect, RoundRect, Capsule, Ring, Star, Hexagon, Diamond, Triangle, Cross, None };
    enum class Gradient { None, Vertical, Horizontal, Radial };

    Shape shape = Shape::None;
    Rect area;  // pixels, y from the top; empty: the whole canvas
    Color fill = Color::white();
    Color gradient = Color::white();
    Gradient gradientMode = Gradient::None;
    Color outline = Color::black();
    float outlineWidth = 0;
    float cornerRadius = 0;
    float thickness = 0;
    int points = 5;
    float innerRadius = 0.45f;
    float rotation = 0;
    bool shine = false;
    std::string text;
    Color textColor = Color::white();
    int textSize = 0;  // 0: from the layer height
    bool textBold = true;
    Color textOutline = Color::black();
    float textOutlineWidth = 0;

    static std::optional<Shape> ShapeFromName(const std::string& name);
};

struct SpriteDefinition {
    int width = 64;
    int height = 64;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border;
    std::vector<ShapeLayer> layers;

    // Nothing (with the reason) for an unusable definition; a bad colour or
    // field is logged with the context and keeps its default.
    static std::optional<SpriteDefinition> Parse(const nlohmann::json& j, const std::string& context,
                                                 std::string& error);
    // Only pivot, pixelsPerUnit and border (sprites cut from images).
    static SpriteDefinition ParsePlacement(const nlohmann::json& j, const std::string& context);
    PixelImage Rasterize() const;

private:
    void ReadPlacement(const nlohmann::json& j, const std::string& context);
};

// Signed distance (pixels, negative inside) of a point from a layer's shape,
// the point relative to the layer's centre with y up. Exposed for tests.
float ShapeDistance(const ShapeLayer& layer, Vector2 p, Vector2 halfSize);

}  // namespace engine
