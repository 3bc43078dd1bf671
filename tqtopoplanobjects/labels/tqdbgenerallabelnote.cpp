/*
 * Implements a free-standing note label: it keeps design (red) and existing (black) elevations and
 * grades beside the placement held by the base label, saves them to the drawing and feeds them to
 * the label style as named features. connectToLabelStyle registers static callbacks with the
 * style. While a label is drawn, initLabelDraw puts the note in a file-level pointer, the
 * callbacks read from it, and endLabelDraw clears it. Outside that span the callbacks return 0.
 * The text angle already contains the grade angle, so the two are changed together.
 */
#include "tqtopoplanobjects/tqdbgenerallabelnote.h"

#include "com/colevariant.h"
#include "../internal/tqtpgenerallabels.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbGeneralLabelNote, L"TqDbLabel", 0, L"TQDBGENERALLABELNOTE",
                     {TqTp::kModuleName, L"Класс общей подписи - Заметка", L"\t\t\t\t\t\t",
                      kTqBsProductLabel, kTqBsCompanyProduct})

namespace {

// The note being drawn: the feature callbacks take no argument of their
// own, so one note is drawn at a time between the two drawing hooks.
TqDbGeneralLabelNote* g_noteDrawn = nullptr;

}  // namespace

TqDbGeneralLabelNote::TqDbGeneralLabelNote() = default;

// The null id handed to the base stands for the labelled object, since a note has none. The note's
// own fields start from the defaults in the class declaration: grades and grade angle 0, grade
// update flags on.
TqDbGeneralLabelNote::TqDbGeneralLabelNote(const ZcDbObjectId& labelStyle,
                                           const ZcDbObjectId& markerStyle,
                                           const ZcGePoint3d& point)
    : TqDbLabel(labelStyle, markerStyle, ZcDbObjectId::kNull) {
    placement().initPoint(point);
}

TqDbGeneralLabelNote::TqDbGeneralLabelNote(const TqDbGeneralLabelNote& other) : TqDbLabel(other) {
    copyNoteFields(other);
}

TqDbGeneralLabelNote& TqDbGeneralLabelNote::operator=(const TqDbGeneralLabelNote& other) {
    TqDbLabel::operator=(other);
    copyNoteFields(other);
    return *this;
}

// A note destroyed between the two drawing hooks must not leave the callbacks a dangling pointer.
// The comparison matters: destroying some other note, such as a temporary copy, leaves the one
// being drawn in place.
TqDbGeneralLabelNote::~TqDbGeneralLabelNote() {
    if (g_noteDrawn == this) g_noteDrawn = nullptr;
}

// Shared by the copy constructor and the assignment, which both let TqDbLabel copy its own part
// first. A field added to the class has to be added here too, or copies silently lose it. The
// grade angle has to travel with the base's text angle, because later setters subtract it from
// that angle.
void TqDbGeneralLabelNote::copyNoteFields(const TqDbGeneralLabelNote& other) {
    m_elevations = other.m_elevations;
    m_gradeRed = other.m_gradeRed;
    m_gradeBlack = other.m_gradeBlack;
    m_typeRotateByGrade = other.m_typeRotateByGrade;
    m_gradeAngle = other.m_gradeAngle;
    m_autoUpdateGradeRed = other.m_autoUpdateGradeRed;
    m_autoUpdateGradeBlack = other.m_autoUpdateGradeBlack;
}

int TqDbGeneralLabelNote::type() const {
    assertReadEnabled();
    return TqTc::kStyleGeneralLabelNote;
}

// Built from two parts of the placement, plan point and elevation, so it reflects a change made
// through any of setPosition, setCoordinate or setElevation.
ZcGePoint3d TqDbGeneralLabelNote::position() const {
    assertReadEnabled();
    const ZcGePoint2d p = placement().coordinate();
    return ZcGePoint3d(p.x, p.y, placement().elevation());
}

void TqDbGeneralLabelNote::setPosition(const ZcGePoint3d& point) {
    assertWriteEnabled();
    placement().initPoint(point);
}

ZcGePoint2d TqDbGeneralLabelNote::coordinate() const {
    assertReadEnabled();
    return placement().coordinate();
}

void TqDbGeneralLabelNote::setCoordinate(const ZcGePoint2d& point) {
    assertWriteEnabled();
    placement().initCoordinate(point);
}

double TqDbGeneralLabelNote::elevation() const {
    assertReadEnabled();
    return placement().elevation();
}

void TqDbGeneralLabelNote::setElevation(double value) {
    assertWriteEnabled();
    placement().setElevation(value);
}

double TqDbGeneralLabelNote::elevationRed() const {
    assertReadEnabled();
    return m_elevations.red;
}
void TqDbGeneralLabelNote::setElevationRed(const double& value) {
    assertWriteEnabled();
    m_elevations.red = value;
}
double TqDbGeneralLabelNote::elevationBlack() const {
    assertReadEnabled();
    return m_elevations.black;
}
void TqDbGeneralLabelNote::setElevationBlack(const double& value) {
    assertWriteEnabled();
    m_elevations.black = value;
}
// Computed on each call and not stored, so it follows both elevations. With red 101.5 and black
// 100.0 it gives 1.5; raising black to 101.0 makes it 0.5.
double TqDbGeneralLabelNote::elevationWork() const {
    assertReadEnabled();
    return m_elevations.red - m_elevations.black;
}
// The existing elevation is the fixed side. With black 100.0, a value of -2.0 sets red to 98.0,
// and elevationWork then returns -2.0. When both are to be set, set black first, since a later
// change of black shifts the work elevation again.
void TqDbGeneralLabelNote::setElevationWork(const double& value) {
    assertWriteEnabled();
    m_elevations.red = m_elevations.black + value;
}
CString TqDbGeneralLabelNote::surfaceNameRed() const {
    assertReadEnabled();
    return m_elevations.surfaceRed;
}
void TqDbGeneralLabelNote::setSurfaceNameRed(const CString& name) {
    assertWriteEnabled();
    m_elevations.surfaceRed = name;
}
CString TqDbGeneralLabelNote::surfaceNameBlack() const {
    assertReadEnabled();
    return m_elevations.surfaceBlack;
}
void TqDbGeneralLabelNote::setSurfaceNameBlack(const CString& name) {
    assertWriteEnabled();
    m_elevations.surfaceBlack = name;
}
bool TqDbGeneralLabelNote::isAutoUpdateElevationRed() const {
    assertReadEnabled();
    return m_elevations.autoUpdateRed;
}
// The flag is only stored here. setElevationRed and setElevationWork neither test nor clear it, so
// a caller that wants a value set by hand to stay must switch the flag off itself.
void TqDbGeneralLabelNote::setAutoUpdateElevationRed(const bool& flag) {
    assertWriteEnabled();
    m_elevations.autoUpdateRed = flag;
}
bool TqDbGeneralLabelNote::isAutoUpdateElevationBlack() const {
    assertReadEnabled();
    return m_elevations.autoUpdateBlack;
}
void TqDbGeneralLabelNote::setAutoUpdateElevationBlack(const bool& flag) {
    assertWriteEnabled();
    m_elevations.autoUpdateBlack = flag;
}
double TqDbGeneralLabelNote::gradeRed() const {
    assertReadEnabled();
    return m_gradeRed;
}
void TqDbGeneralLabelNote::setGradeRed(const double& value) {
    assertWriteEnabled();
    m_gradeRed = value;
}
double TqDbGeneralLabelNote::gradeBlack() const {
    assertReadEnabled();
    return m_gradeBlack;
}
void TqDbGeneralLabelNote::setGradeBlack(const double& value) {
    assertWriteEnabled();
    m_gradeBlack = value;
}
bool TqDbGeneralLabelNote::isAutoUpdateGradeRed() const {
    assertReadEnabled();
    return m_autoUpdateGradeRed;
}
void TqDbGeneralLabelNote::setAutoUpdateGradeRed(const bool& flag) {
    assertWriteEnabled();
    m_autoUpdateGradeRed = flag;
}
bool TqDbGeneralLabelNote::isAutoUpdateGradeBlack() const {
    assertReadEnabled();
    return m_autoUpdateGradeBlack;
}
void TqDbGeneralLabelNote::setAutoUpdateGradeBlack(const bool& flag) {
    assertWriteEnabled();
    m_autoUpdateGradeBlack = flag;
}

int TqDbGeneralLabelNote::typeRotateByGrade() const {
    assertReadEnabled();
    return m_typeRotateByGrade;
}

void TqDbGeneralLabelNote::setTypeRotateByGrade(const int& type) {
    assertWriteEnabled();
    // Takes the old grade's share out of the text angle while m_gradeAngle still holds it; zeroing
    // the field first would leave that share in the text for good. With text angle 0.5 and grade
    // angle 0.2, the text goes back to 0.3.
    setTextAngle(textAngle() - m_gradeAngle);
    // Stored and filed as 8 bits, so the type has to lie within -128 to 127 to come back unchanged
    // from typeRotateByGrade.
    m_typeRotateByGrade = static_cast<std::int8_t>(type);
    m_gradeAngle = 0.0;
}

double TqDbGeneralLabelNote::gradeAngle() const {
    assertReadEnabled();
    return m_gradeAngle;
}

void TqDbGeneralLabelNote::setGradeAngle(const double& angle) {
    assertWriteEnabled();
    // Swaps the old grade angle for the new one and keeps the rest of the rotation. With text
    // angle 0.5, old grade angle 0.2 and new 0.3, the text becomes 0.6 and the 0.3 that is not due
    // to the grade stays. Setting the same angle twice therefore changes nothing more.
    // m_gradeAngle must be updated after this line, which needs the old value.
    setTextAngle(textAngle() - m_gradeAngle + angle);
    m_gradeAngle = angle;
}

CString TqDbGeneralLabelNote::labelTypeString() const {
    return L"Подпись общего вида - Заметка";
}

CString TqDbGeneralLabelNote::labeledObjectString() const {
    return L"Заметка";
}

// The marker sits on the noted point itself, wherever the text is placed.
ZcGePoint3d TqDbGeneralLabelNote::markerPosition() const {
    return position();
}

Zcad::ErrorStatus TqDbGeneralLabelNote::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {E7A6DBC5-0977-4DD4-9114-6B18D75F09CD}
    *classId = CLSID{0xE7A6DBC5, 0x0977, 0x4DD4, {0x91, 0x14, 0x6B, 0x18, 0xD7, 0x5F, 0x09, 0xCD}};
    return Zcad::eOk;
}

// The base part goes first, then the version, then the fields. dwgInFields reads in exactly this
// order and with these types, so a change here needs the same change there and a new version
// number to keep older drawings readable. Single writes are not checked; the filer's status at the
// end reports a failure.
Zcad::ErrorStatus TqDbGeneralLabelNote::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    m_elevations.write(filer);
    filer->writeDouble(m_gradeRed);
    filer->writeDouble(m_gradeBlack);
    filer->writeInt8(m_typeRotateByGrade);
    filer->writeDouble(m_gradeAngle);
    filer->writeBool(m_autoUpdateGradeRed);
    filer->writeBool(m_autoUpdateGradeBlack);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeneralLabelNote::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // A failure here returns before any of the note's own fields has been touched.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version != 1 && version != 2) return filer->filerStatus();
    m_elevations.read(filer);
    // Version 1 data ends after the elevations. Reading on would consume bytes that belong to
    // something else, so the grade fields keep the values they already have, which are the class
    // defaults in a newly made note.
    if (version == 1) return filer->filerStatus();
    filer->readDouble(&m_gradeRed);
    filer->readDouble(&m_gradeBlack);
    filer->readInt8(&m_typeRotateByGrade);
    filer->readDouble(&m_gradeAngle);
    filer->readBool(&m_autoUpdateGradeRed);
    filer->readBool(&m_autoUpdateGradeBlack);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeneralLabelNote::subErase(bool erasing) {
    // During undo the base's erase handling is skipped and success is reported.
    if (isUndoing()) return Zcad::eOk;
    // It labels no object, so no layer of one can refuse the erase.
    return TqDbLabel::subErase(erasing);
}

// The feature names listed here are the keys that layout_FeatureGetValue compares, letter by
// letter. Renaming one means changing both places, otherwise no branch matches and the value is
// left as the caller passed it. Clearing comes first so that the callbacks and features set
// afterwards are the ones that remain.
void TqDbGeneralLabelNote::connectToLabelStyleDataNote(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    tqtp::appendGeneralLabelFeatures(data,
                                     {{L"Название", 1},
                                      {L"Описание", 1},
                                      {L"Координата - X", 4},
                                      {L"Координата - Y", 4},
                                      {L"Координата - Z", 5},
                                      {L"Отметка - Проектная", 5},
                                      {L"Отметка - Рабочая", 5},
                                      {L"Отметка - Существующая", 5},
                                      {L"Уклон - Проектный", 10},
                                      {L"Уклон - Существующий", 10}},
                                     {{L"Точка подписи", 10}}, 10, TqTc::kStyleGeneralLabelNote);
}

void TqDbGeneralLabelNote::connectToLabelStyle(TqDbLabelStyle* style) {
    if (style) connectToLabelStyleDataNote(style->featureData());
}

// Has to be paired with endLabelDraw. The pointer holds a single note, so starting a second one
// before the first has ended would make the callbacks answer for the second.
void TqDbGeneralLabelNote::initLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    g_noteDrawn = this;
}

void TqDbGeneralLabelNote::endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    g_noteDrawn = nullptr;
}

int TqDbGeneralLabelNote::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                 const TqStValue*) {
    const TqDbGeneralLabelNote* note = g_noteDrawn;
    if (!note) return 0;
    // Only the plan coordinates pass through the translation; the Z feature below shows the
    // placement's elevation as stored.
    const ZcGePoint2d p = TqStFeatureData::coordinateTranslate(note->placement().coordinate());
    if (name == L"Название")
        value = note->name();
    else if (name == L"Описание")
        value = note->description();
    else if (name == L"Координата - X")
        value = p.x;
    else if (name == L"Координата - Y")
        value = p.y;
    else if (name == L"Координата - Z")
        value = note->placement().elevation();
    else if (name == L"Отметка - Проектная")
        value = note->m_elevations.red;
    else if (name == L"Отметка - Рабочая")
        value = note->m_elevations.red - note->m_elevations.black;
    else if (name == L"Отметка - Существующая")
        value = note->m_elevations.black;
    else if (name == L"Уклон - Проектный")
        value = note->m_gradeRed;
    else if (name == L"Уклон - Существующий")
        value = note->m_gradeBlack;
    return 1;
}

int TqDbGeneralLabelNote::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                    const TqRsLabelEntity*) {
    const TqDbGeneralLabelNote* note = g_noteDrawn;
    if (!note) return 0;
    // For any number other than 10 the point stays as the caller passed it, and the null test
    // below then decides the result. The null entity is passed because the note is attached to
    // nothing.
    if (number == 10)
        point = note->placement().locationFromPlacement(static_cast<ZcDbEntity*>(nullptr));
    return tqtp::isNullLabelPoint(point) ? 0 : 1;
}

// A note has no line or object to take a direction from, so it reports the X axis whatever its
// grade angle; the grade turns the text through the text angle instead.
int TqDbGeneralLabelNote::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    if (!g_noteDrawn) return 0;
    direction = ZcGeVector2d::kXAxis;
    return 1;
}

int TqDbGeneralLabelNote::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    if (!g_noteDrawn) return 0;
    // With no labelled object to name, the note gives its own id as the data object.
    id = g_noteDrawn->objectId();
    return 1;
}
