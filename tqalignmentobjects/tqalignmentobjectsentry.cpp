// The alignments module's load routine and exported entry.
#include "tqalignmentobjects/tqagobjectsapp.h"

TQBS_DEFINE_MODULE(TqAgObjectsApp, tqagApplication)
