/*
 * Shows the editor's questions as modal Qt dialogs and turns the outcome into the few answers the
 * editor works with. Each call returns only once the user has answered, while a nested event loop
 * keeps handling events. Closing either of the two save questions counts as Cancel, and a
 * cancelled file dialog gives an empty string.
 */
#include "editing/DialogRunner.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

int CQtDialogRunner::Exec(QDialog& dialog) { return dialog.exec(); }

void CQtDialogRunner::Message(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
}

QString CQtDialogRunner::OpenFileName(QWidget* parent, const QString& filter,
                                      const QString& folder)
{
    return QFileDialog::getOpenFileName(parent, QObject::tr("Open"), folder, filter);
}

QString CQtDialogRunner::SaveFileName(QWidget* parent, const QString& filter,
                                      const QString& suggested)
{
    // A dialog object is needed because the static save function takes no default suffix: "intro"
    // typed without an extension comes back as intro.xlo.
    QFileDialog dialog(parent, QObject::tr("Save As"), suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("xlo");
    dialog.selectFile(suggested);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

CDialogRunner::SaveChoice CQtDialogRunner::AskSaveChanges(QWidget* parent,
                                                          const QString& documentName)
{
    const auto answer = QMessageBox::question(
        parent, QObject::tr("Korvel"), QObject::tr("Save changes to %1?").arg(documentName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    // Covers the Cancel button and, since the box has one, closing it or pressing Escape.
    default: return SaveChoice::Cancel;
    }
}

QMessageBox::StandardButton CQtDialogRunner::Ask(QWidget* parent, const QString& caption,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::question(parent, caption, text, buttons, defaultButton);
}

QString SaveOverErrorsText(const QString& documentName, CDialogRunner::SaveOverReason reason)
{
    using Reason = CDialogRunner::SaveOverReason;
    // A reason other than the two tested gets the last text, so a new SaveOverReason needs a
    // branch of its own here.
    const QString what =
        reason == Reason::UnreadText        ? QObject::tr("\"%1\" holds text that is not part of the script.")
        : reason == Reason::UndeclaredNames ? QObject::tr("\"%1\" names agents or spots that it does not declare.")
                                            : QObject::tr("\"%1\" was opened with errors.");
    return what.arg(documentName) + ' ' +
           QObject::tr("Saving replaces it with the script as it was read.");
}

CDialogRunner::OverwriteChoice CQtDialogRunner::AskSaveOverErrors(QWidget* parent,
                                                                  const QString& documentName,
                                                                  SaveOverReason reason)
{
    QMessageBox box(QMessageBox::Warning, QObject::tr("Korvel"),
                    SaveOverErrorsText(documentName, reason), QMessageBox::NoButton, parent);
    // The pointers are kept because the result of exec() does not identify custom buttons;
    // clickedButton() is compared with them instead.
    QPushButton* save = box.addButton(QObject::tr("Save"), QMessageBox::AcceptRole);
    QPushButton* saveAs = box.addButton(QObject::tr("Save As\u2026"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter, unless the focus is moved, and Escape both land on Cancel, so a hasty key press does
    // not overwrite the file.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return OverwriteChoice::Save;
    if (box.clickedButton() == saveAs)
        return OverwriteChoice::SaveAs;
    return OverwriteChoice::Cancel;
}
