#pragma once
// What the road commands find in the drawing: alignments and profiles by
// their names, and the surface SURFACE drew (hostroadgroundsurface.h).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "hostroadgroundsurface.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcDbDatabase;
class ZcDbEntity;

namespace dozuv::road {

// Whether the names are the same, letter case ignored.
bool sameName(const std::wstring& a, const std::wstring& b);
// Whether the word, letter case ignored, is one of the names (given in
// upper case).
bool wordIs(const std::wstring& word, std::initializer_list<const wchar_t*> names);

// The alignment in model space of that name (case ignored), the first in
// model space's order; the null id when there is none.
ZcDbObjectId findAlignment(ZcDbDatabase* db, const std::wstring& name);
// The alignment the caller has just added to model space, the drawing's
// change stamp having stood at `stampBefore` as the caller began changing
// it (what it changed since renames no other alignment): found from now on
// without model space being walked again.
void alignmentAdded(ZcDbDatabase* db, std::uint64_t stampBefore, const ZcDbObjectId& id);
// The profiles in model space that belong to the alignment, in drawing order.
std::vector<ZcDbObjectId> profilesOf(ZcDbDatabase* db, const ZcDbObjectId& alignment);
// The alignment's profile of that name (case ignored), the first in model
// space's order; the null id when none.
ZcDbObjectId findProfile(ZcDbDatabase* db, const ZcDbObjectId& alignment, const std::wstring& name);
// The profiles the caller has just added to model space, as alignmentAdded
// has it for an alignment.
void profilesAdded(ZcDbDatabase* db, std::uint64_t stampBefore,
                   const std::vector<ZcDbObjectId>& ids);

// The entities of model space on the layer (letter case ignored), in
// model space's order.
std::vector<ZcDbObjectId> entitiesOnLayer(ZcDbDatabase* db, const std::wstring& layer);

// Appends the entity to model space with the drawing's defaults and closes
// it; on failure deletes it and answers the null id.
ZcDbObjectId addToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity);
// Erases what a command added before it failed, so nothing half-made stays.
void eraseAll(const std::vector<ZcDbObjectId>& ids);

// A number with the decimals ("12.346"), never "-0.000".
std::wstring fixed(double value, int decimals);

}  // namespace dozuv::road
