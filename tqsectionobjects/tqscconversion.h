#pragma once
// One-time conversions of the section data older versions left in a
// drawing: alignments get their sections containers and groups of all
// lines, old section objects become cross-section sources and cross
// sections, and the label records of section views become label entities.
// The exported tqscConvertOldSections (tqscfunctions.h) runs the first; the
// module's load handling runs both, once per drawing.
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbEntity;

// Every entity of the working drawing whose DXF name is the text, in
// selection order; none when the host selects nothing. The host's
// pick-first selection is cleared.
ZcDbObjectIdArray tqscSelectByDxfName(const wchar_t* dxfName);

// Appends the entity to model space of the working drawing. On failure the
// entity stays the caller's, whatever refused it, so that the caller deletes
// it exactly once (tqscDiscardRefused).
Zcad::ErrorStatus tqscAppendToModelSpace(ZcDbEntity* entity, ZcDbObjectId& id);
// Deletes an entity the drawing refused; one the drawing owns after all is
// left alone.
void tqscDiscardRefused(ZcDbEntity* entity);

// The label records of every section view of the working drawing become
// section view label entities, in record order; the records are deleted.
void tqscConvertOldSectionViewLabels();
