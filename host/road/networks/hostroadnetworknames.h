#pragma once
// The names of the networks in a drawing's model space, kept between
// commands: NETWORKPOINTS asks whether a name is taken once for each
// network it adds, and a drawing of thousands of networks is then not
// walked each time. What is kept holds while the drawing's change stamp
// stays where it stood when the names were read (or when the network a
// command added was put among them); any other change has them read again.
#include <cstdint>
#include <string>

#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

namespace dozuv::road {

// Whether a network of the drawing's model space bears the name, in any
// letter case: what a walk of model space answers.
bool networkNameTaken(ZcDbDatabase* db, const std::wstring& name);

// The network the caller has just added to model space: put among the
// kept names when they held at `stampBefore`, the drawing's change stamp
// just before the network was added (what the adding set off, the style
// references and labels of the network, renames no network).
void networkNameAdded(ZcDbDatabase* db, std::uint64_t stampBefore, const ZcDbObjectId& netId);

}  // namespace dozuv::road
