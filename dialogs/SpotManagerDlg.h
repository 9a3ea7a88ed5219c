#pragma once
#include <memory>

#include <QDialog>

class CDialogRunner;
class CEditorDocument;
namespace Ui { class SpotManagerDlg; }

// The script's spots with the selected spot's position; spots are added
// through the add-spot dialog and removed here.
class CSpotManagerDlg : public QDialog {
    Q_OBJECT
public:
    CSpotManagerDlg(CEditorDocument& document, CDialogRunner& runner, QWidget* parent = nullptr);
    ~CSpotManagerDlg() override;

private:
    void FillSpots();
    void ShowSpot(int row);
    void OnAddSpot();
    void OnRemove();
    // Whether the user agrees to remove a spot that moves or agents use.
    bool ConfirmRemoval(std::size_t index);

    std::unique_ptr<Ui::SpotManagerDlg> m_ui;
    CEditorDocument& m_document;
    CDialogRunner& m_runner;
};
