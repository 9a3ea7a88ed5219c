#pragma once
// Shared by the settings dialog tests: a script with one element of every
// kind that has a dialog, saving and reopening it, and a person's hands on
// the dialogs that the scripted runner is given.
#include <functional>
#include <map>
#include <memory>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QUndoCommand>

#include "EditorTestSupport.h"
#include "dialogs/SettingsDialogs.h"
#include "editing/ByteText.h"
#include "model/KorvelDoc.h"
#include "xalo/DocumentFile.h"

// The top-level elements of the fixture script, in order.
enum EFixtureElement {
    kAct, kSpeak, kThink, kMove, kMoveXY, kEmotion, kExecute, kWait, kPause,
    kLabel, kGoto, kConsult, kPar, kFixtureCount
};

inline const char* const kFixtureScript = R"XALO(<xalo>
  <head>
    <spot id="door" location="40,150"/>
    <spot id="desk" location="200,240"/>
    <agent id="Anna" character="Sage" system="MSAgent" x="0" y="0"/>
    <agent id="Bert" character="Pip" system="Tovik" x="10" y="20"/>
  </head>
  <body>
    <seq>
      <scene agents="Anna,Bert">
        <page ref="one.html">
          <act agent="Anna" act="Wave"/>
          <speak agent="Anna">
            Hello there.
            <NB pause="400"/>
            Second balloon.
          </speak>
          <think agent="Bert">
            Hmm.
          </think>
          <move agent="Anna" spot="door"/>
          <move agent="Bert" x="60" y="260"/>
          <emotion assign="Anna:joy(80)"/>
          <execute target="b"/>
          <wait target="a"/>
          <pause pause="300"/>
          <label id="again"/>
          <goto to="again"/>
          <consult target="answer">
            <test value="1">
              <scene agents="Anna,Bert">
                <page ref="one.html">
                  <goto to="again"/>
                </page>
              </scene>
            </test>
          </consult>
          <par>
            <seq>
              <act agent="Anna" act="Search"/>
            </seq>
            <seq>
              <act agent="Bert" act="Read"/>
            </seq>
          </par>
        </page>
      </scene>
    </seq>
  </body>
</xalo>
)XALO";

// A document opened from a file in a private folder.
class CFixture {
public:
    CFixture()
    {
        m_path = m_folder.path() + "/script.xlo";
        WriteBytes(m_path, kFixtureScript);
        const COpenReport report = m_editor.Open(PathToBytes(m_path));
        if (!report.IsEmpty())
            qWarning("opening reported: %s", report.m_errorLines.empty()
                                                   ? report.m_strMessageBox.c_str()
                                                   : report.m_errorLines.front().c_str());
    }

    // The open script, whose changes go through the editor document.
    CEditorDocument& Editor() { return m_editor; }
    CKorvelDoc& Doc() { return m_editor.Doc(); }
    template <class T = CTag>
    T& Element(int index)
    {
        return dynamic_cast<T&>(*Doc().m_root.m_elements.at(std::size_t(index)));
    }
    // Saves the document and opens the file again into a fresh document.
    std::unique_ptr<CKorvelDoc> SaveAndReopen()
    {
        const QString path = m_folder.path() + "/saved.xlo";
        SaveDocument(Doc(), PathToBytes(path));
        return Open(path);
    }
    static std::unique_ptr<CKorvelDoc> Open(const QString& path)
    {
        auto doc = std::make_unique<CKorvelDoc>();
        doc->m_strAppFolder = ProgramFolder();
        const COpenReport report = OpenDocument(*doc, PathToBytes(path));
        if (!report.IsEmpty())
            qWarning("opening reported: %s", report.m_errorLines.empty()
                                                   ? report.m_strMessageBox.c_str()
                                                   : report.m_errorLines.front().c_str());
        return doc;
    }
    QString Folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QString m_path;
    CEditorDocument m_editor{ProgramFolder()};
};

template <class T>
T* Child(QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(name);
    if (!widget)
        qFatal("the dialog has no %s", name);
    return widget;
}

inline QAbstractButton* OkOf(QWidget& dialog)
{
    return Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok);
}

inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void ClickOk(QWidget& dialog) { Click(OkOf(dialog)); }

inline void ClickCancel(QWidget& dialog)
{
    Click(Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Cancel));
}

inline void ClearField(QLineEdit* edit)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
}

inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// Typing characters that have no key of their own on the test's keyboard:
// one key event per character, carrying the character as its text.
inline void TypeCharacters(QWidget* widget, const QString& text)
{
    widget->setFocus();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

inline void ReplaceText(QLineEdit* edit, const QString& text)
{
    ClearField(edit);
    QTest::keyClicks(edit, text);
}

inline void ClickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Walks the box with the arrow keys to the entry, as a person would.
inline bool ChooseEntry(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    for (int i = 0; i < combo->count(); ++i)
        QTest::keyClick(combo, Qt::Key_Up);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->currentText() == text)
            return true;
        QTest::keyClick(combo, Qt::Key_Down);
    }
    return combo->currentText() == text;
}

inline QStringList Rows(QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

inline QStringList Entries(QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// The refusal label beside a field: its text while it is shown, else empty.
inline QString Refusal(QWidget& dialog, const char* name)
{
    auto* label = Child<QLabel>(dialog, name);
    return label->isVisibleTo(&dialog) ? label->text() : QString();
}

// Shows every dialog the runner is given, lets the action for its title act
// on it, and answers with what the dialog itself ended with (Rejected while
// it is still open, e.g. after a refused number).
using CDialogAction = std::function<void(QDialog&)>;
inline void Drive(CScriptedRunner& runner, std::map<QString, CDialogAction> actions)
{
    runner.onDialog = [&runner, actions](QDialog& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto found = actions.find(dialog.windowTitle());
        if (found != actions.end())
            found->second(dialog);
        runner.dialogAnswers.push_front(dialog.result() == QDialog::Accepted ? QDialog::Accepted
                                                                              : QDialog::Rejected);
        dialog.hide();
    };
}

inline QStringList Messages(const CScriptedRunner& runner)
{
    QStringList texts;
    for (const CShown& shown : runner.shown)
        if (shown.kind == "message" || shown.kind == "ask")
            texts << shown.title + ": " + shown.text;
    return texts;
}
