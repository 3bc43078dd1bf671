#pragma once
// A module that attached one database reactor to every drawing it set up
// takes it off them all before deleting it: a drawing still open must not
// call a deleted reactor.
class ZcDbDatabaseReactor;

void tqbsRemoveReactorFromOpenDrawings(ZcDbDatabaseReactor* reactor);
