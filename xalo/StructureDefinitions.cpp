/*
 * Turns the lines of a structure definition into the reader's branches, the graph the structure
 * walk follows tag by tag. Characters drive a state machine: a completed name defines a branch,
 * and a parenthesised group after it sets one transition. Branches are looked up by name, so a
 * transition may point to one defined later or in an earlier read. State carries over from line to
 * line, and the definitions count as loaded only after the last line has passed.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "xalo/XaloReader.h"
#include "textio/Ascii.h"
#include "xalo/DefinitionStream.h"

namespace {

// The reader of the structure definition file: one character stream over
// all lines that stops at its first syntax error.
class CStructureDefinitionParser : public CDefinitionStream<CStructureDefinitionParser> {
public:
    explicit CStructureDefinitionParser(CXaloReader& reader) : m_reader(reader)
    {
        // Seeded with what the reader already holds, so another read adds to or redefines those
        // branches instead of duplicating them.
        for (const std::unique_ptr<CBranchDef>& branch : reader.m_branches)
            m_byName.emplace(branch->m_strName, branch.get());
    }

    // False once a syntax error stopped the reading.
    bool Feed(const std::string& line)
    {
        // Borrowed for this call only: the caller passes a temporary lower-case copy, which is
        // also what the error message quotes.
        m_pLine = &line;
        FeedCharacters(line);
        return !m_bFailed;
    }

    bool Stopped() const { return m_bFailed; }

    void Step(char c)
    {
        // For example, "#a,(b),(c,d)." defines a with mode 0; tag b leads to branch b, tag c leads
        // to branch d, and the full stop returns to state 0.
        switch (m_nState) {
        case 0:
            if (c == '#') { m_pending->m_nMode = 0; GoKeepingName(14); }
            else if (c == '|') { m_pending->m_nMode = 2; GoKeepingName(14); }
            else if (c == '*') GoKeepingName(1);
            else if (c == ',') { DefineStart(); Go(4); }
            else Start(c, 3);
            break;
        case 14: Start(c, 3); break;
        case 1:
            // A starred name is terminal, so states 2 and 12 accept a full stop but no
            // transitions.
            if (c == ' ') { Define(true); Go(2); }
            else if (c == '.') { Define(true); Go(0); }
            else if (c == '@') { Define(true); Go(12); }
            else Append(c);
            break;
        case 2:
        case 12:
            if (c == '.') Go(0);
            else Fail();
            break;
        case 3:
            if (c == ',') { Define(false); Go(4); }
            else if (c == ' ') { Define(false); Go(11); }
            else if (c == '@') { Define(false); Go(13); }
            else if (c == '.') { Define(false); Go(0); }
            else Append(c);
            break;
        case 4:
            if (c == '(') Go(5);
            else Fail();
            break;
        case 5: Start(c, 6); break;
        case 6:
            // The name stays in the buffer until a later character shows whether it is also the
            // target, as in (b), or only the tag, as in (c,d).
            if (c == ' ') Go(7);
            else if (c == ',') { SaveTagName(); Go(8); }
            else if (c == ')') { SameNameTransition(); Go(11); }
            else Append(c);
            break;
        case 7:
            if (c == ')') { SameNameTransition(); Go(11); }
            else if (c == ',') { SaveTagName(); Go(8); }
            else Fail();
            break;
        case 8: Start(c, 9); break;
        case 9:
            if (c == ' ') { TargetTransition(); Go(10); }
            else if (c == ')') { TargetTransition(); Go(11); }
            else Append(c);
            break;
        case 10:
            if (c == ')') Go(11);
            else Fail();
            break;
        case 11:
            // The exclamation mark ends the definition by itself, without a full stop.
            if (c == '!') { m_pCurrent->m_bPopsContainer = true; Go(0); }
            else if (c == ',') Go(4);
            else if (c == '.') Go(0);
            else FailWithLine();
            break;
        case 13:
            if (c == ',') Go(4);
            else if (c == '.') Go(0);
            else FailWithLine();
            break;
        }
    }

private:
    // After a prefix the name has to follow directly.
    void GoKeepingName(int state)
    {
        m_nState = state;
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
        // Taken before the move empties the pointer; the branch keeps its address when the vector
        // shifts, so m_byName and the transitions stay valid.
        CBranchDef* added = branch.get();
        auto& branches = m_reader.m_branches;
        branches.insert(first ? branches.begin() : branches.end(), std::move(branch));
        m_byName.emplace(added->m_strName, added);
        return added;
    }

    CBranchDef* FindOrCreate(const std::string& name)
    {
        if (CBranchDef* branch = Find(name))
            return branch;
        // A target not seen yet becomes a branch without transitions, which a later definition
        // fills in.
        auto branch = std::make_unique<CBranchDef>();
        branch->m_strName = name;
        return AddBranch(std::move(branch), false);
    }

    // The buffer's branch becomes the current one, taking the pending
    // branch's mode; a new branch is made from the pending one.
    void Define(bool terminal, bool start = false)
    {
        CBranchDef* branch = Find(m_strBuffer);
        if (branch) {
            // Only the start branch begins afresh; a named branch defined again keeps its
            // transitions and can gain more, while its mode and terminal flag are overwritten.
            if (start)
                branch->m_transitions.clear();
            branch->m_nMode = m_pending->m_nMode;
        } else {
            m_pending->m_strName = m_strBuffer;
            branch = AddBranch(std::move(m_pending), start);
        }
        branch->m_bTerminal = terminal;
        m_pCurrent = branch;
        // Replaced each time, so that a prefix's mode does not reach the next definition.
        m_pending = std::make_unique<CBranchDef>();
        m_strBuffer.clear();
    }
    void DefineStart()
    {
        // The start branch goes by the empty name and, when new, is put at the front, where the
        // walk looks for it.
        m_strBuffer.clear();
        Define(false, true);
    }

    void SaveTagName()
    {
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
    CBranchDef* m_pCurrent = nullptr;   // the branch being defined
    std::unique_ptr<CBranchDef> m_pending = std::make_unique<CBranchDef>();
    const std::string* m_pLine = nullptr;
};

}  // namespace

int CXaloReader::ReadStructureDefinitions(const std::vector<std::string>& lines)
{
    m_errors.clear();
    CStructureDefinitionParser parser(*this);
    for (const std::string& line : lines) {
        if (!line.empty() && !parser.Feed(LowerAscii(line)))
            return static_cast<int>(m_errors.size());
    }
    // Reached only when no line failed; after an error the flag keeps its old value and the
    // branches made so far remain.
    m_bStructureLoaded = true;
    return 0;
}
