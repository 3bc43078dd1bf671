/*
 * Checks how the value kinds read, check and write their format strings of the form
 * <[name(item|item)]>, and how they use such fields inside longer texts. The tests start with the
 * bare split into name and items, go on to the items a kind accepts, and end with round trips
 * through writing and cloning. A second group covers field replacement, the splitting of prefixed
 * data names and the casts between kinds. FormatString and Fields are aliases of one fixture, so
 * each group reports under its own suite name while sharing the same setup.
 */
#include "tqstyles/tqstvalue.h"

#include "tqstvaluetesting.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluemass.h"
#include "tqstyles/tqstvaluepaper.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstyles/tqstvaluetime.h"
#include "tqstyles/tqstvaluevolume.h"

namespace {

using FormatString = tqstylestest::StyleTolerance;

// Reaches the analysis, which the kinds keep to themselves.
struct Analyser : TqStValueDouble {
    // Static, so the split runs without a value object. It returns 1 or 0 and delivers its results
    // through name and items.
    static int analyse(const CString& text, CString& name, CStringArray& items) {
        return analyzeFormatString(text, name, items);
    }
};

struct Accepted {
    const wchar_t* text;
    const wchar_t* name;
    std::vector<const wchar_t*> items;
};

TEST_F(FormatString, TheAnalysisSplitsNameAndItems) {
    // Blanks around the name and the items are trimmed. A bar before the parenthesis belongs to
    // the name, as in A|B(P2), while a bar with nothing after it yields an empty last item. The
    // split accepts that empty item; the kinds refuse it later.
    const Accepted cases[] = {
        {L"  <[ Area ( P2 | Rn ) ]>  ", L"Area", {L"P2", L"Rn"}},
        {L"<[Area]>", L"Area", {}},
        {L"<[(P2)]>", L"", {L"P2"}},
        {L"<[A|B(P2)]>", L"A|B", {L"P2"}},
        {L"<[Area(P2|)]>", L"Area", {L"P2", L""}},
        {L"<[Length(P2|Rn|Sn|Ap|En|Of)]>", L"Length", {L"P2", L"Rn", L"Sn", L"Ap", L"En", L"Of"}},
    };
    for (const Accepted& c : cases) {
        // Starting from a filled name shows that <[(P2)]> really overwrites it with an empty one.
        CString name = L"old";
        CStringArray items;
        ASSERT_EQ(Analyser::analyse(c.text, name, items), 1) << c.text;
        EXPECT_EQ(name, CString(c.name)) << c.text;
        // The size must match before the loop below indexes items, hence ASSERT and not EXPECT.
        ASSERT_EQ(items.GetSize(), static_cast<INT_PTR>(c.items.size())) << c.text;
        for (std::size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(items[i], CString(c.items[i]));
    }
}

TEST_F(FormatString, BrokenSyntaxIsRejectedAndTouchesNothing) {
    // Empty parentheses, text outside the brackets, nesting and unbalanced parentheses all fail.
    // So does a bar in the name when no item list follows: <[Area|P2]> is refused although
    // <[A|B(P2)]> passes the test above.
    for (const wchar_t* text :
         {L"", L"Area", L"<[Area()]>", L"x<[Area]>", L"<[Area]>x", L"<[A<[B]>]>", L"<[Area|P2]>",
          L"<[Area(P2)x]>", L"<[Area(P2))]>", L"<[Area(P2]>", L"<[Area)]>"}) {
        CString name = L"old";
        CStringArray items;
        // One item put in beforehand tells both mistakes apart: clearing the array would leave 0
        // items, appending to it would leave 2 or more.
        items.Add(L"kept");
        EXPECT_EQ(Analyser::analyse(text, name, items), 0) << text;
        EXPECT_EQ(name, CString(L"old"));
        EXPECT_EQ(items.GetSize(), 1);
    }
}

TEST_F(FormatString, AFloatingPointValueRejectsForeignOrBadItems) {
    // Most of these pass the split and fail on their items: codes are case-sensitive, one group
    // may not appear twice (P3|P2), and codes of other kinds such as Cu or Uds_m are foreign here.
    // The last two already fail in the split.
    for (const wchar_t* text :
         {L"<[Area(p2)]>", L"<[Area(P9)]>", L"<[Area(Cu)]>", L"<[Area(P2|)]>", L"<[Area(P3|P2)]>",
          L"<[Area(Oc_d)]>", L"<[Area(Uds_m)]>", L"<[Area()]>", L"x<[Area]>"}) {
        TqStValueDouble value;
        // The default is P2, so precision 3 exposes a half-applied string: taking P2 from
        // <[Area(P2|)]> before meeting the empty item would leave precision 2.
        value.setPrecision(TqSt::kPrecision3);
        value.setName(L"Old");
        EXPECT_EQ(value.setFormatString(text), 0) << text;
        EXPECT_EQ(value.isFormatStringValid(text), 0) << text;
        EXPECT_EQ(value.precision(), TqSt::kPrecision3);
        EXPECT_EQ(value.name(), CString(L"Old"));
    }
}

TEST_F(FormatString, AnAcceptedStringChangesOnlyWhatItNames) {
    TqStValueDouble value;
    value.setRounding(TqSt::kRoundUp);
    EXPECT_EQ(value.setFormatString(L"<[Length(P3)]>"), 1);
    EXPECT_EQ(value.name(), CString(L"Length"));
    EXPECT_EQ(value.precision(), TqSt::kPrecision3);
    EXPECT_EQ(value.rounding(), TqSt::kRoundUp);
    // A string without items is valid and replaces just the name; the precision set by the
    // previous call stays.
    EXPECT_EQ(value.setFormatString(L"<[Area]>"), 1);
    EXPECT_EQ(value.precision(), TqSt::kPrecision3);
    EXPECT_EQ(value.name(), CString(L"Area"));
}

TEST_F(FormatString, TheOutputItemOfTheDecimalCharacterIsWrittenWithACyrillicLetter) {
    TqStValueDouble value;
    // U+0441 looks the same as a Latin c on screen, so the escape keeps the two apart in the
    // source. The Latin spelling below is refused and leaves the output set here in place.
    EXPECT_EQ(value.setFormatString(L"<[(O\u0441_d)]>"), 1);
    EXPECT_EQ(value.output(), TqSt::kOutputDecimalCharacter);
    EXPECT_EQ(value.setFormatString(L"<[(Oc_d)]>"), 0);
    EXPECT_EQ(value.output(), TqSt::kOutputDecimalCharacter);
}

TEST_F(FormatString, DefaultsAreWrittenInTheFixedOrder) {
    // The written order is part of the format: unit first where the kind has one, then precision,
    // rounding, sign and the A, E and O items. Integers write just the sign item and strings just
    // the capitalization item.
    EXPECT_EQ(TqStValueInteger::formatStringDefault(), CString(L"<[(Sn)]>"));
    EXPECT_EQ(TqStValueString::formatStringDefault(), CString(L"<[(Cp)]>"));
    EXPECT_EQ(TqStValueDouble::formatStringDefault(), CString(L"<[(P2|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(TqStValueDistance::formatStringDefault(), CString(L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(TqStValueElevation().formatString(), CString(L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(TqStValueArea::formatStringDefault(), CString(L"<[(Usq_m|P2|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(TqStValueVolume::formatStringDefault(), CString(L"<[(Ucb_m|P2|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(TqStValueMass::formatStringDefault(), CString(L"<[(Ukg|P2|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(TqStValueTime::formatStringDefault(), CString(L"<[(Uh|P2|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(TqStValuePaper().formatString(), CString(L"<[(P2|Rn|Sn|Ap|En|Of)]>"));
}

TEST_F(FormatString, AnUnknownCodeIsWrittenAsTheBareLetter) {
    TqStValueDouble value;
    // Code 9 has no letter of its own, so the group shrinks to a bare R. The kind then refuses its
    // own output, which means a round trip holds only for known codes.
    value.setRounding(static_cast<TqSt::RoundingType>(9));
    EXPECT_EQ(value.formatString(), CString(L"<[(P2|R|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(value.isFormatStringValid(value.formatString()), 0);
}

// Every kind reads back what it writes, with settings away from the defaults.
TEST_F(FormatString, EveryKindReadsBackWhatItWrites) {
    // Each text must already list its items in the written order and name every group, because the
    // result is compared letter by letter.
    const wchar_t* const texts[] = {
        L"<[N(Sb)]>",
        L"<[T(Ct)]>",
        L"<[D(P4|Ru|Sa|Ac|Ey|Ol_d)]>",
        L"<[L(Uds_km|P3|Rt|Sb|Ap|En|Of)]>",
        L"<[E(Uds_ft|P1|Rs|Sd|Ac|Ey|Or_d)]>",
        L"<[A(Usq_hect|P0|Rn|Sn|Ap|En|Of)]>",
        L"<[V(Ucb_yd|P5|Rn|Sn|Ap|En|Of)]>",
        L"<[M(Ut|P2|Rn|Sn|Ap|En|Of)]>",
        L"<[H(Uy|P2|Rn|Sn|Ac|En|Of)]>",
        L"<[Pp(P1|Rn|Sa|Ap|En|Of)]>",
    };
    // Paired by index with texts above: entry i reads text i. The loop takes its bound from texts,
    // so a text added without a matching kind would index past the end of this array.
    std::unique_ptr<TqStValue> values[] = {
        std::make_unique<TqStValueInteger>(),   std::make_unique<TqStValueString>(),
        std::make_unique<TqStValueDouble>(),    std::make_unique<TqStValueDistance>(),
        std::make_unique<TqStValueElevation>(), std::make_unique<TqStValueArea>(),
        std::make_unique<TqStValueVolume>(),    std::make_unique<TqStValueMass>(),
        std::make_unique<TqStValueTime>(),      std::make_unique<TqStValuePaper>(),
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        ASSERT_EQ(values[i]->setFormatString(texts[i]), 1) << texts[i];
        EXPECT_EQ(values[i]->formatString(), CString(texts[i]));
        // The clone belongs to the caller. Here unique_ptr deletes it through TqStValue, which
        // relies on a virtual destructor in the base.
        std::unique_ptr<TqStValue> copy(values[i]->clone());
        EXPECT_EQ(copy->valueType(), values[i]->valueType());
        EXPECT_EQ(copy->formatString(), CString(texts[i]));
    }
}

TEST_F(FormatString, AMeasuredKindTakesOnlyItsOwnUnit) {
    TqStValueDistance distance(L"<[L(Uds_km)]>");
    // The text names no unit, so the kilometres from the constructor survive and show up again in
    // the written string.
    EXPECT_EQ(distance.setFormatString(L"<[L(P3)]>"), 1);
    EXPECT_EQ(distance.unit(), TqSt::kDistanceKilometre);
    EXPECT_EQ(distance.formatString(), CString(L"<[L(Uds_km|P3|Rn|Sn|Ap|En|Of)]>"));
    // Two units are refused even though each is valid alone, and so is an area unit in a distance.
    EXPECT_EQ(distance.setFormatString(L"<[L(Uds_km|Uds_m)]>"), 0);
    EXPECT_EQ(distance.setFormatString(L"<[L(Usq_m)]>"), 0);
    EXPECT_EQ(TqStValueArea().isFormatStringValid(L"<[L(Uds_m)]>"), 0);
    EXPECT_EQ(TqStValuePaper().isFormatStringValid(L"<[L(Uds_m)]>"), 0);
    EXPECT_EQ(TqStValueInteger().isFormatStringValid(L"<[L(P2)]>"), 0);
    EXPECT_EQ(TqStValueString().isFormatStringValid(L"<[L(Sn)]>"), 0);
    // A rejected text in the constructor leaves the defaults and no name.
    TqStValueDistance rejected(L"<[L(Usq_m)]>");
    EXPECT_EQ(rejected.name(), CString());
    EXPECT_EQ(rejected.unit(), TqSt::kDistanceMetre);
}

using Fields = tqstylestest::StyleTolerance;

TEST_F(Fields, AFieldIsReplacedEverywhereByItsText) {
    TqStValueString value;
    value.setName(L"A");
    CString text = L"<[A]> and <[A]>";
    // The result is 1 for two replaced fields, so it tells whether something was replaced and is
    // no count.
    EXPECT_EQ(value.insertValue(text, CString(L"x")), 1);
    EXPECT_EQ(text, CString(L"x and x"));
    CString other = L"no field";
    EXPECT_EQ(value.insertValue(other, CString(L"x")), 0);
    EXPECT_EQ(other, CString(L"no field"));
}

TEST_F(Fields, OnlyAFieldOfTheWholeNameIsFilled) {
    TqStValueDouble value(L"<[A(P1)]>");
    // <[AB]> begins with the name A but is another field, so the search has to pass over it and
    // still find the later one. With P1 the value 2.25 becomes 2.3.
    CString text = L"<[AB]> then <[A(P1)]>";
    EXPECT_EQ(value.insertValue(text, COleVariant(2.25)), 1);
    EXPECT_EQ(text, CString(L"<[AB]> then 2.3"));
    CString only = L"<[AB(P2)]>";
    EXPECT_EQ(value.insertValue(only, CString(L"x")), 0);
    EXPECT_EQ(only, CString(L"<[AB(P2)]>"));
    // A field that is never closed counts as no field.
    CString open = L"<[A(P2)";
    EXPECT_EQ(value.insertValue(open, CString(L"x")), 0);
}

TEST_F(Fields, DataNamesSplitIntoTheirParts) {
    // Filled beforehand to show that a failed split leaves set alone.
    CString set = L"s", property = L"p";
    // The prefix alone makes this an object data name, but the split also needs a colon after the
    // set name. It cuts at the first such colon, so OD:Pipes:Dia:Max gives Pipes and Dia:Max.
    EXPECT_EQ(TqStValue::isObjectDataValue(L"OD:Pipes"), 1);
    EXPECT_EQ(TqStValue::getObjectDataValueName(L"OD:Pipes", set, property), 0);
    EXPECT_EQ(set, CString(L"s"));
    EXPECT_EQ(TqStValue::getObjectDataValueName(L"OD:Pipes:Dia:Max", set, property), 1);
    EXPECT_EQ(set, CString(L"Pipes"));
    EXPECT_EQ(property, CString(L"Dia:Max"));
    EXPECT_EQ(TqStValue::isSemanticDataValue(L"Code"), 0);
    EXPECT_EQ(TqStValue::getSemanticDataValueName(L"SD:Code", property), 1);
    EXPECT_EQ(property, CString(L"Code"));
    CString name;
    EXPECT_EQ(TqStValue::getNameValue(L"<[Area(P2)]>", name), 1);
    EXPECT_EQ(name, CString(L"Area"));
}

TEST_F(Fields, CastsFollowTheValueType) {
    TqStValueMass mass;
    TqStValueTime time;
    TqStValueElevation elevation;
    TqStValueInteger integer;
    // A cast returns the same object or null. Mass and time also answer as doubles and an
    // elevation also as a distance, whereas an integer is no double.
    EXPECT_EQ(mass.asDouble(), &mass);
    EXPECT_EQ(time.asDouble(), &time);
    EXPECT_EQ(mass.asDistance(), nullptr);
    EXPECT_EQ(elevation.asDistance(), &elevation);
    EXPECT_EQ(elevation.asElevation(), &elevation);
    EXPECT_EQ(integer.asDouble(), nullptr);
    EXPECT_EQ(integer.asInteger(), &integer);
    // The temporary lives until the end of the full expression, so the pointer is compared with
    // null there and not kept.
    EXPECT_EQ(TqStValueArea().asArea() != nullptr, true);
    EXPECT_EQ(TqStValueVolume().asVolume() != nullptr, true);
    EXPECT_EQ(TqStValuePaper().asPaper() != nullptr, true);
    EXPECT_EQ(TqStValueString().asString() != nullptr, true);
}

}  // namespace
