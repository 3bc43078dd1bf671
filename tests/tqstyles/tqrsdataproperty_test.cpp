// Data properties: identity, naming, the common fields' text form and
// filing, and the five kinds with their domains, defaults, ranges, display
// texts and filing.
#include "tqstyles/tqrsdatapropertykinds.h"

#include <cstring>
#include <memory>

#include "tqstyles/tqstfunctions.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// A GUID is 16 bytes with no padding between its members, so comparing the raw bytes compares the
// whole identity.
bool sameGuid(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

TEST(DataProperty, NewPropertiesAndTheirNames) {
    TqRsDataPropertyInteger a(L"Length"), b(L"Width");
    EXPECT_EQ(a.number(), -1);
    EXPECT_EQ(a.semanticNumber(), -1);
    EXPECT_TRUE(a.visibility());
    EXPECT_EQ(a.domenType(), TqSt::kDomenFree);
    EXPECT_EQ(a.description(), CString(L""));
    EXPECT_FALSE(sameGuid(a.propertyGUID(), b.propertyGUID()));
    // 38 characters are the braced text of a GUID: 32 hexadecimal digits, 4 hyphens and 2 braces.
    EXPECT_EQ(a.propertyGUIDString().GetLength(), 38);
    // Held by value, so the old identity is still there to compare with once createGUID has
    // replaced it.
    const GUID before = a.propertyGUID();
    a.createGUID();
    EXPECT_FALSE(sameGuid(a.propertyGUID(), before));
    // A rename that changes nothing but the case is accepted and stored as given, while an empty
    // name is refused and leaves the old one standing.
    EXPECT_TRUE(a.setName(L"LENGTH"));
    EXPECT_EQ(a.name(), CString(L"LENGTH"));
    EXPECT_FALSE(a.setName(L""));
    EXPECT_EQ(a.name(), CString(L"LENGTH"));
    EXPECT_FALSE(a.isReadOnly());
    // The as... methods work as checked downcasts: they return the object itself when the kind
    // matches and null when it does not.
    EXPECT_EQ(a.asInteger(), &a);
    EXPECT_EQ(a.asString(), nullptr);
    TqRsDataPropertyString text(L"Код");
    EXPECT_EQ(text.asString(), &text);
    EXPECT_EQ(text.asInteger(), nullptr);
    EXPECT_EQ(text.referenceCount(), 0);
}

TEST(DataProperty, KindsNameTheirTypesAndFormats) {
    // The order matters, because each index is compared with propertyType(): Boolean 0, Integer 1,
    // String 2, Double 3, Hyperlink 4. The same numbers stand as the second field of the text
    // form, so changing them would change how stored lines read.
    std::unique_ptr<TqRsDataProperty> kinds[] = {
        std::make_unique<TqRsDataPropertyBoolean>(), std::make_unique<TqRsDataPropertyInteger>(),
        std::make_unique<TqRsDataPropertyString>(), std::make_unique<TqRsDataPropertyDouble>(),
        std::make_unique<TqRsDataPropertyHyperlink>()};
    const wchar_t* names[] = {L"Логический", L"Целый", L"Текстовый", L"Вещественный",
                              L"Гиперссылка"};
    // Booleans and hyperlinks report the string type here, so valueType() alone cannot tell the
    // five kinds apart; propertyType() can.
    const TqSt::ValueType types[] = {TqSt::kValueString, TqSt::kValueInteger, TqSt::kValueString,
                                     TqSt::kValueDouble, TqSt::kValueString};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kinds[i]->propertyType(), i) << i;
        EXPECT_EQ(kinds[i]->propertyTypeString(), CString(names[i]));
        EXPECT_EQ(kinds[i]->valueType(), types[i]);
        EXPECT_EQ(kinds[i]->valueFormat(), tqstDefaultValueFormatString(types[i]));
        // The clone belongs to the caller and keeps the GUID of its source. It stands for the same
        // property, and code that wants a separate one has to call createGUID on it.
        std::unique_ptr<TqRsDataProperty> copy(kinds[i]->clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->propertyType(), i);
        EXPECT_TRUE(sameGuid(copy->propertyGUID(), kinds[i]->propertyGUID()));
        TqStValue* value = nullptr;
        kinds[i]->getTqStValue(value);
        // getTqStValue hands over an object the caller must delete. It is wrapped before the
        // assertion, since a failing ASSERT leaves the test at once.
        std::unique_ptr<TqStValue> owned(value);
        ASSERT_NE(owned, nullptr);
    }
    // Nothing was appended, yet a boolean counts two entries, one for each of its captions.
    EXPECT_EQ(kinds[0]->domenCount(), 2);
}

// The common text form read back as the property set reads it: name and
// kind first, then the property from the position behind the kind.
template <class Kind>
std::unique_ptr<Kind> readBack(const CString& line, CString* name = nullptr) {
    // The position is a cursor shared by the calls: nextTextField returns the field found there
    // and moves it on. After two calls it stands at the third field, the number, which is where
    // stringToProperty expects to begin.
    int position = 0;
    const CString readName = TqRsDataProperty::nextTextField(line, position);
    if (name) *name = readName;
    // The kind field is skipped, because the template argument has already settled which class to
    // build.
    TqRsDataProperty::nextTextField(line, position);
    auto property = std::make_unique<Kind>(readName);
    // EXPECT rather than ASSERT, since the fatal form can only be used in functions that return
    // void.
    EXPECT_EQ(property->stringToProperty(line, position), 1);
    return property;
}

TEST(DataProperty, TheTextFormRoundTripsWithEmptyTextsAndSemicolons) {
    TqRsDataPropertyString p(L"Покрытие");
    p.setNumber(4);
    p.setSemanticNumber(12);
    p.setValueFormat(L"<[(Cp)]>");
    p.setDefaultValue(L"асфальт");
    const CString line = p.propertyToString();
    // Each field ends in a space and semicolons part them: name, kind 2, number 4, description,
    // format, semantic number 12, default. The empty description is the lone space between the
    // third and fourth semicolons; without that placeholder the later fields would all move up by
    // one.
    EXPECT_EQ(line, CString(L"Покрытие ;2 ;4 ; ;<[(Cp)]> ;12 ;асфальт "));
    CString name;
    auto back = readBack<TqRsDataPropertyString>(line, &name);
    EXPECT_EQ(name, CString(L"Покрытие"));
    EXPECT_EQ(back->number(), 4);
    EXPECT_EQ(back->description(), CString(L""));
    EXPECT_EQ(back->valueFormat(), CString(L"<[(Cp)]>"));
    EXPECT_EQ(back->semanticNumber(), 12);
    EXPECT_EQ(back->defaultValue(), CString(L"асфальт"));

    // Texts with the separator and the escape read back whole.
    p.setName(L"Слой;верх");
    // The text holds both the separator and a backslash, so the backslash needs escaping as well,
    // or it would be lost or swallow the letter behind it on reading.
    p.setDescription(L"a;b\\c");
    p.setDefaultValue(L"x;y");
    auto escaped = readBack<TqRsDataPropertyString>(p.propertyToString(), &name);
    EXPECT_EQ(name, CString(L"Слой;верх"));
    EXPECT_EQ(escaped->description(), CString(L"a;b\\c"));
    // The format and the semantic number lie behind the escaped description. That they come back
    // right shows that the semicolon in it did not split the field.
    EXPECT_EQ(escaped->valueFormat(), CString(L"<[(Cp)]>"));
    EXPECT_EQ(escaped->semanticNumber(), 12);
    EXPECT_EQ(escaped->defaultValue(), CString(L"x;y"));
}

TEST(DataProperty, ANumberThatIsNoIntegerReadsNothing) {
    // The number is the first field stringToProperty reads. Neither abc nor +-4, with its two
    // signs, is an integer, so the call returns 0 before anything is assigned, and the old
    // description and number remain.
    for (const wchar_t* line : {L"P ;1 ;abc ;d ;f ;3 ;5 ;1 ;0 ;9 ", L"P ;1 ;+-4 ;d ;f ;3 "}) {
        TqRsDataPropertyInteger p(L"P");
        p.setDescription(L"old");
        int position = 0;
        TqRsDataProperty::nextTextField(line, position);
        TqRsDataProperty::nextTextField(line, position);
        EXPECT_EQ(p.stringToProperty(line, position), 0) << line;
        EXPECT_EQ(p.description(), CString(L"old"));
        EXPECT_EQ(p.number(), -1);
    }
    TqRsDataPropertyInteger p(L"P");
    p.setSemanticNumber(8);
    int position = 0;
    // Here the number 3 is good and the semantic number x is not. Unlike a bad number, that does
    // not stop the reading: the old 8 stays and the remaining fields are taken as default 5, range
    // on, minimum 0 and maximum 9.
    const CString line = L"P ;1 ;3 ;d ;f ;x ;5 ;1 ;0 ;9 ";
    TqRsDataProperty::nextTextField(line, position);
    TqRsDataProperty::nextTextField(line, position);
    EXPECT_EQ(p.stringToProperty(line, position), 1);
    EXPECT_EQ(p.semanticNumber(), 8) << "kept";
    EXPECT_EQ(p.defaultValue(), 5);
    EXPECT_TRUE(p.useRange());
    EXPECT_EQ(p.rangeMaximum(), 9);
}

TEST(DataProperty, BooleanCaptionsAndValues) {
    TqRsDataPropertyBoolean p(L"Проект");
    // -1 is VARIANT_TRUE. The next two calls pass a short without a type, which makes a VT_I2, and
    // any doubt about the type ends in the text "." as the double shows.
    EXPECT_EQ(p.valueToDisplayString(COleVariant(short(-1), VT_BOOL)), CString(L"Да"));
    EXPECT_EQ(p.valueToDisplayString(COleVariant(short(0))), CString(L"Нет"));
    EXPECT_EQ(p.valueToDisplayString(COleVariant(short(1))), CString(L"Да"));
    EXPECT_EQ(p.valueToDisplayString(COleVariant(2.0)), CString(L"."));
    COleVariant yes = p.displayStringToValue(L"Да");
    EXPECT_EQ(yes.vt, VT_I2);
    EXPECT_EQ(yes.iVal, 1);
    EXPECT_EQ(p.displayStringToValue(L"Нет").iVal, 0);
    // Captions are matched with their case. A text that fits neither caption gives a VT_ERROR
    // variant, so callers must look at vt before they use iVal.
    EXPECT_EQ(p.displayStringToValue(L"да").vt, VT_ERROR);
    // The getter answers with VT_I2 while the setter listens to VT_BOOL, so a variant from this
    // call has to be converted before it can be set on another property.
    EXPECT_EQ(p.defaultValueVariant().vt, VT_I2);
    EXPECT_EQ(p.defaultValueVariant().iVal, 0);
    p.setDefaultValueVariant(COleVariant(short(1)));  // VT_I2 is not taken
    EXPECT_FALSE(p.defaultValue());
    p.setDefaultValueVariant(COleVariant(short(-1), VT_BOOL));
    EXPECT_TRUE(p.defaultValue());
    EXPECT_EQ(p.domenToString(), CString(L"-1 ;Да ;Нет \n"));
    // domenToString puts a -1 field in front, whereas stringToDomen starts directly at the
    // captions, yes before no. A caller reading a written line has to take the first field off
    // beforehand.
    p.stringToDomen(L"Вкл ;Выкл \n");
    EXPECT_EQ(p.captionValue(true), CString(L"Вкл"));
    EXPECT_EQ(p.captionValue(false), CString(L"Выкл"));
}

TEST(DataProperty, IntegerDomainCaptionsAndRanges) {
    TqRsDataPropertyInteger p(L"Класс");
    EXPECT_EQ(p.domenAppend(1, L"Low"), 1);
    EXPECT_EQ(p.domenAppend(2, L"High"), 1);
    // A value found in the domain is shown as value, " - " and caption; one outside it, such as 7,
    // is shown as the bare number. A variant of another type, even the text 2, gives ".".
    EXPECT_EQ(p.valueToDisplayString(COleVariant(long(2))), CString(L"2 - High"));
    EXPECT_EQ(p.valueToDisplayString(COleVariant(long(7))), CString(L"7"));
    EXPECT_EQ(p.valueToDisplayString(COleVariant(L"2")), CString(L"."));
    COleVariant v = p.displayStringToValue(L"2 - High");
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 2);
    EXPECT_EQ(p.displayStringToValue(L"7").lVal, 7);
    // The way back needs the number in front. The caption alone is not looked up in the domain.
    EXPECT_EQ(p.displayStringToValue(L"High").vt, VT_ERROR);
    // Values are unique within a domain, so a second 2 is refused whatever its caption.
    EXPECT_EQ(p.domenAppend(2, L"again"), 0);
    EXPECT_EQ(p.domenSetAt(1, 2, L"Другой"), 0) << "the entry itself holds 2";
    // Since domenSetAt counts the entry's own value as a duplicate, a new caption for an existing
    // value goes through domenSetCaptionAt.
    EXPECT_EQ(p.domenSetCaptionAt(1, L"Высокий"), 1);
    EXPECT_EQ(p.domenCaption(2), CString(L"Высокий"));
    // Outside the domain: 0 or an empty text, nothing changed.
    EXPECT_EQ(p.domenSetAt(2, 5, L"x"), 0);
    EXPECT_EQ(p.domenSetAt(-1, 5, L"x"), 0);
    EXPECT_EQ(p.domenSetValueAt(7, 5), 0);
    EXPECT_EQ(p.domenSetCaptionAt(2, L"x"), 0);
    EXPECT_EQ(p.domenValueAt(2), 0);
    EXPECT_EQ(p.domenCaptionAt(-1), CString(L""));
    // Both output arguments start with marker values, which shows that a failed domenAt leaves
    // them alone. A caller that ignores the result would go on with its old values.
    int value = 99;
    CString caption = L"keep";
    EXPECT_EQ(p.domenAt(5, value, caption), 0);
    EXPECT_EQ(value, 99);
    EXPECT_EQ(caption, CString(L"keep"));
    p.domenRemoveAt(-1);
    p.domenRemoveAt(2);
    EXPECT_EQ(p.domenCount(), 2);

    p.setUseRange(true);
    p.setRangeMinimum(1);
    p.setRangeMaximum(10);
    // Both ends belong to the range: 1 and 10 pass, 0 and 11 do not. The limits stay stored when
    // the range is switched off, but 11 then passes.
    for (int good : {1, 5, 10}) EXPECT_TRUE(p.checkValueByRange(COleVariant(long(good)))) << good;
    for (int bad : {0, 11}) EXPECT_FALSE(p.checkValueByRange(COleVariant(long(bad)))) << bad;
    p.setUseRange(false);
    EXPECT_TRUE(p.checkValueByRange(COleVariant(long(11))));
}

TEST(DataProperty, ListDefaultsComeFromTheDomain) {
    TqRsDataPropertyInteger p(L"N");
    p.domenAppend(5, L"");
    p.domenAppend(10, L"");
    p.setDefaultValue(7);
    EXPECT_EQ(p.defaultValueVariant().lVal, 7) << "a free domain";
    // With a list domain, defaultValueVariant answers only with values from the list. The stored 7
    // is not among 5 and 10, so the first entry, 5, is given instead.
    p.setDomenType(TqSt::kDomenList);
    EXPECT_EQ(p.defaultValueVariant().lVal, 5);
    p.setDefaultValue(10);
    EXPECT_EQ(p.defaultValueVariant().lVal, 10);

    TqRsDataPropertyDouble d(L"D");
    d.domenAppend(0.1, L"");
    d.domenAppend(0.3, L"");
    d.setDomenType(TqSt::kDomenList);
    // Doubles are matched with a small tolerance, and the answer is the domain's own 0.3, not the
    // stored 0.30000000005. The value 0.31 is too far off and falls back to the first entry, 0.1.
    d.setDefaultValue(0.3 + 5e-11);
    EXPECT_EQ(d.defaultValueVariant().dblVal, 0.3);
    d.setDefaultValue(0.31);
    EXPECT_EQ(d.defaultValueVariant().dblVal, 0.1);

    TqRsDataPropertyString s(L"S");
    // The entries are appended against the alphabet, so the fallback shows that the first entry in
    // list order is taken, not the smallest.
    s.domenAppend(L"Б");
    s.domenAppend(L"А");
    s.setDomenType(TqSt::kDomenList);
    s.setDefaultValue(L"а");
    EXPECT_EQ(CString(s.defaultValueVariant().bstrVal), CString(L"Б")) << "case counts";
    s.setDefaultValue(L"А");
    EXPECT_EQ(CString(s.defaultValueVariant().bstrVal), CString(L"А"));
}

TEST(DataProperty, DomainsSortByValueTextOrCaption) {
    TqRsDataPropertyInteger p(L"N");
    p.domenAppend(3, L"Gamma");
    p.domenAppend(1, L"Alpha");
    p.domenAppend(2, L"Beta");
    // Integers sort by value and the captions travel with them: 3, 1, 2 become 1, 2, 3, with Alpha
    // in front.
    p.domenSort();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.domenValueAt(i), i + 1);
    EXPECT_EQ(p.domenCaptionAt(0), CString(L"Alpha"));
    EXPECT_EQ(p.domenCaptionAt(2), CString(L"Gamma"));

    TqRsDataPropertyHyperlink h(L"H");
    h.domenAppend(L"c.pdf", L"Профиль");
    h.domenAppend(L"a.pdf", L"План");
    h.domenAppend(L"b.pdf", L"Ведомость");
    // Hyperlinks sort by caption, which puts b.pdf before a.pdf and c.pdf. Sorting by link would
    // have put a.pdf first.
    h.domenSort();
    EXPECT_EQ(h.domenCaptionAt(0), CString(L"Ведомость"));
    EXPECT_EQ(h.domenValueAt(0), CString(L"b.pdf"));
    EXPECT_EQ(h.domenValueAt(1), CString(L"a.pdf"));
    EXPECT_EQ(h.domenValueAt(2), CString(L"c.pdf"));

    TqRsDataPropertyString s(L"S");
    // domenAppend refuses empty and repeated texts for this kind, so two of the four calls count.
    EXPECT_EQ(s.domenAppend(L""), 0);
    EXPECT_EQ(s.domenAppend(L"b"), 1);
    EXPECT_EQ(s.domenAppend(L"b"), 0);
    EXPECT_EQ(s.domenAppend(L"a"), 1);
    s.domenSort();
    EXPECT_EQ(s.domenAt(0), CString(L"a"));
    EXPECT_EQ(s.domenAt(5), CString(L""));
    // stringToDomen adds to the domain and goes round the checks of domenAppend: even an empty
    // line becomes an entry, and the count goes from 2 to 3.
    s.stringToDomen(L"");
    EXPECT_EQ(s.domenCount(), 3) << "a domain line is taken as it comes";
    // A swap with an index outside the domain does nothing, so the first entry stays.
    s.domenSwap(0, 9);
    EXPECT_EQ(s.domenAt(0), CString(L"a"));
}

TEST(DataProperty, HyperlinksShowTheirCaptions) {
    TqRsDataPropertyHyperlink h(L"Документ");
    // The value joins caption and link with a bar. The caption is shown if there is one; with an
    // empty caption or no bar at all the link is shown.
    EXPECT_EQ(h.valueToDisplayString(COleVariant(L"Report|plan.pdf")), CString(L"Report"));
    EXPECT_EQ(h.valueToDisplayString(COleVariant(L"|plan.pdf")), CString(L"plan.pdf"));
    EXPECT_EQ(h.valueToDisplayString(COleVariant(L"plan.pdf")), CString(L"plan.pdf"));
    EXPECT_EQ(h.displayStringToValue(L"Report").vt, VT_ERROR);
    EXPECT_EQ(h.domenAppend(L"", L"пусто"), 1) << "an empty link is allowed";
    // The link is the key of an entry, so the second empty link is a duplicate although its
    // caption differs.
    EXPECT_EQ(h.domenAppend(L"", L"снова"), 0);
}

TEST(DataProperty, DoublesInTheirTextFormAndValueType) {
    TqRsDataPropertyDouble d(L"Отметка");
    d.setDefaultValue(2.5);
    d.setUseRange(true);
    d.setRangeMinimum(-1);
    d.setRangeMaximum(4.25);
    const CString line = d.propertyToString();
    // Behind the default 2.5 come the value type, the range flag, the minimum and the maximum.
    // Doubles are written with six decimals, so finer digits do not survive the text form.
    EXPECT_NE(line.Find(L";2.500000 ;2 ;1 ;-1.000000 ;4.250000 "), -1) << line.GetString();
    auto back = readBack<TqRsDataPropertyDouble>(line);
    EXPECT_EQ(back->defaultValue(), 2.5);
    EXPECT_TRUE(back->useRange());
    EXPECT_EQ(back->rangeMinimum(), -1);
    EXPECT_EQ(back->rangeMaximum(), 4.25);
    const CString format = d.valueFormat();
    // The string type is refused for a double, and neither the type nor the format moves.
    d.setValueType(TqSt::kValueString);
    EXPECT_EQ(d.valueType(), TqSt::kValueDouble);
    EXPECT_EQ(d.valueFormat(), format);
    // An accepted type brings its own default format with it, so code that wants another format
    // should set it after the type.
    d.setValueType(TqSt::kValueAngle);
    EXPECT_EQ(d.valueType(), TqSt::kValueAngle);
    EXPECT_EQ(d.valueFormat(), tqstDefaultValueFormatString(TqSt::kValueAngle));
    d.domenAppend(1.5, L"Полтора");
    EXPECT_EQ(d.domenToString(), CString(L"-1 ;1.500000 ;Полтора \n"));
}

TEST(DataProperty, DoublesWithoutATemplateShowAsPlainNumbers) {
    TqRsDataPropertyDouble plain(L"P"), typeless(L"T");
    int position = 0;
    // The 13 stands in the value type field, behind the default 0.000000. Reading keeps it as it
    // stands, and values then show just as on a newly made double.
    const CString line = L"T ;3 ;1 ; ;<[(P2)]> ;-1 ;0.000000 ;13 ;0 ;0 ;0 ";
    TqRsDataProperty::nextTextField(line, position);
    TqRsDataProperty::nextTextField(line, position);
    ASSERT_EQ(typeless.stringToProperty(line, position), 1);
    EXPECT_EQ(typeless.valueType(), 13);
    EXPECT_EQ(typeless.valueToDisplayString(COleVariant(12.345)),
              plain.valueToDisplayString(COleVariant(12.345)));
    const COleVariant read = typeless.displayStringToValue(L"12.5");
    EXPECT_EQ(read.vt, VT_R8);
    EXPECT_EQ(read.dblVal, 12.5);
    // The caption is still joined on when the number itself is shown without a template.
    typeless.domenAppend(3.0, L"три");
    EXPECT_NE(typeless.valueToDisplayString(COleVariant(3.0)).Find(L" - три"), -1);
}

// Writes the property to a filer in memory and reads it into a newly made one of the same kind, so
// whatever the result holds beyond the defaults came through the filer.
template <class Kind>
std::unique_ptr<Kind> filedBack(const Kind& property, Zcad::ErrorStatus expected = Zcad::eOk) {
    ZcDbDwgFiler filer;
    EXPECT_EQ(property.dwgOutFields(&filer), Zcad::eOk);
    // Writing leaves the filer at its end; without the rewind the reading would find nothing.
    filer.rewind();
    auto back = std::make_unique<Kind>();
    EXPECT_EQ(back->dwgInFields(&filer), expected);
    return back;
}

TEST(DataProperty, KindsFileTheirFieldsAfterTheCommonOnes) {
    TqRsDataPropertyInteger p(L"Класс");
    p.setNumber(3);
    p.setDescription(L"класс дороги");
    p.setVisibility(false);
    p.setDomenType(TqSt::kDomenList);
    p.setSemanticNumber(17);
    p.setDefaultValue(2);
    p.setUseRange(true);
    p.setRangeMaximum(5);
    p.domenAppend(1, L"I");
    p.domenAppend(2, L"II");
    auto back = filedBack(p);
    EXPECT_EQ(back->name(), CString(L"Класс"));
    EXPECT_EQ(back->number(), 3);
    EXPECT_EQ(back->description(), CString(L"класс дороги"));
    EXPECT_FALSE(back->visibility());
    EXPECT_EQ(back->domenType(), TqSt::kDomenList);
    EXPECT_EQ(back->semanticNumber(), 17);
    // The identity is filed too, so a property read from a drawing remains the same property and
    // does not get a new GUID.
    EXPECT_TRUE(sameGuid(back->propertyGUID(), p.propertyGUID()));
    EXPECT_EQ(back->defaultValue(), 2);
    EXPECT_TRUE(back->useRange());
    EXPECT_EQ(back->rangeMaximum(), 5);
    ASSERT_EQ(back->domenCount(), 2);
    EXPECT_EQ(back->domenCaptionAt(1), CString(L"II"));

    TqRsDataPropertyHyperlink h(L"H");
    h.setDefaultValue(L"Отчёт|a.pdf");
    h.domenAppend(L"a.pdf", L"Отчёт");
    auto hb = filedBack(h);
    EXPECT_EQ(hb->defaultValue(), CString(L"Отчёт|a.pdf"));
    // The caption is looked up by the link alone, while the default above keeps caption and link
    // in one text.
    EXPECT_EQ(hb->domenCaption(L"a.pdf"), CString(L"Отчёт"));

    TqRsDataPropertyBoolean b(L"B");
    b.setDefaultValue(true);
    b.setCaptionNo(L"нет");
    auto bb = filedBack(b);
    EXPECT_TRUE(bb->defaultValue());
    EXPECT_EQ(bb->captionNo(), CString(L"нет"));

    TqRsDataPropertyDouble d(L"D");
    d.setValueType(TqSt::kValueGrade);
    d.domenAppend(0.02, L"2%");
    auto db = filedBack(d);
    EXPECT_EQ(db->valueType(), TqSt::kValueGrade);
    // The comparison is exact: filing has to give back the same double, with no rounding as in the
    // text form.
    EXPECT_EQ(db->domenValueAt(0), 0.02);

    TqRsDataPropertyString s(L"S");
    s.domenAppend(L"x");
    // The returned owner is a temporary that lives to the end of the statement, so the entry has
    // to be compared within it.
    EXPECT_EQ(filedBack(s)->domenAt(0), CString(L"x"));
}

TEST(DataProperty, NewerOrUnknownVersionsAreRefused) {
    // A base record of version 2: 301, nothing more read.
    {
        ZcDbDwgFiler filer;
        // The version comes first in the record and is checked before any field is assigned, which
        // is why the name stays.
        filer.writeUInt32(2);
        filer.writeInt32(5);
        filer.rewind();
        TqRsDataPropertyString s(L"keep");
        EXPECT_EQ(s.dwgInFields(&filer), Zcad::eMakeMeProxy);
        EXPECT_EQ(s.name(), CString(L"keep"));
    }
    // The kind's version 0 or 2 after a good base record.
    for (std::uint32_t version : {0u, 2u}) {
        TqRsDataPropertyString source(L"src");
        ZcDbDwgFiler filer;
        // The qualified call writes the common part only. The kind's own version and fields can
        // then be written by hand with values dwgOutFields would not produce.
        source.TqRsDataProperty::dwgOutFields(&filer);
        filer.writeUInt32(version);
        filer.writeString(L"default");
        filer.rewind();
        TqRsDataPropertyString s(L"S");
        s.setDefaultValue(L"old");
        EXPECT_EQ(s.dwgInFields(&filer), Zcad::eMakeMeProxy) << version;
        EXPECT_EQ(s.defaultValue(), CString(L"old"));
    }
    // A damaged domain count: the reading stops and the domain stays.
    {
        TqRsDataPropertyString source(L"src");
        ZcDbDwgFiler filer;
        source.TqRsDataProperty::dwgOutFields(&filer);
        filer.writeUInt32(1);
        filer.writeString(L"d");
        // The record promises 1000 entries and holds one. The domain keeps its old entry and does
        // not gain the one that could be read, so a change to the reading must not clear or fill
        // the domain before all entries have come.
        filer.writeInt32(1000);
        filer.writeString(L"only one");
        filer.rewind();
        TqRsDataPropertyString s(L"S");
        s.domenAppend(L"kept");
        EXPECT_NE(s.dwgInFields(&filer), Zcad::eOk);
        ASSERT_EQ(s.domenCount(), 1);
        EXPECT_EQ(s.domenAt(0), CString(L"kept"));
    }
}

TEST(DataProperty, CopiesTakeOwnFieldsOfTheSameKindOnly) {
    TqRsDataPropertyInteger a(L"A"), b(L"B");
    a.setDefaultValue(9);
    a.domenAppend(1, L"один");
    // Between equal kinds the copy covers the common fields, the default and the domain.
    b.copyFrom(a);
    EXPECT_EQ(b.name(), CString(L"A"));
    EXPECT_EQ(b.defaultValue(), 9);
    EXPECT_EQ(b.domenCount(), 1);
    TqRsDataPropertyString s(L"S");
    s.setDefaultValue(L"x");
    // From an integer to a string only the common fields pass, so the name becomes A while the
    // string's default x stays.
    s.copyFrom(a);
    EXPECT_EQ(s.name(), CString(L"A"));
    EXPECT_EQ(s.defaultValue(), CString(L"x"));
}

}  // namespace
