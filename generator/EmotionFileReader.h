#pragma once
#include <string>
#include <vector>

#include "generator/EmotionTables.h"

// Reads the emotion mapping format into a pair of tables. Lines are handed in
// one at a time; the reader never reports errors in the text: characters it
// does not expect are dropped and reading goes on.
class CEmotionFileReader {
public:
    explicit CEmotionFileReader(CEmotionTables& tables) : m_tables(tables) {}

    // Handles one line (without its line end). False once reading has ended:
    // an empty line after the first one ends the content.
    bool ReadLine(const std::string& line);

    // Where the reader stands, named by what it reads next.
    enum class EState {
        kBetweenSections,        // before a "#" word, and after the end marker
        kSectionWord,            // the word after "#": moods, emotions or end
        kBeforeEntryName,        // in a section header
        kEntryName,
        kLineStart,              // the start of a line within a section
        kAfterAt,                // after an animation line's "@"
        kAnimationName,
        kSecondAnimationName,    // after the animation name's ",": read, dropped
        kBeforeAnimationValue,
        kAnimationValue,
        kSpeechHeaderWord,       // the word after "#" within a section: speech
        kAfterSpeechHeader,      // text after "#speech " up to the line's end
        kSpeechLineStart,
        kSpeechField,            // speed, volume or pitch
        kBeforeSpeechValue,
        kSpeechValue,
    };

    EState State() const { return m_eState; }

private:
    enum class Field { Speed, Volume, Pitch };

    void Handle(char c);
    void HandleSectionWord(char c);
    void HandleAnimationValue(char c);
    void HandleSpeechValue(char c);
    void StartValues();
    CEmotionEntry* EntryUnderCursor() const;
    void SetSkip() { m_bSkip = true; }
    void StartWord(char c) { m_strWord.assign(1, c); m_bSkip = false; }

    CEmotionTables& m_tables;
    EState m_eState = EState::kBetweenSections;
    std::string m_strWord;
    bool m_bSkip = true;
    std::vector<CEmotionEntry>* m_pTable = nullptr;
    std::size_t m_nCursor = 0;
    int m_nNames = 0;
    int m_nValues = 0;
    int m_nSpeechLines = 0;
    std::string m_strAnimation;
    Field m_field = Field::Speed;
    int m_nLinesRead = 0;
};

// Reads lines of the format into the tables, appending to what they hold.
void ReadEmotionLines(const std::vector<std::string>& lines, CEmotionTables& tables);

// Reads one emotion mapping file into the tables; throws CFileError when the
// file cannot be opened or read.
void ReadEmotionFile(const std::string& path, CEmotionTables& tables);

// Fills the program-wide tables from "MSAgent-emo.txt" and then "Tovik-emo.txt"
// in the program folder (which ends with '/'). A file that cannot be read
// leaves its system's tables empty and yields one message; the program goes
// on without its moods and emotions.
std::vector<std::string> LoadEmotionFiles(const std::string& programFolder);
