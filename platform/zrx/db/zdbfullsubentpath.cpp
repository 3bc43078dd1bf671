/*
 * Defines the shared default-constructed path; the header's extern declaration gives this const
 * external linkage.
 */
#include "zrx/db/zdbfullsubentpath.h"

const ZcDbFullSubentPath kNullSubent;
