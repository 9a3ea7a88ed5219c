#include "xalo/XaloReader.h"

#include "model/KorvelDoc.h"

int CXaloReader::WalkStructure(CKorvelDoc& /*document*/)
{
    m_errors.clear();
    return 0;
}
