/*
 * Keeps rows of full grade and of additional width by curve radius and answers a value for a given
 * radius by straight-line interpolation. The lookups take the first and last rows as the smallest
 * and largest radius and do not sort, so a changed list must be sorted before it is asked. The
 * constructor supplies starting rows; load replaces them from an XML file and sorts them, and save
 * writes them out. Save and load use the same element names and the same order of scalar values,
 * so the two must change together.
 */
#include "tqalignmentobjects/tqagtablesuperelevation.h"

#include <vector>

#include "com/com.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqstyles/tqstconversions.h"
#include "tqutilities/tqutxmldocument.h"

namespace {

// Marks "no value": lookups return it for an empty list or, without extension, for a radius
// outside the rows. Callers must test for it before calculating with a result.
constexpr double kSuperElevationUnset = -1e20;
constexpr int kSuperElevationFileDecimals = 8;

struct SuperElevationBreak {
    double x;
    double y;
};

// The value at x on the broken line through the points, whose first and
// last pieces go on without end.
double superElevationBrokenLineValue(const std::vector<SuperElevationBreak>& points, double x) {
    // Needs at least two points, or the index arithmetic wraps round; the interpolation passes
    // three or more. The piece starts as the last one, which serves any x beyond the final point.
    const std::size_t last = points.size() - 1;
    std::size_t piece = last - 1;
    // The first piece whose right end reaches x wins, so an x before the first point also falls
    // into piece 0.
    for (std::size_t i = 0; i < last; ++i)
        if (x <= points[i + 1].x) {
            piece = i;
            break;
        }
    const SuperElevationBreak& a = points[piece];
    const SuperElevationBreak& b = points[piece + 1];
    const double run = b.x - a.x;
    // Two rows of one radius: the later row's value holds at that radius.
    if (run == 0.0) return b.y;
    // With the constructor's grades, radius 575 lies between 500 (0.06) and 650 (0.05): 0.06 -
    // 0.01 * 75 / 150 = 0.055.
    return a.y + (b.y - a.y) * (x - a.x) / run;
}

// Rows as (radius, value) pairs with the extra end points; the first one
// lies at `firstX`.
template <typename Row, typename Value>
void superElevationInterpolate(const ZcArray<Row>& rows, double radius, double& value, int extend,
                               double firstX, Value rowValue) {
    // Set before the checks, so the caller's old value never survives a lookup that finds nothing.
    value = kSuperElevationUnset;
    if (rows.isEmpty()) return;
    const double low = rows.first().curveRadius;
    const double high = rows.last().curveRadius;
    // Both end radii still count as inside. A nonzero `extend` lets radii beyond them through to
    // the flat end pieces.
    if (extend == 0 && (radius < low || radius > high)) return;
    std::vector<SuperElevationBreak> points;
    points.reserve(static_cast<std::size_t>(rows.length()) + 2);
    // Repeating the first row's value makes the first piece level, so a smaller radius gets that
    // value and not a continued slope.
    points.push_back({firstX, rowValue(rows.first())});
    for (int i = 0; i < rows.length(); ++i)
        points.push_back({rows[i].curveRadius, rowValue(rows[i])});
    // The same at the upper end: the constructor's widths end at 610 with 0.0, so radius 2000
    // gives 0.0 when extended and the unset value otherwise.
    points.push_back({high + 1.0, rowValue(rows.last())});
    value = superElevationBrokenLineValue(points, radius);
}

// Sorts in place by ascending radius: 500, 400, 450 becomes 400, 500, 450 after the first pass and
// 400, 450, 500 after the second. Rows of equal radius are all kept, but their order among
// themselves may change.
template <typename Row>
void superElevationExchangeSort(ZcArray<Row>& rows) {
    for (int i = 0; i + 1 < rows.length(); ++i)
        for (int j = i + 1; j < rows.length(); ++j)
            if (rows[i].curveRadius > rows[j].curveRadius) {
                const Row swap = rows[i];
                rows[i] = rows[j];
                rows[j] = swap;
            }
}

// Compares exactly, without a tolerance, and returns the first match or -1. The scan does not
// depend on the rows being sorted.
template <typename Row>
int superElevationFindRadius(const ZcArray<Row>& rows, double radius) {
    for (int i = 0; i < rows.length(); ++i)
        if (rows[i].curveRadius == radius) return i;
    return -1;
}

CString superElevationNumberText(double value) {
    return tqstDoubleToString(value, kSuperElevationFileDecimals, 0, L'0');
}

// The conversion's result is not checked here; the value starts as unset for the case where the
// conversion leaves it untouched.
double superElevationAttribute(const TqUtXMLDocument& doc, IXMLDOMNodePtr node,
                               const wchar_t* name) {
    double value = kSuperElevationUnset;
    tqstStringToDouble(doc.getNodeAttribute(node, name), value);
    return value;
}

// COM for the document's lifetime, released only when this call started it.
class SuperElevationComScope {
public:
    // CoInitializeEx also succeeds with S_FALSE when the thread is already initialised, and that
    // call too must be balanced. It fails when the thread has another threading model, and then
    // nothing may be released.
    SuperElevationComScope()
        : m_own(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    // A copy would call CoUninitialize a second time for one initialisation.
    SuperElevationComScope(const SuperElevationComScope&) = delete;
    SuperElevationComScope& operator=(const SuperElevationComScope&) = delete;
    ~SuperElevationComScope() {
        if (m_own) CoUninitialize();
    }

private:
    bool m_own;
};

}  // namespace

TqAgTableSuperElevation::TqAgTableSuperElevation(const CString& name) : m_strName(name) {
    m_grades.setGrowLength(8);
    m_widths.setGrowLength(8);
    // Listed by ascending radius because the constructor does not sort; keep that order when
    // adding rows, here and in the widths.
    const double grades[][2] = {{400, 0.06}, {450, 0.06}, {500, 0.06},  {650, 0.05},
                                {700, 0.04}, {800, 0.03}, {1000, 0.03}, {3000, 0.02}};
    for (const auto& row : grades) m_grades.append(SuperElevationGrade(row[0], row[1]));
    const double widths[][2] = {{60, 1.4},  {70, 1.3},  {80, 1.2},  {90, 1.1},
                                {100, 1.0}, {150, 0.9}, {200, 0.8}, {300, 0.6},
                                {400, 0.5}, {500, 0.5}, {600, 0.4}, {610, 0.0}};
    for (const auto& row : widths) m_widths.append(SuperElevationWidth(row[0], row[1]));
}

// Leaves the copying to the assignment, so the list of copied members stands in one place.
TqAgTableSuperElevation::TqAgTableSuperElevation(const TqAgTableSuperElevation& other) {
    m_grades.setGrowLength(8);
    m_widths.setGrowLength(8);
    *this = other;
}

// Copies member by member: a new member must be added here, or copies will silently lack it.
TqAgTableSuperElevation& TqAgTableSuperElevation::operator=(const TqAgTableSuperElevation& other) {
    if (this == &other) return *this;
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    m_grades = other.m_grades;
    m_maxGrade = other.m_maxGrade;
    m_widths = other.m_widths;
    m_minShoulderWidth = other.m_minShoulderWidth;
    m_shoulderElevationDistSameDir = other.m_shoulderElevationDistSameDir;
    m_shoulderElevationDistOppositeDir = other.m_shoulderElevationDistOppositeDir;
    m_minSuperElevationDist = other.m_minSuperElevationDist;
    m_minTangentLengthSameDir = other.m_minTangentLengthSameDir;
    m_minTangentLengthOppositeDir = other.m_minTangentLengthOppositeDir;
    return *this;
}

TqAgTableSuperElevation::~TqAgTableSuperElevation() = default;

void TqAgTableSuperElevation::sortSuperElevationGradeArray() {
    superElevationExchangeSort(m_grades);
}

void TqAgTableSuperElevation::sortSuperElevationWidthArray() {
    superElevationExchangeSort(m_widths);
}

int TqAgTableSuperElevation::findRadiusForGrade(double radius) const {
    return superElevationFindRadius(m_grades, radius);
}

int TqAgTableSuperElevation::findRadiusForWidth(double radius) const {
    return superElevationFindRadius(m_widths, radius);
}

// Reads the last grade row, so the grades must be sorted; the widths play no part.
double TqAgTableSuperElevation::maxRadius() const {
    return m_grades.isEmpty() ? kSuperElevationUnset : m_grades.last().curveRadius;
}

void TqAgTableSuperElevation::getSuperElevationGrade(double radius, double& grade,
                                                     int extend) const {
    // The starting point lies one unit below the smallest radius, 399 for the constructor's rows.
    // The empty list is tested first because it has no first row to read.
    const double first = m_grades.isEmpty() ? 0.0 : m_grades.first().curveRadius - 1.0;
    superElevationInterpolate(m_grades, radius, grade, extend, first,
                              [](const SuperElevationGrade& row) { return row.fullGrade; });
}

void TqAgTableSuperElevation::getSuperElevationWidth(double radius, double& width,
                                                     int extend) const {
    superElevationInterpolate(m_widths, radius, width, extend, 0.0,
                              [](const SuperElevationWidth& row) { return row.additionalWidth; });
}

int TqAgTableSuperElevation::save(const CString& path) const {
    // The order must match g_strSENormElements, since the loop below pairs the two by index, and
    // there must be at least kSENormElementCount entries.
    const double* scalars[] = {&m_maxGrade,
                               &m_minShoulderWidth,
                               &m_shoulderElevationDistSameDir,
                               &m_shoulderElevationDistOppositeDir,
                               &m_minSuperElevationDist,
                               &m_minTangentLengthSameDir,
                               &m_minTangentLengthOppositeDir};
    // Declared outside the try block so that the document and its nodes are released before COM
    // is, also when an exception leaves the block.
    SuperElevationComScope com;
    try {
        TqUtXMLDocument doc;
        IXMLDOMNodePtr root = doc.createNode(TqAg::g_strSETableElement, nullptr);
        CString version;
        // Load accepts only the text "1" here, so raising the version number also means changing
        // its test.
        version.Format(L"%d", static_cast<int>(kCurrentVersionNumber));
        doc.setNodeAttribute(IXMLDOMElementPtr(root), TqAg::g_strSEVersionAttribute, version);
        doc.setNodeAttribute(IXMLDOMElementPtr(root), TqAg::g_strSENameAttribute, m_strName);
        doc.setNodeText(doc.createNode(TqAg::g_strSEDescriptionElement, root), m_strDescription);
        IXMLDOMNodePtr grades = doc.createNode(TqAg::g_strSEGradeArrayElement, root);
        for (int i = 0; i < m_grades.length(); ++i) {
            IXMLDOMElementPtr row(doc.createNode(TqAg::g_strSEGradeElement, grades));
            doc.setNodeAttribute(row, TqAg::g_strSECurveRadiusAttribute,
                                 superElevationNumberText(m_grades[i].curveRadius));
            doc.setNodeAttribute(row, TqAg::g_strSEFullGradeAttribute,
                                 superElevationNumberText(m_grades[i].fullGrade));
        }
        IXMLDOMNodePtr widths = doc.createNode(TqAg::g_strSEWidthArrayElement, root);
        for (int i = 0; i < m_widths.length(); ++i) {
            IXMLDOMElementPtr row(doc.createNode(TqAg::g_strSEWidthElement, widths));
            doc.setNodeAttribute(row, TqAg::g_strSECurveRadiusAttribute,
                                 superElevationNumberText(m_widths[i].curveRadius));
            doc.setNodeAttribute(row, TqAg::g_strSEAdditionalWidthAttribute,
                                 superElevationNumberText(m_widths[i].additionalWidth));
        }
        for (int i = 0; i < TqAg::kSENormElementCount; ++i)
            doc.setNodeText(doc.createNode(TqAg::g_strSENormElements[i], root),
                            superElevationNumberText(*scalars[i]));
        return doc.save(path) ? 1 : 0;
    } catch (const _com_error&) {
        return 0;
    }
}

// Returns 0 when the file cannot be loaded or has no root element. The rows are emptied
// beforehand, so they are gone in that case too, while the name and scalars stay.
int TqAgTableSuperElevation::load(const CString& path) {
    m_grades.setLogicalLength(0);
    m_widths.setLogicalLength(0);
    double* scalars[] = {&m_maxGrade,
                         &m_minShoulderWidth,
                         &m_shoulderElevationDistSameDir,
                         &m_shoulderElevationDistOppositeDir,
                         &m_minSuperElevationDist,
                         &m_minTangentLengthSameDir,
                         &m_minTangentLengthOppositeDir};
    // Must precede the document: locals are destroyed in reverse order, so the COM pointers go
    // before CoUninitialize.
    SuperElevationComScope com;
    TqUtXMLDocument doc;
    if (!doc.load(path)) return 0;
    IXMLDOMNodePtr root = doc.getNode(TqAg::g_strSETableElement, nullptr);
    if (!root) return 0;
    // Another version ends the reading with 1 and no rows, so a result of 1 alone does not show
    // that the lists were filled.
    if (doc.getNodeAttribute(root, TqAg::g_strSEVersionAttribute) != CString(L"1")) return 1;
    m_strName = doc.getNodeAttribute(root, TqAg::g_strSENameAttribute);
    if (IXMLDOMNodePtr description = doc.getNode(TqAg::g_strSEDescriptionElement, root))
        m_strDescription = doc.getNodeText(description);
    if (IXMLDOMNodePtr grades = doc.getNode(TqAg::g_strSEGradeArrayElement, root)) {
        for (IXMLDOMNodePtr row = doc.getFirstChildNode(grades); row; row = doc.getNextSibling(row))
            if (doc.getNodeName(row) == TqAg::g_strSEGradeElement)
                m_grades.append(SuperElevationGrade(
                    superElevationAttribute(doc, row, TqAg::g_strSECurveRadiusAttribute),
                    superElevationAttribute(doc, row, TqAg::g_strSEFullGradeAttribute)));
        // The file may list its rows in any order, but the lookups need them ascending.
        sortSuperElevationGradeArray();
    }
    if (IXMLDOMNodePtr widths = doc.getNode(TqAg::g_strSEWidthArrayElement, root)) {
        for (IXMLDOMNodePtr row = doc.getFirstChildNode(widths); row; row = doc.getNextSibling(row))
            if (doc.getNodeName(row) == TqAg::g_strSEWidthElement)
                m_widths.append(SuperElevationWidth(
                    superElevationAttribute(doc, row, TqAg::g_strSECurveRadiusAttribute),
                    superElevationAttribute(doc, row, TqAg::g_strSEAdditionalWidthAttribute)));
        sortSuperElevationWidthArray();
    }
    // A scalar whose element is missing or whose text does not convert keeps the value it had
    // before the load.
    for (int i = 0; i < TqAg::kSENormElementCount; ++i)
        if (IXMLDOMNodePtr node = doc.getNode(TqAg::g_strSENormElements[i], root)) {
            double value = 0.0;
            if (tqstStringToDouble(doc.getNodeText(node), value)) *scalars[i] = value;
        }
    return 1;
}
