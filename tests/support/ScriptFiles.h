#pragma once
#include <string>

#include "model/KorvelDoc.h"
#include "xalo/DocumentFile.h"

// Files for the tests that open scripts: a private temporary folder, whole
// files as bytes, and the data files the build puts beside the programs.

// A fresh folder removed with everything in it when the object goes.
class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // The folder, with a trailing '/'.
    const std::string& Path() const { return m_strPath; }
    // Writes `bytes` unchanged to the named file in the folder; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_strPath;
};

std::string ReadBytes(const std::string& path);

// The folder holding the installed definition and emotion files of the build.
std::string BuildDataFolder();

// A document that reads its definition files from the build's data folder.
void UseBuildData(CKorvelDoc& document);

// Opens `text` as a script file through the document's own opening.
COpenReport OpenText(CKorvelDoc& document, const std::string& text);

// The head and body of a script around `body` lines, with `head` lines in
// the head ("\n" line ends).
std::string Script(const std::string& head, const std::string& body);
