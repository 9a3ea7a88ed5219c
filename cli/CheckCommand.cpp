// korvel-cli check FILE: what the editor would show after opening FILE;
// with --lint, then the script's problems in the form compilers print
// warnings in, so that editors and build logs can point at their lines.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "cli/CommandDocument.h"
#include "cli/Commands.h"
#include "model/KorvelDoc.h"
#include "problems/ScriptProblems.h"
#include "textio/FileError.h"
#include "xalo/DocumentFile.h"

namespace {

// The folder that page files are looked for in, ending in '/'.
std::string FolderOf(const std::string& file)
{
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return folder.empty() ? "./" : folder + '/';
}

// FILE:LINE: warning: TEXT [id], in the order of the lines.
bool PrintProblems(const CKorvelDoc& document, const std::string& file, std::ostream& out)
{
    std::vector<CProblem> problems = FindProblems(document, FolderOf(file));
    std::stable_sort(problems.begin(), problems.end(),
                     [](const CProblem& a, const CProblem& b) { return a.m_nLine < b.m_nLine; });
    for (const CProblem& problem : problems) {
        out << file << ':';
        if (problem.m_nLine != 0)
            out << problem.m_nLine << ':';
        out << " warning: " << ProblemText(problem) << " [" << ProblemId(problem.m_eKind) << "]\n";
    }
    return !problems.empty();
}

}  // namespace

int RunCheckCommand(const CCliOptions& options, std::ostream& out, std::ostream& err)
{
    CKorvelDoc& document = CommandDocument(options.m_strDataDir);
    COpenReport report;
    try {
        report = OpenDocument(document, options.m_strFile);
    } catch (const CFileError& error) {
        err << error.what() << '\n';
        return 2;
    }
    PrintOpeningReport(report, out);
    const bool problems = options.m_bLint && PrintProblems(document, options.m_strFile, out);
    return report.IsEmpty() && !problems ? 0 : 1;
}
