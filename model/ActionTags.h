#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/SeqTag.h"
#include "model/Tag.h"

class CAgentSystem;
class CSpot;

// Plays one animation of an agent.
class CActTag : public CTag {
public:
    CActTag();
    CAgentSystem* m_pAgent = nullptr;
    std::string m_strAct;

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CActTag& source);
};

// The agent says its content (sentences, balloon breaks, emotions) in a
// speech balloon.
class CSpeakTag : public CTag {
public:
    CSpeakTag();
    CAgentSystem* m_pAgent = nullptr;
    CSeqTag m_content;   // kind "Speak" (or "Think"), owner this element

    void DeleteContents() override;
    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CSpeakTag& source);

protected:
    // A speak or a think, whose content takes its kind name.
    explicit CSpeakTag(EElementKind kind);
    // The info label differs between speak and think.
    virtual const char* InfoLabel() const;
};

// A speak whose content is shown as a thought balloon.
class CThinkTag : public CSpeakTag {
public:
    CThinkTag();
    std::unique_ptr<CTag> Clone() const override;

protected:
    const char* InfoLabel() const override;
};

// One sentence of a speak's or think's content (kind name "Content").
class CContentTag : public CTag {
public:
    CContentTag();
    std::string m_strText;

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CContentTag& source);
};

// Starts a new balloon, after a pause when m_nPause is positive (kind "NB").
class CNewBalloonTag : public CTag {
public:
    CNewBalloonTag();
    int m_nPause = 0;

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CNewBalloonTag& source);
};

// How a move's destination is given. Only kSpot is special: every other
// value sends the agent to m_nX, m_nY.
enum : int { kMoveNotChosen = 0, kMoveToSpot = 1, kMoveToXY = 2, kMoveToLocation = 3 };

class CMoveTag : public CTag {
public:
    CMoveTag();
    CAgentSystem* m_pAgent = nullptr;
    CSpot* m_pSpot = nullptr;
    int m_nX = 0;
    int m_nY = 0;
    int m_nTarget = kMoveNotChosen;

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CMoveTag& source);
};

// One agent's emotion inside an emotion element.
struct CEmotionAssignment final {
    KORVEL_POOLED_ALLOCATION
    CAgentSystem* m_pAgent = nullptr;
    std::string m_strEmotion;
    int m_nIntensity = 100;   // percent
};

class CEmotionTag : public CTag {
public:
    CEmotionTag();
    std::vector<std::unique_ptr<CEmotionAssignment>> m_assignments;

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CEmotionTag& source);
};

// Runs a function or statement of the content frame.
class CExecuteTag : public CTag {
public:
    CExecuteTag();
    std::string m_strTarget;

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CExecuteTag& source);
};

class CPauseTag : public CTag {
public:
    CPauseTag();
    int m_nPause = 0;   // milliseconds

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CPauseTag& source);
};

// Waits until a page variable of the content frame is not 0.
class CWaitTag : public CTag {
public:
    CWaitTag();
    std::string m_strTarget;

    std::string GetInfo() const override;
    std::unique_ptr<CTag> Clone() const override;
    void CopyFrom(const CWaitTag& source);
};
