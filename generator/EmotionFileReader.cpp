/*
 * Parses emotion tables one character at a time with a state machine that lives on between lines.
 * ReadLine feeds each line plus an end marker to Handle, which gathers words and passes section
 * words and values to handlers of their own. A section header lists entry names; each later row
 * holds values, and the cursor pairs the n-th value with the n-th entry. Lines must pass through
 * one reader in order, since the meaning of a row rests on the state earlier lines left.
 * LoadEmotionFiles does this for two systems and returns the failures as text.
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
    // An empty line ends the reading, except as the very first line.
    if (line.empty() && m_nLinesRead > 0)
        return false;
    ++m_nLinesRead;
    std::string rest = line + kEndOfLine;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        // Leading white space is dropped here, before the states see it. The loop cannot run off
        // the end, because the marker is no space.
        if (m_bSkip)
            while (pos < rest.size() && IsAsciiSpace(rest[pos]))
                ++pos;
        Handle(rest[pos++]);
    }
    return true;
}

CEmotionEntry* CEmotionFileReader::EntryUnderCursor() const
{
    // Null for a value beyond the last entry, so callers count a surplus value but store it
    // nowhere.
    if (!m_pTable || m_nCursor >= m_pTable->size())
        return nullptr;
    return &(*m_pTable)[m_nCursor];
}

// Starts a row of values: the cursor goes back to the first entry and the count to zero.
void CEmotionFileReader::StartValues()
{
    m_nCursor = 0;
    m_nValues = 0;
    m_strWord.clear();
    SetSkip();
}

void CEmotionFileReader::Handle(char c)
{
    const bool blank = c == ' ';
    const bool eol = c == kEndOfLine;
    switch (m_eState) {
    case EState::kBetweenSections:
        // Anything outside a section is ignored until a '#'. Skipping is switched off so that the
        // blank after the section word reaches its handler and ends the word.
        if (c == '#') {
            m_bSkip = false;
            m_eState = EState::kSectionWord;
        }
        break;
    case EState::kSectionWord:
        HandleSectionWord(c);
        break;
    case EState::kBeforeEntryName:
        // The end of the header line closes the name list; from here on lines are animation rows
        // or the speech header.
        if (eol) {
            SetSkip();
            m_eState = EState::kLineStart;
        } else {
            StartWord(c);
            m_eState = EState::kEntryName;
        }
        break;
    case EState::kEntryName:
        if (blank || eol) {
            ++m_nNames;
            // The order of the names fixes which entry each later value belongs to.
            m_pTable->emplace_back(m_strWord);
            m_strWord.clear();
            SetSkip();
            m_eState = blank ? EState::kBeforeEntryName : EState::kLineStart;
        } else {
            m_strWord += c;
        }
        break;
    case EState::kLineStart:
        m_bSkip = false;
        // A leading '#' opens the speech part and a leading '@' is dropped; any other character
        // already belongs to the animation's name.
        if (c == '#') {
            m_eState = EState::kSpeechHeaderWord;
        } else if (c == '@') {
            m_eState = EState::kAfterAt;
        } else {
            StartWord(c);
            m_eState = EState::kAnimationName;
        }
        break;
    case EState::kAfterAt:
        // Whatever follows the '@' is taken as part of the name, so "@#wave" names the animation
        // "#wave".
        StartWord(c);
        m_eState = EState::kAnimationName;
        break;
    case EState::kAnimationName:
        if (blank) {
            m_strAnimation = m_strWord;
            StartValues();
            m_eState = EState::kBeforeAnimationValue;
        } else if (c == ',') {
            // The first name is kept for the whole row; the word is emptied to collect the name
            // after the comma.
            m_strAnimation = m_strWord;
            m_strWord.clear();
            m_bSkip = false;
            m_eState = EState::kSecondAnimationName;
        } else {
            m_strWord += c;
        }
        break;
    case EState::kSecondAnimationName:
        if (blank) {
            StartValues();   // the second name is dropped
            m_eState = EState::kBeforeAnimationValue;
        } else {
            m_strWord += c;
        }
        break;
    case EState::kBeforeAnimationValue:
    case EState::kAnimationValue:
        HandleAnimationValue(c);
        break;
    case EState::kSpeechHeaderWord:
        if (blank || eol) {
            if (m_strWord == "speech") {
                m_strWord.clear();
                SetSkip();
                if (eol)
                    m_nSpeechLines = 0;
                m_eState = eol ? EState::kSpeechLineStart : EState::kAfterSpeechHeader;
            }
        } else {
            m_strWord += c;
        }
        break;
    case EState::kAfterSpeechHeader:
        // Text after the header's blank collects into the word, which is
        // never cleared here: the header must stand alone.
        if (eol) {
            m_nSpeechLines = 0;
            SetSkip();
            m_eState = EState::kSpeechLineStart;
        } else {
            m_strWord += c;
        }
        break;
    case EState::kSpeechLineStart:
        if (c == '#') {
            // A new section may follow only after three speech rows have been counted.
            if (m_nSpeechLines == 3) {
                m_bSkip = false;
                m_eState = EState::kSectionWord;
            }
        } else {
            StartWord(c);
            m_eState = EState::kSpeechField;
        }
        break;
    case EState::kSpeechField:
        if (blank) {
            // The field word decides which number of each entry the row's values go to.
            const bool known = m_strWord == "speed" || m_strWord == "volume" || m_strWord == "pitch";
            if (known) {
                m_field = m_strWord == "speed" ? Field::Speed
                        : m_strWord == "volume" ? Field::Volume : Field::Pitch;
                StartValues();
                m_eState = EState::kBeforeSpeechValue;
            }
        } else {
            m_strWord += c;
        }
        break;
    case EState::kBeforeSpeechValue:
    case EState::kSpeechValue:
        HandleSpeechValue(c);
        break;
    }
}

void CEmotionFileReader::HandleSectionWord(char c)
{
    if (c != ' ' && c != kEndOfLine) {
        m_strWord += c;
        return;
    }
    // "end" closes the section, whether a blank or the line's end follows it.
    if (m_strWord == "end") {
        m_strWord.clear();
        SetSkip();
        m_eState = EState::kBetweenSections;
    } else if (c == ' ' && (m_strWord == "moods" || m_strWord == "emotions")) {
        // Selects the table that later names and values fill, and restarts the name count for this
        // section.
        m_pTable = m_strWord == "moods" ? &m_tables.m_moods : &m_tables.m_emotions;
        m_nNames = 0;
        m_strWord.clear();
        SetSkip();
        m_eState = EState::kBeforeEntryName;
    }
}

void CEmotionFileReader::HandleAnimationValue(char c)
{
    const bool blank = c == ' ';
    const bool eol = c == kEndOfLine;
    if (m_eState == EState::kBeforeAnimationValue) {
        if (eol) {
            // A line ending in a blank completes the row only if each name has its value. With two
            // names, "smile 30 " has one value, so the next line goes on with the second.
            if (m_nValues == m_nNames) {
                SetSkip();
                m_eState = EState::kLineStart;
            }
        } else {
            StartWord(c);
            m_eState = EState::kAnimationValue;
        }
        return;
    }
    if (!blank && !eol) {
        m_strWord += c;
        return;
    }
    ++m_nValues;
    const int weight = ToInteger(m_strWord);
    // A weight of zero or less means that the entry does not use this animation. With names "joy
    // anger", the row "smile 30 0" adds smile with 30 to joy and nothing to anger.
    if (CEmotionEntry* entry = EntryUnderCursor(); entry && weight > 0)
        entry->m_animations.push_back({m_strAnimation, weight});
    // Moves on even when nothing was stored, which keeps later values on their own entries.
    ++m_nCursor;
    m_strWord.clear();
    SetSkip();
    m_eState = EState::kBeforeAnimationValue;
    if (eol) {
        // The last value of a line without a trailing blank: the line is
        // taken whatever its number of values.
        m_nNames = m_nValues;
        m_eState = EState::kLineStart;
    }
}

void CEmotionFileReader::HandleSpeechValue(char c)
{
    const bool blank = c == ' ';
    const bool eol = c == kEndOfLine;
    if (m_eState == EState::kBeforeSpeechValue) {
        if (eol) {
            if (m_nValues == m_nNames) {
                // Counts finished speech rows, not lines: a row spread over two lines counts once.
                ++m_nSpeechLines;
                SetSkip();
                m_eState = EState::kSpeechLineStart;
            }
        } else {
            StartWord(c);
            m_eState = EState::kSpeechValue;
        }
        return;
    }
    if (!blank && !eol) {
        m_strWord += c;
        return;
    }
    ++m_nValues;
    const int value = ToInteger(m_strWord);
    // Unlike a weight, zero and negative numbers are stored here too.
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
    m_eState = EState::kBeforeSpeechValue;
    if (eol) {
        // As for animations, a row whose last value touches the line's end is complete with the
        // values it has.
        m_nNames = m_nValues;
        ++m_nSpeechLines;
        m_eState = EState::kSpeechLineStart;
    }
}

// Adds to `tables` without clearing them, and stops at the line the reader refuses.
void ReadEmotionLines(const std::vector<std::string>& lines, CEmotionTables& tables)
{
    CEmotionFileReader reader(tables);
    for (const std::string& line : lines)
        if (!reader.ReadLine(line))
            break;
}

// The same for a file, read line by line; entries stored before a read error stay in `tables`, so
// the caller has to clear them.
void ReadEmotionFile(const std::string& path, CEmotionTables& tables)
{
    CTextFileReader file(path);
    CEmotionFileReader reader(tables);
    std::string line;
    while (file.ReadLine(line))
        if (!reader.ReadLine(line))
            break;
}

// Returns one message per file that failed, empty when both were read. The folder must end with
// its separator, since the file name is appended directly.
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
        // Reading only appends, so a repeated load would double the entries without this.
        system.tables.Clear();
        // The handler sits inside the loop, so a failure with one file does not keep the other
        // from loading.
        try {
            ReadEmotionFile(programFolder + system.file, system.tables);
        } catch (const CFileError& error) {
            system.tables.Clear();   // never half a file
            problems.push_back(error.what());
        }
    }
    return problems;
}
