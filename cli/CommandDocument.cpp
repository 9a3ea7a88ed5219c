/*
 * Hands out one process-wide document, created on the first call and never deleted; each call sets
 * its folder anew.
 */
#include "cli/CommandDocument.h"

CKorvelDoc& CommandDocument(const std::string& dataFolder)
{
    static CKorvelDoc* const document = new CKorvelDoc;
    document->m_strAppFolder = dataFolder;
    return *document;
}
