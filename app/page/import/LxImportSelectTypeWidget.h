#pragma once

#include <QWidget>
#include <functional>

// The import chooser sheet: text, Anki package, Word, spreadsheet, PDF, images and videos, AI
// cards, top to bottom. A tap closes the sheet, then reports the entry's index (0 text,
// 1 package, 2 PDF, 3 Word, 4 spreadsheet, 5 images and videos, 6 AI cards).
class LxImportSelectTypeWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxImportSelectTypeWidget(std::function<void(int index)> callback, QWidget* parent = nullptr);
    void choose(int index);

private:
    std::function<void(int)> m_callback;
};
