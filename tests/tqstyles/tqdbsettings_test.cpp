/*
 * Checks settings objects that tie names to member variables, then file them to drawing records or
 * dialog stores. The usual path is to fill one object, write it to a filer, rewind and read into a
 * fresh object whose defaults differ from the stored values. Records the writer itself would not
 * produce, such as odd versions, unknown names and wrong counts, are composed by hand in the same
 * layout. A refused or damaged record must leave the reading object as it was. The last tests
 * cover the dialog-backed list, including how copying and moving treat its registrations.
 */
#include "tqstyles/tqdbsettings.h"

#include "tqstyles/tqstsettings.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstyles/tqstvaluevolume.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using tqstylestest::Drawing;
using tqstylestest::TestStyle;
using Tag = ZcDbDwgFiler::Tag;

// A module's settings as the derived classes make them.
class ModuleSettings : public TqDbSettings {
public:
    // The defaults differ from the values the tests store, so a member that was left alone can be
    // told from one that was read.
    double scale = 1.0;
    double scaleLower = 2.0;
    int count = 3;
    CString name = L"Стандартный";
    ZcDbObjectId style;
    // Offered under "Scale" after the member scale has taken that name, so it is never bound and
    // must still be 0.0 after a read.
    double other = 0.0;
    // Each call binds a name to the address of a member, so reading a record writes straight into
    // these fields. The order of the calls is also the order in which the values are filed.
    ModuleSettings() {
        registerValue(L"Scale", &scale);
        // A name already taken is ignored, which is why the six calls here give five entries.
        registerValue(L"Scale", &other);
        // Names are compared with case, so "scale" gets an entry of its own beside "Scale".
        registerValue(L"scale", &scaleLower);
        registerValue(L"Count", &count);
        registerValue(L"Name", &name);
        registerValue(L"Style", &style);
    }
    using TqDbSettings::registerValue;
};

// A stream as another build would write it.
struct Stream {
    // 43 is the highest version the reader accepts; 44 already makes a proxy.
    std::uint32_t version = 43;
    // The type code decides which payload is filed: d for 0 and 1, s for 2, and id for anything
    // else.
    struct Value {
        Value(std::wstring n, std::int32_t t, double number = 0, std::wstring t2 = L"")
            : name(std::move(n)), type(t), d(number), s(std::move(t2)) {}
        std::wstring name;
        std::int32_t type;
        double d;
        std::wstring s;
        ZcDbObjectId id;
    };
    std::vector<Value> values;
    // A negative count means the real number of values. Setting it to 0 or more lets a record
    // claim a number that differs from what follows.
    std::int32_t count = -1;
    void write(ZcDbDwgFiler& f) const {
        // The reader takes the ZcDbObject part first, so a plain object supplies it. The qualified
        // call keeps the settings' own fields out, as they are written by hand below.
        TqDbSettings plain;
        plain.ZcDbObject::dwgOutFields(&f);
        f.writeUInt32(version);
        // Outside 2 to 43 the record ends at the version, so the reader has to decide from that
        // number alone.
        if (version < 2 || version > 43) return;
        f.writeInt32(count >= 0 ? count : std::int32_t(values.size()));
        for (const Value& v : values) {
            f.writeString(v.name);
            f.writeInt32(v.type);
            switch (v.type) {
                case 0:
                    f.writeInt32(static_cast<std::int32_t>(v.d));
                    break;
                case 1:
                    f.writeDouble(v.d);
                    break;
                case 2:
                    f.writeString(v.s);
                    break;
                // Codes above 2 are filed as an id too, so an unknown code such as 9 still has
                // some payload behind it.
                default:
                    f.writeHardPointerId(v.id);
                    break;
            }
        }
    }
};

struct SettingsObjects : Drawing {
    static void SetUpTestSuite() {
        Drawing::SetUpTestSuite();
        // TqDbSettings goes first because TqDbSettingsBase names it as its parent class.
        TqDbSettings::rxInit();
        TqDbSettingsBase::rxInit();
    }
};

TEST_F(SettingsObjects, RegistrationKeepsTheFirstMemberOfANameAndCaseCounts) {
    ModuleSettings s;
    EXPECT_EQ(s.registeredCount(), 5);
    int ignored = 0;
    // Type 7 is not an accepted kind, so the call adds nothing. It does not reserve the name
    // either: "Extra" is taken by the valid call that follows and the count goes from 5 to 6.
    s.registerValue(L"Extra", static_cast<TqDbSettings::ValueType>(7), &ignored);
    EXPECT_EQ(s.registeredCount(), 5);
    s.registerValue(L"Extra", TqDbSettings::kInteger, &ignored);
    EXPECT_EQ(s.registeredCount(), 6);
}

TEST_F(SettingsObjects, ARoundTripRestoresEveryRegisteredValue) {
    const ZcDbObjectId styleId = add(new TestStyle());
    ModuleSettings out;
    out.scale = 500;
    out.scaleLower = 7;
    out.count = -4;
    out.name = L"Профиль";
    out.style = styleId;
    ZcDbDwgFiler filer;
    ASSERT_EQ(out.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    ModuleSettings in;
    ASSERT_EQ(in.dwgInFields(&filer), Zcad::eOk);
    // Being at the end shows that the reader consumed exactly what the writer filed, not merely
    // that the values came out right.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(in.scale, 500);
    EXPECT_EQ(in.scaleLower, 7);
    EXPECT_EQ(in.count, -4);
    EXPECT_EQ(in.name, CString(L"Профиль"));
    EXPECT_EQ(in.style, styleId);
    EXPECT_EQ(in.other, 0.0);
}

TEST_F(SettingsObjects, TheFilingIsVersionCountThenNameTypeValue) {
    ModuleSettings s;
    // The ZcDbObject part is recorded alone to learn how many items it takes. The loop below
    // starts at that index and so compares the settings' own items.
    ZcDbRecordingFiler base;
    s.ZcDbObject::dwgOutFields(&base);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(s.dwgOutFields(&filer), Zcad::eOk);
    std::vector<Tag> tags;
    for (std::size_t i = base.items().size(); i < filer.items().size(); ++i)
        tags.push_back(filer.items()[i].tag);
    // Version and count, then name, type and value for each of the five entries: 2 + 5 * 3 = 17
    // tags. The values run double, double, integer, string and hard pointer, as registered.
    const std::vector<Tag> expected = {
        Tag::kInt32, Tag::kInt32,  Tag::kString, Tag::kInt32, Tag::kDouble,       Tag::kString,
        Tag::kInt32, Tag::kDouble, Tag::kString, Tag::kInt32, Tag::kInt32,        Tag::kString,
        Tag::kInt32, Tag::kString, Tag::kString, Tag::kInt32, Tag::kHardPointerId};
    EXPECT_EQ(tags, expected);
}

TEST_F(SettingsObjects, StoredValuesGoToTheMemberOfTheirExactNameAndType) {
    Stream s;
    // "SCALE" matches neither "Scale" nor "scale", so 9.0 reaches no member. The entries without a
    // member stand before and after "Name", so their payloads must be read by type for the rest to
    // be found.
    s.values = {{L"Scale", 1, 250.0}, {L"SCALE", 1, 9.0},      {L"Unknown", 2, 0, L"x"},
                {L"Count", 1, 77.0},  {L"Name", 2, 0, L"Ось"}, {L"Gone", 0, 5}};
    ZcDbDwgFiler f;
    s.write(f);
    f.rewind();
    ModuleSettings in;
    ASSERT_EQ(in.dwgInFields(&f), Zcad::eOk);
    EXPECT_TRUE(f.atEnd());
    EXPECT_EQ(in.scale, 250.0);
    EXPECT_EQ(in.scaleLower, 2.0);
    // "Count" was stored as a double: read past, dropped, the member kept.
    EXPECT_EQ(in.count, 3);
    EXPECT_EQ(in.name, CString(L"Ось"));
}

TEST_F(SettingsObjects, VersionsAndDamage) {
    // The two versions just outside the accepted range of 2 to 43.
    for (std::uint32_t v : {1u, 44u}) {
        Stream s;
        s.version = v;
        ZcDbDwgFiler f;
        s.write(f);
        f.rewind();
        ModuleSettings in;
        EXPECT_EQ(in.dwgInFields(&f), Zcad::eMakeMeProxy) << v;
    }
    {
        Stream s;
        // Version 0 ends the record there: the read succeeds and the members keep what they hold,
        // here 12.
        s.version = 0;
        ZcDbDwgFiler f;
        s.write(f);
        f.rewind();
        ModuleSettings in;
        in.scale = 12;
        EXPECT_EQ(in.dwgInFields(&f), Zcad::eOk);
        EXPECT_EQ(in.scale, 12);
    }
    {
        // A count far beyond the values: the reader stops at the filer's
        // error and nothing changes.
        Stream s;
        s.values = {{L"Scale", 1, 250.0}};
        s.count = 0x7fffffff;
        ZcDbDwgFiler f;
        s.write(f);
        f.rewind();
        ModuleSettings in;
        EXPECT_NE(in.dwgInFields(&f), Zcad::eOk);
        // "Scale" was complete in the record before the values ran out, yet the member keeps its
        // default. Values must therefore be assigned after the whole record has been read, not one
        // by one.
        EXPECT_EQ(in.scale, 1.0);
    }
    {
        // A type code no build writes: the rest cannot be found.
        Stream s;
        s.values = {{L"Scale", 1, 250.0}, {L"Odd", 9}};
        ZcDbDwgFiler f;
        s.write(f);
        f.rewind();
        ModuleSettings in;
        EXPECT_NE(in.dwgInFields(&f), Zcad::eOk);
        EXPECT_EQ(in.scale, 1.0);
    }
}

TEST_F(SettingsObjects, TheClassRegistersWithItsTexts) {
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbSettings");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), L"AcDbObject");
    EXPECT_EQ(cls->dwgVersion(), 33);
    EXPECT_EQ(cls->maintenanceVersion(), 55);
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_STREQ(cls->dxfName(), L"TQDBSETTINGS");
    const std::wstring app = cls->appName();
    // Searching backwards from position 0 can match only there, so this tests that the text starts
    // with the given prefix and leaves the rest of it open.
    EXPECT_EQ(app.rfind(L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Хранилище установок\t\t\t\t\t\t"
                        L"|Company:          ТАРВИНА\t\t\t\t\t\t|WEB Address:      ",
                        0),
              0u);
}

TEST_F(SettingsObjects, TheBaseSettingsStartWithTheKindsDefaultFormats) {
    TqDbSettingsBase s;
    // One entry for the output scale and one for each of the thirteen formats listed below.
    EXPECT_EQ(s.registeredCount(), 14);
    EXPECT_EQ(s.outputScale(), 1.0);
    // The index is the value type code. Some kinds share a default: codes 3 and 5 both use the
    // distance format, and codes 2 and 12 the double format.
    const CString expected[] = {
        TqStValueInteger::formatStringDefault(),    TqStValueString::formatStringDefault(),
        TqStValueDouble::formatStringDefault(),     TqStValueDistance::formatStringDefault(),
        TqStValueCoordinate::formatStringDefault(), TqStValueDistance::formatStringDefault(),
        TqStValueAngle::formatStringDefault(),      TqStValueDirection::formatStringDefault(),
        TqStValueArea::formatStringDefault(),       TqStValueVolume::formatStringDefault(),
        TqStValueGrade::formatStringDefault(),      TqStValueStation::formatStringDefault(),
        TqStValueDouble::formatStringDefault()};
    for (int code = 0; code < 13; ++code)
        EXPECT_EQ(s.valueFormat(static_cast<TqSt::ValueType>(code)), expected[code]) << code;
    // Codes outside 0 to 12 read as an empty format, and setting one is ignored instead of writing
    // outside the stored formats.
    for (int code : {13, -1}) {
        EXPECT_EQ(s.valueFormat(static_cast<TqSt::ValueType>(code)), CString()) << code;
        s.setValueFormat(static_cast<TqSt::ValueType>(code), L"x");
        EXPECT_EQ(s.valueFormat(static_cast<TqSt::ValueType>(code)), CString()) << code;
    }
    s.setValueFormat(TqSt::kValuePaper, L"<[(P4)]>");
    EXPECT_EQ(s.valueFormat(TqSt::kValuePaper), CString(L"<[(P4)]>"));
    s.setOutputScale(200);
    TqDbSettingsBase copy(s);
    EXPECT_EQ(copy.outputScale(), 200);
    EXPECT_EQ(copy.valueFormat(TqSt::kValuePaper), CString(L"<[(P4)]>"));
    TqDbSettingsBase assigned;
    assigned = s;
    EXPECT_EQ(assigned.outputScale(), 200);
    EXPECT_EQ(assigned.valueFormat(TqSt::kValuePaper), CString(L"<[(P4)]>"));
}

TEST_F(SettingsObjects, TheBaseSettingsFileByNameThenTheirOwnVersion) {
    TqDbSettingsBase out;
    out.setOutputScale(1000);
    out.setValueFormat(TqSt::kValueGrade, L"<[(P1)]>");
    ZcDbRecordingFiler recorded;
    ASSERT_EQ(out.dwgOutFields(&recorded), Zcad::eOk);
    ASSERT_FALSE(recorded.items().empty());
    // The derived class files its own version after the inherited named values, so the last item
    // is an integer.
    EXPECT_EQ(recorded.items().back().tag, Tag::kInt32);
    ZcDbDwgFiler filer;
    ASSERT_EQ(out.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbSettingsBase in;
    ASSERT_EQ(in.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(in.outputScale(), 1000);
    EXPECT_EQ(in.valueFormat(TqSt::kValueGrade), CString(L"<[(P1)]>"));
    EXPECT_EQ(in.valueFormat(TqSt::kValueArea), TqStValueArea::formatStringDefault());
    // A stored "OutputScale" of type 1 sets the scale; "outputscale" is no name of ours.
    for (const auto& [name, expected] :
         {std::pair<const wchar_t*, double>{L"OutputScale", 250.0}, {L"outputscale", 1.0}}) {
        Stream s;
        s.values = {{name, 1, 250.0}};
        ZcDbDwgFiler f;
        s.write(f);
        // The derived version has to follow the named values, since Stream writes only the part
        // that TqDbSettings reads.
        f.writeUInt32(1);
        f.rewind();
        TqDbSettingsBase read;
        ASSERT_EQ(read.dwgInFields(&f), Zcad::eOk) << name;
        EXPECT_EQ(read.outputScale(), expected) << name;
    }
    // Its own version above 1 is a newer build's.
    Stream s;
    // With no values the inherited part is valid and empty, so the refusal below can come only
    // from the second version number.
    ZcDbDwgFiler f;
    s.write(f);
    f.writeUInt32(2);
    f.rewind();
    TqDbSettingsBase newer;
    EXPECT_EQ(newer.dwgInFields(&f), Zcad::eMakeMeProxy);
}

TEST_F(SettingsObjects, TheBaseSettingsClassRegistersWithItsTexts) {
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbSettingsBase");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), L"TqDbSettings");
    EXPECT_EQ(cls->dwgVersion(), 33);
    EXPECT_EQ(cls->maintenanceVersion(), 55);
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_STREQ(cls->dxfName(), L"TQDBSETTINGSGENERAL");
    const std::wstring app = cls->appName();
    EXPECT_EQ(app.rfind(L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Хранилище главных установок "
                        L"\t\t\t\t\t\t|Company:          ТАРВИНА",
                        0),
              0u);
    // Despite its name TqDbSettingsBase is the derived class: it casts up to TqDbSettings, while a
    // plain TqDbSettings does not cast to it.
    TqDbSettingsBase s;
    EXPECT_NE(TqDbSettings::cast(&s), nullptr);
    EXPECT_EQ(TqDbSettingsBase::cast(&s), &s);
    TqDbSettings plain;
    EXPECT_EQ(TqDbSettingsBase::cast(&plain), nullptr);
}

// A dialog's variables as a derived class registers them.
class DialogSettings : public TqStSettings {
public:
    int number = -1;
    // Twelve decimals, so that the rounding on saving shows: 0.123456789012 comes back as
    // 0.12345679, which is eight decimals.
    double step = 0.123456789012;
    CString text = L"Ось 1";
    int twice = 5;
    DialogSettings() {
        registerValue(L"Число", &number);
        registerValue(L"Шаг", &step);
        registerValue(L"Имя", &text);
        registerValue(L"Число", &twice);
        int none = 0;
        // Type 3 is not accepted, so the count stays at 3 and the address of this local, which
        // ends with the constructor, is not registered.
        registerValue(L"Код", static_cast<TqStSettings::ValueType>(3), &none);
    }
};

TEST(SettingsLists, ADialogRoundTripKeepsIntegersAndRoundsDoubles) {
    DialogSettings out;
    EXPECT_EQ(out.registeredCount(), 3);
    CTqUiDialog dialog(1);
    dialog.SetDialogName(L"TqStyles-SettingsTest");
    out.saveData(&dialog);
    DialogSettings in;
    // A new object already holds the saved values as its defaults, so they are cleared first.
    // Otherwise a load that did nothing would pass.
    in.number = 0;
    in.step = 0;
    in.text = L"";
    in.loadData(&dialog);
    EXPECT_EQ(in.number, -1);
    EXPECT_EQ(in.step, 0.12345679);
    EXPECT_EQ(in.text, CString(L"Ось 1"));
    // A store without the variables leaves them alone.
    CTqUiDialog empty(1);
    empty.SetDialogName(L"TqStyles-Empty");
    DialogSettings kept;
    kept.number = 42;
    kept.loadData(&empty);
    EXPECT_EQ(kept.number, 42);
}

TEST(SettingsLists, MovingTakesTheListsAndLeavesTheSourceEmpty) {
    DialogSettings source;
    TqStSettings copy(source);
    EXPECT_EQ(copy.registeredCount(), 3);
    // The cast picks the move constructor for the base part. The three registrations go over and
    // the source must then report 0, which the test reads from the moved-from object on purpose.
    TqStSettings moved(std::move(static_cast<TqStSettings&>(source)));
    EXPECT_EQ(moved.registeredCount(), 3);
    EXPECT_EQ(source.registeredCount(), 0);
    TqStSettings assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.registeredCount(), 3);
    EXPECT_EQ(moved.registeredCount(), 0);
    TqStSettings& same = assigned;
    // Self-assignment through a reference must keep the entries; emptying the target before
    // copying would lose all three.
    assigned = same;
    EXPECT_EQ(assigned.registeredCount(), 3);
}

}  // namespace
