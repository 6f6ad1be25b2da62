/*
 * Turns a JSON description into pixels on the CPU. Parse reads the root object as a base layer,
 * adds the entries of "layers" above it and yields a definition; Rasterize then paints the layers
 * in order into a fresh image. For each pixel DrawLayer asks ShapeDistance how far the pixel
 * centre lies from the shape's edge and turns that into coverage, which gives smooth edges without
 * supersampling. A layer's text goes over its own shape. Bad optional fields are logged and
 * skipped over, while an unknown shape or a bad size fails the parse.
 */
#include "engine/render/SpriteDefinition.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Property.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

using nlohmann::json;

namespace {

// Upper limit per side, checked in Parse before the size is cast to int and used for an image. At
// the limit an image has 4096 x 4096, about 16.8 million, pixels.
constexpr int kMaxSpriteSide = 4096;

struct ShapeName {
    const char* name;
    ShapeLayer::Shape shape;
};
// Names must be lower case here, since ShapeFromName lowers its input and compares exactly.
// Several names may map to one shape.
const ShapeName kShapes[] = {
    {"circle", ShapeLayer::Shape::Circle},       {"ellipse", ShapeLayer::Shape::Ellipse},
    {"rect", ShapeLayer::Shape::Rect},           {"rectangle", ShapeLayer::Shape::Rect},
    {"roundrect", ShapeLayer::Shape::RoundRect}, {"rounded_rect", ShapeLayer::Shape::RoundRect},
    {"capsule", ShapeLayer::Shape::Capsule},     {"pill", ShapeLayer::Shape::Capsule},
    {"ring", ShapeLayer::Shape::Ring},           {"star", ShapeLayer::Shape::Star},
    {"hexagon", ShapeLayer::Shape::Hexagon},     {"diamond", ShapeLayer::Shape::Diamond},
    {"triangle", ShapeLayer::Shape::Triangle},   {"cross", ShapeLayer::Shape::Cross},
    {"none", ShapeLayer::Shape::None},
};

// Signed distance to a box centred on the origin. Taking absolute values folds the four quadrants
// into one. Outside, the result is the length of the positive excess; inside, it is the negative
// distance to the nearest side. With half (10, 5), point (13, 9) gives excess (3, 4) and distance
// 5, while (8, 0) gives -2.
float BoxDistance(Vector2 p, Vector2 half) {
    float qx = std::fabs(p.x) - half.x, qy = std::fabs(p.y) - half.y;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

// Signed distance to a closed polygon: the smallest distance to an edge, made negative when an
// even-odd ray test finds the point inside. Squared lengths are compared so that one square root
// at the end is enough.
float PolygonDistance(const std::vector<Vector2>& v, Vector2 p) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vector2 a = v[j], b = v[i];
        Vector2 e = b - a, w = p - a;
        // The clamp keeps the nearest point on the segment rather than on its endless line; the
        // lower bound avoids dividing by zero when two vertices coincide.
        float t = Mathf::Clamp01(Vector2::Dot(w, e) / std::max(1e-6f, Vector2::Dot(e, e)));
        Vector2 d = w - e * t;
        best = std::min(best, d.sqrMagnitude());
        // Counts edges crossed by a ray running to the right. An edge counts only if its ends lie
        // on different sides of p.y, which skips horizontal edges, so b.y - a.y is not zero, and
        // counts a shared vertex once.
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    float dist = std::sqrt(best);
    return inside ? -dist : dist;
}

// Vertices run counter-clockwise from startDeg with y up, so 90 puts the first one at the top.
// Both axes scale separately, which stretches the figure to a non-square box. A star has twice the
// vertices, every odd one pulled in by innerRatio: 5 points give 10 vertices 36 degrees apart.
std::vector<Vector2> RegularPoints(int n, Vector2 half, float startDeg, float innerRatio, bool star) {
    std::vector<Vector2> pts;
    int count = star ? n * 2 : n;
    for (int i = 0; i < count; ++i) {
        float ang = (startDeg + 360.0f * i / count) * Mathf::Deg2Rad;
        float k = (star && (i % 2 == 1)) ? innerRatio : 1.0f;
        pts.push_back({std::cos(ang) * half.x * k, std::sin(ang) * half.y * k});
    }
    return pts;
}

bool ReadColorValue(const json& j, Color& out) {
    if (j.is_string()) return ParseColorText(j.get<std::string>(), out);
    return ReadColor(j, out);
}

// Reads optional fields over values already in place: a missing field leaves its target alone, and
// one of the wrong type logs a warning. It holds references, so the JSON and the context string
// must outlive it.
struct Reader {
    const json& j;
    const std::string& context;
    void Warn(const char* field, const char* expected) const {
        Log::Warning(Format("Sprite {0}: \"{1}\" is not {2}; kept its default", context, field, expected));
    }
    // An explicit null counts as missing, so it gives no warning.
    const json* Find(const char* f) const {
        auto it = j.find(f);
        return it == j.end() || it->is_null() ? nullptr : &*it;
    }
    void Color_(const char* f, Color& c) const {
        if (auto* v = Find(f); v && !ReadColorValue(*v, c)) Warn(f, "a colour");
    }
    // True only when a colour was really read, so the caller can tie another setting to it.
    bool ColorIf(const char* f, Color& c) const {
        auto* v = Find(f);
        if (!v) return false;
        if (ReadColorValue(*v, c)) return true;
        Warn(f, "a colour");
        return false;
    }
    void Float(const char* f, float& x, float lo, float hi) const {
        if (auto* v = Find(f)) {
            // Clamped as a double: a huge value does not fit a float.
            if (v->is_number() && std::isfinite(v->get<double>()))
                x = static_cast<float>(std::clamp(v->get<double>(), static_cast<double>(lo), static_cast<double>(hi)));
            else Warn(f, "a number");
        }
    }
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined. Fractions are cut off: 5.9 becomes 5. A value outside the range is clamped
    // without a warning.
    void Int(const char* f, int& x, int lo, int hi) const {
        if (auto* v = Find(f)) {
            if (v->is_number() && std::isfinite(v->get<double>()))
                x = static_cast<int>(std::clamp(v->get<double>(), double(lo), double(hi)));
            else Warn(f, "a number");
        }
    }
    void Bool(const char* f, bool& b) const {
        if (auto* v = Find(f)) {
            if (v->is_boolean()) b = v->get<bool>();
            else Warn(f, "true or false");
        }
    }
    // A number is taken as its JSON text, so "text": 7 draws "7".
    void String(const char* f, std::string& s) const {
        if (auto* v = Find(f)) {
            if (v->is_string()) s = v->get<std::string>();
            else if (v->is_number()) s = v->dump();
            else Warn(f, "a text");
        }
    }
};

// Fills a layer that already holds its defaults. Only a bad "shape" returns false. Parse also runs
// it on the root object, whose fields share these names.
bool ParseLayer(const json& j, const std::string& context, ShapeLayer& layer, std::string& error) {
    Reader r{j, context};
    if (auto* s = r.Find("shape")) {
        auto shape = s->is_string() ? ShapeLayer::ShapeFromName(s->get<std::string>()) : std::nullopt;
        if (!shape) {
            error = "unknown shape " + s->dump();
            return false;
        }
        layer.shape = *shape;
    }
    // A rejected rect leaves the area empty, which DrawLayer takes as the whole canvas.
    if (auto* a = r.Find("rect")) {
        float v[4] = {0, 0, 0, 0};
        if (a->is_array() && a->size() == 4 && ReadVector(*a, v, 4) && v[2] > 0 && v[3] > 0)
            layer.area = {v[0], v[1], v[2], v[3]};
        else r.Warn("rect", "[x, y, width, height]");
    }
    r.Color_("fill", layer.fill);
    // A gradient colour alone switches on a vertical gradient. This must come before
    // "gradientMode" is read, so that an explicit mode, "none" included, can override it.
    if (r.ColorIf("gradient", layer.gradient)) layer.gradientMode = ShapeLayer::Gradient::Vertical;
    if (auto* g = r.Find("gradientMode")) {
        std::string m = g->is_string() ? ToLower(g->get<std::string>()) : "";
        if (m == "vertical") layer.gradientMode = ShapeLayer::Gradient::Vertical;
        else if (m == "horizontal") layer.gradientMode = ShapeLayer::Gradient::Horizontal;
        else if (m == "radial") layer.gradientMode = ShapeLayer::Gradient::Radial;
        else if (m == "none") layer.gradientMode = ShapeLayer::Gradient::None;
        else r.Warn("gradientMode", "vertical, horizontal, radial or none");
        // A mode without a second colour would otherwise blend toward the white default; copying
        // the fill keeps the layer flat. The fill has to be read by now.
        if (layer.gradientMode != ShapeLayer::Gradient::None && !r.Find("gradient")) layer.gradient = layer.fill;
    }
    r.Color_("outline", layer.outline);
    r.Float("outlineWidth", layer.outlineWidth, 0, 256);
    // Naming an outline colour is enough to see an outline. An explicit width of 0 still turns it
    // off.
    if (r.Find("outline") && !r.Find("outlineWidth")) layer.outlineWidth = 3;
    r.Float("cornerRadius", layer.cornerRadius, 0, 4096);
    r.Float("thickness", layer.thickness, 0, 4096);
    // At least 3 points, so the star polygon has an area.
    r.Int("points", layer.points, 3, 64);
    r.Float("innerRadius", layer.innerRadius, 0.05f, 1.0f);
    r.Float("rotation", layer.rotation, -3600, 3600);
    r.Bool("shine", layer.shine);
    r.String("text", layer.text);
    // "glyph" is a second name for the text, used only when "text" gave nothing.
    if (layer.text.empty()) r.String("glyph", layer.text);
    r.Color_("textColor", layer.textColor);
    r.Int("textSize", layer.textSize, 0, 1024);
    r.Bool("textBold", layer.textBold);
    r.Color_("textOutline", layer.textOutline);
    r.Float("textOutlineWidth", layer.textOutlineWidth, 0, 16);
    // Same rule as for the shape's outline: a colour without a width gets a default one.
    if (r.Find("textOutline") && !r.Find("textOutlineWidth")) layer.textOutlineWidth = 2;
    return true;
}

// Shared by all sprites and never reset. exchange returns the old value, so just one caller logs,
// even when several threads draw.
std::atomic<bool> g_textWarned{false};

void DrawLayerText(PixelImage& img, const ShapeLayer& layer, const Rect& area) {
    if (layer.text.empty()) return;
    TextRasterizer* r = TextRasterizer::Current();
    if (!r) {
        if (!g_textWarned.exchange(true))
            Log::Warning("Sprite: no text backend installed; texts on procedural sprites are left out");
        return;
    }
    TextStyle style;
    // Without a given size the font takes 55% of the layer height, at least 6: a height of 64
    // gives 35.
    style.fontSize = layer.textSize > 0 ? layer.textSize : std::max(6, static_cast<int>(area.height * 0.55f));
    style.fontStyle = layer.textBold ? FontStyle::Bold : FontStyle::Normal;
    style.color = layer.textColor;
    style.alignment = TextAnchor::MiddleCenter;
    style.outlineColor = layer.textOutline;
    style.outlineWidth = layer.textOutlineWidth;
    style.wrap = false;
    // Texts wider than the layer shrink to fit it.
    Vector2 need = TextLayout::Measure(*r, layer.text, style, {});
    // Scales the size by available over needed width: size 40 needing 184 pixels in a 100 pixel
    // layer becomes 40 * 92 / 184 = 20. An explicit textSize shrinks too. The floor of 6 means a
    // very long text can still be wider than the layer.
    if (need.x > area.width * 0.92f && need.x > 0) {
        style.fontSize = std::max(6, static_cast<int>(style.fontSize * area.width * 0.92f / need.x));
    }
    TextLayoutResult t = TextLayout::Build(*r, layer.text, style, {});
    if (t.image.empty()) return;
    int dx = static_cast<int>(std::lround(area.x + (area.width - t.image.width) * 0.5f));
    int dy = static_cast<int>(std::lround(area.y + (area.height - t.image.height) * 0.5f));
    // An image that is not tintable is blended with its own colours. A tintable one only supplies
    // alpha, and the colour comes from the layer.
    if (!t.tintable) {
        img.BlendImage(t.image, dx, dy);
        return;
    }
    for (int y = 0; y < t.image.height; ++y)
        for (int x = 0; x < t.image.width; ++x) {
            Color32 c = t.image.Get(x, y);
            if (c.a) img.BlendPixel(dx + x, dy + y, layer.textColor, c.a / 255.0f);
        }
}

// Paints the shape pixel by pixel and then the text, so the text ends on top. With Shape::None
// only the text is drawn.
void DrawLayer(PixelImage& img, const ShapeLayer& layer) {
    // Testing the width alone is enough for parsed layers, since ParseLayer stores a rect only if
    // both sides are positive.
    Rect area =
        layer.area.width > 0 ? layer.area : Rect(0, 0, static_cast<float>(img.width), static_cast<float>(img.height));
    if (layer.shape != ShapeLayer::Shape::None) {
        Vector2 half{area.width * 0.5f, area.height * 0.5f};
        // Curved and slanted edges end half a pixel inside the canvas so their
        // anti-aliased rim is not cut off; straight-edged boxes fill it (tiles, 9-slices).
        bool boxy = layer.shape == ShapeLayer::Shape::Rect || layer.shape == ShapeLayer::Shape::RoundRect ||
                    layer.shape == ShapeLayer::Shape::Cross;
        if (!boxy) half = {std::max(0.5f, half.x - 0.5f), std::max(0.5f, half.y - 0.5f)};
        Vector2 c = area.center();
        // The sample point is turned backwards instead of the shape, hence the minus sign; a
        // positive rotation therefore shows as counter-clockwise.
        float rot = -layer.rotation * Mathf::Deg2Rad, cs = std::cos(rot), sn = std::sin(rot);
        // An outline wider than half the shorter side would have no interior left to surround, so
        // it is capped there.
        float ow = std::min(layer.outlineWidth, std::min(half.x, half.y));
        // One pixel of margin leaves room for the soft rim, and clipping to the canvas keeps the
        // loops inside the image.
        int x0 = std::max(0, static_cast<int>(std::floor(area.x)) - 1),
            y0 = std::max(0, static_cast<int>(std::floor(area.y)) - 1);
        int x1 = std::min(img.width, static_cast<int>(std::ceil(area.xMax())) + 1);
        int y1 = std::min(img.height, static_cast<int>(std::ceil(area.yMax())) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Samples the pixel's centre, relative to the layer's centre. Image rows run
                // downwards while ShapeDistance expects y up, so y is flipped. q stays unrotated
                // for the shading; p is in the shape's own frame.
                Vector2 q{x + 0.5f - c.x, c.y - (y + 0.5f)};
                Vector2 p{q.x * cs - q.y * sn, q.x * sn + q.y * cs};
                float d = ShapeDistance(layer, p, half);
                // Coverage falls from 1 to 0 across one pixel around the edge: distance -0.5 gives
                // 1, 0 gives 0.5 and 0.5 gives 0.
                float outer = Mathf::Clamp01(0.5f - d);
                if (outer <= 0) continue;
                // Coverage of the same shape shrunk by the outline width. With width 4, distance
                // -2 gives outer 1 and inner 0, pure outline; -4 gives inner 0.5, an even mix; -5
                // gives pure fill.
                float inner = ow > 0 ? Mathf::Clamp01(0.5f - (d + ow)) : outer;
                Color fill = layer.fill;
                // Gradients use canvas coordinates, not p, so they do not turn with the shape.
                // Vertical starts with the fill at the top, radial with the fill at the centre.
                if (layer.gradientMode != ShapeLayer::Gradient::None) {
                    float t = 0;
                    if (layer.gradientMode == ShapeLayer::Gradient::Vertical) t = (y + 0.5f - area.y) / area.height;
                    else if (layer.gradientMode == ShapeLayer::Gradient::Horizontal)
                        t = (x + 0.5f - area.x) / area.width;
                    else t = q.magnitude() / std::max(1.0f, std::max(half.x, half.y));
                    fill = Color::Lerp(layer.fill, layer.gradient, t);
                }
                // Uses q, so the highlight stays in the upper left however the shape is rotated.
                // It fades with the square of h, reaches at most 55% white and keeps the fill's
                // alpha.
                if (layer.shine) {
                    // A soft highlight in the upper left.
                    float hx = (q.x + 0.22f * half.x) / (0.42f * half.x),
                          hy = (q.y - 0.42f * half.y) / (0.26f * half.y);
                    float h = Mathf::Clamp01(1.0f - (hx * hx + hy * hy));
                    fill = Color::Lerp(fill, Color::white().WithAlpha(fill.a), 0.55f * h * h);
                }
                // The ratio picks the colour between outline and fill, and outer is then used once
                // as opacity. On the rim, with outer 0.5 and inner 0, this is outline colour at
                // half strength. The early continue above ensures outer is not zero.
                Color col = ow > 0 && outer > 0 ? Color::Lerp(layer.outline, fill, inner / outer) : fill;
                img.BlendPixel(x, y, col, outer);
            }
        }
    }
    DrawLayerText(img, layer, area);
}

}  // namespace

// Ignores case. "none" is a valid name and yields Shape::None, unlike an unknown name, which
// yields nullopt.
std::optional<ShapeLayer::Shape> ShapeLayer::ShapeFromName(const std::string& name) {
    std::string n = ToLower(name);
    for (auto& s : kShapes)
        if (n == s.name) return s.shape;
    return std::nullopt;
}

// Shapes are sized by half, and m, the shorter half side, is the radius of the round ones and the
// basis for default corner and stroke sizes.
float ShapeDistance(const ShapeLayer& layer, Vector2 p, Vector2 half) {
    float m = std::min(half.x, half.y);
    switch (layer.shape) {
        case ShapeLayer::Shape::Circle: return p.magnitude() - m;
        // An approximation: the sign and the zero at the rim are right, but the distance is scaled
        // by the shorter half side. With half (20, 10), point (22, 0) gives k 1.1 and distance 1,
        // though it lies 2 away. The lower bounds prevent division by zero.
        case ShapeLayer::Shape::Ellipse: {
            float k = Vector2{p.x / std::max(half.x, 1e-3f), p.y / std::max(half.y, 1e-3f)}.magnitude();
            return (k - 1.0f) * m;
        }
        case ShapeLayer::Shape::Rect: return BoxDistance(p, half);
        case ShapeLayer::Shape::RoundRect:
        // Measures to a box shrunk by r, then grows it back by r, which rounds the corners. The
        // radius is capped at m so the inner box cannot turn negative. With half (32, 16) the
        // default radius is 4; a capsule takes 16, leaving an inner box of half (16, 0).
        case ShapeLayer::Shape::Capsule: {
            float r = layer.shape == ShapeLayer::Shape::Capsule
                          ? m
                          : std::min(layer.cornerRadius > 0 ? layer.cornerRadius : m * 0.25f, m);
            return BoxDistance(p, {half.x - r, half.y - r}) - r;
        }
        // Distance to a circle running along the middle of the stroke, less half the stroke, so
        // the outer edge stays at m. For m 20 the default stroke is 5: the middle lies at 17.5 and
        // the band covers 15 to 20.
        case ShapeLayer::Shape::Ring: {
            float t = std::min(layer.thickness > 0 ? layer.thickness : m * 0.25f, m);
            return std::fabs(p.magnitude() - (m - t * 0.5f)) - t * 0.5f;
        }
        case ShapeLayer::Shape::Star:
            return PolygonDistance(RegularPoints(layer.points, half, 90, layer.innerRadius, true), p);
        case ShapeLayer::Shape::Hexagon: return PolygonDistance(RegularPoints(6, half, 90, 1, false), p);
        case ShapeLayer::Shape::Diamond: return PolygonDistance(RegularPoints(4, half, 90, 1, false), p);
        case ShapeLayer::Shape::Triangle:
            return PolygonDistance({{0, half.y}, {-half.x, -half.y}, {half.x, -half.y}}, p);
        // Two crossing bars; the smaller of the two distances is their union. a is half the bar's
        // thickness: for m 50 the default thickness is 18 and a is 9.
        case ShapeLayer::Shape::Cross: {
            float a = std::min(layer.thickness > 0 ? layer.thickness : m * 0.36f, m * 2) * 0.5f;
            return std::min(BoxDistance(p, {half.x, a}), BoxDistance(p, {a, half.y}));
        }
        // Far outside everywhere, so coverage would be zero.
        case ShapeLayer::Shape::None: return 1e30f;
    }
    return 1e30f;
}

// Returns nullopt with a reason in error when the definition cannot be used. The root object plays
// two roles: it holds the size and placement, and it may itself be the lowest layer.
std::optional<SpriteDefinition> SpriteDefinition::Parse(const json& j, const std::string& context, std::string& error) {
    if (!j.is_object()) {
        error = "a sprite definition is a JSON object";
        return std::nullopt;
    }
    SpriteDefinition def;
    Reader r{j, context};
    if (auto* s = r.Find("size")) {
        float v[2] = {0, 0};
        // A size of the wrong form is turned into -1 so that the one range check below rejects it
        // too.
        if (s->is_number()) v[0] = v[1] = JsonFloat(*s).value_or(-1);
        else if (!(s->is_array() && s->size() == 2 && ReadVector(*s, v, 2))) v[0] = -1;
        // Written as a negated "in range" so that a NaN, which fails every comparison, is rejected
        // as well.
        if (!(v[0] >= 1 && v[1] >= 1 && v[0] <= kMaxSpriteSide && v[1] <= kMaxSpriteSide)) {
            error = "size must be 1.." + std::to_string(kMaxSpriteSide) + " pixels per side";
            return std::nullopt;
        }
        def.width = static_cast<int>(v[0]);
        def.height = static_cast<int>(v[1]);
    }
    def.ReadPlacement(j, context);
    ShapeLayer base;
    // Runs even when only "layers" is used, so an unknown root shape fails the whole definition.
    if (!ParseLayer(j, context, base, error)) return std::nullopt;
    bool hasLayers = false;
    // The base layer is kept only if it draws something by name, a shape or a text. Otherwise its
    // other fields are dropped: a root "fill" is not inherited by the entries of "layers", which
    // start from their own defaults.
    if (r.Find("shape") || !base.text.empty()) def.layers.push_back(base);
    if (auto* ls = r.Find("layers")) {
        if (!ls->is_array()) {
            error = "layers must be a list";
            return std::nullopt;
        }
        for (auto& lj : *ls) {
            if (!lj.is_object()) {
                error = "a layer is a JSON object";
                return std::nullopt;
            }
            ShapeLayer layer;
            if (!ParseLayer(lj, context, layer, error)) return std::nullopt;
            def.layers.push_back(layer);
            hasLayers = true;
        }
    }
    // An empty "layers" list without a root shape or text ends up here too.
    if (def.layers.empty() && !hasLayers) {
        error = "no shape, text or layers";
        return std::nullopt;
    }
    return def;
}

// Shared by Parse and ParsePlacement, so drawn sprites and those cut from an image follow the same
// rules. Fields that are missing or rejected keep the values already in the definition.
void SpriteDefinition::ReadPlacement(const json& j, const std::string& context) {
    SpriteDefinition& def = *this;
    Reader r{j, context};
    if (auto* p = r.Find("pivot")) {
        float v[2];
        // The pivot need not lie within 0 to 1; it only has to be finite.
        if (ReadVector(*p, v, 2) && std::isfinite(v[0]) && std::isfinite(v[1])) def.pivot = {v[0], v[1]};
        else r.Warn("pivot", "[x, y]");
    }
    // The lower bound keeps the value above zero, so it can serve as a divisor. A zero or negative
    // entry becomes 0.01.
    r.Float("pixelsPerUnit", def.pixelsPerUnit, 0.01f, 100000);
    if (auto* b = r.Find("border")) {
        float v[4] = {0, 0, 0, 0};
        if (b->is_array() && b->size() == 4 && ReadVector(*b, v, 4) &&
            std::all_of(v, v + 4, [](float f) { return f >= 0; }))
            def.border = {v[0], v[1], v[2], v[3]};
        else r.Warn("border", "[left, bottom, right, top] of zero or more");
    }
}

// Anything but an object gives plain defaults. Size and layers stay at their defaults as well, so
// only the placement fields of the result carry meaning.
SpriteDefinition SpriteDefinition::ParsePlacement(const json& j, const std::string& context) {
    SpriteDefinition def;
    if (j.is_object()) def.ReadPlacement(j, context);
    return def;
}

// Does not change the definition, so it can be called again for another image. Later layers are
// blended over earlier ones.
PixelImage SpriteDefinition::Rasterize() const {
    PixelImage img(width, height);
    for (const ShapeLayer& l : layers) DrawLayer(img, l);
    return img;
}

}  // namespace engine
