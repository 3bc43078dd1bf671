#pragma once
// The surface module's grading reactor: it watches each second-generation
// grading object together with the curve its footprint is read from, kept as
// two parallel id lists (entry i of one belongs to entry i of the other).
// An erased curve unlinks its grading object; an erased grading object lets
// go of its curve; an edited curve re-reads the footprint of every grading
// object that follows it. Transient: attached at run time, never filed.
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectreactor.h"

class TqSfGrdReactor : public ZcDbObjectReactor {
public:
    TqSfGrdReactor();
    TqSfGrdReactor(const TqSfGrdReactor& other);
    TqSfGrdReactor& operator=(const TqSfGrdReactor& other);
    TqSfGrdReactor(TqSfGrdReactor&& other) noexcept;
    TqSfGrdReactor& operator=(TqSfGrdReactor&& other) noexcept;
    ~TqSfGrdReactor() override;

    // Records the pair: the grading object first, its footprint curve second.
    void append(const ZcDbObjectId& gradeId, const ZcDbObjectId& footprintId);
    // Drops the pair of that curve; nothing when it is not watched.
    void remove(const ZcDbObjectId& footprintId);

    // Erasing and unerasing are handled alike.
    void erased(const ZcDbObject* object, bool erasing = true) override;
    void modified(const ZcDbObject* object) override;

    ZcDbObjectIdArray footprintIds;
    ZcDbObjectIdArray gradeIds;

private:
    void removePairAt(int index);
};
