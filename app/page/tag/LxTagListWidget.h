#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;

// The tag list sheet. For now it only takes a typed tag; the list of the collection's tags and
// deleting a tag from every note come with the tag manager. Calls onTag with the tag, then
// closes itself; onTagDeleted is kept for when a tag can be deleted here.
class LxTagListWidget : public QWidget
{
    Q_OBJECT
public:
    LxTagListWidget(std::function<void(const QString& tag)> onTag, std::function<void()> onTagDeleted,
        QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    void submit();

private:
    std::function<void(const QString& tag)> m_onTag;
    std::function<void()> m_onTagDeleted;
    QLineEdit* m_input = nullptr;
};
