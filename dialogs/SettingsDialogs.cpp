/*
 * Takes an element from its settings dialog to a finished change. MakeSettingsDialog() picks the
 * dialog by kind, RunDialog() decides whether it was confirmed, and TakeSettings() yields the
 * result. ExecSettingsDialog() applies that result at once, while EditElementSettings() compares
 * it with the present settings and packs both into an undo command. ChooseNewAction() and
 * MakeElementOfKind() turn a choice of the user into a new element.
 */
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
#include "editing/EditorDocument.h"
#include "editing/commands/EditElementCommand.h"
#include "xalo/ElementWriter.h"
#include "xalo/XaloWriter.h"

namespace {

// The confirmed settings of the dialog, or none when it was cancelled.
// Confirmation needs OK to be pressable and every number to be acceptable,
// whoever answered the dialog.
bool RunDialog(CSettingsDlg& dialog, CDialogRunner& runner)
{
    // A runner can report Accepted without going through accept(), where numbers are validated, so
    // the dialog's state is asked again.
    return runner.Exec(dialog) == QDialog::Accepted && dialog.CanConfirm();
}

// The element as the class its kind is made of.
template <class Tag>
const Tag& As(const CTag& element)
{
    // The cast is unchecked: Kind() must match the class. Speak and Think, for example, are both
    // read as CSpeakTag.
    return static_cast<const Tag&>(element);
}

}  // namespace

std::unique_ptr<CSettingsDlg> MakeSettingsDialog(QWidget* parent, const CTag& element,
                                                 CKorvelDoc& doc, CDialogRunner& runner,
                                                 CAgentSystem* currentAgent)
{
    // Kinds without a dialog are listed instead of left to a default, so a compiler can warn when
    // a new kind is not handled here.
    switch (element.Kind()) {
    case EElementKind::Act: return std::make_unique<CActDlg>(parent, As<CActTag>(element), doc, runner);
    case EElementKind::Speak:
    case EElementKind::Think: return std::make_unique<CSpeakDlg>(parent, As<CSpeakTag>(element), doc, runner);
    case EElementKind::Move: return std::make_unique<CMoveDlg>(parent, As<CMoveTag>(element), doc, runner);
    case EElementKind::Emotion:
        return std::make_unique<CEmotionDlg>(parent, As<CEmotionTag>(element), doc, runner, currentAgent);
    case EElementKind::Execute:
        return std::make_unique<CTargetDlg>(parent, As<CExecuteTag>(element), doc, runner);
    case EElementKind::Wait: return std::make_unique<CTargetDlg>(parent, As<CWaitTag>(element), doc, runner);
    case EElementKind::Pause: return std::make_unique<CPauseDlg>(parent, As<CPauseTag>(element), doc, runner);
    case EElementKind::Label: return std::make_unique<CLabelDlg>(parent, As<CLabelTag>(element), doc, runner);
    case EElementKind::Goto: return std::make_unique<CGotoDlg>(parent, As<CGotoTag>(element), doc, runner);
    case EElementKind::Consult:
        return std::make_unique<CConsultDlg>(parent, As<CConsultTag>(element), doc, runner);
    case EElementKind::Par: return std::make_unique<CParDlg>(parent, As<CParTag>(element), doc, runner);
    case EElementKind::Bare:
    case EElementKind::Content:
    case EElementKind::NewBalloon:
    case EElementKind::Test: return nullptr;
    }
    return nullptr;
}

bool ExecSettingsDialog(QWidget* parent, CTag& element, CKorvelDoc& doc, CDialogRunner& runner,
                        CAgentSystem* currentAgent)
{
    auto dialog = MakeSettingsDialog(parent, element, doc, runner, currentAgent);
    // Nothing to ask counts as confirmed here, whereas EditElementSettings() returns null for the
    // same kind, as there is no edit to undo.
    if (!dialog)
        return true;
    if (!RunDialog(*dialog, runner))
        return false;
    // Owns the new tests and branches that the settings merely point to, so it must outlive the
    // call that applies them.
    CParkedParts parked;
    ApplySettings(element, dialog->TakeSettings(parked), parked);
    return true;
}

namespace {

// The XALO text of an element's plain fields and stage, as a file would
// hold them on their own.
std::string WrittenForm(const CTag& fields)
{
    CXaloWriter writer;
    WriteElement(fields, writer, nullptr);
    return writer.m_strOut;
}

// A dialog confirmed without a change that the script would keep: the same
// tests or branches, and fields that write the same text.
bool ChangesNothing(const CElementSettings& before, const CElementSettings& after)
{
    // Branches are compared by identity: an unchanged one is the element's own pointer, so
    // replacing an empty branch by a new empty one counts as a change. The error flag is compared
    // apart from the text. Both elements are written out only when everything before is equal.
    return before.m_tests == after.m_tests && before.m_testValues == after.m_testValues &&
           before.m_branches == after.m_branches &&
           before.m_pFields->m_bError == after.m_pFields->m_bError &&
           WrittenForm(*before.m_pFields) == WrittenForm(*after.m_pFields);
}

}  // namespace

std::unique_ptr<QUndoCommand> EditElementSettings(QWidget* parent, CTag& element,
                                                  CEditorDocument& document, CDialogRunner& runner,
                                                  CAgentSystem* currentAgent)
{
    auto dialog = MakeSettingsDialog(parent, element, document.Doc(), runner, currentAgent);
    if (!dialog || !RunDialog(*dialog, runner))
        return nullptr;
    // Taken only after confirmation, because a dialog may empty its working copy here, as CParDlg
    // does.
    CParkedParts parked;
    CElementSettings after = dialog->TakeSettings(parked);
    // The dialog worked on a clone, so the element still has its old settings at this point.
    CElementSettings before = CElementSettings::Of(element);
    if (ChangesNothing(before, after))
        return nullptr;
    // A dialog titled "Par Settings" gives "Edit Par Settings".
    const QString text = QObject::tr("Edit %1").arg(dialog->windowTitle());
    // The parked owners travel with the settings that point to them. Moving the owners does not
    // move the objects, so those pointers stay valid inside the command.
    return std::make_unique<CEditElementCommand>(document, element, std::move(before),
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
    // An unknown name ends in null; otherwise the caller owns the element.
    const std::optional<EElementKind> named = KindNamed(kind.toStdString());
    return named ? NewElement(*named) : nullptr;
}
