/*
 * Holds the four values as independent fields behind plain getters and setters, with no range
 * check or conversion. The setters can run in any order, and until they do the radius and angles
 * are zero. Serialize passes the same four fields through an archive.
 */
#pragma once
// A 3D arc for archives: centre, radius and the two angles exactly as the
// caller set them (the record never interprets them).
#include "tqmathematics/tqgepoint3d.h"

class TqGeArc3d : public CObject {
    DECLARE_SERIAL(TqGeArc3d)
public:
    TqGeArc3d() = default;
    // CObject cannot be copied, so its base is default-constructed and the fields are copied by
    // hand. A new field must be added here, in operator= and in Serialize.
    TqGeArc3d(const TqGeArc3d& other)
        : CObject(),
          m_center(other.m_center),
          m_radius(other.m_radius),
          m_startAngle(other.m_startAngle),
          m_endAngle(other.m_endAngle) {}
    TqGeArc3d& operator=(const TqGeArc3d& other) {
        m_center = other.m_center;
        m_radius = other.m_radius;
        m_startAngle = other.m_startAngle;
        m_endAngle = other.m_endAngle;
        return *this;
    }
    ~TqGeArc3d() override = default;

    const TqGePoint3d& GetCenter() const { return m_center; }
    void SetCenter(const TqGePoint3d& center) { m_center = center; }
    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    double GetStartAngle() const { return m_startAngle; }
    void SetStartAngle(double angle) { m_startAngle = angle; }
    double GetEndAngle() const { return m_endAngle; }
    void SetEndAngle(double angle) { m_endAngle = angle; }

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext&) const override {}

private:
    TqGePoint3d m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
