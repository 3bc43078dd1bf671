#include "hostroadsheetdistances.h"

#include <memory>
#include <utility>
#include <vector>

#include "hostroadprofiles.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

using DataStyle = TqDbProfileViewBandStyleProfile;

constexpr const wchar_t* kUprightStyle = L"Лист: расстояния стоя";
// How far the band over a cell reaches past its ends (metres): the band
// writes a cell whose two ends its stretch holds, and no cell beside it is
// that short (the band draws none under a thousandth).
constexpr double kReach = 1e-6;

// The distances band's style but for its gap, the style's own, and without
// its frame and title, which the distances band under it draws. It is the
// host's: one filed before is brought to that form again each time. A copy
// takes the source's name with the rest, so it is named before it is
// brought in.
ZcDbObjectId uprightStyle(ZcDbDatabase* db, const ZcDbObjectId& distances) {
    std::unique_ptr<DataStyle> named;
    {
        ZcDbObjectPointer<DataStyle> source(distances, ZcDb::kForRead);
        if (source.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        named.reset(DataStyle::cast(source->clone()));
    }
    if (!named) return ZcDbObjectId::kNull;
    named->setName(kUprightStyle);
    named->setProjMinTextDist(DataStyle().projMinTextDist());
    for (TqRsDisplayStyle* component :
         {named->displayBandBorder(), named->displayTitleBorder(), named->displayTitleText()})
        if (component) component->setVisible(false);
    ZcDbObjectId id = profileStyleNamed(TqPf::kStyleBandProfile, kUprightStyle, db);
    if (id.isNull()) id = newProfileStyle(TqPf::kStyleBandProfile, kUprightStyle, db);
    ZcDbObjectPointer<DataStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk || style->copyFrom(named.get()) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    return id;
}

// The cells the distances band leaves without their length although a
// band of its style but for the least gap writes it upright there at its
// full height: both as the band lays out its cells for drawing, over its
// stretch of the view, with its profiles, on the view's alignment.
std::vector<std::pair<double, double>> uprightCells(TqDbProfileView& view,
                                                    const TqRsProfileViewBand& band,
                                                    const ZcDbObjectId& distances) {
    ZcDbObjectPointer<DataStyle> style(distances, ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return {};
    const std::unique_ptr<DataStyle> least(DataStyle::cast(style->clone()));
    if (!least) return {};
    least->setProjMinTextDist(DataStyle().projMinTextDist());
    ZcDbObjectPointer<TqDbProfile> profile1(band.profile1Work(), ZcDb::kForRead);
    ZcDbObjectPointer<TqDbProfile> profile2(band.profile2Work(), ZcDb::kForRead);
    TqDbProfile* first = profile1.openStatus() == Zcad::eOk ? profile1.object() : nullptr;
    TqDbProfile* second = profile2.openStatus() == Zcad::eOk ? profile2.object() : nullptr;
    const double start = band.useStartStation() ? band.startStation() : view.startStation();
    const double end = band.useEndStation() ? band.endStation() : view.endStation();
    ZcArray<DataStyle::ProjDistanceCell> drawn, upright;
    TqDbAlignment* alignment = view.alignment();
    style->projDistanceCells(alignment, band.bottom(), &view, first, second, start, end, drawn);
    least->projDistanceCells(alignment, band.bottom(), &view, first, second, start, end, upright);
    if (alignment) alignment->close();
    // The gap changes how a length is written, not where the cells are.
    std::vector<std::pair<double, double>> cells;
    for (int i = 0; i < drawn.length() && i < upright.length(); ++i)
        if (drawn[i].written == DataStyle::ProjDistanceCell::kDropped &&
            upright[i].written == DataStyle::ProjDistanceCell::kUpright)
            cells.emplace_back(drawn[i].start, drawn[i].end);
    return cells;
}

}  // namespace

bool sheetDistancesStyle(const std::wstring& name) {
    return name == kUprightStyle;
}

void sheetDistancesUpright(ZcDbDatabase* db, TqDbProfileView& view, const ZcDbObjectId& distances) {
    TqDbProfileViewBandSet* set = view.bandSet();
    if (!set || distances.isNull()) return;
    int at = -1;
    for (int i = 0; i < set->bandBottomCount() && at < 0; ++i)
        if (const TqRsProfileViewBand* band = set->bandBottomAt(i);
            band && band->style() == distances && band->gap() >= 0.0)
            at = i;
    if (at < 0) return;
    const TqRsProfileViewBand& band = *set->bandBottomAt(at);
    const std::vector<std::pair<double, double>> cells = uprightCells(view, band, distances);
    if (cells.empty()) return;
    const ZcDbObjectId upright = uprightStyle(db, distances);
    if (upright.isNull()) return;
    // The distances band's profiles: its division points are theirs.
    const ZcDbObjectId profile1 = band.profile1(), profile2 = band.profile2();
    const CString description = band.description();
    const double height = band.height();
    int next = at + 1;
    for (const auto& [t, u] : cells) {
        auto* over = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeProfile);
        over->setStyle(upright);
        over->setDescription(description);
        over->setGap(-height);
        if (!profile1.isNull()) over->setProfile1(profile1);
        if (!profile2.isNull()) over->setProfile2(profile2);
        over->setUseStartStation(true);
        over->setStartStation(t - kReach);
        over->setUseEndStation(true);
        over->setEndStation(u + kReach);
        if (set->bandBottomInsertAt(next, over))
            ++next;
        else
            delete over;
    }
}

}  // namespace dozuv::road
