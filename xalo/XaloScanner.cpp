#include "xalo/XaloReader.h"

bool CXaloReader::ScanLine(std::string_view /*line*/)
{
    return true;
}
