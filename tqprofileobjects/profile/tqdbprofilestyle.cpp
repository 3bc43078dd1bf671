/*
 * Holds how a profile is drawn and edited: thirteen line components and two hatches, each kept
 * once for the plan view and once for the other views, and a block of plain settings in m_fields.
 * Components are found by index, so the name table, the constructor and upgradeComponents must
 * agree on one order. Filing writes the base class, a version and then the settings in a fixed
 * order; reading follows the same order and uses the version to skip what older records lack.
 */
#include "tqprofileobjects/tqdbprofilestyle.h"

#include <cmath>
#include <string>

#include "../internal/tqpffieldaccessors.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// The components in index order: the name in the plan-view list, whether it
// shows there, the name in the other views' list and whether it shows there.
struct ProfileStyleComponentRow {
    const wchar_t* name2d;
    bool visible2d;
    const wchar_t* name3d;
    bool visible3d;
};
// A row's position is its component's index, so a new component needs its row in the right place
// and a matching step in upgradeComponents. Only the parabola starts visible outside the plan
// view.
constexpr ProfileStyleComponentRow kProfileStyleComponents[] = {
    {L"Прямая", true, L"Прямая", false},
    {L"Круговая кривая", true, L"Вертикальная кривая", false},
    {L"Параболическая кривая", true, L"Параболическая кривая", true},
    {L"Стрелка направления", true, L"Стрелка направления", false},
    {L"Продолжение прямых", true, L"Продолжение прямых", false},
    {L"Точка закрепления кривой", false, L"Точка закрепления кривой", false},
    {L"Точка перелома профиля", false, L"Точка перелома профиля", false},
    {L"3Д полилиния", false, L"3Д полилиния", false},
    {L"Цельная линия профиля", false, L"Цельная линия профиля", false},
    {L"Проектирование - Отметки насыпи", false, L"Проектирование - Отметки насыпи", false},
    {L"Проектирование - Отметки выемки", false, L"Проектирование - Отметки выемки", false},
    {L"Проектирование - Площадь насыпи", false, L"Проектирование - Площадь насыпи", false},
    {L"Проектирование - Площадь выемки", false, L"Проектирование - Площадь выемки", false},
};
// Both views use the same hatch names, in the order of the hatch indices.
constexpr const wchar_t* kProfileStyleHatchNames[] = {L"Площадь насыпи", L"Площадь выемки"};

// The elevation kind of the drawing's value templates.
constexpr int kProfileStyleElevationKind = 5;

// The host's status for an object of an unrelated class.
constexpr auto kProfileStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);

ZcDbObjectId profileStyleStandardTextStyle() {
    ZcDbObjectId id;
    tqdbGetTextStyleIdFromString(L"Standard", id);
    return id;
}

// The drawing's elevation format, only while the host has a document.
CString profileStyleElevationFormat() {
    // Without an open document there is no drawing to take a format from, and the style starts
    // with an empty one.
    if (!zcDocManager || !zcDocManager->curDocument()) return CString();
    // Missing services lead to a null database here, and a missing template leads to an empty
    // format below.
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    const TqStValue* value = tqstSettingsValue(kProfileStyleElevationKind, database);
    return value ? value->formatString() : CString();
}

// The flag `other` picks the columns for the views that are not plan views. The index selects only
// the name and the visibility; where the component ends up in a list is decided by the caller.
TqRsDisplayStyle* profileStyleNewComponent(ZcDbObject* owner, int index, bool other) {
    const ProfileStyleComponentRow& row = kProfileStyleComponents[index];
    return new TqRsDisplayStyle(other ? row.name3d : row.name2d, owner,
                                other ? row.visible3d : row.visible2d, false);
}

// The pieces of a filed style, read in order; each answers false when the
// filer fails.
struct ProfileStyleReader {
    ZcDbDwgFiler* filer;
    // Once a read fails this stays false, and the later calls neither read nor change anything.
    // The caller can therefore list all its items and test once at the end.
    bool ok = true;

    void item(bool& value) {
        if (ok) ok = filer->readBool(&value) == Zcad::eOk;
    }
    void item(double& value) {
        if (ok) ok = filer->readDouble(&value) == Zcad::eOk;
    }
    void item(std::uint32_t& value) {
        if (ok) ok = filer->readUInt32(&value) == Zcad::eOk;
    }
    void item(std::uint8_t& value) {
        if (ok) ok = filer->readUInt8(&value) == Zcad::eOk;
    }
    void item(ZcDbObjectId& value) {
        // Read into a local of the filer's own pointer type first, so that the caller's id changes
        // only after a successful read.
        ZcDbHardPointerId read;
        if (ok) ok = filer->readHardPointerId(&read) == Zcad::eOk;
        if (ok) value = read;
    }
    void item(CString& value) {
        std::wstring read;
        if (ok) ok = filer->readString(read) == Zcad::eOk;
        if (ok) value = CString(read.c_str());
    }
};

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbProfileStyle, L"TqDbObjectStyle", 0, L"TQDBPROFILESTYLE",
                     {TqPf::kModuleName, L"Стиль профиля", TqPf::kFillerTabsBlank})

const wchar_t* TqDbProfileStyle::componentName(int index, bool other) {
    if (index < 0 || index >= kComponentCount) return nullptr;
    return other ? kProfileStyleComponents[index].name3d : kProfileStyleComponents[index].name2d;
}

const wchar_t* TqDbProfileStyle::hatchComponentName(int index) {
    return index >= 0 && index < kHatchComponentCount ? kProfileStyleHatchNames[index] : nullptr;
}

// The components are appended in index order, because the accessors find them by position alone.
// Each one gets this style as its owner.
TqDbProfileStyle::TqDbProfileStyle() {
    m_fields.workTextStyle = profileStyleStandardTextStyle();
    m_fields.workTextFormat = profileStyleElevationFormat();
    for (int i = 0; i < kComponentCount; ++i)
        m_arrDisplayStyles2d.append(profileStyleNewComponent(this, i, false));
    for (const wchar_t* name : kProfileStyleHatchNames)
        m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(name, this));
    for (int i = 0; i < kComponentCount; ++i)
        m_arrDisplayStyles3d.append(profileStyleNewComponent(this, i, true));
    for (const wchar_t* name : kProfileStyleHatchNames)
        m_arrDisplayHatchStyles3d.append(new TqRsDisplayHatchStyle(name, this));
}

// Starts from an empty base and leaves all copying to the assignment, so the two cannot drift
// apart.
TqDbProfileStyle::TqDbProfileStyle(const TqDbProfileStyle& other) : TqDbObjectStyle() {
    *this = other;
}

TqDbProfileStyle& TqDbProfileStyle::operator=(const TqDbProfileStyle& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // Only m_fields is copied in this class; whatever happens to the component lists is up to the
    // base assignment.
    TqDbObjectStyle::operator=(other);
    m_fields = other.m_fields;
    return *this;
}

TqDbProfileStyle::~TqDbProfileStyle() = default;

ZcRxObject* TqDbProfileStyle::clone() const {
    assertReadEnabled();
    return new TqDbProfileStyle(*this);
}

Zcad::ErrorStatus TqDbProfileStyle::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    const TqDbProfileStyle* style = TqDbProfileStyle::cast(other);
    // The cast gives null for an object of an unrelated class. Both refusals come before the write
    // check, so they leave the style untouched.
    if (!style) return kProfileStyleNotThatKindOfClass;
    assertWriteEnabled();
    *this = *style;
    return Zcad::eOk;
}

// The order of the writes below is the file layout, and dwgInFields has to read in the same order.
// A new setting needs a higher version number and a test for it at the same place in the reader.
Zcad::ErrorStatus TqDbProfileStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes ahead of the settings because the reader needs it to know which of them
    // follow.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    const Fields& f = m_fields;
    filer->writeBool(f.gripPVI);
    filer->writeBool(f.gripTangentMid);
    filer->writeBool(f.gripCurveMid);
    filer->writeBool(f.gripCurveStartEnd);
    filer->writeBool(f.gripCurveThrough);
    filer->writeUInt8(f.curveFixingType);
    filer->writeUInt32(f.curveSegmentCount);
    filer->writeDouble(f.curveSegmentStep);
    filer->writeUInt32(f.tangentSegmentCount);
    filer->writeDouble(f.chain3dStep);
    filer->writeBool(f.showDimRadius);
    filer->writeBool(f.showDimGrade);
    filer->writeBool(f.useSnapRadius);
    filer->writeDouble(f.snapRadius);
    filer->writeBool(f.useSnapGrade);
    filer->writeDouble(f.snapGrade);
    filer->writeBool(f.useSnapStation);
    filer->writeDouble(f.snapStation);
    filer->writeBool(f.useSnapElevation);
    filer->writeDouble(f.snapElevation);
    filer->writeHardPointerId(f.workTextStyle);
    filer->writeDouble(f.workTextHeight);
    filer->writeDouble(f.workTextOffset);
    filer->writeString(f.workTextFormat.GetString());
    // The order matters to the reader: it takes the first ten flags from version 4 on and the last
    // three only from version 5 on. The step written after them belongs to version 4 already.
    for (bool on :
         {f.workPointStart, f.workPointEnd, f.workPointKilometre, f.workPointStationMajor,
          f.workPointStationMinor, f.workPointPVIProfile1, f.workPointPVIProfile2,
          f.workPointVGProfile1, f.workPointVGProfile2, f.workPointIntersect,
          f.workPointExtremumProfile1, f.workPointExtremumProfile2, f.workPointStationData})
        filer->writeBool(on);
    filer->writeDouble(f.workPointStationMinorStep);
    // The single writes above are not tested one by one; the filer's status reports a failure
    // among them.
    return filer->filerStatus();
}

// Brings component lists from older drawings to the full set. Each step recognises a list by its
// length and leaves it at the length the next step looks for, so the steps must stay in this
// order. A list of 6 grows to 7 with the 3D polyline, to 11 with the four design components, to 12
// with the parabola and to 13 with the solid line.
void TqDbProfileStyle::upgradeComponents() {
    auto appendNew = [this](ZcArray<TqRsDisplayStyle*>& list, int index, bool other) {
        list.append(profileStyleNewComponent(this, index, other));
    };
    // Inserts at the component's final index and moves the later ones up, unlike appendNew, which
    // uses the index only to choose the table row.
    auto insertNew = [this](ZcArray<TqRsDisplayStyle*>& list, int index, bool other) {
        list.insertAt(index, profileStyleNewComponent(this, index, other));
    };
    // The components came in this order: the 3D polyline, the four design
    // components with the two hatches, the parabola, the solid line.
    if (m_arrDisplayStyles2d.length() == 6) appendNew(m_arrDisplayStyles2d, kChain3d, false);
    // Tested on its own here, while in the steps that follow the length of the plan-view list
    // decides for both views.
    if (m_arrDisplayStyles3d.length() == 6) appendNew(m_arrDisplayStyles3d, kChain3d, true);
    if (m_arrDisplayStyles2d.length() == 7) {
        // These land at positions 7 to 10, two short of their final places. The parabola and the
        // solid line are inserted in front of them later and move them to 9 to 12.
        for (int i = kElevationFill; i <= kAreaCut; ++i) appendNew(m_arrDisplayStyles2d, i, false);
        for (const wchar_t* name : kProfileStyleHatchNames)
            m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(name, this));
        for (int i = kElevationFill; i <= kAreaCut; ++i) appendNew(m_arrDisplayStyles3d, i, true);
        for (const wchar_t* name : kProfileStyleHatchNames)
            m_arrDisplayHatchStyles3d.append(new TqRsDisplayHatchStyle(name, this));
    }
    if (m_arrDisplayStyles2d.length() == 11) {
        // The parabola has to go in before the solid line. Its insertion moves the 3D polyline
        // from 6 to 7, and only then is 8 the right place for the solid line.
        insertNew(m_arrDisplayStyles2d, kParabola, false);
        insertNew(m_arrDisplayStyles3d, kParabola, true);
    }
    if (m_arrDisplayStyles2d.length() == 12) {
        insertNew(m_arrDisplayStyles2d, kSolidLine, false);
        insertNew(m_arrDisplayStyles3d, kSolidLine, true);
        // Older styles drew the profile as one line: it stays shown.
        m_arrDisplayStyles2d[kSolidLine]->setVisible(true);
        m_arrDisplayStyles3d[kSolidLine]->setVisible(true);
    }
    // A list of any other length would leave accessors without their
    // component: the positions it lacks get new ones.
    for (int i = m_arrDisplayStyles2d.length(); i < kComponentCount; ++i)
        appendNew(m_arrDisplayStyles2d, i, false);
    for (int i = m_arrDisplayStyles3d.length(); i < kComponentCount; ++i)
        appendNew(m_arrDisplayStyles3d, i, true);
    // A list that already has its full length passes through these loops unchanged, and a longer
    // one is not shortened.
    for (int i = m_arrDisplayHatchStyles2d.length(); i < kHatchComponentCount; ++i)
        m_arrDisplayHatchStyles2d.append(
            new TqRsDisplayHatchStyle(kProfileStyleHatchNames[i], this));
    for (int i = m_arrDisplayHatchStyles3d.length(); i < kHatchComponentCount; ++i)
        m_arrDisplayHatchStyles3d.append(
            new TqRsDisplayHatchStyle(kProfileStyleHatchNames[i], this));
}

// Reads the settings into a copy and takes them over only when the whole record could be read. The
// component lists are completed before that, so they have every position filled even when the
// settings turn out to be absent or cut short.
Zcad::ErrorStatus TqDbProfileStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // This has to follow the base class, whose reading comes first, and it precedes every later
    // return, so none of those leaves the lists incomplete.
    upgradeComponents();
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // With version 0 no settings are read and the current ones stay.
    if (version == 0) return filer->filerStatus();
    // What the stored layout lacks keeps its current value.
    Fields f = m_fields;
    // The reader fills f, not m_fields, so a failure halfway leaves the style's own settings as
    // they were.
    ProfileStyleReader r{filer};
    r.item(f.gripPVI);
    r.item(f.gripTangentMid);
    r.item(f.gripCurveMid);
    r.item(f.gripCurveStartEnd);
    r.item(f.gripCurveThrough);
    r.item(f.curveFixingType);
    r.item(f.curveSegmentCount);
    r.item(f.curveSegmentStep);
    // These two stand in the middle of the layout, so the test must stay at this point: reading
    // them from a version 1 record would take the values that follow for them.
    if (version >= 2) {
        r.item(f.tangentSegmentCount);
        r.item(f.chain3dStep);
    }
    r.item(f.showDimRadius);
    r.item(f.showDimGrade);
    r.item(f.useSnapRadius);
    r.item(f.snapRadius);
    r.item(f.useSnapGrade);
    r.item(f.snapGrade);
    r.item(f.useSnapStation);
    r.item(f.snapStation);
    r.item(f.useSnapElevation);
    r.item(f.snapElevation);
    // A version 3 record ends with this block. The point flags and their step then keep the values
    // the style had before.
    if (version >= 3) {
        r.item(f.workTextStyle);
        r.item(f.workTextHeight);
        r.item(f.workTextOffset);
        r.item(f.workTextFormat);
    }
    if (version >= 4) {
        for (bool* on :
             {&f.workPointStart, &f.workPointEnd, &f.workPointKilometre, &f.workPointStationMajor,
              &f.workPointStationMinor, &f.workPointPVIProfile1, &f.workPointPVIProfile2,
              &f.workPointVGProfile1, &f.workPointVGProfile2, &f.workPointIntersect})
            r.item(*on);
        // Nested here because these flags come before the step, which version 4 records also have.
        // A version 4 record goes from the tenth flag straight to the step.
        if (version >= 5)
            for (bool* on : {&f.workPointExtremumProfile1, &f.workPointExtremumProfile2,
                             &f.workPointStationData})
                r.item(*on);
        r.item(f.workPointStationMinorStep);
    }
    // Only version 5 has one more string at its end. It is read and dropped, so that the filer
    // stands behind the record for whatever is read next.
    if (version == 5) {
        CString unused;
        r.item(unused);
    }
    // A record cut short changes none of the fields.
    if (r.ok && filer->filerStatus() == Zcad::eOk) m_fields = f;
    // The caller learns of a failed read from this status; the component lists stay completed
    // either way.
    return filer->filerStatus();
}

// ---- Components

TqRsDisplayStyle* TqDbProfileStyle::componentOf(ZcGiWorldDraw* draw, int index) const {
    // The view being drawn decides which of the two lists answers; the index means the same
    // component in both.
    return isView2D(draw) ? displayStyle2dAt(index) : displayStyle3dAt(index);
}

TqRsDisplayHatchStyle* TqDbProfileStyle::hatchOf(ZcGiWorldDraw* draw, int index) const {
    return isView2D(draw) ? displayHatchStyle2dAt(index) : displayHatchStyle3dAt(index);
}

// Makes three accessors for each component: one that chooses by the view being drawn and one fixed
// to each list. NAME becomes part of the method names, so it must match the declarations in the
// class.
#define TQPF_PROFILE_STYLE_COMPONENT(NAME, INDEX)                                  \
    TqRsDisplayStyle* TqDbProfileStyle::display##NAME(ZcGiWorldDraw* draw) const { \
        return componentOf(draw, INDEX);                                           \
    }                                                                              \
    TqRsDisplayStyle* TqDbProfileStyle::display2d##NAME() const {                  \
        return displayStyle2dAt(INDEX);                                            \
    }                                                                              \
    TqRsDisplayStyle* TqDbProfileStyle::display3d##NAME() const {                  \
        return displayStyle3dAt(INDEX);                                            \
    }
TQPF_PROFILE_STYLE_COMPONENT(Tangent, kTangent)
TQPF_PROFILE_STYLE_COMPONENT(Curve, kCurve)
TQPF_PROFILE_STYLE_COMPONENT(Parabola, kParabola)
TQPF_PROFILE_STYLE_COMPONENT(Arrow, kArrow)
TQPF_PROFILE_STYLE_COMPONENT(Extension, kExtension)
TQPF_PROFILE_STYLE_COMPONENT(Through, kThrough)
TQPF_PROFILE_STYLE_COMPONENT(PVI, kPVI)
TQPF_PROFILE_STYLE_COMPONENT(Chain3d, kChain3d)
TQPF_PROFILE_STYLE_COMPONENT(SolidLine, kSolidLine)
TQPF_PROFILE_STYLE_COMPONENT(ElevationFill, kElevationFill)
TQPF_PROFILE_STYLE_COMPONENT(ElevationCut, kElevationCut)
TQPF_PROFILE_STYLE_COMPONENT(AreaFill, kAreaFill)
TQPF_PROFILE_STYLE_COMPONENT(AreaCut, kAreaCut)
#undef TQPF_PROFILE_STYLE_COMPONENT

TqRsDisplayHatchStyle* TqDbProfileStyle::displayHatchAreaFill(ZcGiWorldDraw* draw) const {
    // Goes through hatchOf, so the fill hatch comes from the list that suits the view; the fixed
    // accessors further down skip that choice.
    return hatchOf(draw, kHatchAreaFill);
}

TqRsDisplayHatchStyle* TqDbProfileStyle::displayHatchAreaCut(ZcGiWorldDraw* draw) const {
    return hatchOf(draw, kHatchAreaCut);
}

TqRsDisplayHatchStyle* TqDbProfileStyle::display2dHatchAreaFill() const {
    return displayHatchStyle2dAt(kHatchAreaFill);
}

TqRsDisplayHatchStyle* TqDbProfileStyle::display2dHatchAreaCut() const {
    return displayHatchStyle2dAt(kHatchAreaCut);
}

TqRsDisplayHatchStyle* TqDbProfileStyle::display3dHatchAreaFill() const {
    return displayHatchStyle3dAt(kHatchAreaFill);
}

TqRsDisplayHatchStyle* TqDbProfileStyle::display3dHatchAreaCut() const {
    return displayHatchStyle3dAt(kHatchAreaCut);
}

// ---- Sampling

TqDbProfileStyle::FixingType TqDbProfileStyle::curveFixingType() const {
    assertReadEnabled();
    return static_cast<FixingType>(m_fields.curveFixingType);
}

void TqDbProfileStyle::setCurveFixingType(FixingType type) {
    assertWriteEnabled();
    // The setting is stored in one byte, so only the low eight bits are kept: 257 would come back
    // as 1.
    m_fields.curveFixingType = static_cast<std::uint8_t>(type & 0xFF);
}

std::uint32_t TqDbProfileStyle::curveSegmentCount() const {
    assertReadEnabled();
    return m_fields.curveSegmentCount;
}

Zcad::ErrorStatus TqDbProfileStyle::setCurveSegmentCount(std::uint32_t count) {
    // Zero is refused before the write check, so a refused call does not open the object for
    // change.
    if (count == 0) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_fields.curveSegmentCount = count;
    return Zcad::eOk;
}

double TqDbProfileStyle::curveSegmentStep() const {
    assertReadEnabled();
    return m_fields.curveSegmentStep;
}

Zcad::ErrorStatus TqDbProfileStyle::setCurveSegmentStep(double step) {
    // Hands over a reference to the field itself, so that setStep can test the value and store it
    // in one place for both step settings.
    return setStep(m_fields.curveSegmentStep, step);
}

Zcad::ErrorStatus TqDbProfileStyle::setStep(double& field, double step) {
    // Written as a negation so that a value that is not a number fails too, since every comparison
    // with it is false. The second test refuses infinity, so 0, -5 and both of those give
    // eInvalidInput and leave the field as it was.
    if (!(step > 0.0) || !std::isfinite(step)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    field = step;
    return Zcad::eOk;
}

double TqDbProfileStyle::chain3dStep() const {
    assertReadEnabled();
    return m_fields.chain3dStep;
}

Zcad::ErrorStatus TqDbProfileStyle::setChain3dStep(double step) {
    return setStep(m_fields.chain3dStep, step);
}

// ---- Plain fields

#define TQPF_PROFILE_STYLE_FIELD(TYPE, NAME, SETTER) \
    TQPF_FIELD_ACCESSORS(TqDbProfileStyle, TYPE, TYPE, NAME, SETTER, m_fields.NAME)
// NAME serves both as the getter's name and as the member of m_fields, so the two must be spelt
// alike. Settings whose setter tests its value, such as the curve segment count and the two steps
// above, are written out by hand and must not be added here.
TQPF_PROFILE_STYLE_FIELD(bool, gripPVI, setGripPVI)
TQPF_PROFILE_STYLE_FIELD(bool, gripTangentMid, setGripTangentMid)
TQPF_PROFILE_STYLE_FIELD(bool, gripCurveMid, setGripCurveMid)
TQPF_PROFILE_STYLE_FIELD(bool, gripCurveStartEnd, setGripCurveStartEnd)
TQPF_PROFILE_STYLE_FIELD(bool, gripCurveThrough, setGripCurveThrough)
TQPF_PROFILE_STYLE_FIELD(std::uint32_t, tangentSegmentCount, setTangentSegmentCount)
TQPF_PROFILE_STYLE_FIELD(bool, showDimRadius, setShowDimRadius)
TQPF_PROFILE_STYLE_FIELD(bool, showDimGrade, setShowDimGrade)
TQPF_PROFILE_STYLE_FIELD(bool, useSnapRadius, setUseSnapRadius)
TQPF_PROFILE_STYLE_FIELD(double, snapRadius, setSnapRadius)
TQPF_PROFILE_STYLE_FIELD(bool, useSnapGrade, setUseSnapGrade)
TQPF_PROFILE_STYLE_FIELD(double, snapGrade, setSnapGrade)
TQPF_PROFILE_STYLE_FIELD(bool, useSnapStation, setUseSnapStation)
TQPF_PROFILE_STYLE_FIELD(double, snapStation, setSnapStation)
TQPF_PROFILE_STYLE_FIELD(bool, useSnapElevation, setUseSnapElevation)
TQPF_PROFILE_STYLE_FIELD(double, snapElevation, setSnapElevation)
TQPF_PROFILE_STYLE_FIELD(double, workTextHeight, setWorkTextHeight)
TQPF_PROFILE_STYLE_FIELD(double, workTextOffset, setWorkTextOffset)
TQPF_PROFILE_STYLE_FIELD(bool, workPointStart, setWorkPointStart)
TQPF_PROFILE_STYLE_FIELD(bool, workPointEnd, setWorkPointEnd)
TQPF_PROFILE_STYLE_FIELD(bool, workPointKilometre, setWorkPointKilometre)
TQPF_PROFILE_STYLE_FIELD(bool, workPointStationMajor, setWorkPointStationMajor)
TQPF_PROFILE_STYLE_FIELD(bool, workPointStationMinor, setWorkPointStationMinor)
TQPF_PROFILE_STYLE_FIELD(bool, workPointPVIProfile1, setWorkPointPVIProfile1)
TQPF_PROFILE_STYLE_FIELD(bool, workPointPVIProfile2, setWorkPointPVIProfile2)
TQPF_PROFILE_STYLE_FIELD(bool, workPointVGProfile1, setWorkPointVGProfile1)
TQPF_PROFILE_STYLE_FIELD(bool, workPointVGProfile2, setWorkPointVGProfile2)
TQPF_PROFILE_STYLE_FIELD(bool, workPointIntersect, setWorkPointIntersect)
TQPF_PROFILE_STYLE_FIELD(bool, workPointExtremumProfile1, setWorkPointExtremumProfile1)
TQPF_PROFILE_STYLE_FIELD(bool, workPointExtremumProfile2, setWorkPointExtremumProfile2)
TQPF_PROFILE_STYLE_FIELD(bool, workPointStationData, setWorkPointStationData)
TQPF_PROFILE_STYLE_FIELD(double, workPointStationMinorStep, setWorkPointStationMinorStep)
#undef TQPF_PROFILE_STYLE_FIELD
TQPF_FIELD_ACCESSORS(TqDbProfileStyle, ZcDbObjectId, const ZcDbObjectId&, workTextStyle,
                     setWorkTextStyle, m_fields.workTextStyle)
TQPF_FIELD_ACCESSORS(TqDbProfileStyle, CString, const CString&, workTextFormat, setWorkTextFormat,
                     m_fields.workTextFormat)
