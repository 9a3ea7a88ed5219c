#pragma once
#include <QStringList>
#include <QTimer>
#include <QWidget>

class CEditorDocument;
class CPreviewSession;

namespace Ui {
class PageVariablesPanel;
}

// The Page Variables panel: each variable the script reads (the targets of
// its consults and waits) with its value in the page shown, read a few
// times a second while a preview plays, and the value every start sets.
// Typing a value into the page's column sets it in the page at once.
class CPageVariablesPanel : public QWidget {
    Q_OBJECT
public:
    enum Column { kName = 0, kInPage = 1, kAtStart = 2 };

    CPageVariablesPanel(CEditorDocument& editor, CPreviewSession& session, QWidget* parent = nullptr);
    ~CPageVariablesPanel() override;

    QStringList Names() const { return m_names; }
    // The row of `name`, or -1.
    int RowOf(const QString& name) const { return m_names.indexOf(name); }
    // Lists the script's variables again.
    void Refresh();
    // Reads the page's values now.
    void ReadValues();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnItemChanged(int row, int column);
    void ShowValues(const QMap<QString, QString>& values);
    void UpdateSummary();

    CEditorDocument& m_editor;
    CPreviewSession& m_session;
    Ui::PageVariablesPanel* m_ui;
    QStringList m_names;
    QTimer m_reading;
    bool m_bFilling = false;   // the panel itself is writing the cells
};
