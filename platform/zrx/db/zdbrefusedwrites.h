#pragma once
// Writes refused to objects not open for write. The host would end the
// program at one; ours records the abort and returns, and the caller changes
// the object all the same. The object's filed state from before the write is
// kept, and put back as the open the write was made in ends; what is still
// open when the program ends a command is put back on its asking.
#include <cstddef>
#include <cstdint>

class ZcDbDatabase;

// How many writes the process has refused so far.
std::uint64_t zcdbRefusedWriteCount();
// Puts the objects of `db` (null: of every drawing) that a refused write
// changed back as they were before it, those still open too. The number put
// back.
std::size_t zcdbGiveBackRefusedWrites(ZcDbDatabase* db = nullptr);
