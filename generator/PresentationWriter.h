#pragma once
#include <string>

class CKorvelDoc;

// The name of the generated presentation page and of the launch page that
// must lie beside it.
inline constexpr const char* kPresentationFileName = "XALO.html";
inline constexpr const char* kLaunchPageName = "DebugFrame.html";

// The folder the presentation of a script goes to: the script's path up to
// and including its last '/', "./" for a bare file name, and "" for a script
// that has never been saved, which has no folder yet.
std::string PresentationFolderFor(const std::string& documentPath);

// The presentation page as it is written to a file ("\n" line ends).
// Generation numbers the document's pages and labels as it goes.
std::string BuildPresentation(CKorvelDoc& document);
// Writes the page to `path` in text mode (CR LF). Throws CFileError.
void WritePresentation(CKorvelDoc& document, const std::string& path);
