#pragma once
#include <string>

#include "model/Color.h"

class CXaloWriter;
class CEmotionTables;

// Positions an agent's start place can be given as.
enum : int { kPositionSpot = 1, kPositionLocation = 2, kPositionXY = 3 };

// Scratch state of one page being written: the three text buffers and the
// flag that keeps the Microsoft Agent control to one per page.
struct CGeneratorBuffers {
    std::string m_strLoad;
    std::string m_strPageCases;
    std::string m_strObjects;
    bool m_bMSAgentControlWritten = false;
    void Clear() { *this = CGeneratorBuffers{}; }
};

// One agent of the script. Its class is the back-end of its agent system,
// which knows the statements the generated page addresses to the agent.
class CAgentSystem {
public:
    virtual ~CAgentSystem();

    std::string m_strId;
    std::string m_strSystem;
    std::string m_strCharacter;
    std::string m_strVoice;
    int m_nAgreeableness = 50;
    int m_nActivity = 50;
    int m_nPosition = kPositionXY;
    int m_nX = 0;
    int m_nY = 0;
    std::string m_strSpot;
    CColor m_crColor;

    // The agent's declaration in the XALO head.
    virtual void WriteXaloDeclaration(CXaloWriter& writer) const;
    // The control object and its event handlers for the page head.
    virtual std::string WriteObject(const std::string& indent, int caseVariables,
                                    CGeneratorBuffers& buffers) const;
    // The statements that load and place the character in load_char().
    virtual std::string WriteLoad(const std::string& indent) const;
    virtual std::string Speak(const std::string& text, const std::string& emotion,
                              int strength, const std::string& mood) const;
    virtual std::string Think(const std::string& text, const std::string& emotion,
                              int strength) const;
    virtual std::string MoveTo(int x, int y) const;
    virtual std::string Show() const;
    virtual std::string Hide() const;
    virtual std::string Play(const std::string& animation) const;

    // The system value written in XALO; decided by the class.
    virtual const char* SystemName() const;
};

class CMSAgentSystem : public CAgentSystem {
public:
    std::string WriteObject(const std::string& indent, int caseVariables,
                            CGeneratorBuffers& buffers) const override;
    std::string WriteLoad(const std::string& indent) const override;
    std::string Speak(const std::string& text, const std::string& emotion,
                      int strength, const std::string& mood) const override;
    std::string Think(const std::string& text, const std::string& emotion,
                      int strength) const override;
    std::string MoveTo(int x, int y) const override;
    std::string Show() const override;
    std::string Hide() const override;
    std::string Play(const std::string& animation) const override;
    const char* SystemName() const override;
};

class CTovikSystem : public CAgentSystem {
public:
    std::string WriteObject(const std::string& indent, int caseVariables,
                            CGeneratorBuffers& buffers) const override;
    std::string WriteLoad(const std::string& indent) const override;
    std::string Speak(const std::string& text, const std::string& emotion,
                      int strength, const std::string& mood) const override;
    std::string Think(const std::string& text, const std::string& emotion,
                      int strength) const override;
    std::string MoveTo(int x, int y) const override;
    std::string Show() const override;
    std::string Hide() const override;
    std::string Play(const std::string& animation) const override;
    const char* SystemName() const override;
};
