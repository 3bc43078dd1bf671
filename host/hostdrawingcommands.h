#pragma once
#include <string>

// The host's drawing commands: NEW, OPEN, SAVE, CLOSE, LIST, LINE, CIRCLE,
// LAYER, LAYERS and UNDO, working on the document manager's current document. Drawing
// files are named by plain file names in the session's output folder.
namespace dozuv {
class HostSession;
void registerDrawingCommands(HostSession& session);
// A whole-text number of a script in the "C" form, finite and at most 1e12
// in size: the one form every command takes its numbers in.
bool parseNumber(const std::wstring& text, double& value);
// For a word that parseNumber refused but that reads as a number with a
// decimal comma ("1,5"): a hint that the decimal separator is the point, to
// close a command's error message; empty otherwise.
std::wstring decimalPointHint(const std::wstring& text);
}  // namespace dozuv
