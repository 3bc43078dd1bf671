#pragma once
// The networks module's reactor on every loaded drawing. So far it reacts to
// nothing: the style references of appended networks and the refresh of
// network labels come with the labels.
#include "zrx/db/zdbdatabasereactor.h"

class TqNtDatabaseReactor : public ZcDbDatabaseReactor {};
