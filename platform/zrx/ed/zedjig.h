#pragma once
// A drag jig: `drag` shows the prompt and then, for each cursor sample,
// calls `sampler` (which acquires a point, distance or angle) and, when the
// sample changed something, `update`; the entity of `entity` is what the
// user sees move. The drag ends with a final answer: an accepted value, a
// keyword (kKW1 ... by position in the keyword list), an empty answer (when
// the controls accept one) or a cancel.
#include <string>

#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ed/zedinputitem.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zrxobject.h"

class ZcDbEntity;
class ZcDbDimData;

class ZcEdJig : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcEdJig);

    enum DragStatus : int {
        kModeless = -17,
        kNoChange = -6,
        kCancel = -4,
        kOther = -3,
        kNull = -1,
        kNormal = 0,
        kKW1 = 1,
        kKW2,
        kKW3,
        kKW4,
        kKW5,
        kKW6,
        kKW7,
        kKW8,
        kKW9
    };
    enum UserInputControls : int {
        kGovernedByOrthoMode = 0x000001,
        kNullResponseAccepted = 0x000002,
        kDontEchoCancelForCtrlC = 0x000004,
        kDontUpdateLastPoint = 0x000008,
        kNoDwgLimitsChecking = 0x000010,
        kNoZeroResponseAccepted = 0x000020,
        kNoNegativeResponseAccepted = 0x000040,
        kAccept3dCoordinates = 0x000080,
        kAcceptMouseUpAsPoint = 0x000100,
        kAnyBlankTerminatesInput = 0x000200,
        kInitialBlankTerminatesInput = 0x000400,
        kAcceptOtherInputString = 0x000800,
        kGovernedByUCSDetect = 0x001000,
        kNoZDirectionOrtho = 0x002000,
        kImpliedFaceForUCSChange = 0x004000,
        kUseBasePointElevation = 0x008000,
        kDisableDirectDistanceInput = 0x010000
    };
    enum CursorType : int {
        kNoSpecialCursor = -1,
        kCrosshair = 0,
        kRectCursor,
        kRubberBand,
        kNotRotated,
        kTargetBox,
        kRotatedCrosshair,
        kCrosshairNoRotate,
        kInvisible,
        kEntitySelect,
        kParallelogram,
        kEntitySelectNoPersp,
        kPkfirstOrGrips,
        kCrosshairDashed
    };

    ZcEdJig() = default;
    ~ZcEdJig() override = default;

    DragStatus drag();
    virtual DragStatus sampler() { return kNormal; }
    virtual bool update() { return true; }
    virtual ZcDbEntity* entity() const { return nullptr; }
    virtual ZcDbDimDataPtrArray* dimData(const double /*dimScale*/) { return nullptr; }
    virtual Zcad::ErrorStatus setDimValue(const ZcDbDimData* /*dimData*/,
                                          const double /*dimValue*/) {
        return Zcad::eInvalidInput;
    }
    // Appends the jig's entity to the current space; the id of the new entity.
    ZcDbObjectId append();

    const ZCHAR* dispPrompt() const { return m_prompt.c_str(); }
    void setDispPrompt(const ZCHAR* prompt) { m_prompt = prompt ? prompt : L""; }
    const ZCHAR* keywordList() const { return m_keywords.c_str(); }
    void setKeywordList(const ZCHAR* keywords) { m_keywords = keywords ? keywords : L""; }
    UserInputControls userInputControls() const { return m_controls; }
    void setUserInputControls(UserInputControls controls) { m_controls = controls; }
    CursorType specialCursorType() const { return m_cursor; }
    void setSpecialCursorType(CursorType type) { m_cursor = type; }

    // Called from `sampler`: one cursor sample or the final answer.
    DragStatus acquirePoint(ZcGePoint3d& point);
    DragStatus acquirePoint(ZcGePoint3d& point, const ZcGePoint3d& basePoint);
    DragStatus acquireDist(double& distance);
    DragStatus acquireDist(double& distance, const ZcGePoint3d& basePoint);
    // Angles are typed in degrees and answered in radians.
    DragStatus acquireAngle(double& angle);
    DragStatus acquireAngle(double& angle, const ZcGePoint3d& basePoint);
    DragStatus acquireString(std::wstring& text);

private:
    enum class Want { kPoint, kDist, kAngle, kString };
    DragStatus acquire(Want want, const ZcGePoint3d* base, ZcGePoint3d* point, double* value,
                       std::wstring* text);
    std::wstring m_prompt, m_keywords;
    UserInputControls m_controls = UserInputControls(0);
    CursorType m_cursor = kNoSpecialCursor;
    // Whether the last acquisition took a final answer rather than a sample.
    bool m_final = false;
    bool m_failed = false;
    bool m_acquired = false;
};
