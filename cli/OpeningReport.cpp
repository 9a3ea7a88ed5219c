/*
 * Prints an opening's message box text as it stands, then its error lines.
 */
#include <ostream>

#include "cli/Commands.h"
#include "xalo/DocumentFile.h"

void PrintOpeningReport(const COpenReport& report, std::ostream& to)
{
    to << report.m_strMessageBox;
    for (const std::string& line : report.m_errorLines)
        to << line << '\n';
}
