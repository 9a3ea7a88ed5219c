#pragma once
#include <memory>

#include "dialogs/SettingsDlg.h"

namespace Ui { class MoveDlg; }

// "Move Settings": the agent and its destination, a spot or coordinates.
class CMoveDlg : public CSettingsDlg {
    Q_OBJECT
public:
    CMoveDlg(QWidget* parent, const CMoveTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    ~CMoveDlg() override;

protected:
    QAbstractButton* OkButton() const override;
    QLineEdit* RefusedNumber(QString* message) const override;

private:
    bool InCoordinates() const;
    // Switches the controls; the target kind is the caller's business.
    void ShowMode(bool coordinates);
    void UpdateOk();
    // The move goes to the spot the list shows, none when it shows none.
    void HoldShownSpot();

    void OnSpot();
    void OnCoordinates();

    std::unique_ptr<Ui::MoveDlg> m_ui;
};
