#include "dozuvstylesdemo.h"

#include "dozuvdemomodelspace.h"

#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstnames.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbdatastorage.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstyles/tqgeintersection.h"
#include "tqstyles/tqstconnections.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "tqstyles/tqststylesapp.h"
#include "tqstyles/tqdbcurvedecorator.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqobjects/tqdbbreak.h"
#include "tqobjects/tqdbswitch.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentityswitch.h"
#include "tqstyles/tqstcurvestations.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqutilities/tqutoutputscale.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqstyles/tqstvalue.h"
#include "wincore/codepage.h"
#include <fstream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>

#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/ed.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// A style as the demonstration needs it: a name.
class DemoStyle : public TqDbStyleObject {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
ZcRxClass* DemoStyle::gpDesc = nullptr;

// A survey mark that carries a style: a ring with a cross at its position.
class DemoStyledMark : public TqDbStyleEntity {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    CString objectTypeName() const override { return L"Демонстрационный знак"; }
    ZcGePoint3d position;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        const Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
        if (es != Zcad::eOk) return es;
        filer->writePoint3d(position);
        return filer->filerStatus();
    }
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        const Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
        if (es != Zcad::eOk) return es;
        filer->readPoint3d(&position);
        return filer->filerStatus();
    }

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override {
        assertReadEnabled();
        ZcGiWorldGeometry& g = mode->geometry();
        g.circle(position, 4.0, ZcGeVector3d::kZAxis);
        const ZcGeVector3d dx(6, 0, 0), dy(0, 6, 0);
        const ZcGePoint3d h[2] = {position - dx, position + dx};
        const ZcGePoint3d v[2] = {position - dy, position + dy};
        g.polyline(2, h);
        g.polyline(2, v);
        return true;
    }
};
ZcRxClass* DemoStyledMark::gpDesc = nullptr;

const GUID kDesignProject = {0x5eed0001, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
const GUID kOtherProject = {0x5eed0002, 0x0003, 0x0004, {8, 7, 6, 5, 4, 3, 2, 1}};

// The style module's own classes are registered by its entry when it is
// loaded; the demonstration adds its two classes on them.
void registerClasses() {
    zrx::registerClassOnce(
        DemoStyle::gpDesc, L"DzDemoStyle", L"TqDbStyleObject", 33, 55, 1,
        [] { return static_cast<ZcRxObject*>(new DemoStyle()); }, L"DZDEMOSTYLE", L"dozuv");
    zrx::registerClassOnce(
        DemoStyledMark::gpDesc, L"DzDemoStyledMark", L"TqDbStyleEntity", 33, 55, 1,
        [] { return static_cast<ZcRxObject*>(new DemoStyledMark()); }, L"DZDEMOSTYLEDMARK",
        L"dozuv");
    zcrxBuildClassHierarchy();
}

// Adds what `draw` recorded to model space; the count added, -1 when model
// space cannot be opened (the recorded entities are then deleted).
int addCaptured(ZcDbDatabase* db, TqGiWorldDraw& draw) {
    ZcDbVoidPtrArray captured;
    draw.entityArray(captured);
    return dozuvAddToModelSpace(db, captured);
}

}  // namespace

int dozuvAddToModelSpace(ZcDbDatabase* db, const ZcDbVoidPtrArray& entities) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk) {
        for (void* p : entities) delete static_cast<ZcDbEntity*>(p);
        return -1;
    }
    int added = 0;
    for (void* p : entities) {
        auto* entity = static_cast<ZcDbEntity*>(p);
        // A hatch is drawn from its evaluated loops, made while it can still be written.
        if (auto* solid = ZcDbHatch::cast(entity)) solid->evaluateHatch();
        if (ms->appendZcDbEntity(entity) == Zcad::eOk) {
            entity->close();
            ++added;
        } else {
            delete entity;
        }
    }
    return added;
}

extern "C" __attribute__((visibility("default"))) int dozuvStyledDemo(
    ZcDbDatabase* db, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    registerClasses();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);

    auto* style = new DemoStyle();
    style->setName(L"Основной");
    ZcDbObjectId styleId;
    if (db->addZcDbObject(styleId, style) != Zcad::eOk) {
        delete style;
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        return -1;
    }
    style->close();

    auto* mark = new DemoStyledMark();
    mark->setDatabaseDefaults(db);
    mark->setColorIndex(1);
    mark->setName(L"Репер 7");
    mark->setDescription(L"знак у моста");
    mark->setNumber(7);
    mark->setHasProject(true);
    mark->setProjectGUID(kDesignProject);
    mark->setStyleId(styleId);
    ZcDbObjectId markId;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(markId, mark) != Zcad::eOk) {
            delete mark;
            zcdbHostApplicationServices()->setWorkingDatabase(previous);
            return -1;
        }
    }
    // Entering the style's list needs the entity's id, so it enters again
    // once in the drawing, as the style module's database reactor does.
    mark->appendStyleReferences();
    const bool frozen = mark->createDrawBlock();
    mark->position = ZcGePoint3d(30, 0, 0);
    mark->recordGraphicsModified();

    // The listing goes to the command line; the report starts on a new line after it.
    mark->list();
    report->push_back(L"");
    mark->close();
    {
        ZcDbObjectPointer<TqDbStyleObject> s(styleId, ZcDb::kForRead);
        report->push_back(L"  the style \"Основной\" lists " +
                          std::to_wstring(s->referenceEntityCount()) + L" entity");
    }
    report->push_back(frozen ? L"  the mark's graphics frozen in an anonymous block"
                             : L"  no draw block was made");

    // Another project is active: the mark explodes into its frozen block.
    int active = 0;
    GUID activeProject{};
    tqutGetProjectData(active, activeProject);
    tqutSetProjectData(1, kOtherProject);
    ZcDbVoidPtrArray pieces;
    int added = 1;
    {
        ZcDbObjectPointer<TqDbStyleEntity> m(markId, ZcDb::kForRead);
        const std::size_t before = [&] {
            ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
            return ms->entityIds().size();
        }();
        m->explode(pieces);
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
        const std::size_t inserted = ms->entityIds().size() - before;
        report->push_back(L"  exploded outside its project: " + std::to_wstring(pieces.length()) +
                          L" entities returned, " + std::to_wstring(inserted) +
                          L" block reference inserted at the origin");
        added += static_cast<int>(inserted);
    }
    for (void* p : pieces) delete static_cast<ZcDbEntity*>(p);
    tqutSetProjectData(active, activeProject);
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    return added;
}

extern "C" __attribute__((visibility("default"))) int dozuvLabelPrimitivesDemo(
    ZcDbDatabase* db, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    TqGiWorldDraw::rxInit();
    TqGiWorldDraw draw;
    ZcGiSubEntityTraits& traits = draw.subEntityTraits();
    constexpr double kAngle = 0.3927;  // 22.5°
    for (int kind = 1; kind <= 17; ++kind) {
        const ZcGePoint3d p(12.0 * ((kind - 1) % 6), -12.0 * ((kind - 1) / 6), 0);
        traits.setColor(static_cast<std::uint16_t>(1 + kind % 6));
        ZcGePoint3d connection;
        tqstDrawArrow(&draw, kind, p, 4.0, kAngle, connection, true, 1.0);
        const ZcGePoint3d leader[2] = {
            connection, connection + ZcGeVector3d(std::cos(kAngle), std::sin(kAngle), 0) * 5.0};
        draw.geometry().polyline(2, leader);
    }
    traits.setColor(7);
    ZcCmColor red, white;
    red.setRGB(255, 0, 0);
    white.setRGB(255, 255, 255);
    const bool noWipeout = false;
    const wchar_t* texts[2] = {L"Прямоугольная рамка", L"Скруглённая\\Pрамка"};
    for (int border = 0; border < 2; ++border) {
        ZcDbMText text;
        text.setContents(texts[border]);
        text.setTextHeight(2.0);
        text.setAttachment(ZcDbMText::kMiddleCenter);
        text.setLocation(ZcGePoint3d(15 + 40 * border, -45, 0));
        tqstDrawMTextBorder(&draw, &text, border, 1.0, true, false, red, ZcDbObjectId::kNull, 50,
                            noWipeout, white);
        tqstDrawMText(&draw, &text);
    }
    tqstDrawBoundBorder(&draw, ZcGeBoundBlock2d(ZcGePoint2d(-5, -65), ZcGePoint2d(15, -55)), 2.0, 1,
                        1.0, true, false, red, ZcDbObjectId::kNull, 50, noWipeout, white);
    ZcDbHatch hatch;
    hatch.setPattern(ZcDbHatch::kPreDefined, L"solid");
    ZcGePoint2dArray square, half;
    ZcGeDoubleArray flat, bulged;
    for (const ZcGePoint2d& q :
         {ZcGePoint2d(30, -65), ZcGePoint2d(34, -65), ZcGePoint2d(34, -61), ZcGePoint2d(30, -61)}) {
        square.append(q);
        flat.append(0.0);
    }
    half.append(ZcGePoint2d(40, -63));
    half.append(ZcGePoint2d(44, -63));
    bulged.append(1.0);
    bulged.append(0.0);
    hatch.appendLoop(2, square, flat);
    hatch.appendLoop(2, half, bulged);
    traits.setColor(5);
    tqstDrawHatch(&draw, &hatch);

    const int added = addCaptured(db, draw);
    if (added < 0) return -1;
    report->push_back(L"  17 arrow kinds, 2 framed texts, a rounded box and a solid hatch");
    return added;
}

// Direction arrows along a line, crosses by PDSIZE and by size, and the four
// marker symbols with their frames, recorded and added to the drawing.
extern "C" __attribute__((visibility("default"))) int dozuvMarkerStylesDemo(
    ZcDbDatabase* db, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    TqGiWorldDraw::rxInit();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    TqGiWorldDraw draw;
    draw.subEntityTraits().setColor(3);
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0));
    TqDbObjectStyle::worldDrawArrow(&draw, line, nullptr, 3, 10, 2);
    draw.subEntityTraits().setColor(1);
    for (int i = 0; i < 4; ++i)
        TqDbObjectStyle::worldDrawCross(&draw, ZcGePoint3d(20 + 20 * i, 20, 0), nullptr, 2 + i);
    TqDbMarkerStyle style;
    style.setMarkerSizeType(TqSt::kMarkerSizeAbsolute);
    style.setMarkerSize(8);
    for (int t = 1; t <= 4; ++t) {
        style.setMarkerType(TqSt::MarkerType(t));
        style.setAdditionalMarkerType(static_cast<unsigned char>(t % 4));
        style.drawMarkerAtPosition(&draw, ZcGePoint3d(20 * t, -20, 0), 0.3);
    }
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    const int added = addCaptured(db, draw);
    if (added < 0) return -1;
    report->push_back(L"  3 direction arrows, 4 crosses and 4 marker symbols with their frames");
    return added;
}

namespace {

ZcDbObjectId rootEntry(ZcDbDatabase* db, const wchar_t* key) {
    ZcDbObjectId rootId, id;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
        if (named.openStatus() != Zcad::eOk || named->getAt(L"VELMORA", rootId) != Zcad::eOk)
            return id;
    }
    ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
    if (root.openStatus() == Zcad::eOk) root->getAt(key, id);
    return id;
}

// One line per entry of the node, nested nodes below their entry.
int listNode(const ZcDbObjectId& id, const std::wstring& indent,
             std::vector<std::wstring>* report) {
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return 0;
    int listed = 1;
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId child;
        node->at(i, key, child);
        std::wstring line = indent + L"\"" + key.GetString() + L"\"";
        bool nested = false;
        {
            ZcDbObjectPointer<ZcDbObject> object(child, ZcDb::kForRead);
            if (object.openStatus() != Zcad::eOk) {
                line += L" (cannot be opened)";
            } else if (auto* sub = TqDbTreeNode::cast(object.object())) {
                line += L": node \"" + std::wstring(sub->caption().GetString()) + L"\", mark " +
                        std::to_wstring(sub->data());
                nested = true;
            } else if (auto* style = TqDbStyleObject::cast(object.object())) {
                line += L": " + std::wstring(object->isA()->name()) + L" \"" +
                        style->name().GetString() + L"\"";
            } else {
                line += L": " + std::wstring(object->isA()->name());
            }
        }
        report->push_back(line);
        if (nested) listed += listNode(child, indent + L"  ", report);
    }
    return listed;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int dozuvStylesTreeDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>*, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    ZcApDocument* doc = tqstGetDocument(db);
    const int version = tqstDrawingVersion(doc);
    if (rootEntry(db, L"DRAWING_VERSION").isNull() && rootEntry(db, L"Objects").isNull()) {
        report->push_back(L"  the drawing has no root \"VELMORA\"");
        return -1;
    }
    report->push_back(L"  data version " + std::to_wstring(version) +
                      (tqstIsDrawingValid(doc) ? L", usable" : L", not usable by this build"));
    int listed = 0;
    for (const wchar_t* key : {L"Objects", L"Documents", L"Styles"}) {
        const ZcDbObjectId id = rootEntry(db, key);
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) {
            report->push_back(L"  " + std::wstring(key) + L": missing");
            continue;
        }
        report->push_back(L"  " + std::wstring(key) + L": node \"" + node->caption().GetString() +
                          L"\", mark " + std::to_wstring(node->data()) + L", " +
                          std::to_wstring(node->count()) + L" entr" +
                          (node->count() == 1 ? L"y" : L"ies"));
        node.close();
        listed += listNode(id, L"    ", report);
    }
    return listed;
}

extern "C" __attribute__((visibility("default"))) int dozuvStyleAddDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>* args, std::vector<std::wstring>* report) {
    if (!db || !args || !report || args->size() != 2) return -1;
    const ZcDbObjectId stylesId = rootEntry(db, L"Styles");
    ZcDbObjectPointer<TqDbTreeNode> styles(stylesId, ZcDb::kForWrite);
    if (styles.openStatus() != Zcad::eOk) {
        report->push_back(L"  the drawing has no node \"Styles\"");
        return -1;
    }
    const CString key((*args)[0].c_str());
    if (styles->isKeyExist(key)) {
        report->push_back(L"  the key \"" + (*args)[0] + L"\" is taken");
        return -1;
    }
    auto* style = new TqDbMarkerStyle();
    style->setName((*args)[1].c_str());
    ZcDbObjectId id;
    if (db->addZcDbObject(id, style) != Zcad::eOk) {
        delete style;
        return -1;
    }
    style->close();
    if (styles->setAt(key, id, true) < 0) {
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return -1;
    }
    report->push_back(L"  marker style \"" + (*args)[1] + L"\" under the key \"" + (*args)[0] +
                      L"\"");
    return 1;
}

extern "C" __attribute__((visibility("default"))) int dozuvDrawingVersionDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>* args, std::vector<std::wstring>* report) {
    if (!db || !args || !report) return -1;
    int set = 0;
    if (!args->empty()) {
        const std::wstring& text = (*args)[0];
        std::size_t used = 0;
        long long value = 0;
        try {
            value = std::stoll(text, &used);
        } catch (...) {
            used = 0;
        }
        if (used == 0 || used != text.size() || value < INT32_MIN || value > INT32_MAX) {
            report->push_back(L"  \"" + text + L"\" is no 32-bit integer");
            return -1;
        }
        ZcDbObjectPointer<ZcDbXrecord> record(rootEntry(db, L"DRAWING_VERSION"), ZcDb::kForWrite);
        if (record.openStatus() != Zcad::eOk) {
            report->push_back(L"  the drawing has no record \"DRAWING_VERSION\"");
            return -1;
        }
        resbuf* data = zcutBuildList(90, static_cast<int>(value), 0);
        record->setFromRbChain(data);
        zcutRelRb(data);
        set = 1;
    }
    ZcApDocument* doc = tqstGetDocument(db);
    report->push_back(L"  data version " + std::to_wstring(tqstDrawingVersion(doc)) +
                      (tqstIsDrawingValid(doc) ? L", usable: a save stamps it 43"
                                               : L", not usable: a save leaves it"));
    return set;
}

extern "C" __attribute__((visibility("default"))) int dozuvSmartSortDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>* args, std::vector<std::wstring>* report) {
    if (!db || !args || !report || args->empty()) return -1;
    ZcArray<CString> natural, alphabetical;
    ZcArray<int> positions;
    for (std::size_t i = 0; i < args->size(); ++i) {
        natural.append(CString((*args)[i].c_str()));
        alphabetical.append(CString((*args)[i].c_str()));
        positions.append(static_cast<int>(i) + 1);
    }
    tqstSmartSort(natural);
    tqstSortNameNumber(positions, alphabetical);
    auto joined = [](const ZcArray<CString>& names) {
        std::wstring text;
        for (int i = 0; i < names.length(); ++i)
            text += (i ? L", " : L"") + std::wstring(names[i].GetString());
        return text;
    };
    report->push_back(L"  natural order: " + joined(natural));
    report->push_back(L"  alphabetical order: " + joined(alphabetical));
    std::wstring from;
    for (int i = 0; i < positions.length(); ++i)
        from += (i ? L", " : L"") + std::to_wstring(positions[i]);
    report->push_back(L"  alphabetical order by given position: " + from);
    return 0;
}

extern "C" __attribute__((visibility("default"))) int dozuvPaletteDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>* args, std::vector<std::wstring>* report) {
    if (!db || !args || !report || args->size() != 2) return -1;
    int type = 0, count = 0;
    try {
        type = std::stoi((*args)[0]);
        count = std::stoi((*args)[1]);
    } catch (...) {
        report->push_back(L"  the palette type and the count are whole numbers");
        return -1;
    }
    ZcArray<ZcCmColor> colors;
    if (count > 2000 || !tqstGetColorPalette(type, count, colors)) {
        report->push_back(L"  no palette: a type 0 to 6 and a count 1 to 2000");
        return -1;
    }
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk) return -1;
    // One square per colour, ten to a row, under what the drawing holds.
    double row = 0;
    for (const ZcDbObjectId& id : ms->entityIds()) {
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
        ZcDbExtents extents;
        if (e.openStatus() == Zcad::eOk && e->getGeomExtents(extents) == Zcad::eOk)
            row = std::min(row, extents.minPoint().y - 16.0);
    }
    int added = 0;
    for (int i = 0; i < colors.length(); ++i) {
        auto* square = new ZcDbHatch();
        square->setPattern(ZcDbHatch::kPreDefined, L"SOLID");
        const double x = 10.0 * (i % 10), y = row - 10.0 * (i / 10);
        ZcGePoint2dArray corners;
        ZcGeDoubleArray bulges;
        for (const ZcGePoint2d& q : {ZcGePoint2d(x, y), ZcGePoint2d(x + 9, y),
                                     ZcGePoint2d(x + 9, y + 9), ZcGePoint2d(x, y + 9)}) {
            corners.append(q);
            bulges.append(0.0);
        }
        square->appendLoop(2, corners, bulges);
        square->setColor(colors[i]);
        square->evaluateHatch();
        if (ms->appendZcDbEntity(square) == Zcad::eOk) {
            square->close();
            ++added;
        } else {
            delete square;
        }
    }
    const ZcCmColor& first = colors[0];
    const ZcCmColor& last = colors[colors.length() - 1];
    report->push_back(L"  palette " + std::to_wstring(type) + L": " + std::to_wstring(count) +
                      L" colour(s) from (" + std::to_wstring(first.red()) + L", " +
                      std::to_wstring(first.green()) + L", " + std::to_wstring(first.blue()) +
                      L") to (" + std::to_wstring(last.red()) + L", " +
                      std::to_wstring(last.green()) + L", " + std::to_wstring(last.blue()) + L")");
    return added;
}

extern "C" __attribute__((visibility("default"))) int dozuvAlignmentPlanDemo(
    ZcDbDatabase* db, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    TqGiWorldDraw::rxInit();
    // A right-hand curve of radius 100 turning 0.5 rad between two 50 m
    // clothoids, each element starting where the one before it ends.
    TqRsAlignmentPlan plan;
    auto* first = new TqRsPlanEntityTangent(ZcGePoint2d(-100, 0), ZcGePoint2d(0, 0));
    plan.append(first);
    auto* in = new TqRsPlanEntitySpiral(ZcGePoint2d(0, 0), 1e20, 0, 100, 50, 0);
    plan.append(in);
    const ZcGePoint2d inEnd = in->endPoint();
    const double inDirection = in->endDirection();
    const ZcGePoint2d centre =
        inEnd + 100 * ZcGeVector2d(std::sin(inDirection), -std::cos(inDirection));
    const ZcGeVector2d radial = (inEnd - centre).rotateBy(-0.5);
    auto* curve = new TqRsPlanEntityCurve(inEnd, centre, centre + radial, 1);
    plan.append(curve);
    const double curveDirection = curve->endDirection();
    auto* out = new TqRsPlanEntitySpiral(TqGeSpiral(
        curve->endPoint(), ZcGeVector2d(std::cos(curveDirection), std::sin(curveDirection)), 100,
        1e20, 50, 0));
    plan.append(out);
    const double outDirection = out->endDirection();
    plan.append(new TqRsPlanEntityTangent(
        out->endPoint(),
        out->endPoint() + 100 * ZcGeVector2d(std::cos(outDirection), std::sin(outDirection))));

    TqGiWorldDraw draw;
    static const wchar_t* const kKinds[] = {L"tangent", L"curve", L"spiral"};
    static const int kColours[] = {7, 1, 3};
    double station = 0;
    for (int i = 0; i < plan.count(); ++i) {
        const TqRsPlanEntity* element = plan.at(i);
        const int kind = element->type();
        draw.subEntityTraits().setColor(static_cast<std::uint16_t>(kColours[kind]));
        element->draw(&draw);
        // A tick across the alignment at every 50 m of plan station.
        const double length = element->length();
        draw.subEntityTraits().setColor(2);
        for (double s = std::ceil(station / 50) * 50; s <= station + length; s += 50) {
            const ZcGePoint2d left = element->pointLocation(s - station, -4);
            const ZcGePoint2d right = element->pointLocation(s - station, 4);
            if (TqRsPlanEntity::isUnset(left) || TqRsPlanEntity::isUnset(right)) continue;
            const ZcGePoint3d tick[2] = {ZcGePoint3d(left.x, left.y, 0),
                                         ZcGePoint3d(right.x, right.y, 0)};
            draw.geometry().polyline(2, tick);
        }
        wchar_t line[160];
        std::swprintf(line, 160, L"  %d %ls: stations %.3f to %.3f, length %.3f", element->number(),
                      kKinds[kind], element->startStation(), element->endStation(), length);
        report->push_back(line);
        station += length;
    }
    // The point of intersection of the curve's tangents and the lines to it.
    const ZcGePoint2d pi = curve->intersection();
    draw.subEntityTraits().setColor(4);
    const ZcGePoint3d legs[3] = {ZcGePoint3d(curve->startEasting(), curve->startNorthing(), 0),
                                 ZcGePoint3d(pi.x, pi.y, 0),
                                 ZcGePoint3d(curve->endEasting(), curve->endNorthing(), 0)};
    draw.geometry().polyline(3, legs);
    draw.geometry().circle(ZcGePoint3d(pi.x, pi.y, 0), 2, ZcGeVector3d::kZAxis);
    wchar_t measures[200];
    std::swprintf(measures, 200,
                  L"  curve: radius %.3f, angle %.4f, tangent %.3f, chord %.3f, bisectrix %.3f",
                  curve->radius(), curve->angle(), curve->tangent(), curve->chord(),
                  curve->bisectrix());
    report->push_back(measures);
    wchar_t total[80];
    std::swprintf(total, 80, L"  plan length %.3f", plan.endStation());
    report->push_back(total);

    // An approach straight meets the first tangent at a break, and a switch
    // stands where the plan ends: branch B runs straight on, C diverges to
    // the right at 1/9. Both go into the drawing as their host entities.
    const ZcGePoint2d approach(-150, -25);
    const ZcGePoint2d planStart = first->startPoint();
    draw.subEntityTraits().setColor(7);
    const ZcGePoint3d approachLine[2] = {ZcGePoint3d(approach.x, approach.y, 0),
                                         ZcGePoint3d(planStart.x, planStart.y, 0)};
    draw.geometry().polyline(2, approachLine);
    TqRsPlanEntityBreak angle(planStart, (planStart - approach).angle(), first->startDirection());
    const TqRsPlanEntity* last = plan.at(plan.count() - 1);
    TqRsPlanEntitySwitch turnout(last->endPoint(), 0);
    turnout.setSwitchType(static_cast<TqSt::SwitchType>(TqDbSwitch::kSwitchSimple));
    turnout.setSwitchNumber(L"1");
    turnout.setSwitchName(L"Стрелка 1");
    turnout.setBaseAngle(last->endDirection());
    turnout.setLengthA(15);
    turnout.setLengthB(30);
    turnout.setAngleC(std::atan(1.0 / 9));
    turnout.setLengthC(30);
    std::swprintf(measures, 200, L"  break at (%.3f, %.3f): turn %.4f, %ls", angle.startEasting(),
                  angle.startNorthing(), angle.angle(),
                  angle.isClockWise() ? L"clockwise" : L"counter-clockwise");
    report->push_back(measures);
    std::swprintf(measures, 200,
                  L"  switch %ls \"%ls\" at (%.3f, %.3f): branch C direction %.4f, azimuth %.4f",
                  turnout.switchNumber().GetString(), turnout.switchName().GetString(),
                  turnout.startEasting(), turnout.startNorthing(), turnout.directionC(),
                  turnout.azimuthC());
    report->push_back(measures);
    int added = addCaptured(db, draw);
    if (added < 0) return -1;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk) return added;
    for (ZcDbEntity* host : {angle.acadEntity(), turnout.acadEntity()}) {
        if (ms->appendZcDbEntity(host) != Zcad::eOk) {
            delete host;
            continue;
        }
        if (const TqDbSwitch* sign = TqDbSwitch::cast(host)) {
            std::swprintf(measures, 200, L"  host switch: mark %ls, %d arms",
                          sign->markString().GetString(), sign->armCount());
            report->push_back(measures);
        } else if (const TqDbBreak* dot = TqDbBreak::cast(host)) {
            std::swprintf(measures, 200, L"  host break: turn %.4f", dot->turnAngle());
            report->push_back(measures);
        }
        host->close();
        ++added;
    }
    return added;
}

extern "C" __attribute__((visibility("default"))) int dozuvDataPropertiesDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>*, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    TqRsDataPropertyBoolean project(L"Проектный");
    TqRsDataPropertyInteger category(L"Категория");
    category.domenAppend(1, L"магистральная");
    category.domenAppend(2, L"местная");
    category.setUseRange(true);
    category.setRangeMinimum(1);
    category.setRangeMaximum(5);
    TqRsDataPropertyDouble width(L"Ширина");
    width.setValueType(TqSt::kValueDistance);
    width.domenAppend(3.75, L"полоса");
    width.setDefaultValue(3.5);
    TqRsDataPropertyString cover(L"Покрытие");
    cover.setDescription(L"материал; верхний слой");
    cover.domenAppend(L"асфальт");
    cover.domenAppend(L"щебень");
    cover.setDomenType(TqSt::kDomenList);
    TqRsDataPropertyHyperlink sheet(L"Чертёж");
    sheet.domenAppend(L"plan.pdf", L"План");
    TqRsDataProperty* all[] = {&project, &category, &width, &cover, &sheet};
    int number = 1;
    for (TqRsDataProperty* p : all) {
        p->setNumber(number++);
        report->push_back(L"  " + std::wstring(p->propertyTypeString().GetString()) + L": " +
                          p->propertyToString().GetString());
        CString domain = p->domenToString();
        domain.Replace(L"\n", L"| ");
        report->push_back(L"    domain: " + std::wstring(domain.GetString()));
        report->push_back(
            L"    default shown as: " +
            std::wstring(p->valueToDisplayString(p->defaultValueVariant()).GetString()));
    }
    report->push_back(
        L"  " + std::wstring(category.valueToDisplayString(COleVariant(long(2))).GetString()) +
        L" reads back as " + std::to_wstring(category.displayStringToValue(L"2 - местная").lVal) +
        L"; 7 is " + (category.checkValueByRange(COleVariant(long(7))) ? L"in" : L"out of") +
        L" the range 1-5");
    report->push_back(L"  " +
                      std::wstring(width.valueToDisplayString(COleVariant(3.75)).GetString()) +
                      L"; \"Report|plan.pdf\" shows " +
                      sheet.valueToDisplayString(COleVariant(L"Report|plan.pdf")).GetString());
    return 0;
}

extern "C" __attribute__((visibility("default"))) int dozuvCurveStationsDemo(
    ZcDbDatabase* db, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    TqGiWorldDraw::rxInit();
    // Two straights, a half circle turning left and a last straight.
    auto* polyline = new ZcDbPolyline;
    polyline->addVertexAt(0, ZcGePoint2d(0, 0));
    polyline->addVertexAt(1, ZcGePoint2d(60, 0), 1.0);
    polyline->addVertexAt(2, ZcGePoint2d(60, 40));
    polyline->addVertexAt(3, ZcGePoint2d(0, 40));
    TqDbEntityDecorator entity(polyline);
    TqDbCurveDecorator curve(polyline);
    int lines = 0, arcs = 0;
    const int segments = tqgeGetCurveSegCount(polyline, &lines, &arcs);
    wchar_t line[200];
    std::swprintf(line, 200, L"  %ls (%ls, %ls): %d segments (%d straight, %d arc), %d vertices",
                  entity.entityTypeString().GetString(),
                  entity.entityLocalizationTypeString().GetString(),
                  entity.entityTypeDxfName(entity.entityType()).GetString(), segments, lines, arcs,
                  entity.vertexCount());
    report->push_back(line);
    std::swprintf(line, 200, L"  closed: %ls, plan length %.3f",
                  entity.isClosedString().GetString(), curve.length2d());
    report->push_back(line);
    ZcGePoint2d beside(75, 20);
    double station = 0, offset = 0;
    const bool found = tqgeConvertCurveStationOffset(polyline, station, offset, beside, false);
    ZcGePoint2d back;
    tqgeConvertCurveStationOffset(polyline, station, offset, back, true);
    std::swprintf(line, 200, L"  point (75, 20): station %.3f, offset %.3f%ls; back (%.3f, %.3f)",
                  station, offset, found ? L"" : L" (none)", back.x, back.y);
    report->push_back(line);

    TqGiWorldDraw draw;
    draw.subEntityTraits().setColor(2);
    ZcArray<double> ticks;
    curve.getPointDistArray(20, ticks);
    for (int i = 0; i < ticks.length(); ++i) {
        ZcGePoint2d left, right;
        double s = ticks[i], o = -3;
        tqgeConvertCurveStationOffset(polyline, s, o, left, true);
        o = 3;
        tqgeConvertCurveStationOffset(polyline, s, o, right, true);
        const ZcGePoint3d tick[2] = {ZcGePoint3d(left.x, left.y, 0),
                                     ZcGePoint3d(right.x, right.y, 0)};
        draw.geometry().polyline(2, tick);
    }
    draw.subEntityTraits().setColor(1);
    double footStation = station, zero = 0;
    ZcGePoint2d foot;
    tqgeConvertCurveStationOffset(polyline, footStation, zero, foot, true);
    const ZcGePoint3d normal[2] = {ZcGePoint3d(foot.x, foot.y, 0),
                                   ZcGePoint3d(beside.x, beside.y, 0)};
    draw.geometry().polyline(2, normal);
    draw.geometry().circle(ZcGePoint3d(beside.x, beside.y, 0), 1.5, ZcGeVector3d::kZAxis);
    std::swprintf(line, 200, L"  %d station ticks every 20 m", ticks.length());
    report->push_back(line);
    // The area the polyline closes, filled and measured as area statements
    // measure a hatch; the fill goes in first so the ticks show over it.
    auto* hatch = new ZcDbHatch;
    ZcGePoint2dArray corners;
    ZcGeDoubleArray bulges;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        ZcGePoint2d corner;
        double bulge = 0;
        polyline->getPointAt(i, corner);
        polyline->getBulgeAt(i, bulge);
        corners.append(corner);
        bulges.append(bulge);
    }
    hatch->setColorIndex(254);
    hatch->appendLoop(ZcDbHatch::kExternal, corners, bulges);
    hatch->evaluateHatch();
    TqDbEntityDecorator hatched(hatch);
    std::swprintf(line, 200, L"  %ls (%ls): area %.3f, perimeter %.3f",
                  hatched.entityTypeString().GetString(),
                  hatched.entityLocalizationTypeString().GetString(), hatched.area(),
                  hatched.perimeter());
    report->push_back(line);
    int added = 0;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(hatch) == Zcad::eOk) {
            hatch->close();
            ++added;
        } else {
            delete hatch;
        }
    }
    const int drawn = addCaptured(db, draw);
    if (drawn < 0) {
        delete polyline;
        return -1;
    }
    added += drawn;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(polyline) == Zcad::eOk) {
        polyline->close();
        ++added;
    } else {
        delete polyline;
    }
    return added;
}

extern "C" __attribute__((visibility("default"))) int dozuvValueGroupsDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>* args, std::vector<std::wstring>* report) {
    if (!db || !args || !report || args->size() < 2) return -1;
    int method = 0, groups = 0;
    ZcArray<double> values;
    try {
        method = std::stoi((*args)[0]);
        groups = std::stoi((*args)[1]);
        for (size_t i = 2; i < args->size(); ++i) values.append(std::stod((*args)[i]));
    } catch (...) {
        report->push_back(L"  the method, the group count and the values are numbers");
        return -1;
    }
    ZcArray<double> breaks;
    tqstСreateGroups(values, breaks, method, groups);
    std::wstring line = L"  breaks:";
    wchar_t text[64];
    for (double b : breaks) {
        std::swprintf(text, 64, L" %g", b);
        line += text;
    }
    if (breaks.isEmpty()) line += L" none (no values, a method outside 0-2 or no groups)";
    report->push_back(line);
    return 0;
}

extern "C" __attribute__((visibility("default"))) int dozuvSplineCrossingsDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>*, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    ZcGePoint3dArray quad, cubic, across;
    for (const ZcGePoint3d& p :
         {ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 10, 0), ZcGePoint3d(10, 0, 0)})
        quad.append(p);
    for (const ZcGePoint3d& p : {ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 10, 3),
                                 ZcGePoint3d(10, 10, 3), ZcGePoint3d(10, 0, 6)})
        cubic.append(p);
    across.append(ZcGePoint3d(-5, 2, 0));
    across.append(ZcGePoint3d(5, 2, 0));
    across.append(ZcGePoint3d(5, 12, 0));
    ZcDb2dPolyline quadratic(ZcDb::k2dQuadSplinePoly, quad);
    ZcDb3dPolyline raised(ZcDb::k3dCubicSplinePoly, cubic);
    const ZcGePlane ground(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis);
    auto show = [report](const wchar_t* what, Zcad::ErrorStatus es, const ZcGePoint3dArray& found) {
        std::wstring line = std::wstring(L"  ") + what + L": status " +
                            std::to_wstring(static_cast<int>(es)) + L",";
        wchar_t text[96];
        for (const ZcGePoint3d& p : found) {
            std::swprintf(text, 96, L" (%.3f, %.3f, %.3f)", p.x, p.y, p.z);
            line += text;
        }
        report->push_back(line);
    };
    ZcGePoint3dArray found;
    show(L"quadratic 2D spline polyline",
         TqGeIntersection::intPline(across, &quadratic, ZcDb::kOnBothOperands, nullptr, found),
         found);
    found.setLogicalLength(0);
    show(L"cubic 3D spline polyline from above",
         TqGeIntersection::intPline(across, &raised, ZcDb::kOnBothOperands, &ground, found), found);
    return 0;
}

// The general tree as the topographic module builds it: the set under the
// object-data root, a semantic registry and one property group; then the
// managers link a second circle, copy and read its values and drop them when
// it is erased.
static int showDataManagers(ZcDbDatabase* db, const ZcDbObjectId& setId,
                            const ZcDbObjectId& circleId, std::vector<std::wstring>* report) {
    ZcDbObjectId generalId, objectRoot, semanticRoot, groupRoot, registryId, groupId;
    {
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(db), ZcDb::kForWrite);
        if (styles.openStatus() != Zcad::eOk) {
            report->push_back(L"  no style tree: the data managers have nothing to find");
            return 1;
        }
        generalId = styles->create(TqSt::g_strGeneralKey, L"Общие данные", 0, false);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> general(generalId, ZcDb::kForWrite);
        objectRoot = general->create(TqSt::g_strObjectDataKey, L"Данные объектов", 0, true);
        semanticRoot = general->create(TqSt::g_strSemanticDataKey, L"Семантика", 0, false);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> root(objectRoot, ZcDb::kForWrite);
        root->setAt(L"Колодцы", setId, true);
    }
    auto* registry = new TqDbDataPropertySet(true);
    if (db->addZcDbObject(registryId, registry) != Zcad::eOk) {
        delete registry;
        return -1;
    }
    registry->setName(L"Реестр показателей");
    auto* material = new TqRsDataPropertyString(L"Материал");
    material->setDefaultValue(L"бетон");
    registry->append(material);
    registry->append(new TqRsDataPropertyInteger(L"Диаметр"));
    registry->append(new TqRsDataPropertyBoolean(L"Напорный"));
    registry->close();
    {
        ZcDbObjectPointer<TqDbTreeNode> root(semanticRoot, ZcDb::kForWrite);
        root->setAt(TqSt::g_strSemanticRegistryKey, registryId, true);
        groupRoot = root->create(TqSt::g_strSemanticGroupKey, L"Группы", 0, true);
    }
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForWrite);
        set->createStorage();
        set->updateStorage();
    }
    auto* group = new TqDbSemanticPropertyGroup();
    group->setName(L"Трубы");
    group->append(1);
    group->append(3);
    db->addZcDbObject(groupId, group);
    group->close();
    {
        ZcDbObjectPointer<TqDbTreeNode> root(groupRoot, ZcDb::kForWrite);
        root->setAt(L"Трубы", groupId, true);
    }

    TqStObjectDataManager* od = TqStObjectDataManager::instance();
    TqStSemanticDataManager* sd = TqStSemanticDataManager::instance();
    ZcDbObjectId secondId;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() != Zcad::eOk) return -1;
        auto* circle = new ZcDbCircle(ZcGePoint3d(6, 0, 0), ZcGeVector3d::kZAxis, 1.0);
        ms->appendZcDbEntity(secondId, circle);
        circle->close();
    }
    od->objectAppendPropertySet(secondId, setId);
    od->copyValue(circleId, secondId, setId, CString(), false);
    COleVariant value;
    auto text = [](const COleVariant& v) {
        if (v.vt == VT_BSTR) return std::wstring(v.bstrVal ? v.bstrVal : L"");
        if (v.vt == VT_I4) return std::to_wstring(v.lVal);
        if (v.vt == VT_I2) return std::to_wstring(v.iVal);
        return std::wstring(L"?");
    };
    od->getValue(secondId, setId, L"Глубина", value);
    report->push_back(L"  the second circle takes the first one's values: Глубина = " +
                      text(value));
    od->getValueForCaption(secondId, setId, L"Осмотрен", value);
    report->push_back(L"  Осмотрен as its caption: " + text(value));
    const bool grouped = sd->objectAppendPropertyGroup(secondId, groupId, db);
    sd->setValue(secondId, L"Материал", COleVariant(L"сталь"), false, db);
    ZcArray<int> numbers;
    sd->objectGetPropertyNumberArray(secondId, numbers);
    std::wstring listed;
    for (int i = 0; i < numbers.length(); ++i)
        listed += (i ? L", " : L"") + std::to_wstring(numbers[i]);
    report->push_back(std::wstring(L"  group Трубы ") + (grouped ? L"given" : L"refused") +
                      L": semantic numbers " + listed);
    od->getValue(secondId, registryId, L"Материал", value);
    report->push_back(L"  SD:Материал through the object-data manager = " + text(value));
    {
        ZcDbObjectPointer<ZcDbCircle> second(secondId, ZcDb::kForWrite);
        if (second.openStatus() == Zcad::eOk) second->erase();
    }
    const bool objectValues = od->getValue(secondId, setId, L"Глубина", value);
    const bool semanticValues = sd->getValue(secondId, L"Материал", value, db);
    numbers.setLogicalLength(0);
    sd->objectGetPropertyNumberArray(secondId, numbers);
    report->push_back(std::wstring(L"  erased: values ") +
                      (objectValues || semanticValues ? L"kept" : L"dropped") + L", links kept: " +
                      std::to_wstring(od->objectIsPropertySetExist(secondId, setId) ? 1 : 0) +
                      L" set, " + std::to_wstring(numbers.length()) + L" semantic");
    return 1;
}

extern "C" __attribute__((visibility("default"))) int dozuvPropertySetDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>*, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    auto* made = new TqDbDataPropertySet();
    ZcDbObjectId setId;
    if (db->addZcDbObject(setId, made) != Zcad::eOk) {
        delete made;
        return -1;
    }
    made->setName(L"Колодцы");
    auto* depth = new TqRsDataPropertyInteger(L"Глубина");
    depth->setUseRange(true);
    depth->setRangeMinimum(1);
    depth->setRangeMaximum(10);
    depth->setDefaultValue(3);
    made->append(depth);
    made->append(new TqRsDataPropertyBoolean(L"Осмотрен"));
    auto* note = new TqRsDataPropertyString(L"Примечание");
    note->setDefaultValue(L"нет");
    made->append(note);
    made->createStorage();
    const ZcDbObjectId storageId = made->storageId();
    made->close();

    ZcDbObjectId circleId;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() != Zcad::eOk) return -1;
        auto* circle = new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 2.0);
        ms->appendZcDbEntity(circleId, circle);
        circle->close();
    }
    ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForWrite);
    if (storage.openStatus() != Zcad::eOk) return -1;
    storage->appendObject(circleId);
    tqstLabelAppendConnection(L"GENERAL_OBJECT_DATA", circleId, setId, nullptr);
    COleVariant yes;
    yes.vt = VT_I2;
    yes.iVal = 1;
    const bool deep = storage->setValue(circleId, L"глубина", COleVariant(long(12)));
    storage->setValue(circleId, L"Глубина", COleVariant(long(7)));
    storage->setValue(circleId, L"Осмотрен", yes);
    report->push_back(std::wstring(L"  depth 12 is ") + (deep ? L"taken" : L"refused: range 1-10"));
    ZcDbObjectIdArray linked;
    tqstLabelGetConnectedIdArray(L"GENERAL_OBJECT_DATA", circleId, linked);
    report->push_back(L"  the circle links " + std::to_wstring(linked.length()) +
                      L" property set(s)");
    ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForRead);
    if (set.openStatus() != Zcad::eOk) return -1;
    report->push_back(L"  " + std::wstring(set->name().GetString()) + L" on the circle (" +
                      std::to_wstring(set->referenceEntityCount()) + L" object(s)):");
    for (int i = 0; i < set->count(); ++i) {
        const TqRsDataProperty* p = set->at(i);
        COleVariant value;
        storage->getValue(circleId, p->name(), value);
        report->push_back(L"    " + std::to_wstring(p->number()) + L" " +
                          p->nameForExpression().GetString() + L" = " +
                          p->valueToDisplayString(value).GetString());
    }
    // The managers open the set and its storage themselves.
    storage.close();
    set.close();
    return showDataManagers(db, setId, circleId, report);
}

namespace {
int demoExpressionValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (name.CompareNoCase(L"x") != 0) return 0;
    value = COleVariant(2.5);
    return 1;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int dozuvExpressionDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>* args, std::vector<std::wstring>* report) {
    if (!db || !args || !report || args->empty()) return -1;
    // The values reach the expressions as a label's would: through feature data.
    TqStFeatureData data;
    data.setFeatureGetValueFunc(&demoExpressionValue);
    data.valueAppend(tqstDefaultValue(TqSt::kValueDouble, L"x"), 1, 0, 0);
    auto* storage = new TqDbExpressionStorage();
    storage->initExpressionProperties(data, false);
    int evaluated = 0;
    for (std::size_t i = 0; i < args->size(); ++i) {
        TqRsExpression* e = storage->append(CString(L"E") + CString(std::to_wstring(i + 1)));
        e->setExpression(CString((*args)[i].c_str()));
        CString message;
        std::wstring line = L"  " + std::wstring(e->name().GetString()) + L" = " + (*args)[i];
        double value = 0.0;
        if (!e->isValid(&message)) {
            line += L": " + std::wstring(message.GetString());
        } else if (!e->getValue(value)) {
            line += L": does not evaluate";
        } else {
            wchar_t text[64];
            std::swprintf(text, 64, L"%.12g", value);
            line += L" -> " + std::wstring(text);
            if (e->isBooleanResult()) line += L" (yes/no)";
            ++evaluated;
        }
        report->push_back(line);
    }
    data.setExpressionStorage(storage, true);
    COleVariant shown;
    if (data.getValue(L"_E1", shown, nullptr) && shown.vt == VT_R8) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.12g", shown.dblVal);
        report->push_back(L"  the feature data offers " + std::to_wstring(data.valueCount()) +
                          L" value(s); _E1 through it = " + text);
    }
    return evaluated;
}

namespace {

// The quantity part of the general tree as the topographic module builds
// it, found or made: the registry with its storage and the group root.
bool quantityDemoTree(ZcDbDatabase* db, ZcDbObjectId& registryId, ZcDbObjectId& groupRoot) {
    ZcDbObjectId generalId, quantityRoot;
    {
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(db), ZcDb::kForWrite);
        if (styles.openStatus() != Zcad::eOk) return false;
        generalId = styles->at(TqSt::g_strGeneralKey);
        if (generalId.isNull())
            generalId = styles->create(TqSt::g_strGeneralKey, L"ОБЩЕЕ", 0, false);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> general(generalId, ZcDb::kForWrite);
        if (general.openStatus() != Zcad::eOk) return false;
        quantityRoot = general->at(TqSt::g_strQuantityDataKey);
        if (quantityRoot.isNull())
            quantityRoot =
                general->create(TqSt::g_strQuantityDataKey, L"Объемы материалов", 0, false);
    }
    ZcDbObjectPointer<TqDbTreeNode> root(quantityRoot, ZcDb::kForWrite);
    if (root.openStatus() != Zcad::eOk) return false;
    groupRoot = root->at(TqSt::g_strQuantityGroupKey);
    if (groupRoot.isNull())
        groupRoot = root->create(TqSt::g_strQuantityGroupKey, L"Группы материалов", 0, true);
    registryId = root->at(TqSt::g_strQuantityRegistryKey);
    if (!registryId.isNull()) return true;
    auto* registry = new TqDbQuantityDataRegistry();
    registry->setName(L"Реестр материалов");
    if (db->addZcDbObject(registryId, registry) != Zcad::eOk) {
        delete registry;
        return false;
    }
    registry->createStorage();
    registry->close();
    root->setAt(TqSt::g_strQuantityRegistryKey, registryId, true);
    return true;
}

std::wstring quantityDemoNumber(double value) {
    if (value == TqStValue::kUnsetDouble) return L".";
    wchar_t text[64];
    std::swprintf(text, 64, L"%.3f", value);
    return text;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int dozuvQuantityDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>* args, std::vector<std::wstring>* report) {
    if (!db || !args || !report || args->size() != 1) return -1;
    ZcDbObjectId registryId, groupRoot;
    if (!quantityDemoTree(db, registryId, groupRoot)) {
        report->push_back(L"  no style tree: the quantity manager has nothing to find");
        return -1;
    }
    struct Material {
        const wchar_t* name;
        const wchar_t* unit;
        TqSt::QuantityAttachType attach;
        double consumption;
        const wchar_t* expression;
    };
    const Material materials[] = {
        {L"Бордюр БР 100.30.15", L"м", TqSt::kQuantityAttachLength, 1.0, L""},
        {L"Плитка тротуарная", L"м2", TqSt::kQuantityAttachArea, 1.0, L""},
        {L"Люк смотровой", L"шт", TqSt::kQuantityAttachCount, 2.0, L""},
        {L"Щебень фр. 20-40", L"м3", TqSt::kQuantityAttachArea, 1.0, L"{Площадь}*0.15"},
    };
    auto* group = new TqDbQuantityDataGroup();
    group->setName(L"Тротуар");
    {
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite);
        if (registry.openStatus() != Zcad::eOk) {
            delete group;
            return -1;
        }
        if (registry->categoryNumber(L"Благоустройство") < 0)
            registry->categoryAppend(L"Благоустройство", -1);
        const int category = registry->categoryNumber(L"Благоустройство");
        for (const Material& m : materials) {
            TqRsQuantityDefinition* d =
                TqDbQuantityDataRegistry::createQuantity(m.name, registry.object());
            if (!d) continue;
            d->setCategoryNumber(category);
            d->setUnitString(m.unit);
            d->setQuantityUnit(m.attach == TqSt::kQuantityAttachCount ? TqSt::kQuantityUnitInteger
                                                                      : TqSt::kQuantityUnitReal);
            d->setDefaultQuantityAttachType(m.attach);
            d->setConsumption(m.attach, m.consumption);
            d->setExpression(m.attach, m.expression);
            group->append(d);
        }
        registry->updateStorage();
    }
    ZcDbObjectId groupId;
    if (db->addZcDbObject(groupId, group) != Zcad::eOk) {
        delete group;
        return -1;
    }
    group->close();
    {
        ZcDbObjectPointer<TqDbTreeNode> root(groupRoot, ZcDb::kForWrite);
        if (root.openStatus() == Zcad::eOk) root->setAt(L"Тротуар", groupId, true);
    }
    ZcDbObjectId outlineId;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() != Zcad::eOk) return -1;
        auto* outline = new ZcDbPolyline();
        outline->addVertexAt(0, ZcGePoint2d(0, 0));
        outline->addVertexAt(1, ZcGePoint2d(20, 0));
        outline->addVertexAt(2, ZcGePoint2d(20, 5));
        outline->addVertexAt(3, ZcGePoint2d(0, 5));
        outline->setClosed(true);
        ms->appendZcDbEntity(outlineId, outline);
        outline->close();
    }
    TqStQuantityDataManager* qd = TqStQuantityDataManager::instance();
    const bool attached = qd->objectAppendPropertyGroup(outlineId, groupId, db);
    report->push_back(std::wstring(L"  group Тротуар ") + (attached ? L"attached" : L"refused") +
                      L" to a closed polyline of 20 m by 5 m");
    ZcArray<int> numbers;
    qd->objectGetPropertyNumberArray(outlineId, numbers);
    std::string csv = wc::toUtf8(L"Номер;Материал;Категория;Способ;Расход;Количество;Ед.\n");
    int written = 0;
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForRead);
    if (registry.openStatus() != Zcad::eOk) return -1;
    for (int i = 0; i < numbers.length(); ++i) {
        const TqRsQuantityDefinition* d = registry->atNumber(numbers[i]);
        TqRsQuantityValue value;
        if (!d || !qd->getValue(outlineId, numbers[i], value, db)) continue;
        const double amount = value.calculateValue(outlineId, numbers[i], 1);
        const std::wstring how =
            TqRsQuantityValue::quantityAttachTypeStringValue(value.attachType()).GetString();
        const std::wstring shown =
            amount == TqStValue::kUnsetDouble ? L"." : d->valueToDisplayString(amount).GetString();
        std::wstring line = std::to_wstring(d->number()) + L";" + d->name().GetString() + L";" +
                            registry->categoryName(d->categoryNumber()).GetString() + L";" + how +
                            L";" + quantityDemoNumber(value.consumption()) + L";" +
                            quantityDemoNumber(amount) + L";" + d->unitString().GetString();
        csv += wc::toUtf8(line) + "\n";
        std::wstring said = L"    " + std::wstring(d->name().GetString()) + L" (" + how + L", " +
                            quantityDemoNumber(value.consumption());
        if (!value.expression().IsEmpty())
            said += L", " + std::wstring(value.expression().GetString());
        report->push_back(said + L"): " + shown);
        ++written;
    }
    std::ofstream out(wc::toUtf8((*args)[0]), std::ios::binary | std::ios::trunc);
    if (!out) {
        report->push_back(L"  the file cannot be written");
        return -1;
    }
    out << csv;
    out.close();
    return out ? written : -1;
}

// ---- Label layouts

#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabellayout.h"

namespace {

// A demonstration component: a segment of a length along its anchor's
// direction, shifted along and across it, answering the line kind's points.
class DemoLabelSegment : public TqRsLabelEntity {
public:
    DemoLabelSegment(const wchar_t* name, double length, double along, double across,
                     std::uint16_t colorIndex)
        : m_length(length), m_along(along), m_across(across) {
        setName(name);
        m_anchorName = CString(TqSt::kLabelAnchorObject);
        m_color.setColorIndex(colorIndex);
    }
    DemoLabelSegment(const DemoLabelSegment&) = default;
    TqSt::LabelEntityType type() const override { return TqSt::kLabelEntityLine; }
    TqRsLabelEntity* clone() const override { return new DemoLabelSegment(*this); }
    int isAnchor(const CString& name) const override { return m_anchorName == name ? 1 : 0; }
    void removeAnchor(const CString& name) override {
        if (m_anchorName == name) resetAnchorToObject(m_anchorName, m_anchorPoint);
    }
    int checkAnchor(const CString& name) const override {
        return checkAnchorThrough(m_anchorName.value(), name);
    }
    int anchorTo(const CString& name, unsigned int point) {
        const int set = setAnchor(m_anchorName, m_anchorPoint, name);
        if (set) m_anchorPoint = point;
        return set;
    }
    CString anchorName() const { return m_anchorName.value(); }
    unsigned int anchorPoint() const { return m_anchorPoint.value(); }

    ZcGeVector2d acadDirection() const override {
        ZcGePoint2d p;
        ZcGeVector2d d;
        resolveAnchor(m_anchorName.value(), m_anchorPoint.value(), p, d);
        return d.isZeroLength() ? ZcGeVector2d(1, 0) : d.normal();
    }
    ZcGePoint2d acadPointLocation(unsigned char code) const override {
        ZcGePoint2d p;
        ZcGeVector2d d;
        if (!resolveAnchor(m_anchorName.value(), m_anchorPoint.value(), p, d)) return p;
        d = d.isZeroLength() ? ZcGeVector2d(1, 0) : d.normal();
        const ZcGeVector2d left(-d.y, d.x);
        const double s = scaleFactor();
        const ZcGePoint2d start = p + d * (m_along * s) + left * (m_across * s);
        switch (code) {
            case kAnchorStart:
                return start;
            case kAnchorMiddle:
                return start + d * (m_length * s / 2);
            case kAnchorEnd:
                return start + d * (m_length * s);
            default:
                return undefinedPoint();
        }
    }
    void drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity*, bool) override {
        ZcDbObjectId layer;
        if (!prepareTraits(draw, drawn, m_color, ZcDbObjectId(), -1, layer)) return;
        const ZcGePoint2d a = acadPointLocation(kAnchorStart);
        if (isUndefined(a)) return;
        const ZcGePoint2d b = acadPointLocation(kAnchorEnd);
        const ZcGePoint3d points[2] = {ZcGePoint3d(a.x, a.y, 0), ZcGePoint3d(b.x, b.y, 0)};
        draw->geometry().polyline(2, points, nullptr, -1);
    }

private:
    TqStPropertyString m_anchorName;
    TqStPropertyEnum m_anchorPoint{0u};
    ZcCmColor m_color;
    double m_length, m_along, m_across;
};

// The labelled polyline's vertices and the label being drawn.
ZcGePoint2dArray g_demoLabelVertices;
int g_demoLabelIndex = 0;

int demoLabelLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    if (number != 1 || g_demoLabelIndex >= g_demoLabelVertices.length()) return 0;
    point = g_demoLabelVertices[g_demoLabelIndex];
    return 1;
}

int demoLabelDirection(ZcGeVector2d& direction, unsigned int) {
    const int n = g_demoLabelVertices.length();
    if (n < 2) return 0;
    const int i = std::min(g_demoLabelIndex, n - 2);
    direction = g_demoLabelVertices[i + 1] - g_demoLabelVertices[i];
    return 1;
}

CString demoLabelPoint(const ZcGePoint2d& p) {
    CString text;
    text.Format(L"(%.2f, %.2f)", p.x, p.y);
    return text;
}

}  // namespace

// A label style whose layout holds three segments anchored to one another
// and to the labelled polyline's vertices, drawn at every vertex but the
// last; the polyline and the labels are added to the drawing.
extern "C" __attribute__((visibility("default"))) int dozuvLabelLayoutDemo(
    ZcDbDatabase* db, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    TqGiWorldDraw::rxInit();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    g_demoLabelVertices.setLogicalLength(0);
    for (const ZcGePoint2d& p :
         {ZcGePoint2d(0, 0), ZcGePoint2d(40, 10), ZcGePoint2d(70, 40), ZcGePoint2d(110, 40)})
        g_demoLabelVertices.append(p);

    TqDbLabelStyle style;
    TqRsLabelLayout& layout = style.layout();
    layout.useScale() = false;
    TqStFeatureData& data = style.featureData();
    data.locationAppend(L"Вершина", 1, true);
    data.setFeatureGetLocationFunc(&demoLabelLocation);
    data.setFeatureGetDirectionOnLocationFunc(&demoLabelDirection);
    auto* stem = new DemoLabelSegment(L"Основа", 12, 0, 3, 1);
    auto* tail = new DemoLabelSegment(L"Продолжение", 6, 0, 0, 3);
    auto* under = new DemoLabelSegment(L"Подставка", 8, -4, -6, 5);
    for (DemoLabelSegment* c : {stem, tail, under}) layout.append(c);
    stem->anchorTo(TqSt::kLabelAnchorObject, 1);
    tail->anchorTo(L"Основа", TqRsLabelEntity::kAnchorEnd);
    under->anchorTo(L"Основа", TqRsLabelEntity::kAnchorMiddle);
    const int refused = stem->anchorTo(L"Продолжение", TqRsLabelEntity::kAnchorStart);

    for (int i = 0; i < layout.count(); ++i) {
        auto* c = static_cast<DemoLabelSegment*>(layout.at(i));
        CString line;
        line.Format(L"  %s: anchored to %s at %u", c->name().GetString(),
                    c->anchorName().GetString(), c->anchorPoint());
        report->push_back(line.GetString());
    }
    report->push_back(refused ? L"  a cycle was accepted"
                              : L"  anchoring Основа to Продолжение is refused: a cycle");

    auto* polyline = new ZcDbPolyline;
    for (int i = 0; i < g_demoLabelVertices.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), g_demoLabelVertices[i]);
    polyline->setDatabaseDefaults(db);
    TqGiWorldDraw draw;
    for (g_demoLabelIndex = 0; g_demoLabelIndex + 1 < g_demoLabelVertices.length();
         ++g_demoLabelIndex) {
        layout.drawLayout(&draw, polyline);
        CString line;
        line.Format(
            L"  label %d: Продолжение ends at %s", g_demoLabelIndex + 1,
            demoLabelPoint(tail->acadPointLocation(TqRsLabelEntity::kAnchorEnd)).GetString());
        report->push_back(line.GetString());
    }
    style.disconnectFeatureData();
    zcdbHostApplicationServices()->setWorkingDatabase(previous);

    int added = addCaptured(db, draw);
    if (added < 0) {
        delete polyline;
        return -1;
    }
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(polyline) == Zcad::eOk) {
        polyline->close();
        ++added;
    } else {
        delete polyline;
    }
    return added;
}

// ---- Label texts

#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluestring.h"

namespace {

// The values of the vertex being labelled: its number and the length and
// direction of the leg that starts there.
int demoLabelTextValue(const CString& name, COleVariant& value, const TqStValue*) {
    const int n = g_demoLabelVertices.length();
    if (g_demoLabelIndex + 1 >= n) return 0;
    const ZcGeVector2d leg =
        g_demoLabelVertices[g_demoLabelIndex + 1] - g_demoLabelVertices[g_demoLabelIndex];
    if (name == L"Номер") {
        CString text;
        text.Format(L"В%d", g_demoLabelIndex + 1);
        value = COleVariant(text);
        return 1;
    }
    if (name == L"Длина") {
        value = COleVariant(leg.length());
        return 1;
    }
    return 0;
}

ZcCmColor demoLabelColor(std::uint16_t index) {
    ZcCmColor color;
    color.setColorIndex(index);
    return color;
}

TqRsLabelEntityText* demoLabelText(TqRsLabelLayout& layout, const wchar_t* contents,
                                   TqSt::TextAttachmentType attachment, double offsetY) {
    auto* text = new TqRsLabelEntityText();
    text->contents() = CString(contents);
    text->attachment() = static_cast<std::uint32_t>(attachment);
    text->offsetY() = offsetY;
    layout.append(text);
    text->setAnchorEntity(TqSt::kLabelAnchorObject);
    return text;
}

// The labelled arc of the curved texts: centre (75, -60), radius 40, and
// the point of the label at its middle (its top).
constexpr double kDemoArcRadius = 40.0;
const ZcGePoint2d kDemoArcCentre(75, -60);

int demoArcLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    if (number != 1) return 0;
    point = kDemoArcCentre + ZcGeVector2d(0, kDemoArcRadius);
    return 1;
}

int demoArcDirection(ZcGeVector2d& direction, unsigned int) {
    direction = ZcGeVector2d(1, 0);
    return 1;
}

int demoArcValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (name != L"Радиус") return 0;
    value = COleVariant(kDemoArcRadius);
    return 1;
}

}  // namespace

// A label style of texts along a polyline: the vertex number in a rounded
// frame above each leg, the leg's length under it on a mask, a diameter
// note whose "$" becomes "Ø", and a field without a value left out; the
// texts are drawn at every vertex but the last and added to the drawing.
extern "C" __attribute__((visibility("default"))) int dozuvLabelTextsDemo(
    ZcDbDatabase* db, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    TqGiWorldDraw::rxInit();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    g_demoLabelVertices.setLogicalLength(0);
    for (const ZcGePoint2d& p : {ZcGePoint2d(0, 0), ZcGePoint2d(40, 10), ZcGePoint2d(70, 40),
                                 ZcGePoint2d(110, 40), ZcGePoint2d(140, 70)})
        g_demoLabelVertices.append(p);

    TqDbLabelStyle style;
    TqRsLabelLayout& layout = style.layout();
    layout.useScale() = false;
    TqStFeatureData& data = style.featureData();
    data.locationAppend(L"Вершина", 1, true);
    data.setFeatureGetLocationFunc(&demoLabelLocation);
    data.setFeatureGetDirectionOnLocationFunc(&demoLabelDirection);
    data.setFeatureGetValueFunc(&demoLabelTextValue);
    auto* number = new TqStValueString();
    number->setName(L"Номер");
    data.valueAppend(number, 1, 0, 0);
    auto* length = new TqStValueDouble();
    length->setName(L"Длина");
    data.valueAppend(length, 1, 0, 0);
    // A value the legs never give: its field is left out.
    auto* grade = new TqStValueDouble();
    grade->setName(L"Уклон");
    data.valueAppend(grade, 1, 0, 0);

    TqRsLabelEntityText* title =
        demoLabelText(layout, L"<[Номер]>", TqSt::kTextAttachmentBottomLeft, 1.5);
    title->offsetX() = 2.0;
    title->borderVisibility() = true;
    title->borderType() = 1u;
    title->borderGap() = 0.6;
    title->color() = demoLabelColor(1);
    title->borderColor() = demoLabelColor(1);
    TqRsLabelEntityText* measure =
        demoLabelText(layout, L"L=<[Длина(P2)]> м<[Уклон]>", TqSt::kTextAttachmentTopCenter, 0);
    measure->setAnchorEntity(title->name());
    measure->anchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorBottomCenter);
    measure->offsetY() = -3.0;
    measure->height() = 2.0;
    measure->maskVisibility() = true;
    measure->maskWipeout() = false;
    measure->maskColor() = demoLabelColor(4);
    measure->borderVisibility() = true;
    measure->borderColor() = demoLabelColor(5);
    TqRsLabelEntityText* pipe = demoLabelText(layout, L"$ 300", TqSt::kTextAttachmentTopLeft, 2.0);
    pipe->offsetX() = 12.0;
    pipe->height() = 1.8;
    pipe->color() = demoLabelColor(3);

    auto* polyline = new ZcDbPolyline;
    for (int i = 0; i < g_demoLabelVertices.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), g_demoLabelVertices[i]);
    polyline->setDatabaseDefaults(db);
    TqGiWorldDraw draw;
    for (g_demoLabelIndex = 0; g_demoLabelIndex + 1 < g_demoLabelVertices.length();
         ++g_demoLabelIndex) {
        data.setIsFlipped(0);
        for (int i = 0; i < layout.count(); ++i)
            if (TqRsLabelEntityText* t = layout.at(i)->asText()) t->setFirstText(i == 0);
        layout.drawLayout(&draw, polyline);
        CString line;
        line.Format(L"  label %d: \"%s\" / \"%s\" / \"%s\", width %.2f", g_demoLabelIndex + 1,
                    title->acadTextContents().GetString(), measure->acadTextContents().GetString(),
                    pipe->acadTextContents().GetString(), measure->acadTextWidth());
        report->push_back(line.GetString());
    }
    style.disconnectFeatureData();

    // Texts that follow a labelled arc: above it in a rounded frame, below
    // it in a square one on a mask, and one turned by an angle, which stays
    // straight.
    TqDbLabelStyle curvedStyle;
    TqRsLabelLayout& curvedLayout = curvedStyle.layout();
    curvedLayout.useScale() = false;
    curvedLayout.setAllowCurvedText(true);
    TqStFeatureData& arcData = curvedStyle.featureData();
    arcData.locationAppend(L"Середина", 1, true);
    arcData.setFeatureGetLocationFunc(&demoArcLocation);
    arcData.setFeatureGetDirectionOnLocationFunc(&demoArcDirection);
    arcData.setFeatureGetValueFunc(&demoArcValue);
    auto* radius = new TqStValueDouble();
    radius->setName(L"Радиус");
    arcData.valueAppend(radius, 1, 0, 0);
    TqRsLabelEntityText* above = demoLabelText(curvedLayout, L"Кривая R=<[Радиус(P0)]> м",
                                               TqSt::kTextAttachmentBottomCenter, 1.5);
    above->allowCurvedText() = true;
    above->borderVisibility() = true;
    above->borderType() = 1u;
    above->borderGap() = 0.5;
    above->borderColor() = demoLabelColor(1);
    TqRsLabelEntityText* below =
        demoLabelText(curvedLayout, L"по дуге окружности", TqSt::kTextAttachmentTopCenter, -1.5);
    below->allowCurvedText() = true;
    below->borderVisibility() = true;
    below->borderGap() = 0.4;
    below->maskVisibility() = true;
    below->maskWipeout() = false;
    below->maskColor() = demoLabelColor(4);
    below->height() = 2.0;
    TqRsLabelEntityText* turned =
        demoLabelText(curvedLayout, L"под углом", TqSt::kTextAttachmentMiddleLeft, 0);
    turned->allowCurvedText() = true;
    turned->angle() = 1.0;
    turned->offsetX() = 30.0;
    turned->color() = demoLabelColor(3);
    auto* arc = new ZcDbArc(ZcGePoint3d(kDemoArcCentre.x, kDemoArcCentre.y, 0), kDemoArcRadius,
                            0.35, std::numbers::pi - 0.35);
    arc->setDatabaseDefaults(db);
    curvedLayout.drawLayout(&draw, arc);
    for (TqRsLabelEntityText* t : {above, below, turned}) {
        CString line;
        line.Format(L"  \"%s\": %s", t->acadTextContents().GetString(),
                    t->isCurvedText() ? L"along the arc" : L"straight");
        report->push_back(line.GetString());
    }
    curvedStyle.disconnectFeatureData();
    zcdbHostApplicationServices()->setWorkingDatabase(previous);

    int added = addCaptured(db, draw);
    if (added < 0) {
        delete polyline;
        delete arc;
        return -1;
    }
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    for (ZcDbEntity* entity : {static_cast<ZcDbEntity*>(polyline), static_cast<ZcDbEntity*>(arc)}) {
        if (ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(entity) == Zcad::eOk) {
            entity->close();
            ++added;
        } else {
            delete entity;
        }
    }
    return added;
}

// ---- Label entities: manholes labelled in the default and the dragged form.

#include "tqstyles/tqdblabel.h"
#include "zrx/db/zdbcircle.h"

namespace {

struct DemoManhole {
    ZcGePoint2d centre;
    const wchar_t* name;
    const wchar_t* level;
};
const DemoManhole* g_demoManhole = nullptr;
ZcGePoint2d g_demoManholeAt;

// The centre is the manhole's only location (number 1, and 0 for the first).
int demoManholeLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    if (number > 1) return 0;
    point = g_demoManholeAt;
    return 1;
}

int demoManholeValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (!g_demoManhole) return 0;
    if (name == L"Имя")
        value = COleVariant(g_demoManhole->name);
    else if (name == L"Отметка")
        value = COleVariant(g_demoManhole->level);
    else
        return 0;
    return 1;
}

// A module's label of a manhole: its values come from the manhole drawn.
class DemoManholeLabel : public TqDbLabel {
public:
    DemoManholeLabel(const ZcDbObjectId& style, const DemoManhole& manhole)
        : TqDbLabel(style, ZcDbObjectId()), m_manhole(manhole) {
        placement().initCoordinate(manhole.centre);
    }

protected:
    void initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelled) override {
        g_demoManhole = &m_manhole;
        g_demoManholeAt = placement().locationFromPlacement(labelled);
    }
    void connectToLabelStyle(TqDbLabelStyle* style) override {
        TqStFeatureData& data = style->featureData();
        data.locationAppend(L"Центр", 1, true);
        data.setFeatureGetLocationFunc(&demoManholeLocation);
        data.setFeatureGetValueFunc(&demoManholeValue);
        for (const wchar_t* name : {L"Имя", L"Отметка"}) {
            auto* value = new TqStValueString();
            value->setName(name);
            data.valueAppend(value, 1, 0, 0);
        }
    }
    void endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) override { g_demoManhole = nullptr; }

private:
    DemoManhole m_manhole;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int dozuvLabelsDemo(
    ZcDbDatabase* db, std::vector<std::wstring>* report) {
    if (!db || !report) return -1;
    TqGiWorldDraw::rxInit();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);

    // The label style: the manhole's name above, its level below, and a
    // fixed word; a dragged label stacks them in a red frame on a shelf.
    auto* style = new TqDbLabelStyle();
    style->setName(L"Колодец");
    TqRsLabelLayout& layout = style->layout();
    layout.useScale() = false;
    TqRsLabelEntityText* name =
        demoLabelText(layout, L"<[Имя]>", TqSt::kTextAttachmentBottomLeft, 1.0);
    name->offsetX() = 3.0;
    name->color() = demoLabelColor(1);
    TqRsLabelEntityText* level =
        demoLabelText(layout, L"Отм. <[Отметка]>", TqSt::kTextAttachmentTopLeft, -1.0);
    level->offsetX() = 3.0;
    level->draggedShelfMode() = 1u;
    TqRsLabelEntityText* kind =
        demoLabelText(layout, L"смотровой", TqSt::kTextAttachmentTopLeft, -5.0);
    kind->offsetX() = 3.0;
    kind->height() = 2.0;
    kind->color() = demoLabelColor(3);
    for (TqRsLabelEntityText* t : {name, level, kind}) t->draggedVisibility() = true;
    TqRsLabelDraggedState& dragged = style->draggedState();
    dragged.borderVisibility() = true;
    dragged.borderType() = 1u;
    dragged.borderGap() = 0.6;
    dragged.borderColor() = demoLabelColor(1);
    dragged.leaderColor() = demoLabelColor(5);
    dragged.textJustification() = 0u;
    ZcDbObjectId styleId;
    if (db->addZcDbObject(styleId, style) != Zcad::eOk) {
        delete style;
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        return -1;
    }
    style->close();

    const DemoManhole manholes[] = {{ZcGePoint2d(0, 0), L"ВК-1", L"154.20"},
                                    {ZcGePoint2d(80, 0), L"ВК-2", L"153.85"},
                                    {ZcGePoint2d(0, -50), L"ВК-3", L"153.40"},
                                    {ZcGePoint2d(80, -50), L"ВК-4", L"152.95"}};
    TqGiWorldDraw draw;
    ZcDbVoidPtrArray rings;
    for (int i = 0; i < 4; ++i) {
        const DemoManhole& m = manholes[i];
        DemoManholeLabel label(styleId, m);
        label.setDatabaseDefaults(db);
        // The lower two are dragged: one beside its manhole on a shelf, one
        // fixed on the left without a shelf.
        if (i == 2) label.setOffset(ZcGeVector2d(15, 14));
        if (i == 3) {
            label.setLeaderShelfVisible(TqSt::kElementHidden);
            label.setDraggedPosition(true, ZcGePoint2d(m.centre.x - 15, m.centre.y + 16));
        }
        label.worldDraw(&draw);
        auto* ring =
            new ZcDbCircle(ZcGePoint3d(m.centre.x, m.centre.y, 0), ZcGeVector3d::kZAxis, 1.5);
        ring->setDatabaseDefaults(db);
        rings.append(ring);
        CString line;
        line.Format(L"  %s: %s", m.name, label.isDragged() ? L"dragged" : L"default");
        report->push_back(line.GetString());
    }
    zcdbHostApplicationServices()->setWorkingDatabase(previous);

    int added = addCaptured(db, draw);
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    for (void* p : rings) {
        auto* ring = static_cast<ZcDbEntity*>(p);
        if (added >= 0 && ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(ring) == Zcad::eOk) {
            ring->close();
            ++added;
        } else {
            delete ring;
        }
    }
    return added;
}
