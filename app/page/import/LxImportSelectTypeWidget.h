#pragma once

#include <QWidget>
#include <functional>

// The import chooser sheet: text, Anki package, PDF, Word, spreadsheet, images and videos, AI
// cards. A tap closes the sheet, then reports the entry's index.
class LxImportSelectTypeWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxImportSelectTypeWidget(std::function<void(int index)> callback, QWidget* parent = nullptr);
    void choose(int index);

private:
    std::function<void(int)> m_callback;
};
