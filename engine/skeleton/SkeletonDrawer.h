#pragma once
// Draws a posed skeleton through a draw context: per slot, in slot order, the
// attachment's sprite (width x height units, centred on the attachment's offset
// from its bone) at the bone's world pose, coloured slot x attachment x tint.
// Attachments without a usable sprite, and skeletons whose data is missing, draw
// a rounded box with a label (the attachment's label, else the skeleton's name).
// Shared by the world and the interface skeleton components.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class DrawContext;
class Material;
class Skeleton;
class SkeletonInstance;
class Sprite;
struct AttachmentData;

class SkeletonDrawer {
public:
    // xf maps skeleton space to the world.
    void Draw(DrawContext& ctx, SkeletonInstance& instance, const Affine2D& xf, Color tint, const Material* material,
              const std::string& name);
    // World bounding box of what Draw would cover; false when it draws nothing.
    static bool Bounds(SkeletonInstance& instance, const Affine2D& xf, Rect& out);

    // The labelled box placeholders are drawn with.
    static void DrawPlaceholder(DrawContext& ctx, const Affine2D& xf, Rect local, Color color,
                                const std::string& label);
    // An attachment's placement in skeleton space (its bone's pose times its own offset).
    static Affine2D AttachmentPlacement(Skeleton& skeleton, int bone, const AttachmentData& a);

    // Sprites are looked up once per path (a missing one stays missing).
    void ForgetSprites() { m_sprites.clear(); }

private:
    std::shared_ptr<Sprite> SpriteFor(const std::string& path);
    std::map<std::string, std::shared_ptr<Sprite>> m_sprites;
};

}  // namespace engine
