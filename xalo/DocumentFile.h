#pragma once
// Opening and saving a script as a XALO file.
#include <functional>
#include <string>
#include <vector>

class CAgentSystem;
class CKorvelDoc;
class CXaloWriter;
struct CElementAside;

// What an opening has to show: the message box text (only when the
// structure definitions failed) and the Error dialog's lines, in order.
struct COpenReport {
    std::string m_strMessageBox;
    std::vector<std::string> m_errorLines;
    // What the reading dropped without a message, so that saving over the
    // file would lose it: character data that no element took in, and
    // agent or spot names that match no declaration.
    bool m_bDroppedText = false;
    bool m_bUndeclaredNames = false;
    bool IsEmpty() const { return m_strMessageBox.empty() && m_errorLines.empty(); }
    bool DroppedSomething() const { return m_bDroppedText || m_bUndeclaredNames; }
};

// Opens a XALO file into `document`. Throws CFileError, leaving the
// document untouched, when the file or a definition file cannot be read.
COpenReport OpenDocument(CKorvelDoc& document, const std::string& path);
// Saves as XALO, replacing the file only once the new one is complete.
// Throws CFileError.
void SaveDocument(const CKorvelDoc& document, const std::string& path);
// The same text as the saved file (CR LF line ends).
std::string XaloText(const CKorvelDoc& document);
// The same with "\n" line ends, as CTextFileWriter takes it, with `aside`
// (when not null) back in its place; `afterElement` runs after each element.
std::string XaloLines(const CKorvelDoc& document, const CElementAside* aside,
                      std::function<void()> afterElement);
// The agent's declaration in the XALO head.
void WriteAgentDeclaration(const CAgentSystem& agent, CXaloWriter& writer);
