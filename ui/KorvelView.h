#pragma once
#include <QWidget>

class CKorvelDoc;

// The canvas: the drawing area that shows the script.
class CKorvelView : public QWidget {
    Q_OBJECT
public:
    explicit CKorvelView(CKorvelDoc& document, QWidget* parent = nullptr);

    CKorvelDoc& GetDocument() const { return m_document; }

private:
    CKorvelDoc& m_document;
};
