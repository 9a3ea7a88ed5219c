#pragma once
// The case clauses each element kind contributes to the generated state
// machine. One function per kind; the first picks by kind. Generation
// writes back into the elements: label case numbers, the emotion carried
// through a speech and the kind of par branches.
#include <string>

class CActTag;
class CBackgroundPage;
class CConsultTag;
class CContentTag;
class CEmotionTag;
class CExecuteTag;
class CGenerationContext;
class CGotoTag;
class CLabelTag;
class CMoveTag;
class CNewBalloonTag;
class CParTag;
class CPauseTag;
class CScriptRoot;
class CSeqTag;
class CSpeakTag;
class CStageState;
class CTag;
class CTestTag;
class CWaitTag;

void GenerateElement(CTag& element, CGenerationContext& context, const CStageState* previous);

// The base element, and a par without branches: the transition and a
// clause that only advances.
void GenerateBareElement(CTag& element, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CActTag& act, CGenerationContext& context, const CStageState* previous);
// A think generates as a speak: its content's kind tells them apart.
void GenerateElement(CSpeakTag& speak, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CContentTag& sentence, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CNewBalloonTag& balloon, CGenerationContext& context,
                     const CStageState* previous);
void GenerateElement(CMoveTag& move, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CEmotionTag& emotion, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CExecuteTag& execute, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CPauseTag& pause, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CWaitTag& wait, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CLabelTag& label, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CGotoTag& jump, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CConsultTag& consult, CGenerationContext& context, const CStageState* previous);
// A test inlines its body, whatever kind the canvas gave it.
void GenerateElement(CTestTag& test, CGenerationContext& context, const CStageState* previous);
void GenerateElement(CParTag& par, CGenerationContext& context, const CStageState* previous);

// A sequence as its kind says: a switch of its own ("Seq", "Par"), speech
// content or an inline test body.
void GenerateSequence(CSeqTag& sequence, CGenerationContext& context, const CStageState* previous);
// The top-level switch on Case1; advances the case-variable counter.
void GenerateScript(CScriptRoot& root, CGenerationContext& context);
// The case variables GenerateScript will open, one per switch (the top
// level's and each par branch's), counted without generating anything.
int CaseVariableCount(const CScriptRoot& root);
// One transition clause of the generated state machine, or nothing.
void GenerateTransition(const CStageState& stage, CGenerationContext& context,
                        const CStageState* previous);

// The page's clause in changepage(); stores the number in the page.
std::string GeneratePageCase(CBackgroundPage& page, const std::string& indent, int pageNumber);
// The label's clause in the page's goto() function.
std::string GenerateGotoCase(const CLabelTag& label, const std::string& indent);
