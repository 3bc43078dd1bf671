/*
 * Holds a segment as two point objects, lends them out by const reference and changes them through
 * setters that copy the given point.
 */
#pragma once
// A 3D segment for archives: its start and end points, each filed in place.
#include "tqmathematics/tqgepoint3d.h"

class TqGeLine3d : public CObject {
    DECLARE_SERIAL(TqGeLine3d)
public:
    TqGeLine3d() = default;
    // The base is default-constructed because CObject does not allow copying; a member added later
    // must be copied here and in the assignment.
    TqGeLine3d(const TqGeLine3d& other) : CObject(), m_start(other.m_start), m_end(other.m_end) {}
    TqGeLine3d& operator=(const TqGeLine3d& other) {
        m_start = other.m_start;
        m_end = other.m_end;
        return *this;
    }
    ~TqGeLine3d() override = default;

    const TqGePoint3d& GetStartPoint() const { return m_start; }
    const TqGePoint3d& GetEndPoint() const { return m_end; }
    void SetStartPoint(const TqGePoint3d& point) { m_start = point; }
    void SetEndPoint(const TqGePoint3d& point) { m_end = point; }

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext&) const override {}

private:
    TqGePoint3d m_start;
    TqGePoint3d m_end;
};
