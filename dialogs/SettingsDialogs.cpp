#include "dialogs/SettingsDialogs.h"

#include <QUndoCommand>

#include "dialogs/ActDlg.h"
#include "dialogs/AddNewActionDlg.h"
#include "dialogs/ConsultDlg.h"
#include "dialogs/EmotionDlg.h"
#include "dialogs/GotoDlg.h"
#include "dialogs/LabelDlg.h"
#include "dialogs/MoveDlg.h"
#include "dialogs/ParDlg.h"
#include "dialogs/PauseDlg.h"
#include "dialogs/SpeakDlg.h"
#include "dialogs/TargetDlg.h"
#include "editing/DialogRunner.h"
#include "editing/commands/EditElementCommand.h"

namespace {

// The confirmed settings of the dialog, or none when it was cancelled.
// Confirmation needs OK to be pressable and every number to be acceptable,
// whoever answered the dialog.
bool RunDialog(CSettingsDlg& dialog, CDialogRunner& runner)
{
    return runner.Exec(dialog) == QDialog::Accepted && dialog.CanConfirm();
}

}  // namespace

std::unique_ptr<CSettingsDlg> MakeSettingsDialog(QWidget* parent, const CTag& element,
                                                 CKorvelDoc& doc, CDialogRunner& runner,
                                                 CAgentSystem* currentAgent)
{
    if (auto* act = dynamic_cast<const CActTag*>(&element))
        return std::make_unique<CActDlg>(parent, *act, doc, runner);
    if (auto* speak = dynamic_cast<const CSpeakTag*>(&element))   // think too
        return std::make_unique<CSpeakDlg>(parent, *speak, doc, runner);
    if (auto* move = dynamic_cast<const CMoveTag*>(&element))
        return std::make_unique<CMoveDlg>(parent, *move, doc, runner);
    if (auto* emotion = dynamic_cast<const CEmotionTag*>(&element))
        return std::make_unique<CEmotionDlg>(parent, *emotion, doc, runner, currentAgent);
    if (auto* execute = dynamic_cast<const CExecuteTag*>(&element))
        return std::make_unique<CTargetDlg>(parent, *execute, doc, runner);
    if (auto* wait = dynamic_cast<const CWaitTag*>(&element))
        return std::make_unique<CTargetDlg>(parent, *wait, doc, runner);
    if (auto* pause = dynamic_cast<const CPauseTag*>(&element))
        return std::make_unique<CPauseDlg>(parent, *pause, doc, runner);
    if (auto* label = dynamic_cast<const CLabelTag*>(&element))
        return std::make_unique<CLabelDlg>(parent, *label, doc, runner);
    if (auto* jump = dynamic_cast<const CGotoTag*>(&element))
        return std::make_unique<CGotoDlg>(parent, *jump, doc, runner);
    if (auto* consult = dynamic_cast<const CConsultTag*>(&element))
        return std::make_unique<CConsultDlg>(parent, *consult, doc, runner);
    if (auto* par = dynamic_cast<const CParTag*>(&element))
        return std::make_unique<CParDlg>(parent, *par, doc, runner);
    return nullptr;
}

bool ExecSettingsDialog(QWidget* parent, CTag& element, CKorvelDoc& doc, CDialogRunner& runner,
                        CAgentSystem* currentAgent)
{
    auto dialog = MakeSettingsDialog(parent, element, doc, runner, currentAgent);
    if (!dialog)
        return true;
    if (!RunDialog(*dialog, runner))
        return false;
    CParkedParts parked;
    ApplySettings(element, dialog->TakeSettings(parked), parked);
    return true;
}

std::unique_ptr<QUndoCommand> EditElementSettings(QWidget* parent, CTag& element,
                                                  CKorvelDoc& doc, CDialogRunner& runner,
                                                  CAgentSystem* currentAgent)
{
    auto dialog = MakeSettingsDialog(parent, element, doc, runner, currentAgent);
    if (!dialog || !RunDialog(*dialog, runner))
        return nullptr;
    CParkedParts parked;
    CElementSettings after = dialog->TakeSettings(parked);
    const QString text = QObject::tr("Edit %1").arg(dialog->windowTitle());
    return std::make_unique<CEditElementCommand>(element, CElementSettings::Of(element),
                                                 std::move(after), std::move(parked), text);
}

QString ChooseNewAction(QWidget* parent, CDialogRunner& runner)
{
    CAddNewActionDlg chooser(parent);
    if (runner.Exec(chooser) != QDialog::Accepted)
        return {};
    return chooser.ChosenKind();
}

std::unique_ptr<CTag> MakeElementOfKind(const QString& kind)
{
    if (kind == "Speak")
        return std::make_unique<CSpeakTag>();
    if (kind == "Think")
        return std::make_unique<CThinkTag>();
    if (kind == "Move")
        return std::make_unique<CMoveTag>();
    if (kind == "Emotion")
        return std::make_unique<CEmotionTag>();
    if (kind == "Execute")
        return std::make_unique<CExecuteTag>();
    return nullptr;
}
