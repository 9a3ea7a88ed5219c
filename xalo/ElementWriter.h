#pragma once
// The XALO text of each element kind: the stage transition first, then the
// element's own tag. One function per kind; the first picks by kind.

class CActTag;
class CConsultTag;
class CContentTag;
class CEmotionTag;
class CExecuteTag;
class CGotoTag;
class CLabelTag;
class CMoveTag;
class CNewBalloonTag;
class CParTag;
class CPauseTag;
class CScriptRoot;

class CSpeakTag;
class CStageState;
class CTag;
class CTestTag;
class CThinkTag;
class CWaitTag;
class CXaloWriter;

void WriteElement(const CTag& element, CXaloWriter& writer, const CStageState* previous);

// The base element, which no script holds: an empty line.
void WriteBareElement(const CTag& element, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CActTag& act, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CSpeakTag& speak, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CThinkTag& think, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CContentTag& sentence, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CNewBalloonTag& balloon, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CMoveTag& move, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CEmotionTag& emotion, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CExecuteTag& execute, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CPauseTag& pause, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CWaitTag& wait, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CLabelTag& label, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CGotoTag& jump, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CConsultTag& consult, CXaloWriter& writer, const CStageState* previous);
// Each test stands on its own: its body opens and closes its own scenes.
void WriteElement(const CTestTag& test, CXaloWriter& writer, const CStageState* previous);
void WriteElement(const CParTag& par, CXaloWriter& writer, const CStageState* previous);


// The body: the top-level sequence's XALO text with no previous stage.
void WriteBody(const CScriptRoot& root, CXaloWriter& writer);
// Scene and page tags between `previous` (or none) and `stage`.
void WriteTransition(const CStageState& stage, CXaloWriter& writer, const CStageState* previous);
