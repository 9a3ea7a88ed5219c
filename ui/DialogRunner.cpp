/*
 * Shows Qt's modal dialogs and turns the user's answers into plain values. A call returns once its
 * dialog is closed, and nothing is kept between calls, so they need no order. Cancelling a file
 * dialog gives an empty QString.
 */
#include "ui/DialogRunner.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

int CQtDialogRunner::Exec(QDialog& dialog) { return dialog.exec(); }

void CQtDialogRunner::Message(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
}

QString CQtDialogRunner::OpenFileName(QWidget* parent, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QObject::tr("Open"), QString(), filter);
}

QString CQtDialogRunner::SaveFileName(QWidget* parent, const QString& filter,
                                      const QString& suggested)
{
    // Built by hand because the static getSaveFileName has no parameter for a default suffix.
    QFileDialog dialog(parent, QObject::tr("Save As"), suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the typed name has no suffix: "scene" comes back as "scene.xlo", while
    // "scene.txt" stays as typed.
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
    // Escape and the window's close button count as the Cancel button, so a question left
    // unanswered ends in Cancel and not in Discard.
    switch (answer) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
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
