#pragma once
#include <memory>

#include <QDialog>

class CDialogRunner;
class CEditorDocument;
class CSpot;
namespace Ui { class SpotManagerDlg; }

// The script's spots with the selected spot's position, which typing into
// X and Y changes; spots are added through the add-spot dialog, renamed
// and removed here.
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
    void OnRename();
    void OnCoordinateEdited();
    CSpot* CurrentSpot() const;
    // Whether the user agrees to remove a spot that moves or agents use.
    bool ConfirmRemoval(std::size_t index);

    std::unique_ptr<Ui::SpotManagerDlg> m_ui;
    CEditorDocument& m_document;
    CDialogRunner& m_runner;
};
