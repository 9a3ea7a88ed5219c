#pragma once
#include <QFrame>
#include <QObject>
#include <QString>

class QLabel;

// What the stage tells the editor about the page it plays; published on
// the preview's bridge as `stage`.
class CStageReport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The page threw `message` while playing `element` (as the canvas names
    // it, e.g. "Execute highlight('map')"; empty when unknown).
    Q_INVOKABLE void pageError(const QString& message, const QString& element);

signals:
    void errorReported(const QString& message, const QString& element);
};

// A bar across the top of the preview that shows the page's runtime errors
// with the element they came from, until closed or the page is loaded
// again. It lies over the view rather than in a layout, so the view stays
// the preview's own widget.
class CPageErrorBar : public QFrame {
    Q_OBJECT
public:
    explicit CPageErrorBar(QWidget* view);

    void ShowError(const QString& message, const QString& element);
    // The latest error's line, as shown.
    QString Text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitToView();

    QLabel* m_text;
    int m_count = 0;
};
