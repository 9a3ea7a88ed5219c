#pragma once
#include <cstddef>
#include <string>

#include "textio/Ascii.h"

// What the two definition file readers share: every line of the file is one
// stretch of a single character stream, read by a state machine with a name
// buffer and a skip flag that drops white space after punctuation. The reader
// derives from it, names its states in `State` (the first one, before a
// definition, is where reading starts) and provides Step(char) and Stopped().
template <class Reader, class State>
class CDefinitionStream {
public:
    void FeedCharacters(const std::string& line)
    {
        Reader& reader = static_cast<Reader&>(*this);
        for (std::size_t pos = 0; pos < line.size() && !reader.Stopped(); ++pos) {
            if (m_bSkip) {
                while (pos < line.size() && IsAsciiSpace(line[pos]))
                    ++pos;
                if (pos == line.size())
                    break;
            }
            reader.Step(line[pos]);
        }
    }

protected:
    // The buffer becomes the character alone; white space counts again.
    void Start(char c, State state)
    {
        m_strBuffer.assign(1, c);
        m_eState = state;
        m_bSkip = false;
    }
    void Append(char c) { m_strBuffer += c; }
    // Every other transition skips the white space that follows.
    void Go(State state)
    {
        m_eState = state;
        m_bSkip = true;
    }

    State m_eState{};
    bool m_bSkip = true;
    std::string m_strBuffer;
};
