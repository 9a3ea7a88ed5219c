// Opens a script and writes a picture of every settings dialog, as the
// canvas would open it on the script's elements, into a folder.
//
//   korvel-dialog-gallery SCRIPT FOLDER
#include <cstdio>
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "dialogs/AddNewActionDlg.h"
#include "dialogs/AddVariableTextDlg.h"
#include "dialogs/NewValueDlg.h"
#include "dialogs/SettingsDialogs.h"
#include "dialogs/SettingsDlg.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "model/KorvelDoc.h"
#include "textio/DataFolder.h"
#include "xalo/DocumentFile.h"

namespace {

// The first element of the kind, depth first.
CTag* FindKind(CSeqTag& sequence, const std::string& kind)
{
    for (auto& element : sequence.m_elements) {
        if (element->m_strName == kind)
            return element.get();
        if (auto* consult = dynamic_cast<CConsultTag*>(element.get()))
            for (auto& test : consult->m_tests)
                if (CTag* found = FindKind(test->m_body, kind))
                    return found;
        if (auto* par = dynamic_cast<CParTag*>(element.get()))
            for (auto& branch : par->m_branches)
                if (CTag* found = FindKind(*branch, kind))
                    return found;
    }
    return nullptr;
}

class CGallery {
public:
    explicit CGallery(const QString& folder) : m_folder(folder) {}

    // Shows the dialog as a person would see it and writes its picture.
    bool Take(QWidget& dialog, const QString& name)
    {
        dialog.show();
        dialog.raise();
        dialog.activateWindow();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        const QString path = m_folder + "/" + name + ".png";
        const bool written = WithTitleBar(dialog).save(path);
        std::printf("%s %s\n", written ? "wrote" : "could not write", qPrintable(path));
        dialog.hide();
        return written;
    }

private:
    // The virtual display has no window manager: the title the author sees
    // is drawn above the dialog.
    static QImage WithTitleBar(QWidget& dialog)
    {
        const QPixmap body = dialog.grab();
        const QString title = dialog.windowTitle();
        const int bar = title.isEmpty() || dialog.windowFlags().testFlag(Qt::FramelessWindowHint)
                            ? 0 : 26;
        QImage picture(body.width(), body.height() + bar, QImage::Format_RGB32);
        picture.fill(QColor(0x3c, 0x50, 0x6e));
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        QFont font = dialog.font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(8, 0, body.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft, title);
        painter.drawPixmap(0, bar, body);
        return picture;
    }

    QString m_folder;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvel-dialog-gallery SCRIPT FOLDER\n");
        return 2;
    }
    CKorvelDoc doc;
    doc.m_strAppFolder = ProgramDataFolder();
    OpenDocument(doc, PathToBytes(QString::fromLocal8Bit(argv[1])));
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));
    CGallery gallery(QString::fromLocal8Bit(argv[2]));
    CQtDialogRunner runner;
    bool ok = true;

    const std::pair<const char*, const char*> kinds[] = {
        {"Act", "act"},         {"Speak", "speak"},     {"Think", "think"},
        {"Move", "move"},       {"Emotion", "emotion"}, {"Execute", "execute"},
        {"Wait", "wait"},       {"Pause", "pause"},     {"Label", "label"},
        {"Goto", "goto"},       {"Consult", "consult"}, {"Par", "par"},
    };
    for (const auto& [kind, name] : kinds) {
        CTag* element = FindKind(doc.m_root, kind);
        if (!element) {
            std::fprintf(stderr, "the script has no %s element\n", kind);
            ok = false;
            continue;
        }
        auto dialog = MakeSettingsDialog(nullptr, *element, doc, runner,
                                         doc.m_agents.empty() ? nullptr : doc.m_agents[0].get());
        ok = gallery.Take(*dialog, name) && ok;
        if (std::string(kind) == "Act") {
            // A refused character: the explanation stands beside the field
            // and OK is held back.
            auto* action = dialog->findChild<QLineEdit*>("actionEdit");
            action->setText(action->text() + "\"");
            ok = gallery.Take(*dialog, "act-refused") && ok;
        }
        if (std::string(kind) == "Consult") {
            // "New Value" stands below its consult dialog.
            dialog->show();
            CNewValueDlg value(dialog.get());
            ok = gallery.Take(value, "new-value") && ok;
            dialog->hide();
        }
    }

    CAddNewActionDlg chooser;
    ok = gallery.Take(chooser, "add-new-action") && ok;
    CAddVariableTextDlg variable;
    ok = gallery.Take(variable, "add-variable-text") && ok;
    // The removal question of the consult dialog, as the runner asks it.
    QMessageBox question(QMessageBox::Question, QObject::tr("Confirmation"),
                         QObject::tr("ARE YOU SURE YOU WANT TO REMOVE IT?"),
                         QMessageBox::Ok | QMessageBox::Cancel);
    ok = gallery.Take(question, "confirmation") && ok;
    return ok ? 0 : 1;
}
