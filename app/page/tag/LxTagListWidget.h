#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class CollectionFollower;
class FlowLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;

// The tag picker sheet: every distinct tag of the collection's notes as chips, narrowed by the
// text of the search field. A chip or the typed text ("添加") is handed to `selectTagCallBack`
// and the sheet closes. "管理" shows a delete mark on every chip; a confirmed deletion removes the
// tag from every note that holds it and calls `deleteTagCallBack`, the sheet staying open.
// A change of the notes elsewhere reads the tags again: tags no note holds any more leave.
class LxTagListWidget : public QWidget
{
    Q_OBJECT
public:
    LxTagListWidget(std::function<void(const QString& tag)> selectTagCallBack, std::function<void()> deleteTagCallBack,
        QWidget* parent = nullptr);

    // Adds the collection's tags that are not known yet, after the known ones.
    void initTagsList();
    // Reads the collection's tags again: the shown ones keep their places, tags no note holds
    // leave, new ones come last.
    void reloadTags();
    // Shows the tags containing the text (all of them for an empty text); runs as the user types.
    void searchTags(const QString& text);
    // Hands the tag to the opener and closes the sheet.
    void creatTags(const QString& tag);
    // "添加": the field's text as it stands.
    void addTypedTag();
    void toggleDeleteMode();
    // Asks, then deletes the tag from every note.
    void deleteTag(const QString& tag);

    bool deleteMode() const { return m_deleteMode; }
    QLineEdit* input() const { return m_input; }
    QPushButton* manageButton() const { return m_manage; }
    QPushButton* addButton() const { return m_add; }
    QLabel* emptyLabel() const { return m_empty; }
    QPushButton* chip(const QString& tag) const;
    QToolButton* deleteButton(const QString& tag) const;
    QStringList chipTexts() const;

private:
    void redraw();
    void removeTag(const QString& tag);

    std::function<void(const QString& tag)> m_selectTagCallBack;
    std::function<void()> m_deleteTagCallBack;
    QStringList m_allTags;
    QStringList m_tagsList; // the tags shown
    bool m_deleteMode = false;
    bool m_chosen = false;
    // The tags could not be read: the empty sheet says so instead of "no tags".
    bool m_readFailed = false;
    QLineEdit* m_input = nullptr;
    QPushButton* m_manage = nullptr;
    QPushButton* m_add = nullptr;
    QStackedLayout* m_stack = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_chipsArea = nullptr;
    FlowLayout* m_flow = nullptr;
    QLabel* m_empty = nullptr;
    QList<QWidget*> m_chips;
    QList<QPushButton*> m_chipButtons;
    QList<QToolButton*> m_deleteButtons;
    CollectionFollower* m_changes = nullptr;
};
