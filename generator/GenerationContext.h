#pragma once
#include <charconv>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/AgentBackEnd.h"
#include "generator/JsString.h"
#include "generator/StatementFormat.h"

// The generated text as a list of chunks. A slot is a chunk reserved in
// place and filled later: a consult writes its test bodies after its switch,
// yet the switch names case numbers known only once the bodies are
// generated. Every byte is appended once and joined once, however deep the
// nesting. With a sink, the text leaves as it is made, all but what waits
// behind a slot not yet filled, so a large page is never held whole.
class CGenerationOutput {
public:
    using Sink = std::function<void(std::string_view)>;

    void StreamTo(Sink sink) { m_sink = std::move(sink); }
    // Hands the sink whatever no open slot holds back.
    void Drain()
    {
        if (!m_sink || m_nOpenSlots > 0)
            return;
        ForEachChunk(m_sink);
        m_chunks.resize(1);
        m_chunks.front().clear();
    }

    template <class... Parts>
    void Write(const Parts&... parts)
    {
        AppendParts(Room(), parts...);
    }
    // The text to append to next, good until the next Write or Room: a
    // statement is made straight into it.
    std::string& Room()
    {
        // Bounded chunks never copy what they hold as they grow.
        if (m_chunks.back().size() >= kChunkSize) {
            if (m_sink && m_nOpenSlots == 0)
                Drain();
            else
                m_chunks.emplace_back().reserve(kChunkSize + kChunkSize / 4);
        }
        return m_chunks.back();
    }
    std::size_t ReserveSlot()
    {
        ++m_nOpenSlots;
        m_chunks.emplace_back();
        m_chunks.emplace_back();
        return m_chunks.size() - 2;
    }
    void FillSlot(std::size_t slot, std::string text)
    {
        --m_nOpenSlots;
        m_chunks[slot] = std::move(text);
    }
    // Hands every piece of text to `write`, in order.
    template <class Write>
    void ForEachChunk(Write write) const
    {
        for (const std::string& chunk : m_chunks)
            if (!chunk.empty())
                write(std::string_view(chunk));
    }
    std::string Join() const
    {
        std::size_t size = 0;
        for (const std::string& chunk : m_chunks)
            size += chunk.size();
        std::string text;
        text.reserve(size);
        for (const std::string& chunk : m_chunks)
            text += chunk;
        return text;
    }

private:
    // Below the size whose release makes the allocator sweep its small blocks.
    static constexpr std::size_t kChunkSize = 1 << 15;

    std::vector<std::string> m_chunks = std::vector<std::string>(1);
    Sink m_sink;
    int m_nOpenSlots = 0;
};

class CGenerationContext;
class CSeqTag;
class CStageState;
class CTag;

// Watches a generation walk: where each element's clauses begin and end,
// and where each switch ends. The preview learns from it which clause plays
// which element; a conversion has none.
class CGenerationObserver {
public:
    virtual ~CGenerationObserver() = default;
    virtual void ElementBegins(const CTag& element, const CGenerationContext& context,
                               const CStageState* previous) = 0;
    virtual void ElementEnds(const CTag& element, const CGenerationContext& context) = 0;
    virtual void SwitchEnds(const CSeqTag& sequence, int variable, int endCase) = 0;
};

// The state shared along one generation walk: the indent, the current case
// variable N, the next case number k, the case-variable counter and the
// text written so far.
class CGenerationContext {
public:
    // Picks the back-end that speaks to an agent; tests give their own.
    using BackEndChooser = const CAgentBackEnd& (*)(const CAgentSystem& agent);

    std::string m_strIndent;
    int m_nCaseVariable = 0;
    int m_nCase = 0;
    int m_nCaseVariableCounter = 0;
    CGenerationOutput m_out;
    BackEndChooser m_backEndOf = BackEndOf;
    CGenerationObserver* m_pObserver = nullptr;
    // Each switch hands its state to korvelAt(), which reports it: the
    // preview's way of following the presentation.
    bool m_bReportProgress = false;

    void Indent() { m_strIndent += "  "; }
    void Outdent() { if (m_strIndent.size() >= 2) m_strIndent.resize(m_strIndent.size() - 2); }
    const CAgentBackEnd& BackEnd(const CAgentSystem& agent) const { return m_backEndOf(agent); }
    int TakeCase() { return m_nCase++; }

    void GiveCaseBack() { --m_nCase; }

    // One piece of text with the current indent in front of it.
    template <class... Parts>
    void Line(const Parts&... parts)
    {
        m_out.Write(std::string_view(m_strIndent), parts...);
    }
    std::string Text() const { return m_out.Join(); }
};
