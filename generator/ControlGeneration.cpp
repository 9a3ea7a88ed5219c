// Case clauses of the control elements and of the sequences: the switches
// of the top level and of par branches, speech content, inline test bodies.
#include <algorithm>
#include <cstddef>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "generator/ClauseWriter.h"
#include "generator/ElementGeneration.h"
#include "generator/GenerationContext.h"
#include "generator/JsString.h"
#include "model/ActionTags.h"
#include "model/BackgroundPage.h"
#include "model/ControlTags.h"
#include "model/ElementKinds.h"
#include "model/SeqTag.h"

#include "model/StageState.h"

namespace {

// Each element in order, the first after `previous`, every later one after
// the element before it.
void GenerateElements(CSeqTag& sequence, CGenerationContext& context, const CStageState* previous)
{
    for (const auto& element : sequence.m_elements) {
        GenerateElement(*element, context, previous);
        previous = element->m_pStageState.get();
    }
}

// A sequence that opens a switch on a case variable of its own.
void GenerateSwitch(CSeqTag& sequence, CGenerationContext& context, const CStageState* previous,
                    bool closeBranch)
{
    const int outer = context.m_nCaseVariable;
    const int variable = ++context.m_nCaseVariableCounter;
    context.m_nCaseVariable = variable;
    if (context.m_bReportProgress)
        context.Line("switch(korvelAt(", variable, ",Case", variable, "))\n");
    else
        context.Line("switch(Case", variable, ")\n");
    context.Line("{\n");
    context.Indent();
    GenerateElements(sequence, context, previous);
    // Moves the branch one past its end, which the par's completion test checks.
    if (closeBranch)
        context.Line("case ", context.TakeCase(), ": Case", variable, "++;break;\n");
    context.Outdent();
    context.Line("}\n");
    if (context.m_pObserver != nullptr)
        context.m_pObserver->SwitchEnds(sequence, variable, context.m_nCase);
    context.m_nCaseVariable = outer;
}

// Speech content: clauses of the enclosing switch. An emotion colours the
// next sentence with its full intensity and each later one with half of the
// strength before, until the strength falls below 5.
void GenerateContent(CSeqTag& content, CGenerationContext& context, const CStageState* previous,
                     bool carriesEmotion)
{
    content.m_strEmotion.clear();
    content.m_nEmotionStrength = 0;
    const CStageState* ownerStage = content.m_pOwner != nullptr ? content.m_pOwner->m_pStageState.get()
                                                                : nullptr;
    for (const auto& element : content.m_elements) {
        if (ownerStage != nullptr)
            *element->m_pStageState = *ownerStage;
        GenerateElement(*element, context, previous);
        previous = element->m_pStageState.get();
        // Twice an intensity may lie beyond int; halved, it fits again.
        long long strength = content.m_nEmotionStrength;
        if (carriesEmotion && element->Kind() == EElementKind::Emotion) {
            const auto& emotion = static_cast<const CEmotionTag&>(*element);
            if (!emotion.m_assignments.empty()) {
                content.m_strEmotion = emotion.m_assignments.front()->m_strEmotion;
                strength = 2LL * emotion.m_assignments.front()->m_nIntensity;
            }
        }
        content.m_nEmotionStrength = static_cast<int>(strength / 2);
        if (content.m_nEmotionStrength < 5) {
            content.m_nEmotionStrength = 0;
            content.m_strEmotion.clear();
        }
    }
}

}  // namespace

void GenerateSequence(CSeqTag& sequence, CGenerationContext& context, const CStageState* previous)
{
    const std::string& kind = sequence.m_strKind;
    if (kind == "Par")
        GenerateSwitch(sequence, context, previous, true);
    else if (kind == "Speak")
        GenerateContent(sequence, context, previous, true);
    else if (kind == "Think")
        GenerateContent(sequence, context, previous, false);
    else if (kind == "Consult")
        GenerateElements(sequence, context, previous);
    else
        GenerateSwitch(sequence, context, previous, false);
}

namespace {

// Whether GenerateSequence gives the sequence a switch of its own.
bool OpensSwitch(const CSeqTag& sequence)
{
    const std::string& kind = sequence.m_strKind;
    return kind != "Speak" && kind != "Think" && kind != "Consult";
}

int SwitchesInside(const CSeqTag& sequence);

int SwitchesOf(const CSeqTag& sequence)
{
    return (OpensSwitch(sequence) ? 1 : 0) + SwitchesInside(sequence);
}

// The switches that generating `element` opens, by what its kind holds.
int SwitchesIn(const CTag& element)
{
    int count = 0;
    switch (TraitsOf(element.Kind()).m_eShape) {
    case EContainerShape::Plain:
        break;
    case EContainerShape::Content:
        count = SwitchesOf(static_cast<const CSpeakTag&>(element).m_content);
        break;
    case EContainerShape::Consult:
        for (const auto& test : static_cast<const CConsultTag&>(element).m_tests)
            count += SwitchesInside(test->m_body);
        break;
    case EContainerShape::Test:
        count = SwitchesInside(static_cast<const CTestTag&>(element).m_body);
        break;
    case EContainerShape::Par:
        // Every branch is generated as a "Par" sequence, whatever its kind.
        for (const auto& branch : static_cast<const CParTag&>(element).m_branches)
            count += 1 + SwitchesInside(*branch);
        break;
    }
    return count;
}

int SwitchesInside(const CSeqTag& sequence)
{
    int count = 0;
    for (const auto& element : sequence.m_elements)
        count += SwitchesIn(*element);
    return count;
}

}  // namespace

int CaseVariableCount(const CScriptRoot& root)
{
    // A long top level is counted in parts side by side: the walk spends
    // its time waiting for the elements to come from memory.
    constexpr std::size_t kPartLength = std::size_t{1} << 16;
    constexpr std::size_t kMostParts = 4;
    const auto& elements = root.m_elements;
    const std::size_t parts = std::min(kMostParts, elements.size() / kPartLength);
    if (parts < 2)
        return SwitchesOf(root);
    const auto countPart = [&elements, parts](std::size_t part) {
        const std::size_t end = (part + 1) * elements.size() / parts;
        int count = 0;
        for (std::size_t i = part * elements.size() / parts; i < end; ++i)
            count += SwitchesIn(*elements[i]);
        return count;
    };
    std::vector<std::future<int>> helpers;
    int count = OpensSwitch(root) ? 1 : 0;
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            helpers.push_back(std::async(std::launch::async, countPart, part));
        } catch (const std::system_error&) {
            count += countPart(part);   // no thread to spare
        }
    }
    count += countPart(0);
    for (auto& helper : helpers)
        count += helper.get();
    return count;
}

void GenerateScript(CScriptRoot& root, CGenerationContext& context)
{
    context.m_nCaseVariable = 0;
    context.m_nCase = 0;
    GenerateSequence(root, context, nullptr);
}

std::string GeneratePageCase(CBackgroundPage& page, const std::string& indent, int pageNumber)
{
    page.m_nNumber = pageNumber;
    std::string clause;
    AppendParts(clause, indent, "case ", pageNumber, ": top.content.location.href=\"",
                ScriptString(page.m_strRef), "\";break;\n");
    return clause;
}

void GenerateElement(CLabelTag& label, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*label.m_pStageState, context, previous);
    label.m_nCase = context.m_nCase;
}

std::string GenerateGotoCase(const CLabelTag& label, const std::string& indent)
{
    std::string clause;
    AppendParts(clause, indent, "case \"", ScriptString(label.m_strId), "\": Case1=",
                label.m_nCase, ";break;\n");
    return clause;
}

void GenerateElement(CGotoTag& jump, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*jump.m_pStageState, context, previous);
    // A label used but never placed has no case in goto(): jumping there
    // would repeat the clause for ever, so the goto only advances.
    if (jump.m_pLabel == nullptr || jump.m_pLabel->m_pParent == nullptr) {
        WriteAdvanceClause(context);
        return;
    }
    GenerateTransition(*jump.m_pLabel->m_pStageState, context, jump.m_pStageState.get());
    context.Line("case ", context.TakeCase(), ": goto(\"",
                 ScriptString(jump.m_pLabel->m_strId), "\");fini++;break;\n");
}

void GenerateElement(CTestTag& test, CGenerationContext& context, const CStageState* previous)
{
    // Inline whatever kind the canvas gave the body.
    GenerateElements(test.m_body, context, previous);
}

void GenerateElement(CConsultTag& consult, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*consult.m_pStageState, context, previous);
    const std::string outerIndent = context.m_strIndent;
    const int variable = context.m_nCaseVariable;
    const int switchCase = context.TakeCase();
    context.Line("case ", switchCase, ": \n");
    context.Indent();
    const int exitCase = context.TakeCase();
    context.Line("switch(parent.content.", consult.m_strTarget, ")\n");
    context.Line("{\n");
    context.Indent();

    // The value lines name the first case of each body, known only after the
    // bodies before it; they fill a slot that stands before the bodies.
    const std::string valueIndent = context.m_strIndent;
    const std::size_t slot = context.m_out.ReserveSlot();
    std::string switchText;
    context.m_strIndent = outerIndent;
    for (const auto& test : consult.m_tests) {
        AppendParts(switchText, valueIndent, "case ", ConsultCaseLabel(test->m_strValue), ": Case",
                    variable, "=", context.m_nCase, ";fini++;break;\n");
        // Through the dispatch, so that an observer sees the test as well.
        GenerateElement(static_cast<CTag&>(*test), context, consult.m_pStageState.get());
        context.Line("case ", context.TakeCase(), ": Case", variable, "=", exitCase,
                     ";fini++;break;\n");
    }
    AppendParts(switchText, std::string_view(valueIndent).substr(0, valueIndent.size() - 2),
                "};break;\n");
    AppendParts(switchText, outerIndent, "case ", exitCase, ": Case", variable, "=",
                context.m_nCase, ";fini++;break;\n");
    context.m_out.FillSlot(slot, std::move(switchText));
}

void GenerateElement(CParTag& par, CGenerationContext& context, const CStageState* previous)
{
    if (par.m_branches.empty()) {
        GenerateBareElement(par, context, previous);
        return;
    }
    GenerateTransition(*par.m_pStageState, context, previous);
    const int outer = context.m_nCaseVariable;
    context.Line("case ", context.TakeCase(), ": \n");
    context.Indent();
    context.Line("{\n");
    context.Indent();
    for (const auto& branch : par.m_branches)
        branch->m_strKind = "Par";

    std::string completion;
    for (const auto& branch : par.m_branches) {
        const int variable = context.m_nCaseVariableCounter + 1;
        context.Line("if(Case", variable, ">oldCase", variable, ")\n");
        context.Line("{\n");
        context.Indent();
        context.Line("oldCase", variable, "=Case", variable, ";\n");
        const int outerCase = context.m_nCase;
        context.m_nCase = 0;
        GenerateSequence(*branch, context, par.m_pStageState.get());
        AppendParts(completion, completion.empty() ? "" : "&&", "Case", variable, "==",
                    context.m_nCase);
        context.m_nCase = outerCase;
        context.Outdent();
        context.Line("}\n");
    }
    context.Line("if(", completion, ")\n");
    context.Line("{\n");
    context.Indent();
    context.Line("Case", outer, "++;\n");
    context.Line("fini++;\n");
    context.Outdent();
    context.Line("}\n");
    context.Outdent();
    context.Line("};break;\n");
    context.Outdent();
}
