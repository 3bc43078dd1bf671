// The general note: its point and coordinate placements, the grade-angle
// bookkeeping within the text angle, the values and location its style
// offers while it is drawn, and its filing of both versions.
#include "tqtopoplanobjects/tqdbgenerallabelnote.h"

#include <gtest/gtest.h>

#include "com/colevariant.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtptesting.h"
#include "zrx/db/zdbdwgfiler.h"

// Checks a general note by setting fields through its public methods and comparing what comes
// back. The layout functions are static and take no note, so they answer for the note whose draw
// is open: the probe's begin opens it, end closes it, and a query after end gives 0. The fixture's
// number wraps one such query in its own begin and end. Filing is tested by a round trip through a
// DWG filer and by records put together by hand, which start with the TqDbLabel fields and then a
// version number.
struct TqDbGeneralLabelNoteProbe {
    static void begin(TqDbGeneralLabelNote& note) { note.initLabelDraw(nullptr, nullptr); }
    static void end(TqDbGeneralLabelNote& note) { note.endLabelDraw(nullptr, nullptr); }
};

namespace {

using NoteProbe = TqDbGeneralLabelNoteProbe;

struct GeneralNote : tqtptest::LoadedTopoPlan {
    // The value while the note is drawn; -1e20 when not a number.
    static double number(TqDbGeneralLabelNote& note, const wchar_t* name) {
        NoteProbe::begin(note);
        COleVariant v;
        // The function is static, so the note reaches it only through the begin above. The result
        // is kept in a local so that end runs before the return, whatever was given.
        const int given = TqDbGeneralLabelNote::layout_FeatureGetValue(name, v, nullptr);
        NoteProbe::end(note);
        return given == 1 && v.vt == VT_R8 ? v.dblVal : -1e20;
    }
};

TEST_F(GeneralNote, KeepsItsPointAndElevationThroughBothPlacements) {
    TqDbGeneralLabelNote note(ZcDbObjectId(), ZcDbObjectId(), ZcGePoint3d(5, 6, 7));
    EXPECT_EQ(note.type(), 31);
    EXPECT_EQ(note.position(), ZcGePoint3d(5, 6, 7));
    EXPECT_EQ(note.markerPosition(), ZcGePoint3d(5, 6, 7));
    note.setCoordinate(ZcGePoint2d(1, 2));
    EXPECT_EQ(note.coordinate(), ZcGePoint2d(1, 2));
    // A coordinate is a plan point: it replaces x and y, while the 7 given to the constructor
    // stays as the elevation.
    EXPECT_EQ(note.position(), ZcGePoint3d(1, 2, 7));
    note.setElevation(3.5);
    EXPECT_EQ(note.elevation(), 3.5);
    note.setPosition(ZcGePoint3d(9, 8, 1));
    EXPECT_EQ(note.position(), ZcGePoint3d(9, 8, 1));
}

TEST_F(GeneralNote, TheGradeAngleIsPartOfTheTextAngle) {
    TqDbGeneralLabelNote note;
    note.setGradeAngle(0.1);
    note.setTextAngle(1.0);
    note.setGradeAngle(0.3);
    // The text angle of 1.0 already holds the grade angle of 0.1. Changing the grade angle to 0.3
    // adds only the difference: 1.0 + (0.3 - 0.1) = 1.2.
    EXPECT_NEAR(note.textAngle(), 1.2, 1e-12);
    EXPECT_NEAR(note.gradeAngle(), 0.3, 1e-12);
    note.setTypeRotateByGrade(2);
    // Changing the rotation type takes the grade angle out of the text angle, 1.2 - 0.3 = 0.9, and
    // sets it to zero, so the same angle cannot be taken out twice.
    EXPECT_NEAR(note.textAngle(), 0.9, 1e-12);
    EXPECT_EQ(note.gradeAngle(), 0.0);
    EXPECT_EQ(note.typeRotateByGrade(), 2);
}

TEST_F(GeneralNote, OffersItsValuesAndItsPointWhileDrawn) {
    TqDbGeneralLabelNote note(ZcDbObjectId(), ZcDbObjectId(), ZcGePoint3d(5, 6, 7));
    note.setElevationBlack(10.0);
    note.setElevationRed(12.5);
    note.setGradeRed(0.02);
    note.setGradeBlack(-0.01);
    // The working elevation is red minus black, 12.5 - 10.0 = 2.5.
    EXPECT_EQ(note.elevationWork(), 2.5);
    // Setting the working elevation keeps black and moves red: 10.0 + 1.0 = 11.0. The values
    // offered below are read after this change.
    note.setElevationWork(1.0);
    EXPECT_EQ(note.elevationRed(), 11.0);
    EXPECT_EQ(number(note, L"Координата - X"), 5.0);
    EXPECT_EQ(number(note, L"Координата - Y"), 6.0);
    EXPECT_EQ(number(note, L"Координата - Z"), 7.0);
    EXPECT_EQ(number(note, L"Отметка - Проектная"), 11.0);
    EXPECT_EQ(number(note, L"Отметка - Рабочая"), 1.0);
    EXPECT_EQ(number(note, L"Отметка - Существующая"), 10.0);
    EXPECT_EQ(number(note, L"Уклон - Проектный"), 0.02);
    EXPECT_EQ(number(note, L"Уклон - Существующий"), -0.01);
    NoteProbe::begin(note);
    COleVariant station;
    // This name is answered with 1 but leaves the variant empty. The helper would turn that into
    // -1e20, so the test asks directly to tell "no value" from "not given".
    EXPECT_EQ(TqDbGeneralLabelNote::layout_FeatureGetValue(L"Пикет", station, nullptr), 1);
    EXPECT_EQ(station.vt, VT_EMPTY);
    ZcGePoint2d point;
    ASSERT_EQ(TqDbGeneralLabelNote::layout_FeatureGetLocation(10, point, nullptr), 1);
    EXPECT_EQ(point, ZcGePoint2d(5, 6));
    ZcGeVector2d direction;
    ASSERT_EQ(TqDbGeneralLabelNote::layout_FeatureGetDirection(direction), 1);
    EXPECT_EQ(direction, ZcGeVector2d::kXAxis);
    NoteProbe::end(note);
    COleVariant none;
    // With the draw closed, both functions refuse even a name and a number they answered a moment
    // ago.
    EXPECT_EQ(TqDbGeneralLabelNote::layout_FeatureGetValue(L"Координата - X", none, nullptr), 0);
    EXPECT_EQ(TqDbGeneralLabelNote::layout_FeatureGetLocation(10, point, nullptr), 0);

    TqStFeatureData data;
    TqDbGeneralLabelNote::connectToLabelStyleDataNote(data);
    EXPECT_EQ(data.valueCount(), 10);
    ASSERT_EQ(data.locationCount(), 1);
    // The insertion location has the same number, 10, that the location query above was answered
    // for.
    EXPECT_EQ(data.locationIsertion(), 10u);
}

TEST_F(GeneralNote, FilesTwelveFieldsAndReadsTheSixOfVersionOne) {
    TqDbGeneralLabelNote note(ZcDbObjectId(), ZcDbObjectId(), ZcGePoint3d(1, 2, 3));
    note.setElevationRed(4.0);
    note.setSurfaceNameBlack(L"Существующая");
    note.setAutoUpdateElevationRed(false);
    note.setGradeBlack(0.05);
    note.setGradeAngle(0.2);
    note.setAutoUpdateGradeBlack(false);
    ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
    ASSERT_EQ(note.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // The values set above differ from what a version one record leaves in a fresh note, as tested
    // below: both flags are false and both grade fields are nonzero. A field left out of the
    // filing would therefore show.
    TqDbGeneralLabelNote back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.elevationRed(), 4.0);
    EXPECT_EQ(back.surfaceNameBlack(), CString(L"Существующая"));
    EXPECT_FALSE(back.isAutoUpdateElevationRed());
    EXPECT_EQ(back.gradeBlack(), 0.05);
    EXPECT_EQ(back.gradeAngle(), 0.2);
    EXPECT_FALSE(back.isAutoUpdateGradeBlack());
    EXPECT_EQ(back.position(), ZcGePoint3d(1, 2, 3));

    ZcDbDwgFiler old(ZcDb::kFileFiler, db());
    // The qualified call writes the base label's fields alone, so the version and the fields after
    // it can be written by hand.
    ASSERT_EQ(note.TqDbLabel::dwgOutFields(&old), Zcad::eOk);
    old.writeUInt32(1);
    // Version one holds red before black in each pair: elevations 6.0 and 5.0, then surface names,
    // then update flags. The working elevation of 1.0 checked below comes out only in this order.
    old.writeDouble(6.0);
    old.writeDouble(5.0);
    old.writeString(L"Проект");
    old.writeString(L"");
    old.writeBool(true);
    old.writeBool(false);
    old.rewind();
    TqDbGeneralLabelNote first;
    ASSERT_EQ(first.dwgInFields(&old), Zcad::eOk);
    EXPECT_EQ(first.elevationWork(), 1.0);
    EXPECT_EQ(first.surfaceNameRed(), CString(L"Проект"));
    EXPECT_FALSE(first.isAutoUpdateElevationBlack());
    // Version one has no grade fields. They must read as zero, with both automatic grade updates
    // on.
    EXPECT_EQ(first.gradeRed(), 0.0);
    EXPECT_EQ(first.gradeBlack(), 0.0);
    EXPECT_EQ(first.typeRotateByGrade(), 0);
    EXPECT_EQ(first.gradeAngle(), 0.0);
    EXPECT_TRUE(first.isAutoUpdateGradeRed());
    EXPECT_TRUE(first.isAutoUpdateGradeBlack());

    ZcDbDwgFiler newer(ZcDb::kFileFiler, db());
    ASSERT_EQ(note.TqDbLabel::dwgOutFields(&newer), Zcad::eOk);
    // Version 3 is the first one above what the class writes. Nothing follows it, because the read
    // must stop at the number.
    newer.writeUInt32(3);
    newer.rewind();
    TqDbGeneralLabelNote refused;
    EXPECT_EQ(refused.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

TEST_F(GeneralNote, NamesItsKindAndClass) {
    TqDbGeneralLabelNote note;
    EXPECT_EQ(note.labelTypeString(), CString(L"Подпись общего вида - Заметка"));
    EXPECT_EQ(note.labeledObjectString(), CString(L"Заметка"));
    CLSID id{};
    ASSERT_EQ(note.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xE7A6DBC5u);
    EXPECT_EQ(id.Data4[7], 0xCD);
}

}  // namespace
