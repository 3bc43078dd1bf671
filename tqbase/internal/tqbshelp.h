#pragma once
// How the help viewer is started for a topic.
#include <string>
#include <vector>

namespace tqbase {

// The help viewer program's file name, in the help folder.
inline constexpr const wchar_t* kHelpViewer = L"ebkview";

// The viewer's parameters as one command line: "BRASKEL.ebk index.html?<topic>"
// for a bare page, or the topic with every ".chm::/" made ".ebk " for a topic
// in a help file. Kept for the record; the viewer itself gets helpArguments.
std::wstring helpParameters(const std::wstring& topic);
// The same parameters as an argument vector: the help file, then the page,
// each one argument whatever characters the topic holds.
std::vector<std::wstring> helpArguments(const std::wstring& topic);

}  // namespace tqbase
