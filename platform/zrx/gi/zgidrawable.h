#pragma once
// What a geometry's `draw` primitive draws. Every drawable the modules pass
// is a database object (entities, multiline texts), and the stand-in's
// database object is not derived from a separate drawable class, so the
// drawable is the database object itself.
class ZcDbObject;
using ZcGiDrawable = ZcDbObject;
