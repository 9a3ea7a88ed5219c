/*
 * Parses emotion mapping text one character at a time with a state machine and fills the mood and
 * emotion tables. ReadLine passes a line and an end marker to Handle, which leaves section words,
 * animation values and speech values to helpers. A section's names create the table entries first;
 * the value columns below them then reach those entries by position through a cursor. State
 * carries over from line to line, so one reader must get the lines in order. LoadEmotionFiles runs
 * this over the files of both agent systems.
 */
#include "generator/EmotionFileReader.h"

#include <climits>

#include "textio/Ascii.h"
#include "textio/FileError.h"
#include "textio/TextFile.h"

namespace {

// The reader's own end-of-line marker; a '%' inside a line ends it as well.
constexpr char kEndOfLine = '%';

// Signed decimal prefix of the word, as atoi reads it, saturating.
int ToInteger(const std::string& word)
{
    int value = 0;
    ScanDecimal(word, 0, value);
    return value;
}

} // namespace

bool CEmotionFileReader::ReadLine(const std::string& line)
{
    if (line.empty() && m_nLinesRead > 0)
        return false;
    ++m_nLinesRead;
    // The marker lets the states see the line end as a character. It is no space, so skipping
    // blanks stops there at the latest and the index below stays in range.
    std::string rest = line + kEndOfLine;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        // Tested again before each character, because Handle switches skipping on between words
        // and off inside them, where a blank has to be seen as the end of the word.
        if (m_bSkip)
            while (pos < rest.size() && IsAsciiSpace(rest[pos]))
                ++pos;
        Handle(rest[pos++]);
    }
    return true;
}

// Null before any section has chosen a table, and for columns beyond its last entry. Callers then
// drop the value but still count it.
CEmotionEntry* CEmotionFileReader::EntryUnderCursor() const
{
    if (!m_pTable || m_nCursor >= m_pTable->size())
        return nullptr;
    return &(*m_pTable)[m_nCursor];
}

// Back to the first column for a new line of values. It clears the word, so a name collected there
// must be copied beforehand.
void CEmotionFileReader::StartValues()
{
    m_nCursor = 0;
    m_nValues = 0;
    m_strWord.clear();
    SetSkip();
}

// States 0 to 15 as the format's reader defines them: 0 between sections,
// 1 a "#" word, 2-3 section names, 4 start of a section line, 5-8 and 15 an
// animation line, 9-10 the speech header, 11-14 the speech lines.
void CEmotionFileReader::Handle(char c)
{
    const bool blank = c == ' ';
    const bool eol = c == kEndOfLine;
    switch (m_nState) {
    case 0:
        // Between sections everything except '#' is ignored. Skipping goes off because the blank
        // after the section word must reach HandleSectionWord.
        if (c == '#') {
            m_bSkip = false;
            m_nState = 1;
        }
        break;
    case 1:
        HandleSectionWord(c);
        break;
    case 2:
        if (eol) {
            SetSkip();
            m_nState = 4;
        } else {
            StartWord(c);
            m_nState = 3;
        }
        break;
    case 3:
        if (blank || eol) {
            ++m_nNames;
            // Each name becomes an entry at once: "#moods happy sad" appends two and leaves the
            // name count at 2, the number of values expected on the lines below.
            m_pTable->emplace_back(m_strWord);
            m_strWord.clear();
            SetSkip();
            m_nState = blank ? 2 : 4;
        } else {
            m_strWord += c;
        }
        break;
    case 4:
        m_bSkip = false;
        // Three kinds of line can start here: '#' leads to the speech header, '@' is dropped
        // before an animation name, and any other character is already the first letter of that
        // name.
        if (c == '#') {
            m_nState = 9;
        } else if (c == '@') {
            m_nState = 5;
        } else {
            StartWord(c);
            m_nState = 6;
        }
        break;
    case 5:
        StartWord(c);
        m_nState = 6;
        break;
    case 6:
        if (blank) {
            m_strAnimation = m_strWord;
            StartValues();
            m_nState = 7;
        } else if (c == ',') {
            // In "Wave,Nod 10 20" the comma stores Wave as the animation; Nod is only collected up
            // to the blank.
            m_strAnimation = m_strWord;
            m_strWord.clear();
            m_bSkip = false;
            m_nState = 15;
        } else {
            m_strWord += c;
        }
        break;
    case 15:
        if (blank) {
            StartValues();   // the second name is dropped
            m_nState = 7;
        } else {
            m_strWord += c;
        }
        break;
    case 7:
    case 8:
        HandleAnimationValue(c);
        break;
    case 9:
        if (blank || eol) {
            if (m_strWord == "speech") {
                m_strWord.clear();
                SetSkip();
                if (eol)
                    m_nSpeechLines = 0;
                m_nState = eol ? 11 : 10;
            }
        } else {
            m_strWord += c;
        }
        break;
    case 10:
        // Text after the header's blank collects into the word, which is
        // never cleared here: the header must stand alone.
        if (eol) {
            m_nSpeechLines = 0;
            SetSkip();
            m_nState = 11;
        } else {
            m_strWord += c;
        }
        break;
    case 11:
        if (c == '#') {
            // A '#' counts only after three speech lines and is dropped before that. The word
            // after it may be "end" or may open the next section directly.
            if (m_nSpeechLines == 3) {
                m_bSkip = false;
                m_nState = 1;
            }
        } else {
            StartWord(c);
            m_nState = 12;
        }
        break;
    case 12:
        if (blank) {
            const bool known = m_strWord == "speed" || m_strWord == "volume" || m_strWord == "pitch";
            if (known) {
                // Remembers which number of the entry the following columns set.
                m_field = m_strWord == "speed" ? Field::Speed
                        : m_strWord == "volume" ? Field::Volume : Field::Pitch;
                StartValues();
                m_nState = 13;
            }
        } else {
            m_strWord += c;
        }
        break;
    case 13:
    case 14:
        HandleSpeechValue(c);
        break;
    }
}

// "end" closes the section at a blank or at the line end, but "moods" and "emotions" need a blank,
// since names must follow. The name count restarts with each section.
void CEmotionFileReader::HandleSectionWord(char c)
{
    if (c != ' ' && c != kEndOfLine) {
        m_strWord += c;
        return;
    }
    if (m_strWord == "end") {
        m_strWord.clear();
        SetSkip();
        m_nState = 0;
    } else if (c == ' ' && (m_strWord == "moods" || m_strWord == "emotions")) {
        m_pTable = m_strWord == "moods" ? &m_tables.m_moods : &m_tables.m_emotions;
        m_nNames = 0;
        m_strWord.clear();
        SetSkip();
        m_nState = 2;
    }
}

void CEmotionFileReader::HandleAnimationValue(char c)
{
    const bool blank = c == ' ';
    const bool eol = c == kEndOfLine;
    if (m_nState == 7) {
        if (eol) {
            // Reached when the line ended in a blank. With three names, "Wave 10 20 " has only two
            // values, so the state stays and the next line supplies the third column.
            if (m_nValues == m_nNames) {
                SetSkip();
                m_nState = 4;
            }
        } else {
            StartWord(c);
            m_nState = 8;
        }
        return;
    }
    if (!blank && !eol) {
        m_strWord += c;
        return;
    }
    ++m_nValues;
    const int weight = ToInteger(m_strWord);
    // A weight of zero or less adds no animation, but the cursor still moves on: "Wave 0 40" gives
    // Wave only to the second entry, with weight 40.
    if (CEmotionEntry* entry = EntryUnderCursor(); entry && weight > 0)
        entry->m_animations.push_back({m_strAnimation, weight});
    ++m_nCursor;
    m_strWord.clear();
    SetSkip();
    m_nState = 7;
    if (eol) {
        // The last value of a line without a trailing blank: the line is
        // taken whatever its number of values.
        m_nNames = m_nValues;
        m_nState = 4;
    }
}

// Walks the columns as HandleAnimationValue does, but each value overwrites one number of its
// entry, and zero or negative values are stored too.
void CEmotionFileReader::HandleSpeechValue(char c)
{
    const bool blank = c == ' ';
    const bool eol = c == kEndOfLine;
    if (m_nState == 13) {
        if (eol) {
            if (m_nValues == m_nNames) {
                ++m_nSpeechLines;
                SetSkip();
                m_nState = 11;
            }
        } else {
            StartWord(c);
            m_nState = 14;
        }
        return;
    }
    if (!blank && !eol) {
        m_strWord += c;
        return;
    }
    ++m_nValues;
    const int value = ToInteger(m_strWord);
    if (CEmotionEntry* entry = EntryUnderCursor()) {
        switch (m_field) {
        case Field::Speed: entry->m_nSpeed = value; break;
        case Field::Volume: entry->m_nVolume = value; break;
        case Field::Pitch: entry->m_nPitch = value; break;
        }
    }
    ++m_nCursor;
    m_strWord.clear();
    SetSkip();
    m_nState = 13;
    if (eol) {
        // A line without a trailing blank is accepted with however many values it has, and that
        // number becomes the expected count for later lines. It also counts towards the three
        // speech lines.
        m_nNames = m_nValues;
        ++m_nSpeechLines;
        m_nState = 11;
    }
}

void ReadEmotionLines(const std::vector<std::string>& lines, CEmotionTables& tables)
{
    // A new reader starts in state 0, so nothing carries over from an earlier text except what the
    // tables already hold.
    CEmotionFileReader reader(tables);
    for (const std::string& line : lines)
        if (!reader.ReadLine(line))
            break;
}

void ReadEmotionFile(const std::string& path, CEmotionTables& tables)
{
    CTextFileReader file(path);
    CEmotionFileReader reader(tables);
    std::string line;
    while (file.ReadLine(line))
        if (!reader.ReadLine(line))
            break;
}

std::vector<std::string> LoadEmotionFiles(const std::string& programFolder)
{
    struct System {
        const char* file;
        CEmotionTables& tables;
    };
    const System systems[] = {
        {"MSAgent-emo.txt", MSAgentEmotionTables()},
        {"Tovik-emo.txt", TovikEmotionTables()},
    };
    std::vector<std::string> problems;
    for (const System& system : systems) {
        // Reading appends, so without this a second load would double the entries.
        system.tables.Clear();
        try {
            ReadEmotionFile(programFolder + system.file, system.tables);
        } catch (const CFileError& error) {
            system.tables.Clear();   // never half a file
            problems.push_back(error.what());
        }
    }
    return problems;
}
