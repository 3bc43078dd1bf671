#include "dozuvsurveydemo.h"

#include <cmath>

#include "tqobjects/tqdbbreak.h"
#include "tqobjects/tqdbentities.h"
#include "tqobjects/tqdbleader.h"
#include "tqobjects/tqdbpoint.h"
#include "tqobjects/tqdbswitch.h"
#include "wincore/format.h"
#include "zrx/db.h"

namespace {

bool appendSurveyEntity(ZcDbDatabase* db, ZcDbEntity* e) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(e) != Zcad::eOk) {
        delete e;
        return false;
    }
    e->close();
    return true;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvSurveyDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || !TqDbPoint::desc() || !TqDbSwitch::desc() || !TqDbEntities::desc()) return -1;
    int added = 0;
    // One point of each marker kind along a row, with number, elevation and
    // description; the last two with circle, square and fill decorations.
    const wchar_t* descriptions[] = {L"колодец", L"опора", L"репер", L"угол", L"пикет", L"ГГС"};
    for (int kind = 0; kind <= 5; ++kind) {
        auto* p = new TqDbPoint();
        p->setDatabaseDefaults(db);
        p->SetMarkerPosition(ZcGePoint3d(kind * 25.0, 0.0, 0.0));
        p->SetMarkerType(kind);
        p->SetMarkerSize(3.0);
        p->SetMarkerCircle(kind >= 3);
        p->SetMarkerSquare(kind == 4 || kind == 1);
        p->SetMarkerFill(kind == 3);
        p->SetDescNumber(101 + kind);
        p->SetDescElevation(152.4 + kind * 0.375);
        p->setLocalPrecison(2);
        p->SetDescText(descriptions[kind]);
        p->SetName(wc::format(L"ГТ-%d", kind + 1).c_str());
        run.report.push_back(wc::format(L"  point %d: kind %d, elevation %s, \"%s\"",
                                        p->GetDescNumber(), p->GetMarkerType(), p->elevationText(),
                                        p->GetDescText()));
        if (appendSurveyEntity(db, p)) ++added;
    }
    // A point whose description block was dragged away: the leader with its
    // arrowhead stops at the box around the text; and one turned by 30°.
    auto* far = new TqDbPoint();
    far->setDatabaseDefaults(db);
    far->SetMarkerPosition(ZcGePoint3d(0.0, -40.0, 0.0));
    far->SetDescPosition(ZcGePoint3d(30.0, -25.0, 0.0));
    far->SetDescNumber(201);
    far->SetDescElevation(149.875);
    far->SetDescText(L"вынесенная подпись");
    if (appendSurveyEntity(db, far)) ++added;
    auto* turned = new TqDbPoint();
    turned->setDatabaseDefaults(db);
    turned->SetMarkerPosition(ZcGePoint3d(90.0, -40.0, 0.0));
    // Turning a point about its own description block only turns the block.
    turned->transformBy(
        ZcGeMatrix3d::rotation(M_PI / 6, ZcGeVector3d::kZAxis, turned->GetDescPosition()));
    turned->SetDescNumber(202);
    turned->SetDescText(L"повернутая подпись");
    run.report.push_back(wc::format(L"  point 202: text rotation %.1f°",
                                    turned->GetDescTextRotate() * 180.0 / M_PI));
    if (appendSurveyEntity(db, turned)) ++added;

    // A simple switch 1/11 and a cross-over with four arms, offset lines and
    // joined ends, its marker on a pole.
    auto* simple = new TqDbSwitch(ZcGePoint3d(40.0, -90.0, 0.0));
    simple->setDatabaseDefaults(db);
    simple->setAngleA(M_PI);
    simple->setLengthA(15.0);
    simple->setAngleB(0.0);
    simple->setLengthB(30.0);
    simple->setAngleC(-1.0 / 11);
    simple->setLengthC(30.0);
    simple->setLengthD(0.0);
    simple->setNumber(L"7");
    simple->setRailType(TqDbSwitch::kRailP65);
    run.report.push_back(wc::format(L"  switch 7: mark %s, rail %s", simple->markString(),
                                    TqDbSwitch::railTypeName(simple->railType())));
    if (appendSurveyEntity(db, simple)) ++added;
    auto* cross = new TqDbSwitch(ZcGePoint3d(120.0, -90.0, 0.0));
    cross->setDatabaseDefaults(db);
    cross->setSwitchType(TqDbSwitch::kSwitchDouble);
    cross->setAngleA(M_PI);
    cross->setLengthA(20.0);
    cross->setAngleB(0.0);
    cross->setLengthB(20.0);
    cross->setAngleC(-0.25);
    cross->setLengthC(20.0);
    cross->setAngleD(M_PI - 0.25);
    cross->setLengthD(20.0);
    cross->setOffsetLines(true);
    cross->setJoinEnds(true);
    cross->setShowMarker(true);
    cross->setMarkerDistance(4.0);
    cross->setMarkerRadius(1.5);
    cross->setMarkerHeight(5.0);
    cross->setNumber(L"9");
    run.report.push_back(wc::format(L"  switch 9: mark %s, four arms", cross->markString()));
    if (appendSurveyEntity(db, cross)) ++added;

    // A break of the track turning by 12°, and a collection that owns a
    // break, a circle and a text and draws them as one entity.
    auto* corner = new TqDbBreak();
    corner->setDatabaseDefaults(db);
    corner->set(ZcGePoint3d(80.0, -90.0, 0.0), M_PI, M_PI - 12 * M_PI / 180, 0.8,
                ZcGeVector3d::kZAxis);
    run.report.push_back(wc::format(L"  break: turn %.1f°", corner->turnAngle() * 180.0 / M_PI));
    if (appendSurveyEntity(db, corner)) ++added;
    auto* group = new TqDbEntities();
    group->setDatabaseDefaults(db);
    auto* ring = new ZcDbCircle(ZcGePoint3d(160.0, -40.0, 0.0), ZcGeVector3d::kZAxis, 6.0);
    ring->setColorIndex(5);
    group->append(ring);
    group->append(
        new TqDbBreak(ZcGePoint3d(160.0, -40.0, 0.0), 0.0, 0.0, 1.0, ZcGeVector3d::kZAxis));
    auto* label = new ZcDbText(ZcGePoint3d(152.0, -52.0, 0.0), L"группа", db->textstyle(), 3.0);
    label->setColorIndex(1);
    group->append(label);
    run.report.push_back(wc::format(L"  collection of %d members", group->count()));
    if (appendSurveyEntity(db, group)) ++added;

    // Leaders: an arrow to a shelf with the well's name above it, and a dot
    // to a bubble with two texts across its diameter.
    const struct {
        TqDbLeader::Type type;
        TqDbLeader::Marker marker;
        const wchar_t *up, *down;
        ZcGePoint2d from, bend, to;
    } leaders[] = {
        {TqDbLeader::kLineOneTxt, TqDbLeader::kIsArrow, L"К-12", L"", ZcGePoint2d(25.0, 0.0),
         ZcGePoint2d(35.0, 15.0), ZcGePoint2d(45.0, 15.0)},
        {TqDbLeader::kCircleTwoTxt, TqDbLeader::kIsCircle, L"7", L"2", ZcGePoint2d(120.0, -90.0),
         ZcGePoint2d(125.0, -70.0), ZcGePoint2d(135.0, -65.0)},
    };
    for (const auto& l : leaders) {
        auto* leader = new TqDbLeader();
        leader->setDatabaseDefaults(db);
        ZcDbPolyline path;
        path.addVertexAt(0, l.from);
        path.addVertexAt(1, l.bend);
        path.addVertexAt(2, l.to);
        leader->setPolyLine(&path);
        leader->setType(l.type);
        leader->setTypeArrow(l.marker);
        leader->setUpString(l.up);
        leader->setDownString(l.down);
        leader->addTag(L"объект", l.up);
        run.report.push_back(wc::format(L"  leader %s: %s, %s", l.up, TqDbLeader::typeName(l.type),
                                        TqDbLeader::markerName(l.marker)));
        if (appendSurveyEntity(db, leader)) ++added;
    }
    return added;
}
