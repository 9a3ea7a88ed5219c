#pragma once
#include <memory>

#include <QDialog>

class CBackgroundPage;
class CDialogRunner;
class CEditorDocument;
class CFieldGuard;
namespace Ui { class BackgroundPageListDlg; }

// The script's background pages with the targets of the selected one.
// Pages are added by name; a page that no element stands on can be removed,
// and is marked: the file keeps pages only where elements show them, so it
// would be gone after saving and reopening. A page can be renamed: the
// elements that show it show it under its new name.
class CBackgroundPageListDlg : public QDialog {
    Q_OBJECT
public:
    CBackgroundPageListDlg(CEditorDocument& document, CDialogRunner& runner,
                           QWidget* parent = nullptr);
    ~CBackgroundPageListDlg() override;

private:
    void FillPages();
    void AddPageItem(const CBackgroundPage& page);
    CBackgroundPage* SelectedPage() const;
    void OnPageSelected();
    void OnAddPage();
    void OnRemovePage();
    void OnRenamePage();

    std::unique_ptr<Ui::BackgroundPageListDlg> m_ui;
    CEditorDocument& m_document;
    CDialogRunner& m_runner;
    CFieldGuard* m_pGuard;   // owned as a child
};
