#include "model/KorvelDoc.h"

COpenReport CKorvelDoc::OnOpenDocument(const std::string& /*path*/)
{
    return {};
}
