#pragma once
#include <memory>

#include <QDialog>
#include <QStringList>

class CDialogRunner;
class CFieldGuard;
namespace Ui { class AddSpotDlg; }

// Collects a new spot's name and position. The coordinates take digits
// after an optional minus sign; a number too large for an integer, or a
// lone sign, is refused at "Add".
class CAddSpotDlg : public QDialog {
    Q_OBJECT
public:
    // `usedNames` are the spots already declared.
    CAddSpotDlg(const QStringList& usedNames, CDialogRunner& runner, QWidget* parent = nullptr);
    ~CAddSpotDlg() override;

    QString Name() const;
    int X() const { return m_nX; }
    int Y() const { return m_nY; }

    void accept() override;

private:
    void UpdateAddButton();

    std::unique_ptr<Ui::AddSpotDlg> m_ui;
    CDialogRunner& m_runner;
    QStringList m_usedNames;
    CFieldGuard* m_pGuard;   // owned as a child
    int m_nX = 0;
    int m_nY = 0;
};
