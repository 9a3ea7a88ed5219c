#pragma once
#include <functional>
#include <memory>

#include <QDialog>

#include "model/NameRules.h"

namespace Ui { class RenameDlg; }
class CFieldGuard;

// Asks for a new name of an agent, a page, a spot or a consult value. The
// name typed is checked as it is typed; OK stays disabled while it is
// refused, and the reason stands below the field.
class CRenameDlg : public QDialog {
    Q_OBJECT
public:
    // What a name would be refused for; None when it can be given.
    using Rule = std::function<ENameRefusal(const QString&)>;

    // `title` is the window title ("Rename Agent"); the field starts with
    // `name`, selected.
    CRenameDlg(QWidget* parent, const QString& title, const QString& name, Rule rule);
    ~CRenameDlg() override;

    QString Name() const;

private:
    std::unique_ptr<Ui::RenameDlg> m_ui;
    CFieldGuard* m_pGuard;   // owned by the dialog (Qt parent)
};
