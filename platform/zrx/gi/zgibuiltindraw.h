#pragma once
// Drawing of an entity into any world drawing context. The built-in
// entities (line, arc, circle, ellipse, spline, polylines, point, ray,
// construction line, face) draw through the context's primitives here, with
// their own properties as traits; every other entity draws through its
// `worldDraw`.
class ZcDbEntity;
class ZcGiWorldDraw;

// True when the entity's class is one of the built-in classes drawn here.
bool zcgiIsBuiltinDrawn(const ZcDbEntity* entity);
// Sets the entity's colour, layer, linetype, linetype scale and lineweight
// on the context's traits.
void zcgiSetTraitsFrom(const ZcDbEntity* entity, ZcGiWorldDraw* draw);
// Draws the entity: the traits are set from it first. Returns what the
// entity's drawing answered (true: no viewport drawing needed).
bool zcgiDrawEntity(const ZcDbEntity* entity, ZcGiWorldDraw* draw);
