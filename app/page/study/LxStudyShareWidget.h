#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <functional>

class QToolButton;
class QPushButton;

// Lays a card out as a picture (question, answer, deck name, date, the program's name and a QR
// code that leads to the program) in one of three looks, and exports it: the picture is
// written as a PNG file, then handed to the share handler.
class LxStudyShareWidget : public QWidget
{
    Q_OBJECT
public:
    // What "share" does with the written picture. Default: save a copy where the user chooses
    // and put the picture on the clipboard.
    using ShareHandler = std::function<void(QWidget* context, const QString& path)>;
    static void setShareHandler(ShareHandler handler);

    // sfld: the question (the note's sort field); flds: every field, separated by 0x1F;
    // deckName: shown under the answer.
    LxStudyShareWidget(const QString& sfld, const QString& flds, const QString& deckName, QWidget* parent = nullptr);
    ~LxStudyShareWidget() override;

    int styleIndex() const { return m_styleIndex; }
    void setStyleIndex(int index);
    QString contentString() const;
    QWidget* picture() const { return m_picture; }
    QToolButton* styleButton(int index) const { return m_styleButtons.value(index); }
    QPushButton* exportButton() const { return m_export; }
    // Captures the picture and shares it; the written file, or "" when the capture failed.
    QString exportPicture();

    // The lines of a text that fit the height at the width, the last one ended with an
    // ellipsis when the text had to be cut.
    struct FittedText {
        QStringList lines;
        bool cut = false;
    };
    static FittedText fitText(const QString& text, const QFont& font, double width, double height, double lineHeight);

private:
    QString m_sfld;
    QString m_flds;
    QString m_deckName;
    int m_styleIndex = 0;
    QWidget* m_picture = nullptr;
    QList<QToolButton*> m_styleButtons;
    QPushButton* m_export = nullptr;
};
