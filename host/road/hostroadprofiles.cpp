#include "hostroadprofiles.h"

#include <algorithm>
#include <string>

#include "hostroaddrawing.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

ZcDbObjectId newProfileStyle(int kind, const wchar_t* name, ZcDbDatabase* db) {
    const TqPfStyleManager* manager = tqpfStyleManager();
    return manager ? manager->createDefault(kind, name, db) : ZcDbObjectId::kNull;
}

ZcDbObjectId profileStyleNamed(int kind, const wchar_t* name, ZcDbDatabase* db) {
    ZcDbObjectPointer<TqDbTreeNode> node(TqPfStyleManager::styleRoot(kind, db), ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId id;
        if (node->at(i, key, id) && key.CompareNoCase(name) == 0) return id;
    }
    return ZcDbObjectId::kNull;
}

namespace {

// The flag of a PVI as the module's standard PVI label draws it (a leader
// up from the PVI, the station and the elevation on shelves at its top),
// its leader reaching up to just below the view's top instead of a fixed
// 30 units: the texts stand in the room the sheet keeps above its profiles,
// where the ground line, running above the design, does not cross them.
constexpr const wchar_t* kFlagStyle = L"Лист: вершина";
constexpr const wchar_t* kFlagLeader = L"Выноска";
// The leader's end below the view's top: the shelves and texts above it
// reach 8 units higher.
constexpr double kFlagBelowTop = 9.0;
// The profile label location of the view's top at the PVI's station.
constexpr unsigned kViewTopAtPVI = 12;

// The flag whose shelves and texts stand left of its leader, for a PVI near
// a sheet's right side: the standard flag's shelves turn right off the
// leader, their texts from the leader on.
constexpr const wchar_t* kLeftFlagStyle = L"Лист: вершина слева";
constexpr const wchar_t* kFlagShelves[] = {L"Отметка (Полка)", L"Пикет (Полка)"};
constexpr const wchar_t* kFlagTexts[] = {L"Отметка (Текст)", L"Пикет (Текст)"};
// The shelves' length and the texts' inset from their start, as the
// standard flag draws them: how far right of its PVI a flag reaches
// (drawing units), with room to the sheet's side.
constexpr double kFlagWidth = 20.0 + 1.0;
// The end of a shelf, where a left flag's text starts.
constexpr unsigned kShelfEnd = 2;

ZcDbObjectId flagStyle(ZcDbDatabase* db, bool left = false) {
    const wchar_t* name = left ? kLeftFlagStyle : kFlagStyle;
    ZcDbObjectId id = profileStyleNamed(TqPf::kStyleLabelPVI, name, db);
    if (!id.isNull()) return id;
    id = newProfileStyle(TqPf::kStyleLabelPVI, name, db);
    ZcDbObjectPointer<TqDbLabelStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    auto* leader = dynamic_cast<TqRsLabelEntityLine*>(style->layout().at(CString(kFlagLeader)));
    if (!leader) return id;
    leader->useEndPointAnchor() = true;
    leader->endPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    leader->endPointAnchorPoint() = kViewTopAtPVI;
    leader->endPointXOffset() = 0.0;
    leader->endPointYOffset() = -kFlagBelowTop;
    if (!left) return id;
    for (const wchar_t* shelf : kFlagShelves)
        if (auto* line = dynamic_cast<TqRsLabelEntityLine*>(style->layout().at(CString(shelf))))
            line->angle() = -line->angle().value();
    // A text follows its shelf's direction, turned upright again: in the
    // shelf's turned frame it hangs from the far end, which puts it over
    // the shelf from that end on.
    for (const wchar_t* name : kFlagTexts)
        if (auto* text = dynamic_cast<TqRsLabelEntityText*>(style->layout().at(CString(name)))) {
            text->anchorPoint() = kShelfEnd;
            text->attachment() = static_cast<unsigned>(TqSt::kTextAttachmentTopRight);
            text->offsetX() = -text->offsetX().value();
            text->offsetY() = -text->offsetY().value();
        }
    return id;
}

}  // namespace

// How far a curve's dimension line stands off its highest (crest) or
// lowest (sag) point, in drawing units: its radius text, 2.5 high, stands
// between the line and the curve.
constexpr double kCurveLabelClearance = 5.0;

void labelDesign(TqDbProfile& profile, ZcDbDatabase* db) {
    using Gen = TqRsProfileGenerator;
    TqDbProfileLabelSet& labels = profile.labelSet();
    labels.removeAll();
    const std::pair<Gen::GeneratorType, int> kinds[] = {
        {Gen::kPVI, TqPf::kStyleLabelPVI},
        {Gen::kTangent, TqPf::kStyleLabelTangent},
        {Gen::kCurveCrest, TqPf::kStyleLabelCurve},
        {Gen::kCurveSag, TqPf::kStyleLabelCurve},
    };
    for (const auto& [type, style] : kinds) {
        ZcDbObjectId styleId = type == Gen::kPVI ? flagStyle(db) : ZcDbObjectId::kNull;
        if (styleId.isNull()) styleId = TqPfStyleManager::styleStandardIfAny(style, db);
        if (styleId.isNull()) continue;
        TqRsProfileGenerator* generator = labels.append(type, styleId);
        if (!generator) continue;
        // A curve's radius stands on a line clear of the curve: over a crest,
        // under a sag, rather than on its highest or lowest point, where
        // the text would lie on the curve itself.
        if (type == Gen::kCurveCrest || type == Gen::kCurveSag) {
            generator->setDimensionType(type == Gen::kCurveCrest ? Gen::kDimensionOffsetUp
                                                                 : Gen::kDimensionOffsetDown);
            generator->setDimensionValue(kCurveLabelClearance);
        }
    }
}

namespace {

void flagInsideSheets(TqDbProfileLabelSet& labels,
                      const std::vector<std::pair<double, double>>& sheets, ZcDbDatabase* db) {
    using Gen = TqRsProfileGenerator;
    bool flagged = false;
    for (int i = labels.count() - 1; i >= 0; --i)
        if (const Gen* g = labels.at(i); g && g->generatorType() == Gen::kPVI) {
            labels.removeAt(i);
            flagged = true;
        }
    if (!flagged) return;
    const ZcDbObjectId right = flagStyle(db), left = flagStyle(db, true);
    // Each sheet's stretch in two: flags to the right of their leaders, and
    // to the left within a flag's width of its right side. A stretch ends
    // just short of the next one's start, so that a PVI on the border of
    // two gets one flag.
    const auto flags = [&](const ZcDbObjectId& style, double from, double to) {
        if (style.isNull() || !(to > from)) return;
        Gen* g = labels.append(Gen::kPVI, style);
        if (!g) return;
        g->setUseStart(false);
        g->setStart(from);
        g->setUseEnd(false);
        g->setEnd(to);
    };
    constexpr double kShort = 1e-6;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const auto [from, to] = sheets[k];
        const double last = k + 1 < sheets.size() ? to - kShort : to;
        const double turn = std::max(from, to - kFlagWidth);
        flags(right, from, turn - kShort);
        flags(left.isNull() ? right : left, turn, last);
    }
}

}  // namespace

bool labelSheet(TqDbProfile& design, const ZcDbObjectId& viewId,
                const std::vector<std::pair<double, double>>& sheets, ZcDbDatabase* db) {
    TqRsProfileOverride* record = design.override(viewId);
    if (!record) return false;
    TqDbProfileLabelSet& labels = record->labelSet();
    labels = design.labelSet();
    labels.setOwnerDbObject(&design);
    flagInsideSheets(labels, sheets, db);
    record->setOverrideLabelSet(true);
    return true;
}

ZcDbObjectId designStyle(ZcDbDatabase* db) {
    // The standard style without the tangents' direction arrows and the
    // tangents' runs on to the PVIs over the curves: a profile sheet
    // writes the grades in its band, and the curves' and grades' texts
    // would stand on those lines.
    constexpr const wchar_t* kName = L"Лист: проект";
    if (TqPfStyleManager::styleStandardIfAny(TqPf::kStyleProfile, db).isNull())
        return ZcDbObjectId::kNull;
    if (const ZcDbObjectId found = profileStyleNamed(TqPf::kStyleProfile, kName, db);
        !found.isNull())
        return found;
    const ZcDbObjectId id = newProfileStyle(TqPf::kStyleProfile, kName, db);
    ZcDbObjectPointer<TqDbProfileStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk)
        return TqPfStyleManager::styleStandardIfAny(TqPf::kStyleProfile, db);
    for (TqRsDisplayStyle* d : {style->display2dArrow(), style->display3dArrow(),
                                style->display2dExtension(), style->display3dExtension()})
        d->setVisible(false);
    return id;
}

ZcDbObjectId groundStyle(ZcDbDatabase* db) {
    constexpr const wchar_t* kName = L"Земля";
    if (TqPfStyleManager::styleRoot(TqPf::kStyleProfile, db).isNull()) return ZcDbObjectId::kNull;
    if (const ZcDbObjectId found = profileStyleNamed(TqPf::kStyleProfile, kName, db);
        !found.isNull())
        return found;
    const ZcDbObjectId id = newProfileStyle(TqPf::kStyleProfile, kName, db);
    ZcDbObjectPointer<TqDbProfileStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    for (TqRsDisplayStyle* d :
         {style->display2dTangent(), style->display3dTangent(), style->display2dCurve(),
          style->display3dCurve(), style->display2dParabola(), style->display3dParabola(),
          style->display2dSolidLine(), style->display3dSolidLine()})
        d->setColor(tqedStringToColor(CString(L"3")));
    for (TqRsDisplayStyle* d :
         {style->display2dArrow(), style->display3dArrow(), style->display2dPVI(),
          style->display3dPVI(), style->display2dExtension(), style->display3dExtension()})
        d->setVisible(false);
    return id;
}

bool isGroundProfile(const TqDbProfile& profile) {
    return !profile.surfaceName().IsEmpty();
}

void reportProfile(DemoRun& run, const ZcDbObjectId& id) {
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
    if (p.openStatus() != Zcad::eOk) return;
    TqDbAlignment* a = p->alignment();
    auto station = [a](double length) { return a ? a->lengthToStation(length) : length; };
    const bool ground = isGroundProfile(*p.object());
    run.report.push_back(std::wstring(ground ? L"Ground profile \"" : L"Profile \"") +
                         p->name().GetString() + L"\" of \"" + (a ? a->name().GetString() : L"?") +
                         L"\": " + std::to_wstring(p->pviCount()) + L" PVIs, stations " +
                         fixed(station(p->startStation()), 3) + L" to " +
                         fixed(station(p->endStation()), 3) + L", elevations " +
                         fixed(p->minElevation(), 3) + L" to " + fixed(p->maxElevation(), 3));
    for (int i = 0; !ground && i < p->pviCount(); ++i) {
        const TqRsProfilePVI* pvi = p->pviAt(i);
        std::wstring line = L"  PVI " + std::to_wstring(i + 1) + L" at station " +
                            fixed(station(pvi->station()), 3) + L", elevation " +
                            fixed(pvi->elevation(), 3);
        if (i > 0) line += L", grade in " + fixed(pvi->gradeIn(), 5);
        int visibility = 0, useInReport = 0, type = 0, condition = 0;
        double st = 0, el = 0, lengthProjection = 0, l1 = 0, l2 = 0, radius = 0, shift = 0;
        ZcGePoint2d through, plan;
        ZcGeCircArc2d circular;
        TqGeParabola parabolic, a1, a2;
        pvi->getData(visibility, useInReport, st, el, type, condition, lengthProjection, l1, l2,
                     radius, through, shift, plan, circular, parabolic, a1, a2);
        const wchar_t* side = pvi->gradeChange() < 0 ? L"crest" : L"sag";
        if (type == TqRsProfilePVI::kCurveParabolic)
            line += std::wstring(L", ") + side + L" parabolic curve of length " +
                    fixed(parabolic.lengthProj(), 3);
        else if (type == TqRsProfilePVI::kCurveCircular)
            line += std::wstring(L", ") + side + L" circular curve of radius " +
                    fixed(circular.radius(), 3);
        run.report.push_back(line);
    }
    if (a) a->close();
}

}  // namespace dozuv::road
