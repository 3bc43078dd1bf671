// What other modules reach through an alignment: the sections container
// with its sample lines and groups, and the lengths at which stations fall.
#include <cmath>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqutilities/tqutmessages.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// A step of no length would never end: stations then fall every 5 m.
constexpr double kAlignmentDefaultStationStep = 5.0;
constexpr UINT kAlignmentOutdatedFlags = 48;

}  // namespace

// A non-null result is an open object that the caller has to close. Null covers each failure
// alike: no container, one of another class, or one that cannot be opened in the requested mode.
TqDbStyleEntity* TqDbAlignment::sections(ZcDb::OpenMode mode) const {
    TqDbStyleEntity* container = nullptr;
    if (zcdbOpenObject(container, m_sectionsId, mode) != Zcad::eOk) return nullptr;
    return container;
}

// Replaces the contents of the caller's array; ids already in it are lost.
void TqDbAlignment::lineGetObjectIdArray(ZcDbObjectIdArray& ids) const {
    ids = sectionChildren(TqAg::kObjectSampleLine);
}

void TqDbAlignment::groupGetObjectIdArray(ZcDbObjectIdArray& ids) const {
    ids = sectionChildren(TqAg::kObjectSampleGroup);
}

int TqDbAlignment::lineCount() const {
    tqutMessage(L"Функция устарела и требует переработки!", kAlignmentOutdatedFlags);
    return 0;
}

ZcDbObjectId TqDbAlignment::lineAt(int) const {
    tqutMessage(L"Функция устарела и требует переработки!", kAlignmentOutdatedFlags);
    return ZcDbObjectId::kNull;
}

// With a station index in force, the equations are asked through that index, and `first` and
// `digits` are ignored. Otherwise `digits` picks the delimiter and `first` is used. The reference
// alignment's equations replace the own ones when m_useStationAlignment is set.
bool TqDbAlignment::getStationLength(ZcArray<double>& lengths, int first, int second, double step,
                                     TqSt::StationDelimiterDigitType digits) {
    // Step and second part are replaced together: step 0 with second 4 becomes 5 and 0. A negative
    // step beyond the tolerance passes unchanged.
    if (std::fabs(step) <= ZcGeContext::gTol.equalPoint()) {
        step = kAlignmentDefaultStationStep;
        second = 0;
    }
    bool done = false;
    if (!m_useStationAlignment && m_useStationIndex)
        done = equations().getStationLength(lengths, m_stationIndex, second, step);
    else if (m_useStationAlignment && m_stationAlignmentUseStationIndex)
        done = m_stationAlignmentEquations.getStationLength(lengths, m_stationAlignmentStationIndex,
                                                            second, step);
    else
        done = (m_useStationAlignment ? m_stationAlignmentEquations : equations())
                   .at(digits)
                   .getStationLength(lengths, first, second, step);
    // These lengths come from the other alignment's equations and still need converting. The
    // conversion is given magnitudes only and the sign is put back afterwards: -12 becomes minus
    // the converted 12.
    if (m_useStationAlignment)
        for (double& v : lengths)
            v = v >= 0 ? convertLength(v, false) : -convertLength(std::fabs(v), false);
    return done;
}
