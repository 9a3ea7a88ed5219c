#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/SeqTag.h"
#include "model/Tag.h"

// A jump target. Gotos point at the label element itself.
class CLabelTag : public CTag {
public:
    CLabelTag();
    std::string m_strId;
    int m_nCase = 0;   // set by generation; not copied

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CLabelTag& source);
};

class CGotoTag : public CTag {
public:
    CGotoTag();
    CLabelTag* m_pLabel = nullptr;   // borrowed

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CGotoTag& source);
};

// One branch of a consult; held by the consult's test list, never by a
// sequence, so its m_pParent stays null and its name "NULL".
class CTestTag : public CTag {
public:
    CTestTag();
    CSeqTag m_body;   // kind "Consult", no owner
    std::string m_strValue;

    void DeleteContents() override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CTestTag& source);
};

// Branches on the value of a page variable.
class CConsultTag : public CTag {
public:
    CConsultTag();
    std::vector<std::unique_ptr<CTestTag>> m_tests;
    std::string m_strTarget;

    void DeleteContents() override;
    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CConsultTag& source);
    CTestTag* AddTest(std::unique_ptr<CTestTag> test);
};

// Runs its branches in parallel.
class CParTag : public CTag {
public:
    CParTag();
    std::vector<std::unique_ptr<CSeqTag>> m_branches;   // kind "Par", owner this par

    void DeleteContents() override;
    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CParTag& source);
    void SetPage(CBackgroundPage* page) override;
    // A new empty branch of kind "Par" owned by this par.
    CSeqTag* AddBranch();
};
