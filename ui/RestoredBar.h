#pragma once
#include <memory>

#include <QFrame>

namespace Ui { class RestoredBar; }

// Above the views while the script in place came from a recovery copy and
// has not been saved since.
class CRestoredBar : public QFrame {
    Q_OBJECT
public:
    explicit CRestoredBar(QWidget* parent = nullptr);
    ~CRestoredBar() override;

signals:
    void saveRequested();

private:
    std::unique_ptr<Ui::RestoredBar> m_ui;
};
