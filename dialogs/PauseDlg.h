/*
 * Declares the dialog that edits the single number of a pause element.
 */
#pragma once
#include <memory>

#include "dialogs/SettingsDlg.h"

namespace Ui { class PauseDlg; }

// "Pause Settings": how long the script pauses.
class CPauseDlg : public CSettingsDlg {
    Q_OBJECT
public:
    CPauseDlg(QWidget* parent, const CPauseTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    ~CPauseDlg() override;

    // The largest 32-bit int, so a value within the limit survives the cast to int; qint64 lets
    // larger typed values be compared.
    static constexpr qint64 kMaxPause = 2147483647;

protected:
    QAbstractButton* OkButton() const override;
    QLineEdit* RefusedNumber(QString* message) const override;

private:
    void OnPauseChanged(const QString& text);

    std::unique_ptr<Ui::PauseDlg> m_ui;
};
