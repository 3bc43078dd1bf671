/*
 * Turns a status code into its enumerator name as wide text by scanning a constant table. Each row
 * takes its code and its text from the same token, so the two cannot drift apart. A code without a
 * row gets a fixed fallback text.
 */
#include "zrx/rx/zrxerrorstatus.h"

namespace {
// One row of the table. TQ_STATUS(eOk) expands to {Zcad::eOk, L"eOk"}, so renaming an enumerator
// without changing its row fails to compile, while a new enumerator without a row compiles and is
// reported as unknown.
struct StatusText {
    Zcad::ErrorStatus status;
    // Points at a string literal, which lets the whole table be constexpr.
    const wchar_t* text;
};

// Keyed by the numbers above; the texts are the enumerator names, which is
// what a developer reading an abort message needs.
constexpr StatusText kTexts[] = {
#define TQ_STATUS(e) {Zcad::e, L## #e}
    TQ_STATUS(eOk), TQ_STATUS(eNotImplementedYet), TQ_STATUS(eNotApplicable), TQ_STATUS(eInvalidInput),
    TQ_STATUS(eAmbiguousInput), TQ_STATUS(eAmbiguousOutput), TQ_STATUS(eOutOfMemory), TQ_STATUS(eBufferTooSmall),
    TQ_STATUS(eInvalidOpenState), TQ_STATUS(eHandleExists), TQ_STATUS(eNullHandle), TQ_STATUS(eBrokenHandle),
    TQ_STATUS(eUnknownHandle), TQ_STATUS(eHandleInUse), TQ_STATUS(eNullObjectPointer), TQ_STATUS(eNullObjectId),
    TQ_STATUS(eNullBlockName), TQ_STATUS(eContainerNotEmpty), TQ_STATUS(eNullEntityPointer),
    TQ_STATUS(eIllegalEntityType), TQ_STATUS(eKeyNotFound), TQ_STATUS(eDuplicateKey), TQ_STATUS(eInvalidIndex),
    TQ_STATUS(eDuplicateIndex), TQ_STATUS(eAlreadyInDb), TQ_STATUS(eOutOfDisk), TQ_STATUS(eDeletedEntry),
    TQ_STATUS(eNegativeValue), TQ_STATUS(eInvalidExtents), TQ_STATUS(eInvalidAdsName),
    TQ_STATUS(eInvalidSymbolTableName), TQ_STATUS(eWrongObjectType), TQ_STATUS(eInvalidKey), TQ_STATUS(eIsReading),
    TQ_STATUS(eIsWriting), TQ_STATUS(eNotOpenForRead), TQ_STATUS(eNotOpenForWrite), TQ_STATUS(eNotThatKindOfClass),
    TQ_STATUS(eInvalidDxfCode), TQ_STATUS(eInvalidResBuf), TQ_STATUS(eBadDxfSequence), TQ_STATUS(eFilerError),
    TQ_STATUS(eVertexAfterFace), TQ_STATUS(eInvalidFaceVertexIndex), TQ_STATUS(eInvalidMeshVertexIndex),
    TQ_STATUS(eOtherObjectsBusy), TQ_STATUS(eMustFirstAddBlockToDb), TQ_STATUS(eCannotNestBlockDefs),
    TQ_STATUS(eDwgRecoveredOK), TQ_STATUS(eDwgNotRecoverable), TQ_STATUS(eDxfPartiallyRead),
    TQ_STATUS(eDxfReadAborted), TQ_STATUS(eEndOfObject), TQ_STATUS(eEndOfFile), TQ_STATUS(eWasErased),
    TQ_STATUS(ePermanentlyErased), TQ_STATUS(eWasOpenForRead), TQ_STATUS(eWasOpenForWrite),
    TQ_STATUS(eWasOpenForUndo), TQ_STATUS(eWasNotifying), TQ_STATUS(eWasOpenForNotify), TQ_STATUS(eOnLockedLayer),
    TQ_STATUS(eMustOpenThruOwner), TQ_STATUS(eSubentitiesStillOpen), TQ_STATUS(eAtMaxReaders),
    TQ_STATUS(eIsWriteProtected), TQ_STATUS(eIsXRefObject), TQ_STATUS(eNotAnEntity),
    TQ_STATUS(eHadMultipleReaders), TQ_STATUS(eDuplicateRecordName), TQ_STATUS(eXRefDependent),
    TQ_STATUS(eSelfReference), TQ_STATUS(eMissingSymbolTable), TQ_STATUS(eMissingSymbolTableRec),
    TQ_STATUS(eWasNotOpenForWrite), TQ_STATUS(eCloseWasNotifying), TQ_STATUS(eCloseModifyAborted),
    TQ_STATUS(eClosePartialFailure), TQ_STATUS(eCloseFailObjectDamaged), TQ_STATUS(eCannotBeErasedByCaller),
    TQ_STATUS(eCannotBeResurrected), TQ_STATUS(eWasNotErased), TQ_STATUS(eInsertAfter), TQ_STATUS(eNotInDatabase),
    TQ_STATUS(eNoDatabase), TQ_STATUS(eCannotOffset), TQ_STATUS(eNotOpenForNotify),
    TQ_STATUS(eNotAllowedForThisProxy), TQ_STATUS(eInvalidSubentPath), TQ_STATUS(eMakeMeProxy),
    TQ_STATUS(eNotInGroup), TQ_STATUS(eDwgNeedsRecovery), TQ_STATUS(eGeneralModelingFailure),
#undef TQ_STATUS
};
}  // namespace

// The result is never null and points at static text, so callers can print it unchecked and must
// not free it.
const wchar_t* zcadErrorStatusText(Zcad::ErrorStatus status) {
    // The first match in table order wins: eOk is found on the first comparison,
    // eGeneralModelingFailure on the last. Row order changes only the cost, unless two enumerators
    // share a number.
    for (const auto& t : kTexts)
        if (t.status == status) return t.text;
    // Reached for a number that has no row, for instance one cast from an arbitrary int.
    return L"Unknown error status";
}
