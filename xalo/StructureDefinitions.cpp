#include "xalo/XaloReader.h"

int CXaloReader::ReadStructureDefinitions(const std::vector<std::string>& /*lines*/)
{
    m_errors.clear();
    return 0;
}
