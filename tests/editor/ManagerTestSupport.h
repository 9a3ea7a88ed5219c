#pragma once
// Shared by the manager and undo tests: a runner that shows each dialog and
// lets the test work it as a person would, and small helpers that click
// list rows and buttons and find a dialog's fields by their names.
#include <functional>
#include <map>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>

#include "EditorTestSupport.h"

// Shows every dialog, hands it to the handler registered for its title,
// and answers with the result the handler's clicks left (Rejected when
// nobody closed it).
class CDrivingRunner : public CScriptedRunner {
public:
    std::map<QString, std::function<void(QDialog&)>> handlers;

    int Exec(QDialog& dialog) override
    {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("dialog not exposed");
        onDialog = [this](QDialog& shownDialog) {
            const auto handler = handlers.find(shownDialog.windowTitle());
            if (handler != handlers.end())
                handler->second(shownDialog);
        };
        CScriptedRunner::Exec(dialog);
        const int result = dialog.result();
        dialog.hide();
        return result;
    }
};

template <class T>
T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(name);
    if (!child)
        qFatal("no child %s", name);
    return child;
}

inline QLineEdit* Edit(QWidget& parent, const char* name) { return Child<QLineEdit>(parent, name); }
inline QAbstractButton* Button(QWidget& parent, const char* name)
{
    return Child<QAbstractButton>(parent, name);
}
inline QListWidget* List(QWidget& parent, const char* name) { return Child<QListWidget>(parent, name); }

inline void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

inline void ClickRow(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Replaces a field's text by typing: select all, then the new text.
inline void Retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

inline QStringList Rows(QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// The explanation beside a field, as the user sees it: empty when hidden.
inline QString Explanation(QWidget& dialog, const char* name)
{
    QLabel* label = Child<QLabel>(dialog, name);
    return label->isVisible() ? label->text() : QString();
}
