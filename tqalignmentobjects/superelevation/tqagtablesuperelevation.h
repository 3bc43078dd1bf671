#pragma once
// One superelevation norm table: the full cross slope and the widening of
// the inner lane by curve radius, the shoulder rules, the standard runoff
// length and the tangent lengths under which two curves count as joined by
// a short line. A table is not kept in the drawing but in one XML file of
// the table folder (TqAgTableSuperElevationManager); curve records refer to
// it by name.
#include <cstdint>

#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqAgTableSuperElevationManager;

class TqAgTableSuperElevation {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    struct SuperElevationGrade {
        SuperElevationGrade() = default;
        SuperElevationGrade(double radius, double grade) : curveRadius(radius), fullGrade(grade) {}
        double curveRadius = -1e20;
        double fullGrade = -1e20;
    };
    struct SuperElevationWidth {
        SuperElevationWidth() = default;
        SuperElevationWidth(double radius, double width)
            : curveRadius(radius), additionalWidth(width) {}
        double curveRadius = -1e20;
        double additionalWidth = -1e20;
    };

    explicit TqAgTableSuperElevation(const CString& name);
    TqAgTableSuperElevation(const TqAgTableSuperElevation& other);
    TqAgTableSuperElevation& operator=(const TqAgTableSuperElevation& other);
    virtual ~TqAgTableSuperElevation();

    const CString& name() const { return m_strName; }
    const CString& description() const { return m_strDescription; }
    void setDescription(const CString& description) { m_strDescription = description; }

    double maxGrade() const { return m_maxGrade; }
    void setMaxGrade(double value) { m_maxGrade = value; }
    double minShoulderWidth() const { return m_minShoulderWidth; }
    void setMinShoulderWidth(double value) { m_minShoulderWidth = value; }
    double shoulderElevationDistSameDir() const { return m_shoulderElevationDistSameDir; }
    void setShoulderElevationDistSameDir(double value) { m_shoulderElevationDistSameDir = value; }
    double shoulderElevationDistOppositeDir() const { return m_shoulderElevationDistOppositeDir; }
    void setShoulderElevationDistOppositeDir(double value) {
        m_shoulderElevationDistOppositeDir = value;
    }
    double minSuperElevationDist() const { return m_minSuperElevationDist; }
    void setMinSuperElevationDist(double value) { m_minSuperElevationDist = value; }
    double minTangentLengthSameDir() const { return m_minTangentLengthSameDir; }
    void setMinTangentLengthSameDir(double value) { m_minTangentLengthSameDir = value; }
    double minTangentLengthOppositeDir() const { return m_minTangentLengthOppositeDir; }
    void setMinTangentLengthOppositeDir(double value) { m_minTangentLengthOppositeDir = value; }

    // Editors sort the array they changed afterwards.
    ZcArray<SuperElevationGrade>& superElevationGradeArray() { return m_grades; }
    ZcArray<SuperElevationWidth>& superElevationWidthArray() { return m_widths; }
    const ZcArray<SuperElevationGrade>& superElevationGradeArray() const { return m_grades; }
    const ZcArray<SuperElevationWidth>& superElevationWidthArray() const { return m_widths; }
    void sortSuperElevationGradeArray();
    void sortSuperElevationWidthArray();

    // The index of the first row of exactly that radius, else -1.
    int findRadiusForGrade(double radius) const;
    int findRadiusForWidth(double radius) const;
    // The radius of the last grade row; -1e20 for a table without grade rows
    // (a file of another version), which callers treat as no table.
    double maxRadius() const;

    // The value at the radius from the rows with flat ends; -1e20 without
    // rows, or outside the rows' radii when extend is 0.
    void getSuperElevationGrade(double radius, double& grade, int extend) const;
    void getSuperElevationWidth(double radius, double& width, int extend) const;

    // 1 when the file was read as a table (a file of another version reads
    // as a table without rows), 0 otherwise; the rows are emptied first.
    int load(const CString& path);
    // 1 when written.
    int save(const CString& path) const;

protected:
    friend class TqAgTableSuperElevationManager;
    void setName(const CString& name) { m_strName = name; }

private:
    CString m_strName;
    CString m_strDescription;
    ZcArray<SuperElevationGrade> m_grades;
    double m_maxGrade = 0.0;
    ZcArray<SuperElevationWidth> m_widths;
    double m_minShoulderWidth = 1.5;
    double m_shoulderElevationDistSameDir = 10.0;
    double m_shoulderElevationDistOppositeDir = 20.0;
    double m_minSuperElevationDist = 50.0;
    double m_minTangentLengthSameDir = 100.0;
    double m_minTangentLengthOppositeDir = 60.0;
};
