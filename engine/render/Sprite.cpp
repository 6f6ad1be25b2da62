/*
 * Makes sprites from images, procedural definitions and atlases, and connects them to asset paths.
 * RegisterLoaders installs the loaders and fallbacks; a loader decodes or rasterizes the pixels,
 * then calls FromImage for a texture of its own or Packed for a place on a shared page. Code that
 * needs a whole texture goes through ownTexture, which cuts a packed sprite out of its page on
 * demand.
 */
#include "engine/render/Sprite.h"

#include <filesystem>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Property.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

// A scale of zero, below zero, NaN or up to 0.0001 becomes 100, so size() does not divide by zero.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, SpriteBorder border)
    : m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_ppu(pixelsPerUnit > 0.0001f ? pixelsPerUnit : 100.0f),
      m_border(border) {}

Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::FromImage(PixelImage image, Vector2 pivot, float pixelsPerUnit, SpriteBorder border) {
    // The size must be read before the image is moved into the texture.
    Rect r(0, 0, static_cast<float>(image.width), static_cast<float>(image.height));
    auto tex = std::make_shared<Texture2D>(std::move(image));
    return std::make_shared<Sprite>(std::move(tex), r, pivot, pixelsPerUnit, border);
}

namespace {
// Pages of procedural sprites, filled shelf by shelf. Each sprite's edge pixels are
// repeated once around it, so filtering at its edges reads its own colours. The
// sprites own their page: once none is left (assets reloaded) the page goes.
class ProceduralPages {
public:
    static constexpr int kPage = 512;
    // With its frame and gap, a sprite of this size takes 259 pixels a side, so it fits on a fresh
    // page.
    static constexpr int kLargest = 256;  // larger sprites keep their own texture
    static ProceduralPages& Get() {
        static auto* p = new ProceduralPages();
        return *p;
    }
    // The page and the sprite's rectangle in it; nothing when it does not fit.
    std::shared_ptr<Texture2D> Pack(const PixelImage& img, Rect& at) {
        std::lock_guard lk(m_mu);
        int w = img.width + 2, h = img.height + 2;  // the repeated edge
        std::shared_ptr<Texture2D> page = m_page.lock();
        // The shelf is full, so the next one starts below its tallest sprite. For 100 x 60 images
        // w is 102 and each advances m_x by 103; after four, 412 + 103 exceeds 512 and the fifth
        // goes to y = 63.
        if (page && m_x + w + 1 > kPage) {
            m_y += m_shelf;
            m_x = 0;
            m_shelf = 0;
        }
        // A new page is also started when the last sprite on the old one has gone. The cursor must
        // restart with it, as it describes positions on the current page.
        if (!page || m_y + h + 1 > kPage) {
            page = std::make_shared<Texture2D>(PixelImage(kPage, kPage));
            page->SetPath("sprites:" + std::to_string(++m_count));
            // Held weakly, so this allocator does not keep the page alive.
            m_page = page;
            m_x = m_y = m_shelf = 0;
        }
        PixelImage framed(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                framed.Set(x, y, img.Get(std::clamp(x - 1, 0, img.width - 1), std::clamp(y - 1, 0, img.height - 1)));
        page->Write(framed, m_x, m_y);
        // The rectangle skips the frame: an image packed at the page's origin gets x = 1, y = 1
        // and its own size without the 2 extra pixels.
        at = {static_cast<float>(m_x + 1), static_cast<float>(m_y + 1), static_cast<float>(img.width),
              static_cast<float>(img.height)};
        // The extra pixel leaves an empty column between neighbours; the one added to the shelf
        // height does the same between rows.
        m_x += w + 1;
        m_shelf = std::max(m_shelf, h + 1);
        return page;
    }

private:
    std::mutex m_mu;
    std::weak_ptr<Texture2D> m_page;  // the one being filled
    int m_x = 0, m_y = 0, m_shelf = 0, m_count = 0;
};
}  // namespace

std::shared_ptr<Sprite> Sprite::Packed(PixelImage image, Vector2 pivot, float pixelsPerUnit, SpriteBorder border) {
    // Empty images go this way too, as the clamp in Pack needs at least one pixel a side.
    if (image.empty() || image.width > ProceduralPages::kLargest || image.height > ProceduralPages::kLargest)
        return FromImage(std::move(image), pivot, pixelsPerUnit, border);
    Rect at;
    auto page = ProceduralPages::Get().Pack(image, at);
    auto s = std::make_shared<Sprite>(std::move(page), at, pivot, pixelsPerUnit, border);
    // Tells ownTexture that the texture is a shared page and must be cropped.
    s->m_packed = true;
    return s;
}

std::shared_ptr<Texture2D> Sprite::ownTexture() const {
    if (!m_packed) return m_texture;
    // The lock makes concurrent first calls share one crop. Sprites that are not packed return
    // above without taking it.
    std::lock_guard lk(m_ownMu);
    if (!m_own && m_texture) {
        m_own = std::make_shared<Texture2D>(m_texture->Crop(static_cast<int>(m_rect.x), static_cast<int>(m_rect.y),
                                                            static_cast<int>(m_rect.width),
                                                            static_cast<int>(m_rect.height)));
        m_own->SetPath(path());
    }
    return m_own;
}

std::string Sprite::name() const {
    size_t slash = path().find_last_of('/');
    return slash == std::string::npos ? path() : path().substr(slash + 1);
}

Rect Sprite::bounds() const {
    // A 100 x 50 pixel sprite at 100 pixels per unit with a centred pivot gives {-0.5, -0.25, 1,
    // 0.5}.
    Vector2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Rect Sprite::uvRect() const {
    // The minimum of 1 avoids a division by zero for an empty texture; with no texture at all the
    // rectangle stays in pixels.
    float tw = m_texture ? static_cast<float>(std::max(1, m_texture->width())) : 1.0f;
    float th = m_texture ? static_cast<float>(std::max(1, m_texture->height())) : 1.0f;
    return {m_rect.x / tw, m_rect.y / th, m_rect.width / tw, m_rect.height / th};
}

std::shared_ptr<Sprite> Sprite::Placeholder(const std::string& path) {
    static std::mutex mu;
    static auto* cache = new std::map<std::string, std::shared_ptr<Sprite>>();
    std::lock_guard lk(mu);
    // The cache holds a strong reference, so a path keeps the same placeholder for the rest of the
    // run. The lock is held while it is drawn, so two threads cannot make it twice.
    if (auto it = cache->find(path); it != cache->end()) return it->second;
    constexpr int kSide = 64, kCell = 8;
    PixelImage img(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            img.Set(x, y, ((x / kCell + y / kCell) % 2) ? Color32{0, 0, 0, 255} : Color32{255, 0, 255, 255});
    // Without a text rasterizer the checker carries no label.
    if (TextRasterizer* r = TextRasterizer::Current()) {
        size_t slash = path.find_last_of('/');
        std::string label = slash == std::string::npos ? path : path.substr(slash + 1);
        TextStyle st;
        st.fontSize = 11;
        st.outlineWidth = 1;
        st.alignment = TextAnchor::MiddleCenter;
        st.wrap = true;
        // The label wraps at 60 pixels, which leaves 2 free on either side of the 64.
        TextLayoutResult t = TextLayout::Build(*r, label, st, {kSide - 4.0f, 0});
        if (!t.image.empty()) img.BlendImage(t.image, (kSide - t.image.width) / 2, (kSide - t.image.height) / 2);
    }
    auto s = FromImage(std::move(img));
    s->m_placeholder = true;
    s->SetPath(path);
    // The suffix keeps this texture's path distinct from that of the real asset.
    s->m_texture->SetPath(path + "#placeholder");
    (*cache)[path] = s;
    return s;
}

namespace {

std::string Parent(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::shared_ptr<Asset> LoadPngSprite(const std::string& file, const std::string& assetPath) {
    std::string error;
    auto img = ImageCodec::LoadPng(file, error);
    // Failures are reported under the asset path and give null, as in the other loaders here.
    if (!img || img->empty()) {
        Resources::ReportFailure(assetPath, "cannot read PNG " + file + ": " + error);
        return nullptr;
    }
    auto s = Sprite::FromImage(std::move(*img));
    s->texture()->SetPath(assetPath);
    return s;
}

std::shared_ptr<Asset> LoadSpriteJson(const std::string& file, const std::string& assetPath) {
    auto parsed = ReadJsonFile(file, assetPath);
    if (!parsed) return nullptr;
    const json& j = *parsed;
    std::string error;
    if (j.is_object() && j.contains("image")) {
        // A PNG beside the file, with pivot, borders and scale from here.
        if (!j["image"].is_string()) {
            Resources::ReportFailure(assetPath, "\"image\" must name a file in " + file);
            return nullptr;
        }
        // The name is taken relative to the folder of the definition file, not to a resource root.
        fs::path img = fs::path(file).parent_path() / j["image"].get<std::string>();
        auto decoded = ImageCodec::LoadPng(img.string(), error);
        if (!decoded || decoded->empty()) {
            Resources::ReportFailure(assetPath, "cannot read PNG " + img.string() + ": " + error);
            return nullptr;
        }
        // Just the placement is read in this form; the pixels come from the PNG, and the sprite
        // keeps its own texture rather than joining a page.
        SpriteDefinition d = SpriteDefinition::ParsePlacement(j, assetPath);
        auto s = Sprite::FromImage(std::move(*decoded), d.pivot, d.pixelsPerUnit, d.border);
        s->texture()->SetPath(assetPath);
        return s;
    }
    auto def = SpriteDefinition::Parse(j, assetPath, error);
    if (!def) {
        Resources::ReportFailure(assetPath, "bad sprite definition in " + file + ": " + error);
        return nullptr;
    }
    auto s = Sprite::Packed(def->Rasterize(), def->pivot, def->pixelsPerUnit, def->border);
    // A packed sprite's texture is a page shared with others, so it keeps the page's name instead
    // of taking one sprite's path.
    if (!s->isPacked()) s->texture()->SetPath(assetPath);
    return s;
}

std::shared_ptr<Asset> LoadAtlasJson(const std::string& file, const std::string& assetPath) {
    auto parsed = ReadJsonFile(file, assetPath);
    if (!parsed) return nullptr;
    const json& j = *parsed;
    std::string error;
    auto atlas = SpriteAtlas::FromJson(j, file, assetPath, error);
    if (!atlas) Resources::ReportFailure(assetPath, "bad sprite atlas " + file + ": " + error);
    return atlas;
}

bool IsFolder(const std::string& path) {
    for (auto& root : Resources::Roots()) {
        std::error_code ec;
        // The error code overload reports a missing or unreadable folder as false instead of
        // throwing.
        if (fs::is_directory(fs::path(root) / path, ec)) return true;
    }
    return false;
}

}  // namespace

// Installs the lookups for sprites, atlases and textures, plus the material loader. Texture
// lookups go through Sprite, and sprites without a file go through their parent atlas, so these
// registrations rely on one another.
void Sprite::RegisterLoaders() {
    Material::RegisterLoader();
    Resources::RegisterLoader<Sprite>({".png", ".sprite.json"}, [](const std::string& file, const std::string& path) {
        return EndsWith(file, ".png") ? LoadPngSprite(file, path) : LoadSpriteJson(file, path);
    });
    Resources::RegisterLoader<SpriteAtlas>({".spriteatlas.json"}, LoadAtlasJson);
    // Textures by the same paths share the sprite's pixels.
    Resources::RegisterLoader<Texture2D>({".png", ".sprite.json"},
                                         [](const std::string&, const std::string& path) -> std::shared_ptr<Asset> {
                                             // For a packed sprite this yields the cropped copy,
                                             // so the caller does not receive the whole page.
                                             auto s = Resources::Load<Sprite>(path);
                                             return s ? s->ownTexture() : nullptr;
                                         });

    // A sprite inside an atlas named by its parent path.
    Resources::RegisterFallback(
        std::type_index(typeid(Sprite)),
        [](const std::string& path) -> std::shared_ptr<Asset> {
            // Only sheet files hold sprites that have no file of their own.
            std::string parent = Parent(path);
            // "A/B/c" looks for a sheet "A/B" and then for "c" inside it. Resolving first means no
            // atlas load is tried when there is no such sheet; a path without a slash has no
            // parent and gives nothing.
            if (parent.empty() || !Resources::Resolve(parent, std::type_index(typeid(SpriteAtlas)))) return nullptr;
            auto atlas = Resources::Load<SpriteAtlas>(parent);
            return atlas ? atlas->GetSprite(path.substr(parent.size() + 1)) : nullptr;
        },
        [](const std::string& path) {
            std::string parent = Parent(path);
            // This existence test must follow the same steps as the loader above, or Exists and
            // Load would disagree about a path.
            if (parent.empty() || !Resources::Resolve(parent, std::type_index(typeid(SpriteAtlas)))) return false;
            auto atlas = Resources::Load<SpriteAtlas>(parent);
            return atlas && atlas->HasSprite(path.substr(parent.size() + 1));
        });
    Resources::RegisterFallback(
        std::type_index(typeid(Texture2D)),
        [](const std::string& path) -> std::shared_ptr<Asset> {
            // Covers textures named by a sprite inside an atlas, which have no file for the loader
            // above to open. Checking first avoids a sprite load for an unknown path.
            if (!Resources::Exists<Sprite>(path)) return nullptr;
            auto s = Resources::Load<Sprite>(path);
            return s ? s->ownTexture() : nullptr;
        },
        [](const std::string& path) { return Resources::Exists<Sprite>(path); });
    // The folder form: a folder of sprite files loads as an atlas of them.
    Resources::RegisterFallback(
        std::type_index(typeid(SpriteAtlas)),
        [](const std::string& path) -> std::shared_ptr<Asset> {
            if (!IsFolder(path)) return nullptr;
            return SpriteAtlas::FromFolders({path});
        },
        [](const std::string& path) { return IsFolder(path); });
}

}  // namespace engine
