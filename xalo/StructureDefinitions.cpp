/*
 * Turns the lines of a structure definition file into the graph of branches that CStructureWalk
 * later follows from token to token. The parser takes the text character by character, with one
 * state machine running across all lines, and collects each name in a shared buffer until a
 * delimiter decides its use. A finished branch name makes a branch current, and the transitions
 * after it are stored in that branch. The branches belong to the reader; the parser's name map and
 * the transitions only point at them. Reading stops at the first syntax error, and the reader
 * counts its structure as loaded only when every line passed.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "xalo/XaloReader.h"
#include "textio/Ascii.h"
#include "xalo/DefinitionStream.h"

namespace {

// Where the reader stands in a definition, named by what it reads. A tag
// or target name has a state for its first character (taken whatever it
// is) and one for the rest.
enum class EStructureDefinitionState {
    kBeforeDefinition,
    kAfterPrefix,          // after "#" or "|"
    kTerminalName,         // after "*"
    kAfterTerminalName,
    kAfterTerminalAt,      // after "@" following a terminal name
    kBranchName,
    kBeforeTransition,
    kTagNameStart,         // after "("
    kTagName,
    kAfterTagName,
    kTargetNameStart,      // after the tag name's ","
    kTargetName,
    kAfterTargetName,
    kAfterTransition,      // after ")", or after a branch name and a space
    kAfterBranchAt,        // after "@" following a branch name
};

// The reader of the structure definition file: one character stream over
// all lines that stops at its first syntax error.
class CStructureDefinitionParser
    : public CDefinitionStream<CStructureDefinitionParser, EStructureDefinitionState> {
    using enum EStructureDefinitionState;

public:
    explicit CStructureDefinitionParser(CXaloReader& reader) : m_reader(reader)
    {
        // Starting from the branches the reader already holds lets a further definition extend
        // them instead of adding a second branch of the same name.
        for (const std::unique_ptr<CBranchDef>& branch : reader.m_branches)
            m_byName.emplace(branch->m_strName, branch.get());
    }

    // False once a syntax error stopped the reading.
    bool Feed(const std::string& line)
    {
        m_pLine = &line;
        FeedCharacters(line);
        return !m_bFailed;
    }

    bool Stopped() const { return m_bFailed; }

    // Example: "a,(b),(c,d)!" defines a, leads its tag b to branch b and its tag c to branch d,
    // then sets the container flag on a.
    void Step(char c)
    {
        switch (m_eState) {
        case kBeforeDefinition:
            // The mode is known before the name, so it waits in the pending branch until Define
            // hands it over.
            if (c == '#') { m_pending->m_eMode = EBranchMode::kNoOwnArea; GoKeepingName(kAfterPrefix); }
            else if (c == '|') { m_pending->m_eMode = EBranchMode::kParallelChildren; GoKeepingName(kAfterPrefix); }
            else if (c == '*') GoKeepingName(kTerminalName);
            else if (c == ',') { DefineStart(); Go(kBeforeTransition); }
            else Start(c, kBranchName);
            break;
        case kAfterPrefix: Start(c, kBranchName); break;
        case kTerminalName:
            // A terminal is defined as soon as its name ends. Only "." may follow it, so it is
            // given no transitions here.
            if (c == ' ') { Define(true); Go(kAfterTerminalName); }
            else if (c == '.') { Define(true); Go(kBeforeDefinition); }
            else if (c == '@') { Define(true); Go(kAfterTerminalAt); }
            else Append(c);
            break;
        case kAfterTerminalName:
        case kAfterTerminalAt:
            if (c == '.') Go(kBeforeDefinition);
            else Fail();
            break;
        case kBranchName:
            if (c == ',') { Define(false); Go(kBeforeTransition); }
            else if (c == ' ') { Define(false); Go(kAfterTransition); }
            else if (c == '@') { Define(false); Go(kAfterBranchAt); }
            else if (c == '.') { Define(false); Go(kBeforeDefinition); }
            else Append(c);
            break;
        case kBeforeTransition:
            if (c == '(') Go(kTagNameStart);
            else Fail();
            break;
        case kTagNameStart: Start(c, kTagName); break;
        case kTagName:
            if (c == ' ') Go(kAfterTagName);
            else if (c == ',') { SaveTagName(); Go(kTargetNameStart); }
            else if (c == ')') { SameNameTransition(); Go(kAfterTransition); }
            else Append(c);
            break;
        case kAfterTagName:
            if (c == ')') { SameNameTransition(); Go(kAfterTransition); }
            else if (c == ',') { SaveTagName(); Go(kTargetNameStart); }
            else Fail();
            break;
        case kTargetNameStart: Start(c, kTargetName); break;
        case kTargetName:
            if (c == ' ') { TargetTransition(); Go(kAfterTargetName); }
            else if (c == ')') { TargetTransition(); Go(kAfterTransition); }
            else Append(c);
            break;
        case kAfterTargetName:
            if (c == ')') Go(kAfterTransition);
            else Fail();
            break;
        case kAfterTransition:
            // The "!" ends the definition by itself. A "." after it would be read as the first
            // character of a new branch name.
            if (c == '!') { m_pCurrent->m_bPopsContainer = true; Go(kBeforeDefinition); }
            else if (c == ',') Go(kBeforeTransition);
            else if (c == '.') Go(kBeforeDefinition);
            else FailWithLine();
            break;
        // Unlike after a space, "!" is refused directly after "@"; it can still follow a later
        // transition.
        case kAfterBranchAt:
            if (c == ',') Go(kBeforeTransition);
            else if (c == '.') Go(kBeforeDefinition);
            else FailWithLine();
            break;
        }
    }

private:
    // After a prefix the name has to follow directly.
    void GoKeepingName(EStructureDefinitionState state)
    {
        m_eState = state;
        m_bSkip = false;
    }
    void Fail()
    {
        m_reader.AddError("");
        m_bFailed = true;
    }
    void FailWithLine()
    {
        m_reader.AddError("A character outside branch definition!\n" + *m_pLine);
        m_bFailed = true;
    }

    CBranchDef* Find(const std::string& name) const
    {
        auto found = m_byName.find(name);
        return found == m_byName.end() ? nullptr : found->second;
    }

    CBranchDef* AddBranch(std::unique_ptr<CBranchDef> branch, bool first)
    {
        // Taken before the move below empties the pointer.
        CBranchDef* added = branch.get();
        auto& branches = m_reader.m_branches;
        // The start branch goes to the front because the walk begins at the first branch.
        // Inserting moves only the owning pointers, so the addresses kept in the map and the
        // transitions stay valid.
        branches.insert(first ? branches.begin() : branches.end(), std::move(branch));
        m_byName.emplace(added->m_strName, added);
        return added;
    }

    CBranchDef* FindOrCreate(const std::string& name)
    {
        if (CBranchDef* branch = Find(name))
            return branch;
        auto branch = std::make_unique<CBranchDef>();
        branch->m_strName = name;
        return AddBranch(std::move(branch), false);
    }

    // The buffer's branch becomes the current one, taking the pending
    // branch's mode; a new branch is made from the pending one.
    void Define(bool terminal, bool start = false)
    {
        CBranchDef* branch = Find(m_strBuffer);
        // The branch may exist because an earlier transition named it: in "a,(b).*b." the first
        // definition creates b and the second makes it terminal. Transitions already stored are
        // kept, except for the start branch, which begins again empty.
        if (branch) {
            if (start)
                branch->m_transitions.clear();
            branch->m_eMode = m_pending->m_eMode;
        } else {
            m_pending->m_strName = m_strBuffer;
            branch = AddBranch(std::move(m_pending), start);
        }
        branch->m_bTerminal = terminal;
        m_pCurrent = branch;
        // A fresh pending branch is needed in both cases: it replaces one that was moved away, and
        // it keeps a "#" or "|" from reaching the next definition.
        m_pending = std::make_unique<CBranchDef>();
        m_strBuffer.clear();
    }
    void DefineStart()
    {
        m_strBuffer.clear();
        Define(false, true);
    }

    void SaveTagName()
    {
        // The target name is collected in the same buffer, so the tag name has to be set aside
        // first.
        m_strTagName = m_strBuffer;
        m_strBuffer.clear();
    }
    void SameNameTransition()
    {
        m_pCurrent->m_transitions[m_strBuffer] = FindOrCreate(m_strBuffer);
        m_strBuffer.clear();
    }
    void TargetTransition()
    {
        m_pCurrent->m_transitions[m_strTagName] = FindOrCreate(m_strBuffer);
        m_strBuffer.clear();
    }

    CXaloReader& m_reader;
    std::map<std::string, CBranchDef*> m_byName;
    bool m_bFailed = false;
    std::string m_strTagName;
    // Set by the first Define; every state that stores a transition or the "!" flag comes after
    // one.
    CBranchDef* m_pCurrent = nullptr;   // the branch being defined
    std::unique_ptr<CBranchDef> m_pending = std::make_unique<CBranchDef>();
    // Borrowed from Feed's argument, a temporary in ReadStructureDefinitions, so it may be used
    // only while that call runs.
    const std::string* m_pLine = nullptr;
};

}  // namespace

int CXaloReader::ReadStructureDefinitions(const std::vector<std::string>& lines)
{
    m_errors.clear();
    // One parser serves all lines, so its state carries over and a definition may span several of
    // them.
    CStructureDefinitionParser parser(*this);
    for (const std::string& line : lines) {
        // Lowercasing makes "Seq" and "seq" one name. On an error the branches added so far stay,
        // and the loaded flag keeps its earlier value.
        if (!line.empty() && !parser.Feed(LowerAscii(line)))
            return static_cast<int>(m_errors.size());
    }
    m_bStructureLoaded = true;
    return 0;
}
