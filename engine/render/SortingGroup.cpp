/*
 * Ranks a group through SortingLayer, and marks the draw order as changed after reading its fields
 * in.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/SortingLayer.h"

namespace engine {

int SortingGroup::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(m_sortingLayer); }

void SortingGroup::Serialize(PropertyVisitor& v) {
    v.Field("sortingLayer", m_sortingLayer);
    v.Field("sortingOrder", m_sortingOrder);
    if (v.IsReading()) VisibleChanges::MarkOrder();
}

}  // namespace engine
