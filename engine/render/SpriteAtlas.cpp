/*
 * Finds sprites by name, first in a map filled from a JSON sheet and then in a list of asset
 * folders. The two factories fill those members and the const lookups only read them, so one atlas
 * can hold both forms. Sheet sprites are built up front, either cut from one shared image or drawn
 * from a definition, while folder sprites are loaded through Resources when asked for. In FromJson
 * a structural mistake rejects the whole atlas, but a bad single entry is logged and skipped.
 */
#include "engine/render/SpriteAtlas.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Property.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

// The sheet wins over the folders, and an earlier folder wins over a later one, so the order of
// the folder list decides which of two equal names is returned.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    if (auto it = m_sheet.find(name); it != m_sheet.end()) return it->second;
    for (auto& folder : m_folders) {
        std::string p = folder + "/" + name;
        // Exists is asked first so that a miss in one folder moves on to the next without a failed
        // load.
        if (Resources::Exists<Sprite>(p)) return Resources::Load<Sprite>(p);
    }
    // A pure sheet atlas returns nullptr without a report; only an atlas with folders reports the
    // miss.
    if (!m_folders.empty()) Resources::ReportFailure(path() + "/" + name, "no such sprite in the atlas folders");
    return nullptr;
}

bool SpriteAtlas::HasSprite(const std::string& name) const {
    if (m_sheet.count(name)) return true;
    for (auto& folder : m_folders)
        if (Resources::Exists<Sprite>(folder + "/" + name)) return true;
    return false;
}

// Sheet names come first, in map order, then each folder's. Nothing removes repeats, so a name
// present in two places is listed twice and also counts twice in spriteCount().
std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : m_sheet) out.push_back(k);
    for (auto& folder : m_folders)
        for (auto& p : Resources::ListFolder(folder, std::type_index(typeid(Sprite))))
            out.push_back(p.substr(folder.size() + 1));
    return out;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromFolders(std::vector<std::string> folders) {
    auto a = std::make_shared<SpriteAtlas>();
    a->m_folders = std::move(folders);
    return a;
}

// On nullptr, error holds the reason. The image is read before the sprites because their rects are
// checked against its size.
std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const json& j, const std::string& file, const std::string& assetPath,
                                                   std::string& error) {
    if (!j.is_object()) {
        error = "an atlas is a JSON object";
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    if (auto it = j.find("folders"); it != j.end()) {
        if (!it->is_array()) {
            error = "\"folders\" must be a list of asset paths";
            return nullptr;
        }
        for (auto& f : *it) {
            if (f.is_string()) atlas->m_folders.push_back(f.get<std::string>());
            else Log::Warning(Format("Sprite atlas {0}: a folder entry is not a path; skipped", assetPath));
        }
    }
    // Stays null when no image is named; drawn entries still work then, but rect entries are
    // skipped.
    std::shared_ptr<Texture2D> sheet;
    if (auto it = j.find("image"); it != j.end()) {
        if (!it->is_string()) {
            error = "\"image\" must name a PNG beside the atlas";
            return nullptr;
        }
        fs::path img = fs::path(file).parent_path() / it->get<std::string>();
        std::string why;
        auto decoded = ImageCodec::LoadPng(img.string(), why);
        if (!decoded || decoded->empty()) {
            error = "cannot read " + img.string() + ": " + why;
            return nullptr;
        }
        sheet = std::make_shared<Texture2D>(std::move(*decoded));
        sheet->SetPath(assetPath);
    }
    // Default for entries without their own value. Zero, a negative number or a non-number leaves
    // it at 100.
    float ppu = 100;
    if (auto it = j.find("pixelsPerUnit"); it != j.end() && JsonFloat(*it).value_or(0) > 0) ppu = *JsonFloat(*it);
    if (auto it = j.find("sprites"); it != j.end()) {
        if (!it->is_object()) {
            error = "\"sprites\" must map names to entries";
            return nullptr;
        }
        for (auto& [name, entry] : it->items()) {
            std::string ctx = assetPath + "/" + name;
            if (!entry.is_object()) {
                Log::Warning(Format("Sprite atlas {0}: entry \"{1}\" is not an object; skipped", assetPath, name));
                continue;
            }
            std::shared_ptr<Sprite> sprite;
            if (entry.contains("rect")) {
                float r[4];
                if (!sheet) {
                    Log::Warning(Format("Sprite atlas {0}: \"{1}\" names a rect but the atlas has no image; skipped",
                                        assetPath, name));
                    continue;
                }
                // The order of the tests matters: r is filled by ReadVector, so the comparisons
                // may run only after it succeeds. Touching the edge is allowed: in a 64 pixel wide
                // image x 48 with width 16 passes, x 49 does not.
                if (!(entry["rect"].is_array() && entry["rect"].size() == 4 && ReadVector(entry["rect"], r, 4)) ||
                    r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > sheet->width() ||
                    r[1] + r[3] > sheet->height()) {
                    Log::Warning(Format("Sprite atlas {0}: \"{1}\" has a rect outside the {2}x{3} image; skipped",
                                        assetPath, name, sheet->width(), sheet->height()));
                    continue;
                }
                // Works on a copy because the atlas default has to be added and the source JSON is
                // const.
                json meta = entry;
                if (!meta.contains("pixelsPerUnit")) meta["pixelsPerUnit"] = ppu;
                SpriteDefinition d = SpriteDefinition::ParsePlacement(meta, ctx);
                sprite =
                    std::make_shared<Sprite>(sheet, Rect(r[0], r[1], r[2], r[3]), d.pivot, d.pixelsPerUnit, d.border);
            } else {
                json def = entry;
                if (!def.contains("pixelsPerUnit")) def["pixelsPerUnit"] = ppu;
                std::string why;
                auto parsed = SpriteDefinition::Parse(def, ctx, why);
                if (!parsed) {
                    Log::Warning(
                        Format("Sprite atlas {0}: bad definition of \"{1}\": {2}; skipped", assetPath, name, why));
                    continue;
                }
                sprite = Sprite::Packed(parsed->Rasterize(), parsed->pivot, parsed->pixelsPerUnit, parsed->border);
                // Only an unpacked sprite has its texture named after the entry.
                if (!sprite->isPacked()) sprite->texture()->SetPath(ctx);
            }
            sprite->SetPath(ctx);
            atlas->m_sheet[name] = std::move(sprite);
        }
    }
    // Also reached when every entry was skipped, so an atlas with nothing usable fails to load
    // instead of coming back empty.
    if (atlas->m_sheet.empty() && atlas->m_folders.empty()) {
        error = "no sprites and no folders";
        return nullptr;
    }
    return atlas;
}

}  // namespace engine
