#pragma once
// The host's demonstrations of the base module's controls: a control made in
// a window of its own, driven as a dialog would drive it, and painted into a
// PNG picture. The library links the base module; the host opens it only
// while that module is loaded (hostbasecommands.cpp).
#include <string>

class ZcDbDatabase;

namespace dozuv::basedemo {

struct RichTextResult {
    bool ok = false;
    std::wstring error;
    std::wstring shown;     // the editor's text, paragraphs on lines of their own
    std::wstring contents;  // the editor's text written back as MText contents
    std::string png;        // the editor's picture
};

struct PreviewResult {
    bool ok = false;
    std::wstring error;
    std::wstring view;  // the view the preview chose, for the transcript
    std::string png;    // the viewer's picture
};

struct Api {
    // MText contents read into the rich text editor (`width` × `height`
    // pixels) and written back.
    RichTextResult (*richText)(const std::wstring& contents, int width, int height);
    // A block of the database shown in the drawing preview viewer
    // (`width` × `height` pixels), in orbit mode with its circle when asked.
    PreviewResult (*preview)(ZcDbDatabase* db, const std::wstring& block, int width, int height,
                             bool orbit);
};

}  // namespace dozuv::basedemo

extern "C" const dozuv::basedemo::Api* dozuvBaseDemoApi();
