#pragma once
#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// Every modal question the editor asks goes through one runner, so that the
// editor can be driven without a person (the widget tests script it).
class CDialogRunner {
public:
    enum class SaveChoice { Save, Discard, Cancel };
    enum class OverwriteChoice { Save, SaveAs, Cancel };
    // What saving over the open file would lose: what its reading reported,
    // text it held outside the script, or names it did not declare.
    enum class SaveOverReason { OpenedWithErrors, UnreadText, UndeclaredNames };

    virtual ~CDialogRunner() = default;

    // Runs one of the editor's own dialogs modally; returns its result code.
    virtual int Exec(QDialog& dialog) = 0;
    // A message box with an OK button.
    virtual void Message(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The file to open, starting in `folder`; empty when cancelled.
    // `filter` holds ";;"-separated filters, the first one chosen.
    virtual QString OpenFileName(QWidget* parent, const QString& filter,
                                 const QString& folder) = 0;
    // The file to save as, or empty when cancelled.
    virtual QString SaveFileName(QWidget* parent, const QString& filter,
                                 const QString& suggested) = 0;
    // Whether to save the changes of the named document first.
    virtual SaveChoice AskSaveChanges(QWidget* parent, const QString& documentName) = 0;
    // A question with standard buttons; returns the button chosen, or
    // `defaultButton` when the box is closed.
    virtual QMessageBox::StandardButton Ask(QWidget* parent, const QString& caption,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) = 0;
    // Whether to save over a file whose reading could not keep everything
    // (`reason`), replacing it by the script as it was read; Cancel is the
    // default.
    virtual OverwriteChoice AskSaveOverErrors(QWidget* parent, const QString& documentName,
                                              SaveOverReason reason) = 0;
};

// The runner that shows everything to the user.
class CQtDialogRunner : public CDialogRunner {
public:
    int Exec(QDialog& dialog) override;
    void Message(QWidget* parent, const QString& caption, const QString& text) override;
    QString OpenFileName(QWidget* parent, const QString& filter, const QString& folder) override;
    QString SaveFileName(QWidget* parent, const QString& filter,
                         const QString& suggested) override;
    SaveChoice AskSaveChanges(QWidget* parent, const QString& documentName) override;
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& caption, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    OverwriteChoice AskSaveOverErrors(QWidget* parent, const QString& documentName,
                                      SaveOverReason reason) override;
};

// The question's text for a document name and a reason.
QString SaveOverErrorsText(const QString& documentName, CDialogRunner::SaveOverReason reason);
