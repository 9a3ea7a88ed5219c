// Case clauses of the control elements and of the sequences: the switches
// of the top level and of par branches, speech content, inline test bodies.
#include <cstddef>
#include <string>

#include "generator/ClauseWriter.h"
#include "generator/GenerationContext.h"
#include "generator/JsString.h"
#include "model/ActionTags.h"
#include "model/BackgroundPage.h"
#include "model/ControlTags.h"
#include "model/SeqTag.h"
#include "model/StageState.h"

namespace {

// Each element in order, the first after `previous`, every later one after
// the element before it.
void GenerateElements(CSeqTag& sequence, CGenerationContext& context, const CStageState* previous)
{
    for (const auto& element : sequence.m_elements) {
        element->Generate(context, previous);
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
    context.Line("switch(Case", variable, ")\n");
    context.Line("{\n");
    context.Indent();
    GenerateElements(sequence, context, previous);
    // Moves the branch one past its end, which the par's completion test checks.
    if (closeBranch)
        context.Line("case ", context.TakeCase(), ": Case", variable, "++;break;\n");
    context.Outdent();
    context.Line("}\n");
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
        element->Generate(context, previous);
        previous = element->m_pStageState.get();
        // Twice an intensity may lie beyond int; halved, it fits again.
        long long strength = content.m_nEmotionStrength;
        if (carriesEmotion && element->m_strName == "Emotion") {
            const auto* emotion = dynamic_cast<const CEmotionTag*>(element.get());
            if (emotion != nullptr && !emotion->m_assignments.empty()) {
                content.m_strEmotion = emotion->m_assignments.front()->m_strEmotion;
                strength = 2LL * emotion->m_assignments.front()->m_nIntensity;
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

void CSeqTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    if (m_strKind == "Par")
        GenerateSwitch(*this, context, previous, true);
    else if (m_strKind == "Speak")
        GenerateContent(*this, context, previous, true);
    else if (m_strKind == "Think")
        GenerateContent(*this, context, previous, false);
    else if (m_strKind == "Consult")
        GenerateElements(*this, context, previous);
    else
        GenerateSwitch(*this, context, previous, false);
}

void CScriptRoot::Generate(CGenerationContext& context)
{
    context.m_nCaseVariable = 0;
    context.m_nCase = 0;
    CSeqTag::Generate(context, nullptr);
}

std::string CBackgroundPage::GenerateCase(const std::string& indent, int pageNumber)
{
    m_nNumber = pageNumber;
    std::string clause;
    AppendParts(clause, indent, "case ", pageNumber, ": top.content.location.href=\"",
                EscapeScriptString(m_strRef), "\";break;\n");
    return clause;
}

void CLabelTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    m_nCase = context.m_nCase;
}

std::string CLabelTag::GenerateGotoCase(const std::string& indent) const
{
    std::string clause;
    AppendParts(clause, indent, "case \"", EscapeScriptString(m_strId), "\": Case1=", m_nCase, ";break;\n");
    return clause;
}

void CGotoTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    // A label used but never placed has no case in goto(): jumping there
    // would repeat the clause for ever, so the goto only advances.
    if (m_pLabel == nullptr || m_pLabel->m_pParent == nullptr) {
        WriteAdvanceClause(context);
        return;
    }
    m_pLabel->m_pStageState->GenerateTransition(context, m_pStageState.get());
    context.Line("case ", context.TakeCase(), ": goto(\"", EscapeScriptString(m_pLabel->m_strId),
                 "\");fini++;break;\n");
}

void CTestTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    // Inline whatever kind the canvas gave the body.
    GenerateElements(m_body, context, previous);
}

void CConsultTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    const std::string outerIndent = context.m_strIndent;
    const int variable = context.m_nCaseVariable;
    const int switchCase = context.TakeCase();
    context.Line("case ", switchCase, ": \n");
    context.Indent();
    const int exitCase = context.TakeCase();
    context.Line("switch(parent.content.", m_strTarget, ")\n");
    context.Line("{\n");
    context.Indent();

    // The value lines name the first case of each body, known only after the
    // bodies before it; they fill a slot that stands before the bodies.
    const std::string valueIndent = context.m_strIndent;
    const std::size_t slot = context.m_out.ReserveSlot();
    std::string switchText;
    context.m_strIndent = outerIndent;
    for (const auto& test : m_tests) {
        AppendParts(switchText, valueIndent, "case ", ConsultCaseLabel(test->m_strValue), ": Case",
                    variable, "=", context.m_nCase, ";fini++;break;\n");
        test->Generate(context, m_pStageState.get());
        context.Line("case ", context.TakeCase(), ": Case", variable, "=", exitCase,
                     ";fini++;break;\n");
    }
    AppendParts(switchText, std::string_view(valueIndent).substr(0, valueIndent.size() - 2),
                "};break;\n");
    AppendParts(switchText, outerIndent, "case ", exitCase, ": Case", variable, "=",
                context.m_nCase, ";fini++;break;\n");
    context.m_out.FillSlot(slot, std::move(switchText));
}

void CParTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    if (m_branches.empty()) {
        CTag::Generate(context, previous);
        return;
    }
    m_pStageState->GenerateTransition(context, previous);
    const int outer = context.m_nCaseVariable;
    context.Line("case ", context.TakeCase(), ": \n");
    context.Indent();
    context.Line("{\n");
    context.Indent();
    for (const auto& branch : m_branches)
        branch->m_strKind = "Par";

    std::string completion;
    for (const auto& branch : m_branches) {
        const int variable = context.m_nCaseVariableCounter + 1;
        context.Line("if(Case", variable, ">oldCase", variable, ")\n");
        context.Line("{\n");
        context.Indent();
        context.Line("oldCase", variable, "=Case", variable, ";\n");
        const int outerCase = context.m_nCase;
        context.m_nCase = 0;
        branch->Generate(context, m_pStageState.get());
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
