#pragma once
#include <vector>

#include <QAbstractListModel>
#include <QWidget>

#include "problems/ScriptProblems.h"

class CEditorDocument;
class CTag;

namespace Ui {
class ProblemsPanel;
}

// The problems of the open script, one a row; read-only.
class CProblemsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void SetProblems(std::vector<CProblem> problems);
    const CProblem& At(int row) const { return m_problems[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<CProblem> m_problems;
};

// The Problems panel: what will break or surprise the presentation, kept
// current after every change of the script while the panel is shown. The
// document's change events tell the index which elements to look at again,
// so that a change to a large script does not find every problem afresh.
// A double click on a row asks to select its element.
class CProblemsPanel : public QWidget {
    Q_OBJECT
public:
    explicit CProblemsPanel(CEditorDocument& editor, QWidget* parent = nullptr);
    ~CProblemsPanel() override;

    const CProblemsModel& Model() const { return m_model; }
    // Finds the problems again now.
    void Refresh();

signals:
    void elementChosen(const CTag* element);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshIfShown();
    void OnActivated(const QModelIndex& index);
    void FollowChanges();

    CEditorDocument& m_editor;
    Ui::ProblemsPanel* m_ui;
    CProblemsModel m_model;
    CProblemIndex m_index;
};
