#include "hostroadprofiles.h"

#include <algorithm>
#include <string>

#include "hostroaddrawing.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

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
        const ZcDbObjectId styleId = TqPfStyleManager::styleStandardIfAny(style, db);
        if (styleId.isNull()) continue;
        if (!labels.append(type, styleId)) continue;
    }
}

ZcDbObjectId designStyle(ZcDbDatabase* db) {
    return TqPfStyleManager::styleStandardIfAny(TqPf::kStyleProfile, db);
}

ZcDbObjectId groundStyle(ZcDbDatabase* db) {
    constexpr const wchar_t* kName = L"Земля";
    {
        ZcDbObjectPointer<TqDbTreeNode> node(TqPfStyleManager::styleRoot(TqPf::kStyleProfile, db),
                                             ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        for (int i = 0; i < node->count(); ++i) {
            CString key;
            ZcDbObjectId id;
            if (node->at(i, key, id) && key.CompareNoCase(kName) == 0) return id;
        }
    }
    const ZcDbObjectId id = TqPfStyleManager::createDefault(TqPf::kStyleProfile, kName, db);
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
