/*
 * Checks the corridor module's free functions while the module is loaded. A registry maps class
 * names to calculators it owns, and the tests follow ownership through counters passed to the
 * calculators. Erasing, the surface section hook and the event hook work on module-wide state, so
 * the tests set that state and put it back. The value formatters need corridor settings from the
 * working drawing; the tests run them without any, expecting default formats and a single report
 * on the command line per drawing.
 */
#include "tqcorridorobjects/tqcrfunctions.h"

#include <set>

#include "crtesting.h"
#include "support/drawingsatoneaddress.h"
#include "support/drawingtesting.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using tqcrtest::LoadedCorridor;
using tqcrtest::PlainCalculator;

struct CorridorFunctions : LoadedCorridor {};

TEST_F(CorridorFunctions, ASecondCalculatorUnderANameReplacesAndDeletesTheFirst) {
    // Each calculator gets a counter that shows its deletion, so the test can tell a deletion that
    // never came from one that came twice.
    int firstGone = 0, secondGone = 0, otherGone = 0;
    auto* first = new PlainCalculator(L"Lane", &firstGone);
    auto* second = new PlainCalculator(L"Lane", &secondGone);
    tqcrRegisterSubassemblyBaseClass(first);
    tqcrRegisterSubassemblyBaseClass(new PlainCalculator(L"Shoulder", &otherGone));
    ASSERT_EQ(tqcrSubassembliesRegisteredCount(), 2);
    EXPECT_EQ(tqcrSubassemblyBaseClass(CString(L"Lane")), first);

    tqcrRegisterSubassemblyBaseClass(second);
    EXPECT_EQ(firstGone, 1);
    EXPECT_EQ(tqcrSubassembliesRegisteredCount(), 2);
    EXPECT_EQ(tqcrSubassemblyBaseClass(CString(L"Lane")), second);
    // The key is the exact class name.
    EXPECT_EQ(tqcrSubassemblyBaseClass(CString(L"lane")), nullptr);
    EXPECT_EQ(tqcrSubassemblyBaseClass(CString(L"Curb")), nullptr);

    tqcrUnregisterSubassemblyBaseClasses();
    EXPECT_EQ(secondGone, 1);
    EXPECT_EQ(otherGone, 1);
    // Still 1: emptying the registry must not delete the replaced calculator a second time.
    EXPECT_EQ(firstGone, 1);
    EXPECT_EQ(tqcrSubassembliesRegisteredCount(), 0);
    EXPECT_EQ(tqcrSubassemblyBaseClass(CString(L"Lane")), nullptr);
    // The int argument picks the lookup by index, and an empty registry has nothing even at index
    // 0.
    EXPECT_EQ(tqcrSubassemblyBaseClass(0), nullptr);
}

TEST_F(CorridorFunctions, TheSameCalculatorRegisteredTwiceStaysAndANullIsIgnored) {
    int gone = 0;
    auto* calculator = new PlainCalculator(L"Lane", &gone);
    tqcrRegisterSubassemblyBaseClass(calculator);
    // Registering the same pointer again must not take the replace path, which deletes the old
    // entry and would leave the registry holding a dead object.
    tqcrRegisterSubassemblyBaseClass(calculator);
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(tqcrSubassembliesRegisteredCount(), 1);
    EXPECT_EQ(tqcrSubassemblyBaseClass(CString(L"Lane")), calculator);
    // Reads through the pointer to show that the object is still alive after the second
    // registration.
    EXPECT_EQ(calculator->className(), CString(L"Lane"));
    tqcrRegisterSubassemblyBaseClass(nullptr);
    EXPECT_EQ(tqcrSubassembliesRegisteredCount(), 1);
    tqcrUnregisterSubassemblyBaseClasses();
    EXPECT_EQ(gone, 1);
}

TEST_F(CorridorFunctions, IndexesWalkEveryCalculatorOnceAndOutsideGiveNull) {
    // The names are out of alphabetical order, include a non-Latin one, and have "Alpha" and
    // "alpha" differing by case alone, so folding case would give four entries instead of five.
    const wchar_t* names[] = {L"Zeta", L"Alpha", L"MarkerPoint", L"Ширина", L"alpha"};
    std::set<TqCrSubassembly*> registered;
    for (const wchar_t* name : names) {
        auto* calculator = new PlainCalculator(name);
        registered.insert(calculator);
        tqcrRegisterSubassemblyBaseClass(calculator);
    }
    const int count = tqcrSubassembliesRegisteredCount();
    ASSERT_EQ(count, 5);
    std::set<TqCrSubassembly*> walked;
    for (int i = 0; i < count; ++i) {
        TqCrSubassembly* at = tqcrSubassemblyBaseClass(i);
        ASSERT_NE(at, nullptr) << i;
        // The two lookups must agree: the name of the calculator found at an index leads back to
        // that same calculator.
        EXPECT_EQ(tqcrSubassemblyBaseClass(at->className()), at);
        walked.insert(at);
    }
    // Comparing sets says nothing about the order of the walk, but five indexes giving five
    // different pointers proves that none repeats.
    EXPECT_EQ(walked, registered);
    // Valid indexes run from 0 to count - 1, here 0 to 4, so -1 and 5 are the nearest ones
    // outside.
    EXPECT_EQ(tqcrSubassemblyBaseClass(-1), nullptr);
    EXPECT_EQ(tqcrSubassemblyBaseClass(count), nullptr);
}

// Records whether the objects module's erase switch was on when the host
// asked the line to erase.
class WatchedLine : public ZcDbLine {
public:
    // Static, so the test can read it without holding the line open. The value -1 means that
    // subErase has not run, which neither switch position can be mistaken for.
    static int switchSeen;
    Zcad::ErrorStatus subErase(bool erasing) override {
        switchSeen = tqobIsEraseEnabled();
        return ZcDbLine::subErase(erasing);
    }
};
int WatchedLine::switchSeen = -1;

TEST_F(CorridorFunctions, EraseTurnsTheSwitchOnAndPutsItBackWhateverTheOutcome) {
    // Starting from 0 shows that the switch is turned on for the erase; starting from 1 shows that
    // it is restored and not simply turned off afterwards.
    for (const int was : {0, 1}) {
        tqobSetEraseEnabled(was);
        WatchedLine::switchSeen = -1;
        auto* line = new WatchedLine();
        line->setStartPoint(ZcGePoint3d(0, 0, 0));
        line->setEndPoint(ZcGePoint3d(10, 0, 0));
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
        EXPECT_EQ(tqcrEraseEntity(id), 1);
        EXPECT_EQ(WatchedLine::switchSeen, 1);
        EXPECT_EQ(tqobIsEraseEnabled(), was);
        {
            // The last argument lets an erased object be opened. The braces close it again before
            // the next call tries to erase the same id.
            ZcDbObjectPointer<ZcDbLine> erased(id, ZcDb::kForRead, true);
            ASSERT_EQ(erased.openStatus(), Zcad::eOk);
            EXPECT_TRUE(erased->isErased());
        }
        // Already erased, and no object at all: not erased, switch restored.
        EXPECT_EQ(tqcrEraseEntity(id), 0);
        EXPECT_EQ(tqobIsEraseEnabled(), was);
        EXPECT_EQ(tqcrEraseEntity(ZcDbObjectId()), 0);
        EXPECT_EQ(tqobIsEraseEnabled(), was);
    }
    tqobSetEraseEnabled(1);
}

int surfaceCalls = 0;
int foundSurface(const CString& name, ZcGePolyline2d*, ZcArray<void*>& polylines3d,
                 ZcArray<void*>& /*polylines2d*/) {
    ++surfaceCalls;
    polylines3d.append(nullptr);
    return name == L"Рельеф" ? 1 : 0;
}

TEST_F(CorridorFunctions, TheSurfaceSectionHookAnswersZeroUntilSetAndAfterANullOne) {
    surfaceCalls = 0;
    ZcArray<void*> polylines3d, polylines2d;
    EXPECT_EQ(tqcrGetSurfaceSectionPtr(L"Рельеф", nullptr, polylines3d, polylines2d), 0);
    // With no hook set the arrays are left alone as well.
    EXPECT_TRUE(polylines3d.isEmpty());
    tqcrSetCorridorGetSurfaceSectionFunc(&foundSurface);
    EXPECT_EQ(tqcrGetSurfaceSectionPtr(L"Рельеф", nullptr, polylines3d, polylines2d), 1);
    EXPECT_EQ(tqcrGetSurfaceSectionPtr(L"Другая", nullptr, polylines3d, polylines2d), 0);
    EXPECT_EQ(surfaceCalls, 2);
    // One mark from each of the two calls: the array is not cleared between them, and the call
    // that answered 0 reached the hook too.
    EXPECT_EQ(polylines3d.length(), 2);
    tqcrSetCorridorGetSurfaceSectionFunc(nullptr);
    EXPECT_EQ(tqcrGetSurfaceSectionPtr(L"Рельеф", nullptr, polylines3d, polylines2d), 0);
    EXPECT_EQ(surfaceCalls, 2);
    EXPECT_EQ(polylines3d.length(), 2);
}

// Never called here; its address alone is compared, so the signature is what matters.
void riseEvent(int, const CString&, const CString&, const CString&, ZcGePoint2d*,
               const ZcDbObjectId&) {}

TEST_F(CorridorFunctions, TheHooksStartEmptyTheObjectManagerIsThereAndNoDrawingHasSettings) {
    ASSERT_NE(app(), nullptr);
    EXPECT_EQ(app()->riseEventFunc(), nullptr);
    tqcrSetRiseEventFunc(&riseEvent);
    EXPECT_EQ(app()->riseEventFunc(), &riseEvent);
    tqcrSetRiseEventFunc(nullptr);
    EXPECT_EQ(app()->riseEventFunc(), nullptr);
    // A drawing with no corridor tree yet has no settings to open.
    EXPECT_NE(tqcrStyleManager(), nullptr);
    EXPECT_NE(tqcrObjectManager(), nullptr);
    EXPECT_EQ(tqcrOpenCorridorSettings(ZcDb::kForRead), nullptr);
    EXPECT_EQ(tqcrOpenCorridorSettings(ZcDb::kForWrite), nullptr);
    EXPECT_EQ(tqcrUseAutomaticalUpdate(), 0);
}

TEST_F(CorridorFunctions, WithoutSettingsTheMissingIntegerIsADotAndNothingIsReported) {
    zcedCommandLine().clearTranscript();
    // 0x80000000 as an int is the lowest value, -2147483648, which stands for "no value" and shows
    // as a dot before the settings are needed.
    EXPECT_EQ(tqcrIntegerToString(static_cast<int>(0x80000000u)), CString(L"."));
    EXPECT_EQ(zcedCommandLine().transcript().find(L"Установки коридора"), std::wstring::npos);
    // A format given is used without the settings.
    EXPECT_FALSE(tqcrDistanceToString(2.5, 1, TqStValueDistance().formatString()).IsEmpty());
    EXPECT_EQ(zcedCommandLine().transcript().find(L"Установки коридора"), std::wstring::npos);
}

// Searching resumes one character past the last match, so overlapping matches count: "aa" occurs
// twice in "aaa".
int occurrences(const std::wstring& text, const std::wstring& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(CorridorFunctions, WithoutSettingsValuesTakeTheDefaultFormatsAndTheDrawingIsToldOnce) {
    zcedCommandLine().clearTranscript();
    EXPECT_EQ(tqcrIntegerToString(42), CString(L"42"));
    // Expected texts come from default-built style values, so a change of the default precision
    // does not break the test.
    EXPECT_EQ(tqcrDoubleToString(1.5), TqStValueDouble().valueToPrompt(1.5));
    EXPECT_EQ(tqcrDistanceToString(12.345, 0, CString()), TqStValueDistance().valueString(12.345));
    EXPECT_EQ(tqcrElevationToString(101.25, 1), TqStValueDistance().valueToPrompt(101.25));
    double value = 0.0;
    // The readers answer nonzero on success and pass the number back through the reference.
    EXPECT_NE(tqcrStringToDistance(L"12.5", value), 0);
    EXPECT_DOUBLE_EQ(value, 12.5);
    EXPECT_NE(tqcrStringToDouble(L"-3.25", value), 0);
    EXPECT_DOUBLE_EQ(value, -3.25);
    EXPECT_EQ(tqcrStringToDouble(L"abc", value), 0);
    // A grade shows by default in per mille with its sign and reads back.
    const CString grade = tqcrGradeToString(0.025, 1);
    EXPECT_NE(grade.Find(L"\u2030"), -1) << grade.GetString();
    // Reads back the text just shown, so the comparison allows for rounding.
    EXPECT_NE(tqcrStringToGrade(grade, value), 0);
    EXPECT_NEAR(value, 0.025, 1e-9);
    // A slope as 1:n.
    EXPECT_EQ(tqcrSlopeToString(0.5, 1).Find(L"1:"), 0) << tqcrSlopeToString(0.5, 1).GetString();
    // 1:n is read as 1 / n, so 1:4 gives 0.25.
    EXPECT_NE(tqcrStringToSlope(L"1:4", value), 0);
    EXPECT_DOUBLE_EQ(value, 0.25);
    int integer = 0;
    EXPECT_NE(tqcrStringToInteger(L"17", integer), 0);
    EXPECT_EQ(integer, 17);

    // One report for the drawing, naming where the value was asked for;
    // the abort of old is only its text.
    const std::wstring said = zcedCommandLine().transcript();
    EXPECT_EQ(occurrences(said, L"Установки коридора не открываются"), 1) << said.size();
    EXPECT_NE(said.find(L"!tqcorridorobjects/tqcorridorobjects@105: "), std::wstring::npos);
    // The empty test comes first so that back() is asked only of a log with entries.
    EXPECT_TRUE(zrx::abortLog().empty() ||
                zrx::abortLog().back().find(L"tqcorridorobjects/tqcorridorobjects") ==
                    std::wstring::npos);

    // Another drawing is told again, once.
    zcedCommandLine().clearTranscript();
    openNewDrawingWithoutSettings();
    tqcrAreaToString(10.0, 1);
    tqcrVolumeToString(10.0, 0);
    EXPECT_EQ(occurrences(zcedCommandLine().transcript(), L"Установки коридора не открываются"), 1);
}

// A drawing made where a deleted one was, without settings, is told too:
// the report goes by the drawing, not by its address.
TEST_F(CorridorFunctions, ADrawingMadeWhereADeletedOneWasIsToldItsOwnOnce) {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* const working = services->workingDatabase();
    tqtest::drawingsAtOneAddress(3, [&](ZcDbDatabase* side, int round) {
        SCOPED_TRACE(round);
        // The formatters take no drawing and go by the working one, so each side drawing has to be
        // made the working drawing first.
        services->setWorkingDatabase(side);
        zcedCommandLine().clearTranscript();
        tqcrAreaToString(10.0, 1);
        tqcrVolumeToString(10.0, 0);
        // Restored before the lambda returns, so the side drawing is no longer the working one
        // when the helper takes over again.
        services->setWorkingDatabase(working);
        EXPECT_EQ(occurrences(zcedCommandLine().transcript(), L"Установки коридора не открываются"),
                  1);
    });
}

TEST_F(CorridorFunctions, GradesBeyondTheUnsetValueShowUnsetAndTinyGradesShowZero) {
    // The list deduces one pointer type, so this works only while both formatters share a
    // signature.
    for (auto format : {&tqcrGradeToString, &tqcrSlopeToString}) {
        for (const int prompt : {0, 1}) {
            const CString unset = format(-1e20, prompt);
            EXPECT_EQ(format(1e21, prompt), unset);
            EXPECT_EQ(format(-1e21, prompt), unset);
            EXPECT_EQ(format(1e-12, prompt), format(0.0, prompt));
            // A tiny negative grade must match zero exactly, with no stray minus sign.
            EXPECT_EQ(format(-1e-12, prompt), format(0.0, prompt));
            // These two keep the equalities above from passing with a formatter that returns one
            // fixed text.
            EXPECT_NE(format(0.02, prompt), format(0.0, prompt));
            EXPECT_NE(format(0.02, prompt), unset);
        }
    }
    EXPECT_EQ(tqcrGradeToString(1e21, 1), CString(L"."));
}

}  // namespace
