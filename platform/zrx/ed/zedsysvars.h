#pragma once
// System variables through result buffers. Drawing variables (LUPREC,
// TILEMODE, PDSIZE, CLAYER ...) are the working drawing's header
// variables; the editor's own (VIEWSIZE, GRIPCOLOR, OSMODE, MODEMACRO,
// ERRNO ...) are kept per document, starting from fixed defaults.
#include <string>
#include <vector>

#include "zrx/db/zdbresbuf.h"

// The value into `result` (a string value is allocated: release it with
// delete[] or through zcutRelRb when the buffer is part of a chain).
// RTERROR for an unknown name.
int zcedGetVar(const ZCHAR* name, resbuf* result);
// RTERROR for an unknown or read-only name or a value of the wrong type.
// Editor reactors hear the change.
int zcedSetVar(const ZCHAR* name, const resbuf* value);
// ERRNO, which failing prompt and selection functions set.
void zcedSetErrno(int code);
// Names of the editor's own variables, in table order.
std::vector<std::wstring> zcedEditorVarNames();
// Host-internal: the size in pixels of the current document's drawing
// window, which SCREENSIZE reports (the window was resized).
void zcedSetScreenSize(double width, double height);
