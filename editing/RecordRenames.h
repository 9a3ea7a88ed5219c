#pragma once
#include <string>
#include <variant>
#include <vector>

#include "model/NameRules.h"

class CAgentSystem;
class CBackgroundPage;
class CEditorDocument;
class CKorvelDoc;
class CSpot;

// A name of an agent, a spot or a page that the find bar found on an
// element: replacing it renames the record, which every element follows.
struct CRecordRename {
    std::variant<CAgentSystem*, CSpot*, CBackgroundPage*> m_record;   // borrowed
    std::string m_strName;   // the new name
};

// The renames one replacement makes, planned before any is made: a name
// found on several elements renames its record once, and the record is the
// one the reader resolves the name to, the first of that name.
class CRecordRenames {
public:
    enum class EKind { Agent, Spot, Page };

    explicit CRecordRenames(CKorvelDoc& doc) : m_doc(doc) {}

    // Plans renaming the record of `kind` named `name` to `newName`; a
    // record already planned keeps its first new name. The refusal when
    // the rules for such names refuse it, None otherwise.
    ENameRefusal Plan(EKind kind, const std::string& name, const std::string& newName);
    bool IsEmpty() const { return m_renames.empty(); }
    // Pushes one rename per record.
    void Apply(CEditorDocument& editor) const;

private:
    CKorvelDoc& m_doc;
    std::vector<CRecordRename> m_renames;
};
