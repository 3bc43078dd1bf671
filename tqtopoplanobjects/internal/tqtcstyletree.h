#pragma once
// What the style manager's sources share: the rows of the module's style
// tree and the fatal report of a node that must open and does not.
#include <initializer_list>

#include "zrx/rx/zrxerrorstatus.h"

class TqDbTreeNode;

namespace tqtcstyles {

// One style type of the tree: its key, the caption of its node (null for
// an entry that is not a node or a node never made), the parent type, the
// node's sort flag, the line the lookup's fatal report names, the type's
// text and help topic (null: none of its own).
struct StyleRow {
    int type;
    const wchar_t* key;
    const wchar_t* caption;
    int parent;
    bool sorted;
    int lookupLine;
    const wchar_t* typeText;
    const wchar_t* helpTheme;
};

// Null for a type outside the tree's table (the two branch roots included).
const StyleRow* styleRow(int type);

// "!%s@%d: %s" with the manager's source path, the line and the status text.
void styleTreeFatal(int line, Zcad::ErrorStatus status);

// Makes the child nodes of the types, in order, in the node open for write:
// at the end (position -1) or each at the position.
void createStyleNodes(TqDbTreeNode& parent, std::initializer_list<int> types, int position = -1);

}  // namespace tqtcstyles
