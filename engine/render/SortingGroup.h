#pragma once
// Makes an object's subtree sort as one unit with its own sorting layer and
// order; inside, renderers sort among themselves as usual. The UI kit's
// canvases with their own sorting can derive from it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

class SortingGroup : public Component {
    ENGINE_COMPONENT(SortingGroup)
public:
    SortingGroup() = default;
    SortingGroup(const SortingGroup&) = default;

    const std::string& sortingLayerName() const { return m_sortingLayer; }
    void SetSortingLayerName(std::string name) {
        if (name == m_sortingLayer) return;
        m_sortingLayer = std::move(name);
        VisibleChanges::MarkOrder();
    }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) {
        if (order == m_sortingOrder) return;
        m_sortingOrder = order;
        VisibleChanges::MarkOrder();
    }
    int sortingLayerValue() const;

    bool IsSortingGroup() const final { return true; }

    // False: the subtree sorts into the enclosing group (a canvas without
    // sorting of its own).
    virtual bool SortsAsGroup() const { return true; }

    void Serialize(PropertyVisitor& v) override;

private:
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
};

}  // namespace engine
