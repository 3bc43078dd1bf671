#pragma once
// The host's demonstration of the objects module's recording drawing
// context, in a library of its own that links the module: the host opens it
// only while TqObjects23.zrx is loaded.
#include <string>
#include <vector>

class ZcDbDatabase;

// Explodes a demonstration entity through the recorder twice, whole and
// through a clip rectangle, and adds the captured entities to the drawing's
// model space. The number of entities added; -1 (nothing added) on failure.
extern "C" int dozuvRecorderDemo(ZcDbDatabase* db, std::vector<std::wstring>* report);
