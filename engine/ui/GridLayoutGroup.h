#pragma once
// Children in a grid of equal cells: cell size and spacing, filled from a start
// corner along a start axis, with a fixed column or row count or as many as fit.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 s) { Set(m_cellSize, s); }
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 s) { Set(m_spacing, s); }
    Corner startCorner() const { return m_startCorner; }
    void SetStartCorner(Corner c) { Set(m_startCorner, c); }
    Axis startAxis() const { return m_startAxis; }
    void SetStartAxis(Axis a) { Set(m_startAxis, a); }
    Constraint constraint() const { return m_constraint; }
    void SetConstraint(Constraint c) { Set(m_constraint, c); }
    int constraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int n) { Set(m_constraintCount, std::max(1, n)); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    void Serialize(PropertyVisitor& v) override;

private:
    void SetCellsAlongAxis(int axis);
    // Cells that fit along an axis for the current rect (at least 1).
    int CellsThatFit(int axis) const;
    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace engine
