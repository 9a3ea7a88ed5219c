#include "xalo/XaloReader.h"

#include "model/KorvelDoc.h"

void CXaloReader::Load(const CXaloToken& /*token*/, CKorvelDoc& /*document*/)
{
}
