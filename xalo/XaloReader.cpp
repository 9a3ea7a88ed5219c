/*
 * Collects the reader's messages and owns its detached sequences.
 */
#include "xalo/XaloReader.h"

#include "model/ControlTags.h"
#include "model/SeqTag.h"

CXaloReader::CXaloReader() = default;

// Defaulted here because unique_ptr needs the complete CSeqTag to delete it.
CXaloReader::~CXaloReader() = default;

int CXaloReader::AddError(const std::string& text)
{
    m_errors.push_back(text);
    return static_cast<int>(m_errors.size());
}

CSeqTag* CXaloReader::NewDetachedSequence()
{
    m_detachedSequences.push_back(std::make_unique<CSeqTag>());
    return m_detachedSequences.back().get();
}
