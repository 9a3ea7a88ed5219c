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
    // Each statement below is appended to `out`: they are made once per
    // element, straight into the page.
    virtual void Speak(std::string& out, const CAgentSystem& agent, const std::string& text,
                       const std::string& emotion, int strength, const std::string& mood) const;
    virtual void Think(std::string& out, const CAgentSystem& agent, const std::string& text,
                       const std::string& emotion, int strength) const;
    virtual void MoveTo(std::string& out, const CAgentSystem& agent, int x, int y) const;
    virtual void Show(std::string& out, const CAgentSystem& agent) const;
    virtual void Hide(std::string& out, const CAgentSystem& agent) const;
    virtual void Play(std::string& out, const CAgentSystem& agent, const std::string& animation) const;
};

class CMSAgentBackEnd final : public CAgentBackEnd {
public:
    std::string WriteObject(const CAgentSystem& agent, const std::string& indent, int caseVariables,
                            CGeneratorBuffers& buffers) const override;
    std::string WriteLoad(const CAgentSystem& agent, const std::string& indent) const override;
    void Speak(std::string& out, const CAgentSystem& agent, const std::string& text,
               const std::string& emotion, int strength, const std::string& mood) const override;
    void Think(std::string& out, const CAgentSystem& agent, const std::string& text,
               const std::string& emotion, int strength) const override;
    void MoveTo(std::string& out, const CAgentSystem& agent, int x, int y) const override;
    void Show(std::string& out, const CAgentSystem& agent) const override;
    void Hide(std::string& out, const CAgentSystem& agent) const override;
    void Play(std::string& out, const CAgentSystem& agent, const std::string& animation) const override;
};

class CTovikBackEnd final : public CAgentBackEnd {
public:
    std::string WriteObject(const CAgentSystem& agent, const std::string& indent, int caseVariables,
                            CGeneratorBuffers& buffers) const override;
    std::string WriteLoad(const CAgentSystem& agent, const std::string& indent) const override;
    void Speak(std::string& out, const CAgentSystem& agent, const std::string& text,
               const std::string& emotion, int strength, const std::string& mood) const override;
    void Think(std::string& out, const CAgentSystem& agent, const std::string& text,
               const std::string& emotion, int strength) const override;
    void MoveTo(std::string& out, const CAgentSystem& agent, int x, int y) const override;
    void Show(std::string& out, const CAgentSystem& agent) const override;
    void Hide(std::string& out, const CAgentSystem& agent) const override;
    void Play(std::string& out, const CAgentSystem& agent, const std::string& animation) const override;
};

// The back-end of the agent's system.
const CAgentBackEnd& BackEndOf(const CAgentSystem& agent);
