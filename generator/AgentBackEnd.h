#pragma once
#include <string>

class CAgentSystem;
struct CGeneratorBuffers;

// What the generated page says to an agent, for one agent system. The base
// stands for a system without a back-end: it has nothing to say.
class CAgentBackEnd {
public:
    virtual ~CAgentBackEnd() = default;

    // The control object and its event handlers for the page head.
    virtual std::string WriteObject(const CAgentSystem& agent, const std::string& indent,
                                    int caseVariables, CGeneratorBuffers& buffers) const;
    // The statements that load and place the character in load_char().
    virtual std::string WriteLoad(const CAgentSystem& agent, const std::string& indent) const;
    virtual std::string Speak(const CAgentSystem& agent, const std::string& text,
                              const std::string& emotion, int strength, const std::string& mood) const;
    virtual std::string Think(const CAgentSystem& agent, const std::string& text,
                              const std::string& emotion, int strength) const;
    virtual std::string MoveTo(const CAgentSystem& agent, int x, int y) const;
    virtual std::string Show(const CAgentSystem& agent) const;
    virtual std::string Hide(const CAgentSystem& agent) const;
    virtual std::string Play(const CAgentSystem& agent, const std::string& animation) const;
};

class CMSAgentBackEnd final : public CAgentBackEnd {
public:
    std::string WriteObject(const CAgentSystem& agent, const std::string& indent, int caseVariables,
                            CGeneratorBuffers& buffers) const override;
    std::string WriteLoad(const CAgentSystem& agent, const std::string& indent) const override;
    std::string Speak(const CAgentSystem& agent, const std::string& text, const std::string& emotion,
                      int strength, const std::string& mood) const override;
    std::string Think(const CAgentSystem& agent, const std::string& text, const std::string& emotion,
                      int strength) const override;
    std::string MoveTo(const CAgentSystem& agent, int x, int y) const override;
    std::string Show(const CAgentSystem& agent) const override;
    std::string Hide(const CAgentSystem& agent) const override;
    std::string Play(const CAgentSystem& agent, const std::string& animation) const override;
};

class CTovikBackEnd final : public CAgentBackEnd {
public:
    std::string WriteObject(const CAgentSystem& agent, const std::string& indent, int caseVariables,
                            CGeneratorBuffers& buffers) const override;
    std::string WriteLoad(const CAgentSystem& agent, const std::string& indent) const override;
    std::string Speak(const CAgentSystem& agent, const std::string& text, const std::string& emotion,
                      int strength, const std::string& mood) const override;
    std::string Think(const CAgentSystem& agent, const std::string& text, const std::string& emotion,
                      int strength) const override;
    std::string MoveTo(const CAgentSystem& agent, int x, int y) const override;
    std::string Show(const CAgentSystem& agent) const override;
    std::string Hide(const CAgentSystem& agent) const override;
    std::string Play(const CAgentSystem& agent, const std::string& animation) const override;
};

// The back-end of the agent's system.
const CAgentBackEnd& BackEndOf(const CAgentSystem& agent);
