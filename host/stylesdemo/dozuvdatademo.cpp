/*
 * Demonstrates the style module's property data by building small examples in the run's drawing
 * and pushing what they answer to run.report as text lines. Single properties come first, then a
 * property set whose values sit in a storage object and whose link to a circle is recorded
 * separately, then expressions evaluated over feature data, and last material quantities written
 * to a CSV file. The database parts work by object id: an object is added, filled and closed, then
 * filed in the style tree, and the managers find it from there. Open objects therefore have to be
 * closed before a manager is called. Entries return -1 on failure, otherwise a count or status.
 */
#include "dozuvstylesdemo.h"

#include <cstdio>

#include "dozuvdemomodelspace.h"
#include "headless/csvtable.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbdatastorage.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstconnections.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstyles/tqstvalue.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/db.h"

// The properties live on the stack and belong to no set, so the drawing is checked but never
// changed. The result is 0 whatever the report says.
DOZUV_DEMO_ENTRY(dozuvDataPropertiesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqRsDataPropertyBoolean project(L"Проектный");
    TqRsDataPropertyInteger category(L"Категория");
    // Domain and range are separate: the domain gives labels to 1 and 2, while the range bounds
    // the value to 1-5. A value such as 4 is in range without having a label.
    category.domenAppend(1, L"магистральная");
    category.domenAppend(2, L"местная");
    category.setUseRange(true);
    category.setRangeMinimum(1);
    category.setRangeMaximum(5);
    TqRsDataPropertyDouble width(L"Ширина");
    width.setValueType(TqSt::kValueDistance);
    width.domenAppend(3.75, L"полоса");
    // The default 3.5 is not the domain's 3.75, so the loop formats a width without a label and
    // the last report line formats one that has a label.
    width.setDefaultValue(3.5);
    TqRsDataPropertyString cover(L"Покрытие");
    cover.setDescription(L"материал; верхний слой");
    cover.domenAppend(L"асфальт");
    cover.domenAppend(L"щебень");
    cover.setDomenType(TqSt::kDomenList);
    TqRsDataPropertyHyperlink sheet(L"Чертёж");
    sheet.domenAppend(L"plan.pdf", L"План");
    // Base-class pointers let one loop put the same calls to five different value types.
    TqRsDataProperty* all[] = {&project, &category, &width, &cover, &sheet};
    int number = 1;
    for (TqRsDataProperty* p : all) {
        // Numbers are given by hand, 1 for the first property to 5 for the last.
        p->setNumber(number++);
        run.report.push_back(L"  " + std::wstring(p->propertyTypeString().GetString()) + L": " +
                             p->propertyToString().GetString());
        CString domain = p->domenToString();
        // A domain prints one entry per line; joining them with bars keeps it on a single report
        // line.
        domain.Replace(L"\n", L"| ");
        run.report.push_back(L"    domain: " + std::wstring(domain.GetString()));
        run.report.push_back(
            L"    default shown as: " +
            std::wstring(p->valueToDisplayString(p->defaultValueVariant()).GetString()));
    }
    // long(2) selects the variant constructor that makes VT_I4, and the label parsed back is read
    // from the matching member, lVal. The 7 tests a value above the maximum of 5.
    run.report.push_back(
        L"  " + std::wstring(category.valueToDisplayString(COleVariant(long(2))).GetString()) +
        L" reads back as " + std::to_wstring(category.displayStringToValue(L"2 - местная").lVal) +
        L"; 7 is " + (category.checkValueByRange(COleVariant(long(7))) ? L"in" : L"out of") +
        L" the range 1-5");
    run.report.push_back(L"  " +
                         std::wstring(width.valueToDisplayString(COleVariant(3.75)).GetString()) +
                         L"; \"Report|plan.pdf\" shows " +
                         sheet.valueToDisplayString(COleVariant(L"Report|plan.pdf")).GetString());
    return 0;
}

// The general tree as the topographic module builds it: the set under the
// object-data root, a semantic registry and one property group; then the
// managers link a second circle, copy and read its values and drop them when
// it is erased.
static int showDataManagers(ZcDbDatabase* db, const ZcDbObjectId& setId,
                            const ZcDbObjectId& circleId, std::vector<std::wstring>* report) {
    // Only ids outlive the blocks below. Each block closes its node on leaving, so no node is
    // still held for write when the next step needs it.
    ZcDbObjectId generalId, objectRoot, semanticRoot, groupRoot, registryId, groupId;
    {
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(db), ZcDb::kForWrite);
        if (styles.openStatus() != Zcad::eOk) {
            report->push_back(L"  no style tree: the data managers have nothing to find");
            // A drawing without a style tree is reported but is no failure: the demo's result is
            // the same 1 as after a full run.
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
    // A refused object still belongs to the caller and has to be deleted. An accepted one belongs
    // to the database and stays open until close().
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
    // Closed here because the block that creates its storage opens the registry for write again,
    // which would fail while this pointer holds it.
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
    // The group refers to registry properties by number rather than by pointer; number 2 is left
    // out, so the semantic numbers listed later can be checked against 1 and 3.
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
        // The new circle stays open for write after being appended; the managers below could not
        // open it by id without this close.
        circle->close();
    }
    // The link to the set comes first, then the values are copied. The caller last wrote 7 to the
    // first circle's Глубина, so 7 is the value to look for in the report.
    od->objectAppendPropertySet(secondId, setId);
    od->copyValue(circleId, secondId, setId, CString(), false);
    COleVariant value;
    // Reads the variant member that matches its type tag, since the members share storage. A null
    // string gives empty text, VT_I2 carries the yes/no values, and an unlisted type such as VT_R8
    // prints as "?".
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
    // The registry's default for Материал is бетон, so сталь in the later report line can only be
    // the circle's own value.
    sd->setValue(secondId, L"Материал", COleVariant(L"сталь"), false, db);
    ZcArray<int> numbers;
    sd->objectGetPropertyNumberArray(secondId, numbers);
    std::wstring listed;
    for (int i = 0; i < numbers.length(); ++i)
        listed += (i ? L", " : L"") + std::to_wstring(numbers[i]);
    report->push_back(std::wstring(L"  group Трубы ") + (grouped ? L"given" : L"refused") +
                      L": semantic numbers " + listed);
    // The semantic registry is itself a property set, so its id can stand where the object-data
    // manager expects a set.
    od->getValue(secondId, registryId, L"Материал", value);
    report->push_back(L"  SD:Материал through the object-data manager = " + text(value));
    {
        // The block ends before the managers are asked again, so the circle is closed by then.
        // Erasing leaves the id valid, which is why secondId can still be used for the queries.
        ZcDbObjectPointer<ZcDbCircle> second(secondId, ZcDb::kForWrite);
        if (second.openStatus() == Zcad::eOk) second->erase();
    }
    // The two lookups run separately, so both managers are asked even when the first still has a
    // value. Either one succeeding makes the report say "kept".
    const bool objectValues = od->getValue(secondId, setId, L"Глубина", value);
    const bool semanticValues = sd->getValue(secondId, L"Материал", value, db);
    // Emptied so that the count reported below comes from this query alone and not from the
    // numbers gathered before the erasure.
    numbers.setLogicalLength(0);
    sd->objectGetPropertyNumberArray(secondId, numbers);
    // Values and links are tested apart, because a value sits in a storage while the link is a
    // record of its own: one can go while the other stays.
    report->push_back(std::wstring(L"  erased: values ") +
                      (objectValues || semanticValues ? L"kept" : L"dropped") + L", links kept: " +
                      std::to_wstring(od->objectIsPropertySetExist(secondId, setId) ? 1 : 0) +
                      L" set, " + std::to_wstring(numbers.length()) + L" semantic");
    return 1;
}

// Builds a set of three properties, gives a circle values for two of them and prints all three,
// then passes the set and the circle to showDataManagers, whose result becomes the demo's own.
DOZUV_DEMO_ENTRY(dozuvPropertySetDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    auto* made = new TqDbDataPropertySet();
    ZcDbObjectId setId;
    // On success the set remains open for write through this pointer until close(), so it is
    // filled below without being reopened.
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
    // Taken after createStorage and while the set is still open; this id is the only way the code
    // below reaches the storage.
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
    // Two steps tie the circle to the set: the storage gets an entry to hold its values, and the
    // connection on the next line records which set it uses.
    storage->appendObject(circleId);
    tqstLabelAppendConnection(L"GENERAL_OBJECT_DATA", circleId, setId, nullptr);
    COleVariant yes;
    // The yes/no value is passed as VT_I2 holding 1, not as VT_BOOL.
    yes.vt = VT_I2;
    yes.iVal = 1;
    // 12 lies above the maximum of 10, and the answer picks the wording of the report. The name is
    // in lower case here, unlike its declaration. The next line writes 7, within range, so the
    // result does not depend on what happened to 12.
    const bool deep = storage->setValue(circleId, L"глубина", COleVariant(long(12)));
    storage->setValue(circleId, L"Глубина", COleVariant(long(7)));
    storage->setValue(circleId, L"Осмотрен", yes);
    run.report.push_back(std::wstring(L"  depth 12 is ") +
                         (deep ? L"taken" : L"refused: range 1-10"));
    ZcDbObjectIdArray linked;
    // The connection is looked up by the same key string it was appended under; the two have to
    // stay identical.
    tqstLabelGetConnectedIdArray(L"GENERAL_OBJECT_DATA", circleId, linked);
    run.report.push_back(L"  the circle links " + std::to_wstring(linked.length()) +
                         L" property set(s)");
    ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForRead);
    if (set.openStatus() != Zcad::eOk) return -1;
    run.report.push_back(L"  " + std::wstring(set->name().GetString()) + L" on the circle (" +
                         std::to_wstring(set->referenceEntityCount()) + L" object(s)):");
    for (int i = 0; i < set->count(); ++i) {
        const TqRsDataProperty* p = set->at(i);
        // A fresh variant for each property keeps one value from showing under the next.
        // Примечание is never written here, so its line shows what the storage answers for an
        // unset property.
        COleVariant value;
        storage->getValue(circleId, p->name(), value);
        run.report.push_back(L"    " + std::to_wstring(p->number()) + L" " +
                             p->nameForExpression().GetString() + L" = " +
                             p->valueToDisplayString(value).GetString());
    }
    // The managers open the set and its storage themselves.
    storage.close();
    set.close();
    return showDataManagers(db, setId, circleId, &run.report);
}

namespace {
// Supplies the one value the expressions can use: x, in either case, is 2.5. Another name returns
// 0 and leaves the variant untouched.
int demoExpressionValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (name.CompareNoCase(L"x") != 0) return 0;
    value = COleVariant(2.5);
    return 1;
}
}  // namespace

// Each argument is one expression, named E1, E2 and so on in order. The result is how many gave a
// number, so 0 means none did and -1 means there was nothing to run.
DOZUV_DEMO_ENTRY(dozuvExpressionDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.args.empty()) return -1;
    // The values reach the expressions as a label's would: through feature data.
    TqStFeatureData data;
    // x needs both halves: this function answers with its value, while valueAppend on the next
    // line declares its name and type.
    data.setFeatureGetValueFunc(&demoExpressionValue);
    data.valueAppend(tqstDefaultValue(TqSt::kValueDouble, L"x"), 1, 0, 0);
    auto* storage = new TqDbExpressionStorage();
    // Takes the feature data as it stands, so x has to be declared before this call and the
    // expressions are appended after it.
    storage->initExpressionProperties(data, false);
    int evaluated = 0;
    for (std::size_t i = 0; i < run.args.size(); ++i) {
        // Counting from 1 matters beyond the report: the lookup of _E1 after the loop relies on
        // the first argument being called E1.
        TqRsExpression* e = storage->append(CString(L"E") + CString(std::to_wstring(i + 1)));
        e->setExpression(CString(run.args[i].c_str()));
        CString message;
        std::wstring line = L"  " + std::wstring(e->name().GetString()) + L" = " + run.args[i];
        double value = 0.0;
        // Validity is tested first because it yields a message to print; an expression can pass
        // and still not evaluate. With x at 2.5, {x}*2 is reported as "E1 = {x}*2 -> 5".
        if (!e->isValid(&message)) {
            line += L": " + std::wstring(message.GetString());
        } else if (!e->getValue(value)) {
            line += L": does not evaluate";
        } else {
            wchar_t text[64];
            // Twelve significant digits hide binary rounding and drop trailing zeros: 0.1 + 0.2
            // prints as 0.3.
            std::swprintf(text, 64, L"%.12g", value);
            line += L" -> " + std::wstring(text);
            // A yes/no result is still a number and is counted as evaluated; only the mark tells
            // it apart.
            if (e->isBooleanResult()) line += L" (yes/no)";
            ++evaluated;
        }
        run.report.push_back(line);
    }
    // Attached after the loop, when the expressions exist, so that the feature data can then
    // answer for E1 under the name _E1.
    data.setExpressionStorage(storage, true);
    COleVariant shown;
    // The type is checked before dblVal is read. When the first argument has no numeric result,
    // this report line is simply left out.
    if (data.getValue(L"_E1", shown, nullptr) && shown.vt == VT_R8) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.12g", shown.dblVal);
        run.report.push_back(L"  the feature data offers " + std::to_wstring(data.valueCount()) +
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
        // The key is looked up before a node is made, so running again in the same drawing reuses
        // the nodes instead of creating them anew.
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
    // Held open to the end of the function, since the group node and the registry are both filed
    // under it.
    ZcDbObjectPointer<TqDbTreeNode> root(quantityRoot, ZcDb::kForWrite);
    if (root.openStatus() != Zcad::eOk) return false;
    // Settled before the registry, because an existing registry returns early and the caller needs
    // both ids.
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
    // Filed last, so a registry the database refused never leaves an entry in the tree.
    root->setAt(TqSt::g_strQuantityRegistryKey, registryId, true);
    return true;
}

// For the report: an unset value becomes ".", and 15 becomes "15.000". The exact comparison works
// because unset is one fixed marker value, not a computed number.
std::wstring quantityDemoNumber(double value) {
    if (value == TqStValue::kUnsetDouble) return L".";
    wchar_t text[64];
    std::swprintf(text, 64, L"%.3f", value);
    return text;
}

// The file's numbers as a spreadsheet opens them in the locale whose list
// separator is the ";": a decimal comma and no trailing zeros ("7,5", "50").
std::wstring quantityCsvNumber(double value) {
    // An unset value leaves the cell empty, so the "." of the report does not get into a numeric
    // column.
    return value == TqStValue::kUnsetDouble ? L"" : tqheadless::csvDecimalComma(value);
}

// The file read back as any reader of it would: with or without the mark,
// with a decimal comma or point.
std::wstring quantityCsvReadBack(const std::string& bytes) {
    std::vector<tqheadless::CsvRow> rows;
    std::wstring error;
    if (!tqheadless::readCsv(bytes, L';', rows, error)) return L"  read back: " + error;
    // The first row holds the headings, so five rows count as four lines. The test for no rows is
    // needed because the size is unsigned and 0 - 1 would wrap to a huge number.
    std::wstring said = L"  read back: " + std::to_wstring(rows.empty() ? 0 : rows.size() - 1) +
                        L" line(s), quantities";
    for (std::size_t r = 1; r < rows.size(); ++r) {
        double amount = 0;
        // Index 5 is the quantity, the sixth heading, so moving a column means changing this too.
        // A row that is too short or a cell that is no number gives "?" instead of stopping the
        // count.
        said += rows[r].size() > 5 && tqheadless::csvNumber(rows[r][5], amount)
                    ? L" " + quantityDemoNumber(amount)
                    : std::wstring(L" ?");
    }
    return said;
}

}  // namespace

// Defines four materials, groups them, attaches the group to an outline and writes one CSV line
// for each quantity found. It needs exactly one argument, while the path comes from run.files. The
// result is the number of lines written.
DOZUV_DEMO_ENTRY(dozuvQuantityDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.args.size() != 1) return -1;
    ZcDbObjectId registryId, groupRoot;
    if (!quantityDemoTree(db, registryId, groupRoot)) {
        run.report.push_back(L"  no style tree: the quantity manager has nothing to find");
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
            // The group is not in the database yet, so an early return has to delete it by hand.
            delete group;
            return -1;
        }
        // A negative number means the category is absent. It is added only then, so a registry
        // found from an earlier run does not get it twice, and its number is looked up afterwards
        // in either case.
        if (registry->categoryNumber(L"Благоустройство") < 0)
            registry->categoryAppend(L"Благоустройство", -1);
        const int category = registry->categoryNumber(L"Благоустройство");
        for (const Material& m : materials) {
            TqRsQuantityDefinition* d =
                TqDbQuantityDataRegistry::createQuantity(m.name, registry.object());
            // A material whose definition cannot be made is skipped, leaving the group and the
            // file one line shorter.
            if (!d) continue;
            d->setCategoryNumber(category);
            d->setUnitString(m.unit);
            // Pieces are counted in whole numbers; lengths, areas and volumes may be fractional.
            d->setQuantityUnit(m.attach == TqSt::kQuantityAttachCount ? TqSt::kQuantityUnitInteger
                                                                      : TqSt::kQuantityUnitReal);
            d->setDefaultQuantityAttachType(m.attach);
            // Consumption and expression are kept per attach type, so both are set under the type
            // just made the default.
            d->setConsumption(m.attach, m.consumption);
            d->setExpression(m.attach, m.expression);
            group->append(d);
        }
        // Called once after the loop, with the registry still open for write, so it covers every
        // definition added.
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
        // Filing gives the group its place in the tree; if the node does not open, the demo goes
        // on with the group's id alone.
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
        // Closing adds the fourth side: the length becomes 50 instead of 45 and the area is 100.
        // The gravel's {Площадь}*0.15 therefore comes to 15.
        outline->setClosed(true);
        ms->appendZcDbEntity(outlineId, outline);
        outline->close();
    }
    TqStQuantityDataManager* qd = TqStQuantityDataManager::instance();
    const bool attached = qd->objectAppendPropertyGroup(outlineId, groupId, db);
    run.report.push_back(std::wstring(L"  group Тротуар ") + (attached ? L"attached" : L"refused") +
                         L" to a closed polyline of 20 m by 5 m");
    ZcArray<int> numbers;
    qd->objectGetPropertyNumberArray(outlineId, numbers);
    // UTF-8 with its mark, so that a spreadsheet does not take it for the
    // locale's code page.
    std::string csv =
        "\xEF\xBB\xBF" + wc::toUtf8(L"Номер;Материал;Категория;Способ;Расход;Количество;Ед.\n");
    int written = 0;
    // Opened for read, which other readers can share, because the manager is called while this
    // pointer is held.
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForRead);
    if (registry.openStatus() != Zcad::eOk) return -1;
    for (int i = 0; i < numbers.length(); ++i) {
        const TqRsQuantityDefinition* d = registry->atNumber(numbers[i]);
        TqRsQuantityValue value;
        // A number without a definition or without a value for the outline is passed over and not
        // counted in the result.
        if (!d || !qd->getValue(outlineId, numbers[i], value, db)) continue;
        const double amount = value.calculateValue(outlineId, numbers[i], 1);
        const std::wstring how =
            TqRsQuantityValue::quantityAttachTypeStringValue(value.attachType()).GetString();
        // The report formats the amount by the definition's own rules, while the file gets the
        // plain number with a decimal comma.
        const std::wstring shown =
            amount == TqStValue::kUnsetDouble ? L"." : d->valueToDisplayString(amount).GetString();
        // The seven fields follow the order of the heading line above, and quantityCsvReadBack
        // depends on the quantity staying sixth.
        std::wstring line = std::to_wstring(d->number()) + L";" + d->name().GetString() + L";" +
                            registry->categoryName(d->categoryNumber()).GetString() + L";" + how +
                            L";" + quantityCsvNumber(value.consumption()) + L";" +
                            quantityCsvNumber(amount) + L";" + d->unitString().GetString();
        csv += wc::toUtf8(line) + "\n";
        std::wstring said = L"    " + std::wstring(d->name().GetString()) + L" (" + how + L", " +
                            quantityDemoNumber(value.consumption());
        if (!value.expression().IsEmpty())
            said += L", " + std::wstring(value.expression().GetString());
        run.report.push_back(said + L"): " + shown);
        ++written;
    }
    // Whole or not at all, and a link in its place is replaced, not followed.
    if (wc::replaceFile(wc::fromUtf8(run.files.at(0).string()), csv) != ERROR_SUCCESS) {
        run.report.push_back(L"  the file cannot be written");
        // A failed write makes the whole demo fail, even though its quantities are already in the
        // report.
        return -1;
    }
    // Parses the bytes held in memory, the same ones passed to the write, so the file is not
    // opened again.
    run.report.push_back(quantityCsvReadBack(csv));
    return written;
}
