#pragma once
#include <cstdint>
#include <string>

#include "model/Color.h"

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

// The agent systems the generated page can drive.
enum class EAgentSystem : std::uint8_t { None, MSAgent, Tovik };

// One agent of the script, as the file declares it. What the generated page
// says to it is the business of its system's back-end in the generator.
class CAgentSystem {
public:
    explicit CAgentSystem(EAgentSystem system = EAgentSystem::None) : m_eSystem(system) {}

    std::string m_strId;
    std::string m_strSystem;   // as the file or the manager gave it
    std::string m_strCharacter;
    std::string m_strVoice;
    int m_nAgreeableness = 50;
    int m_nActivity = 50;
    int m_nPosition = kPositionXY;
    int m_nX = 0;
    int m_nY = 0;
    std::string m_strSpot;
    CColor m_crColor;

    EAgentSystem System() const { return m_eSystem; }
    // The system value written in XALO; decided by the system.
    const char* SystemName() const;

private:
    EAgentSystem m_eSystem;   // fixed when the agent is made
};
