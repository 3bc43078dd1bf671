#include <cmath>
#include <cwchar>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "dozuvgeologydemo.h"
#include "host/demokit/dozuvdemoview.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvvisibletext.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

namespace {

// The site the boreholes of the demonstration are kept on when the drawing
// has none; their styles are the drawing's geology styles.
constexpr const wchar_t* kBoreholeDemoSite = L"Площадка 1";

// Colours of the elements in the order they are named.
constexpr std::uint16_t kBoreholeDemoColours[] = {30, 3, 5, 1, 6, 4, 2, 8};

// Main hatches of the elements' soils in the order the elements are named,
// from the host's pattern file.
constexpr const wchar_t* kBoreholeDemoHatches[] = {L"ДИАГОНАЛЬ", L"ТОЧКИ",  L"ШТРИХИ",
                                                   L"РЕШЕТКА",   L"КИРПИЧ", L"ГРУНТ"};

// The soil class of the name in the drawing's classifier, made (its main
// hatch the pattern in the colour, no inclusions) when the classifier has
// none; null when the classifier does not open.
ZcDbObjectId boreholeDemoSoil(ZcDbDatabase* db, const CString& name, const wchar_t* pattern,
                              const ZcCmColor& colour) {
    const TqGoStyleManager* styles = tqgoGetApplication()->styleManager();
    ZcDbObjectPointer<TqDbTreeNode> node(styles->styleRoot(TqGo::kClassGround, db),
                                         ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId();
    ZcDbObjectId id;
    if (node->at(name, id) && !id.isNull()) return id;
    auto* soil = new TqDbGeologyClassGround();
    soil->setName(name);
    soil->setHatchMainName(pattern);
    soil->setColorMain(colour);
    id = dozuv::demoAddObject(db, soil);
    if (!id.isNull()) node->setAt(name, id, true);
    return id;
}

// The geo-index the command's elements get: the command is given none, and
// an element without one shows nothing in its labels (its name, soil and
// thickness in a column view among them). One class of the drawing's
// classifier, without an index, made on first use; null when the classifier
// does not open.
constexpr const wchar_t* kBoreholeDemoGeoindex = L"Без индекса";

ZcDbObjectId boreholeDemoGeoindex(ZcDbDatabase* db) {
    const TqGoStyleManager* styles = tqgoGetApplication()->styleManager();
    {
        ZcDbObjectPointer<TqDbTreeNode> node(styles->styleRoot(TqGo::kClassGeoindex, db),
                                             ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return ZcDbObjectId();
        ZcDbObjectId id;
        if (node->at(kBoreholeDemoGeoindex, id) && !id.isNull()) return id;
    }
    return styles->createDefault(TqGo::kClassGeoindex, kBoreholeDemoGeoindex, db);
}

// The drawing's default style of a geology kind as its settings name it,
// else the kind's standard style; null when the drawing has neither.
ZcDbObjectId boreholeDemoStyle(ZcDbDatabase* db, TqGo::StyleType type) {
    const TqGoStyleManager* styles = tqgoGetApplication()->styleManager();
    const ZcDbObjectId id = styles->styleDefault(type, db);
    return id.isNull() ? styles->styleStandard(type, db) : id;
}

// The drawing's first site, made when the drawing has none.
ZcDbObjectId boreholeDemoSite(dozuv::DemoRun& run, TqGoObjectsApp* app) {
    ZcArray<ZcDbObjectId> sites;
    if (app->objectManager()->getObjectArray(TqGo::kObjectSite, sites, run.db)) return sites[0];
    const ZcDbObjectId rootId = app->objectManager()->root(run.db);
    if (rootId.isNull()) {
        run.error = L"the drawing has no geology root";
        return ZcDbObjectId();
    }
    auto* site = new TqDbGeologySite();
    site->setName(kBoreholeDemoSite);
    const ZcDbObjectId siteId = dozuv::demoAddObject(run.db, site);
    ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForWrite);
    if (siteId.isNull() || root.openStatus() != Zcad::eOk) return ZcDbObjectId();
    root->setAt(kBoreholeDemoSite, siteId, true);
    run.report.push_back(dozuv::demoLine(L"site \"%ls\" made", kBoreholeDemoSite));
    return siteId;
}

// The site's elements by the names of their main soils, read once for a
// borehole's layers: looking each layer's soil up in the site opens every
// element, which made a borehole of many elements take the square of their
// number. Of several elements of a soil the last in the site's list is the
// one, as the site's own search finds the last of a name. An element the
// site lacks is named as engineering-geological elements are, by its
// number ("ИГЭ-1"), its soil by the soil's name: a label that writes both
// (a column view's writes the element, its soil and the thickness) writes
// the soil once.
class BoreholeDemoElements {
public:
    BoreholeDemoElements(dozuv::DemoRun& run, const ZcDbObjectId& siteId)
        : m_run(run), m_siteId(siteId) {}

    // The element of the soil in the site, made (with the next colour and
    // the next free number) when the site has none.
    ZcDbObjectId of(const CString& soil) {
        if (!m_read && !read()) return ZcDbObjectId();
        const auto found = m_bySoil.find(soil.str());
        if (found != m_bySoil.end()) return found->second;
        int count = 0;
        {
            ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForRead);
            if (site.openStatus() != Zcad::eOk) return ZcDbObjectId();
            count = site->elementCount();
        }
        int number = count + 1;
        while (m_names.count(L"ИГЭ-" + std::to_wstring(number))) ++number;
        const std::wstring name = L"ИГЭ-" + std::to_wstring(number);
        if (m_styleId.isNull()) m_styleId = boreholeDemoStyle(m_run.db, TqGo::kElementObjectStyles);
        auto* element = new TqDbGeologyElement();
        element->setDatabaseDefaults(m_run.db);
        element->setName(name.c_str());
        element->setGeologySiteId(m_siteId);
        element->setStyleId(m_styleId);
        ZcCmColor colour;
        colour.setColorIndex(kBoreholeDemoColours[count % std::size(kBoreholeDemoColours)]);
        element->setColor(colour);
        // Its soil shows it hatched in geological sections.
        element->setGroundMain(boreholeDemoSoil(
            m_run.db, soil, kBoreholeDemoHatches[count % std::size(kBoreholeDemoHatches)], colour));
        element->setGeoindex(boreholeDemoGeoindex(m_run.db));
        const ZcDbObjectId id = dozuv::demoAddToModelSpace(m_run.db, element);
        if (id.isNull()) return id;
        ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->updateReferences();
        m_bySoil[soil.str()] = id;
        m_names.insert(name);
        m_run.report.push_back(dozuv::demoLine(L"element \"%ls\" of the soil \"%ls\" made",
                                               name.c_str(), soil.GetString()));
        return id;
    }

private:
    bool read() {
        ZcDbObjectIdArray elements;
        {
            ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForRead);
            if (site.openStatus() != Zcad::eOk) return false;
            site->elementObjectIdArray(elements);
        }
        for (const ZcDbObjectId& id : elements) {
            ZcDbObjectPointer<TqDbGeologyElement> element(id, ZcDb::kForRead);
            if (element.openStatus() != Zcad::eOk) continue;
            m_names.insert(element->name().str());
            ZcDbObjectPointer<TqDbGeologyClassGround> soil(element->groundMain(), ZcDb::kForRead);
            if (soil.openStatus() == Zcad::eOk) m_bySoil[soil->name().str()] = id;
        }
        m_read = true;
        return true;
    }

    dozuv::DemoRun& m_run;
    ZcDbObjectId m_siteId;
    std::map<std::wstring, ZcDbObjectId> m_bySoil;
    std::set<std::wstring> m_names;
    ZcDbObjectId m_styleId;
    bool m_read = false;
};

// The drawing's borehole of the name, as a name taken is compared; the null
// id when none bears it.
ZcDbObjectId boreholeDemoNamed(dozuv::DemoRun& run, TqGoObjectsApp* app, const std::wstring& name) {
    ZcArray<ZcDbObjectId> boreholes;
    if (!app->objectManager()->getObjectArray(TqGo::kObjectBorehole, boreholes, run.db)) return {};
    for (const ZcDbObjectId& id : boreholes) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForRead);
        if (borehole.openStatus() == Zcad::eOk && wc::sameName(borehole->name().str(), name))
            return id;
    }
    return {};
}

// Why the drawing takes no borehole of the name: one of its boreholes bears
// it already (as the site compares its boreholes' names: in any letter
// case, and without the joiners and selectors that show nothing where they
// stand, so that two names that read alike are one), named with where it
// stands; empty when none does. A section or a column view asked for a
// borehole by its name would take one of the two.
std::wstring boreholeDemoNameTaken(dozuv::DemoRun& run, TqGoObjectsApp* app,
                                   const std::wstring& name) {
    // Each site knows its boreholes' names; a site of thousands is asked
    // once for each borehole added, and its boreholes are walked only to
    // say where the one of the name stands.
    ZcArray<ZcDbObjectId> sites;
    if (!app->objectManager()->getObjectArray(TqGo::kObjectSite, sites, run.db)) return {};
    bool taken = false;
    for (const ZcDbObjectId& siteId : sites) {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
        if (site.openStatus() == Zcad::eOk && site->boreholeIsNameExist(name.c_str())) taken = true;
    }
    if (!taken) return {};
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholeDemoNamed(run, app, name),
                                                    ZcDb::kForRead);
    if (borehole.openStatus() != Zcad::eOk) return {};
    const ZcGePoint3d at = borehole->position();
    return dozuv::demoLine(L"the drawing has a borehole \"%ls\" already, at (%.3f, %.3f)",
                           dozuv::visibleText(borehole->name().str()).c_str(), at.x, at.y);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvBoreholeDemo) {
    TqGoObjectsApp* app = tqgoGetApplication();
    // The host has read the name, the point and the elevation; the rest come
    // in pairs of a layer's soil and its power.
    if (!run.db || !app || run.numbers.size() != 3 || run.args.size() < 3) return -1;
    if ((run.args.size() - 3) % 2 != 0) {
        run.error = L"each soil needs its power";
        return -1;
    }
    // A soil is a name the user gives, as the borehole's (which the host
    // checked): refused before anything is made.
    for (std::size_t i = 3; i < run.args.size() && run.error.empty(); i += 2)
        run.error = dozuv::blankNameRefusal(L"<soil>", run.args[i]);
    if (!run.error.empty()) return -1;
    for (const double value : run.numbers) {
        if (!std::isfinite(value)) {
            run.error = L"a borehole's point and elevation are finite numbers";
            return -1;
        }
    }
    const std::wstring taken = boreholeDemoNameTaken(run, app, run.args[0]);
    if (!taken.empty()) {
        run.error = taken;
        return -1;
    }
    const ZcDbObjectId siteId = boreholeDemoSite(run, app);
    if (siteId.isNull()) return -1;

    auto* borehole = new TqDbGeologyBorehole();
    borehole->setDatabaseDefaults(run.db);
    borehole->setName(run.args[0].c_str());
    borehole->setGeologySiteId(siteId);
    borehole->setPosition(ZcGePoint3d(run.numbers[0], run.numbers[1], run.numbers[2]));
    BoreholeDemoElements elements(run, siteId);
    for (std::size_t i = 3; i + 1 < run.args.size(); i += 2) {
        wchar_t* end = nullptr;
        const double power = std::wcstod(run.args[i + 1].c_str(), &end);
        if (!end || *end != L'\0' || !(power > 0.0) || !std::isfinite(power)) {
            delete borehole;
            run.error = L"a layer's power is a finite number above 0: " + run.args[i + 1];
            return -1;
        }
        const ZcDbObjectId element = elements.of(run.args[i].c_str());
        if (element.isNull()) {
            delete borehole;
            return -1;
        }
        borehole->elementAppend(element, power);
    }
    // The drawing's borehole style and label style.
    const ZcDbObjectId styleId = boreholeDemoStyle(run.db, TqGo::kBoreholeObjectStyles);
    const ZcDbObjectId labelId = boreholeDemoStyle(run.db, TqGo::kBoreholeLabelBorehole);
    borehole->setStyleId(styleId);
    borehole->setLabelStyleId(labelId);
    const ZcDbObjectId id = dozuv::demoAddToModelSpace(run.db, borehole);
    if (id.isNull()) {
        run.error = L"model space refused the borehole";
        return -1;
    }
    ZcDbObjectPointer<TqDbGeologyBorehole> open(id, ZcDb::kForWrite);
    open->updateReferences();
    run.report.push_back(dozuv::demoLine(L"borehole \"%ls\": %d layer(s), depth %.2f, bottom %.2f",
                                         run.args[0].c_str(), open->elementCount(), open->depth(),
                                         open->bottomElevation()));
    return 1;
}

DOZUV_DEMO_ENTRY(dozuvBoreholeEraseDemo) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!run.db || !app || run.args.size() != 1) return -1;
    // Found as BOREHOLE finds a name taken, so that the name it refuses is
    // the one erased.
    const ZcDbObjectId found = boreholeDemoNamed(run, app, run.args[0]);
    if (found.isNull()) {
        run.error = L"the drawing has no borehole \"" + dozuv::visibleText(run.args[0]) + L"\"";
        return -1;
    }
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(found, ZcDb::kForWrite);
    if (borehole.openStatus() != Zcad::eOk) {
        run.error = L"the borehole does not open to be erased";
        return -1;
    }
    const ZcGePoint3d at = borehole->position();
    const std::wstring name = dozuv::visibleText(borehole->name().str());
    if (borehole->erase() != Zcad::eOk) {
        run.error = L"the borehole \"" + name + L"\" refused to be erased";
        return -1;
    }
    run.report.push_back(dozuv::demoLine(
        L"borehole \"%ls\" at (%.3f, %.3f) erased: it leaves its site and the extended data "
        L"that listed it",
        name.c_str(), at.x, at.y));
    return 1;
}

DOZUV_DEMO_ENTRY(dozuvBoreholesDemo) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!run.db || !app) return -1;
    ZcArray<ZcDbObjectId> boreholes;
    if (!app->objectManager()->getObjectArray(TqGo::kObjectBorehole, boreholes, run.db)) {
        run.error = L"the drawing has no boreholes";
        return -1;
    }
    // Each working lists itself as the host's LIST shows it.
    for (const ZcDbObjectId& id : boreholes) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForRead);
        if (borehole.openStatus() == Zcad::eOk) borehole->list();
    }
    zcutPrintf(L"\n");
    ZcArray<ZcDbObjectId> sites;
    app->objectManager()->getObjectArray(TqGo::kObjectSite, sites, run.db);
    for (const ZcDbObjectId& siteId : sites) {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForWrite);
        if (site.openStatus() != Zcad::eOk) continue;
        const bool analysed = site->analysis();
        ZcArray<DescriptiveAdjectives> adjectives;
        ZcArray<ZcGePoint3d> points;
        ZcArray<ContentsList> contents;
        site->getDescriptiveAdjectives(adjectives, points, contents);
        run.report.push_back(dozuv::demoLine(
            L"site \"%ls\": %d borehole(s), %d element(s); model %ls, %d contact point(s)",
            site->name().GetString(), site->boreholeCount(), site->elementCount(),
            analysed ? L"built" : L"not built", points.length()));
    }
    return boreholes.length();
}

DOZUV_DEMO_ENTRY(dozuvBoreholes3dDemo) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!run.db || !app) return -1;
    ZcArray<ZcDbObjectId> boreholes;
    if (!app->objectManager()->getObjectArray(TqGo::kObjectBorehole, boreholes, run.db)) {
        run.error = L"the drawing has no boreholes";
        return -1;
    }
    // Seen from the south-east above, each borehole draws its layers as
    // cylinders, shown as tubes. The boreholes alone: in a drawing of a
    // whole site they would be specks, and the cylinders of other entities
    // (a network's wells) are not their layers.
    const ZcGeVector3d dir = ZcGeVector3d(1, -1, 0.6).normal();
    if (!dozuv::demoSetViewDir(dir)) {
        run.error = L"the view direction cannot be set";
        return -1;
    }
    const std::vector<ZcDbObjectId> only(boreholes.begin(), boreholes.end());
    const std::vector<tqheadless::RecordedPrimitive> recorded =
        dozuv::demoRecordEntities(run.db, &only);
    dozuv::demoSetViewDir(ZcGeVector3d::kZAxis);
    int layers = 0;
    for (const tqheadless::RecordedPrimitive& p : recorded)
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kCircle && p.traits.thickness > 0.0)
            ++layers;
    const std::vector<tqheadless::RecordedPrimitive> seen =
        dozuv::demoSeenFrom(dozuv::demoExtruded(recorded), dir);
    if (!dozuv::demoAddPicture(run.pictures, seen, 1000, run.error)) return -1;
    run.report.push_back(
        dozuv::demoLine(L"%d borehole(s) with %d layer cylinder(s)", boreholes.length(), layers));
    return boreholes.length();
}
