#include "xalo/XaloReader.h"

int CXaloReader::ReadAttributeDefinitions(const std::vector<std::string>& /*lines*/)
{
    m_errors.clear();
    return 0;
}

int CXaloReader::CheckAttributes()
{
    m_errors.clear();
    return 0;
}
