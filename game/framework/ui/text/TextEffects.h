#pragma once
// Mesh effects on UI texts: FontBeat bobs a range of characters in a wave,
// FontCurve bends the line along a curve. Both work on the text's glyph quads
// (six vertices per character); the working lists are kept between rebuilds.

#include <vector>

#include "engine/animator/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Text.h"

namespace game {

class FontBeat : public engine::BaseMeshEffect {
    ENGINE_COMPONENT(FontBeat)
public:
    FontBeat() = default;
    FontBeat(const FontBeat& o)
        : BaseMeshEffect(o),
          StartIndex(o.StartIndex),
          EndIndex(o.EndIndex),
          Speed(o.Speed),
          Density(o.Density),
          Magnitude(o.Magnitude) {}

    int StartIndex = 0, EndIndex = 0;  // characters StartIndex <= c < EndIndex beat
    float Speed = 0, Density = 0, Magnitude = 0;
    engine::Ref<engine::Text> m_text;
    std::vector<engine::UIVertex> vertices, newVerts;

    // Asks for a rebuild, as every frame does.
    void UpdateBeat();
    // The wave at time t (seconds since the scene loaded).
    void Apply(std::vector<engine::UIVertex>& stream, float t);
    void ModifyMesh(std::vector<engine::UIVertex>& stream) override;

    void Start() override;
    void Update() override { UpdateBeat(); }
    void Serialize(engine::PropertyVisitor& v) override;
};

class FontCurve : public engine::BaseMeshEffect {
    ENGINE_COMPONENT(FontCurve)
public:
    FontCurve() { curve.keys = {{0, 0}, {1, 10}}; }
    FontCurve(const FontCurve& o) : BaseMeshEffect(o), curve(o.curve), curveMultiplier(o.curveMultiplier) {}

    engine::AnimationCurve curve;  // linear between keys
    float curveMultiplier = 1;
    engine::Ref<engine::RectTransform> rectTransform;

    void ModifyMesh(std::vector<engine::UIVertex>& stream) override;
    void Awake() override { FitCurve(); }
    void OnEnable() override { FitCurve(); }
    void OnRectTransformDimensionsChange() override { FitCurve(); }
    void Serialize(engine::PropertyVisitor& v) override { v.Field("curveMultiplier", curveMultiplier); }

private:
    // The last key moves to the rect's width, its value kept.
    void FitCurve();
};

}  // namespace game
