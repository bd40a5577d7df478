#pragma once

#include <QMap>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;
class QSlider;
class QToolButton;

// The style panel above the editor's toolbar: font sizes, undo and redo, sub- and superscript,
// the formula editor, bold, italic, underline, strikethrough, lists and alignment. Each entry
// hands a style command {"style", "value"} to `styleCallback`; the marks follow the command
// states the page last reported (`setStyleMap`).
class LxCreatToolsStylesWidget : public QWidget
{
    Q_OBJECT
public:
    LxCreatToolsStylesWidget(const QVariantMap& styleMap, std::function<void(const QVariantMap&)> styleCallback,
        QWidget* parent = nullptr);

    void setStyleMap(const QVariantMap& styleMap);
    double fontSize() const { return m_fontSize; }
    QLabel* sizeLabel() const { return m_sizeLabel; }
    QSlider* slider() const { return m_slider; }
    // The entry sending this style (and value, for sizes and alignment).
    QToolButton* entry(const QString& style, const QString& value = {}) const;
    bool isMarked(const QString& style, const QString& value = {}) const;

private:
    void send(const QString& style, const QString& value);
    void refreshMarks();
    void showSize();

    QVariantMap m_styleMap;
    std::function<void(const QVariantMap&)> m_styleCallback;
    double m_fontSize = 12;
    QLabel* m_sizeLabel = nullptr;
    QSlider* m_slider = nullptr;
    QMap<QString, QToolButton*> m_entries; // "style|value"
};
