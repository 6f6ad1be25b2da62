/*
 * Moves glyph vertices when a text's mesh is rebuilt. FontBeat marks the text dirty every frame,
 * so the wave is drawn again at a later time and advances. FontCurve asks for no rebuild itself;
 * its ModifyMesh relies on FitCurve having stored the rect and stretched the curve beforehand.
 */
#include "game/framework/ui/text/TextEffects.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void FontBeat::Start() { m_text = GetComponent<engine::Text>(); }

void FontBeat::UpdateBeat() {
    if (engine::Text* text = m_text.get()) text->SetVerticesDirty();
}

void FontBeat::Apply(std::vector<engine::UIVertex>& stream, float t) {
    vertices.assign(stream.begin(), stream.end());
    newVerts.clear();
    // Whole groups of six only: 20 vertices make 3 characters, and the last 2 vertices are left
    // out of the result.
    const int characters = static_cast<int>(vertices.size() / 6);
    for (int c = 0; c < characters; ++c) {
        const bool beats = c >= StartIndex && c < EndIndex;
        const engine::Vector3 shift{1, Magnitude * std::sin(t * Speed + Density * static_cast<float>(c)), 1};
        for (int k = 0; k < 6; ++k) {
            engine::UIVertex v = vertices[static_cast<size_t>(c * 6 + k)];
            if (beats) v.position += shift;
            newVerts.push_back(v);
        }
    }
    stream.assign(newVerts.begin(), newVerts.end());
}

void FontBeat::ModifyMesh(std::vector<engine::UIVertex>& stream) {
    Apply(stream, static_cast<float>(engine::Time::timeSinceLevelLoad()));
}

void FontBeat::Serialize(engine::PropertyVisitor& v) {
    v.Field("StartIndex", StartIndex);
    v.Field("EndIndex", EndIndex);
    v.Field("Speed", Speed);
    v.Field("Density", Density);
    v.Field("Magnitude", Magnitude);
}

void FontCurve::FitCurve() {
    if (!rectTransform) rectTransform = transform()->AsRect();
    engine::RectTransform* rt = rectTransform.get();
    if (!rt || curve.keys.empty()) return;
    curve.keys.back().first = rt->rect().width;
}

void FontCurve::ModifyMesh(std::vector<engine::UIVertex>& stream) {
    engine::RectTransform* rt = rectTransform.get();
    if (!rt || !isActiveAndEnabled()) return;
    const float width = rt->rect().width, pivotX = rt->pivot().x;
    // Adding width * pivotX turns a pivot-relative x into a distance from the left edge: with
    // width 200 and pivot 0.5, x = -100 reads the curve at 0 and x = 100 reads it at 200, its last
    // key.
    for (engine::UIVertex& v : stream) v.position.y += curve.Evaluate(v.position.x + width * pivotX) * curveMultiplier;
}

}  // namespace game
