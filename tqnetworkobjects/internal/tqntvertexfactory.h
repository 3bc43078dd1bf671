#pragma once
// The node of a kind code, owned by the network given; 7, 9 and every code
// outside 0 to 22 give a plain node.
#include "tqnetworkobjects/tqdbvertex.h"

TqDbVertex* tqntMakeVertex(int code, TqDbNet* net);
