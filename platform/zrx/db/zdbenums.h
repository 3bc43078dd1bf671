/*
 * Names the integer codes that entity and database calls pass and test; there is no behaviour
 * here. The enums are unscoped with int as their base, so enumerators sit directly in the
 * namespace, must be unique across it and convert to int silently. Gaps in the numbering are kept
 * by explicit values, so a switch or loop must not assume a contiguous range.
 */
#pragma once
// Enumerations of the host's database library that modules pass and test.
#include "wincore/wintypes.h"

namespace ZcDb {

// Not open is -1 and reading is 0, so testing for zero or truth does not tell whether an object is
// open.
enum OpenMode : int { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum FilerType : int {
    kFileFiler = 0,
    kCopyFiler = 1,
    kUndoFiler = 2,
    kBagFiler = 3,
    kIdXlateFiler = 4,
    kPageFiler = 5,
    kDeepCloneFiler = 6,
    kIdFiler = 7,
    kPurgeFiler = 8,
    kWblockCloneFiler = 9,
};

enum DuplicateRecordCloning : int {
    kDrcNotApplicable = 0,
    kDrcIgnore = 1,
    kDrcReplace = 2,
    kDrcXrefMangleName = 3,
    kDrcMangleName = 4,
    kDrcUnmangleName = 5,
};

enum DeepCloneType : int {
    kDcCopy = 0,
    kDcExplode = 1,
    kDcBlock = 2,
    kDcXrefBind = 3,
    kDcSymTableMerge = 4,
    kDcInsert = 6,
    kDcWblock = 7,
    kDcObjects = 8,
    kDcXrefInsert = 9,
    kDcInsertCopy = 10,
    kDcWblkObjects = 11,
};

// From zero up, the value equals the digits in the name, 25 for kLnWt025. Negative values are not
// widths and must be resolved before any arithmetic.
enum LineWeight : int {
    kLnWt000 = 0,
    kLnWt005 = 5,
    kLnWt009 = 9,
    kLnWt013 = 13,
    kLnWt015 = 15,
    kLnWt018 = 18,
    kLnWt020 = 20,
    kLnWt025 = 25,
    kLnWt030 = 30,
    kLnWt035 = 35,
    kLnWt040 = 40,
    kLnWt050 = 50,
    kLnWt053 = 53,
    kLnWt060 = 60,
    kLnWt070 = 70,
    kLnWt080 = 80,
    kLnWt090 = 90,
    kLnWt100 = 100,
    kLnWt106 = 106,
    kLnWt120 = 120,
    kLnWt140 = 140,
    kLnWt158 = 158,
    kLnWt200 = 200,
    kLnWt211 = 211,
    kLnWtByLayer = -1,
    kLnWtByBlock = -2,
    kLnWtByLwDefault = -3,
};

// Visible is zero, so a bare truth test on this value succeeds for an invisible entity.
enum Visibility : int { kVisible = 0, kInvisible = 1 };

// These are ordinals, not flags: kOsModeEnd | kOsModeMid is 3, which is kOsModeCen.
enum OsnapMode : int {
    kOsModeEnd = 1,
    kOsModeMid = 2,
    kOsModeCen = 3,
    kOsModeNode = 4,
    kOsModeQuad = 5,
    kOsModeIns = 6,
    kOsModePerp = 7,
    kOsModeTan = 8,
    kOsModeNear = 9,
    kOsModeApint = 10,
    kOsModePar = 11,
    kOsModeStart = 13,
};

// How an entity lies in space, as getPlane reports it.
enum Planarity : int { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };

// Here the values do combine: 1 | 2 is kExtendBoth. Swapping the two operands means exchanging
// kExtendThis and kExtendArg.
enum Intersect : int { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

enum GripStat : int { kGripsDone = 0, kGripsToBeDeleted = 1, kDimDataToBeDeleted = 2 };

enum DragStat : int { kDragStart = 0, kDragEnd = 1, kDragAbort = 2 };

enum SaveType : int { kDwg = 0, kDxf = 1 };

// How a single-line text stands on its alignment point.
enum TextHorzMode : int {
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
    kTextAlign = 3,
    kTextMid = 4,
    kTextFit = 5,
};
enum TextVertMode : int { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

// The kinds of polygon mesh; only the simple kind is built.
enum PolyMeshType : int {
    kSimpleMesh = 0,
    kQuadSurfaceMesh = 5,
    kCubicSurfaceMesh = 6,
    kBezierSurfaceMesh = 8,
};

// Where a table cell's content stands.
enum CellAlignment : int {
    // Cells run row by row from 1: for kMiddleRight, (6 - 1) / 3 gives row 1 and (6 - 1) % 3
    // column 2, both counted from zero.
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
};

}  // namespace ZcDb

// Bits of the grip and stretch interfaces' flags arguments.
namespace ZcDbGripOperations {
// Compare whole values, since eGripHotToWarm (3) equals eFailure | eNoRedrawGrip.
enum ReturnValue : int {
    eOk = 0,
    eFailure = 1,
    eNoRedrawGrip = 2,
    eGripHotToWarm = 3,
    eGetNewGripPoints = 4
};
enum DrawType : int { kWarmGrip = 0, kHoverGrip = 1, kHotGrip = 2, kDragImageGrip = 3 };
enum GripStatus : int { kGripStart = 0, kGripEnd = 1, kGripAbort = 2, kStretch = 3, kMove = 4 };
}  // namespace ZcDbGripOperations
