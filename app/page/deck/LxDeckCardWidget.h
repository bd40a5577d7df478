#pragma once

#include <QImage>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <optional>

// The tile that stands for one card in every card grid: flag and favourite mark, state badge,
// the note's sort field, its first picture or its text, its tags, the review and lapse counts
// and the due text. It reads the card's note itself and writes nothing; taps belong to the grid.
class LxDeckCardWidget : public QWidget
{
    Q_OBJECT
public:
    LxDeckCardWidget(const QVariantMap& cardMap, bool selectionMode = false, bool isSelected = false,
        double cellWidth = 136, QWidget* parent = nullptr);

    // The grid hands the cell another row (or the same one again): the note is read again
    // when the card's id or mod changed.
    void setCard(const QVariantMap& cardMap, bool selectionMode, bool isSelected, double cellWidth);

    void readNotes();
    QString cardInfoString() const;
    QString tagsStr() const;
    // The picture of a data URL; a null image when it cannot be decoded.
    static QImage base64Image(const QString& url);

    const QVariantMap& card() const { return m_card; }
    const std::optional<QVariantMap>& noteMap() const { return m_note; }
    bool noteReadFailed() const { return m_noteFailed; }
    const QString& contentText() const { return m_contentText; }
    // The content as the tile shows it: what a reader of the card sees.
    const QString& shownText() const { return m_plainText; }
    const QStringList& imageNames() const { return m_imageNames; }
    int cardStatus() const { return m_cardStatus; }
    bool isCollected() const { return m_isCollected; }
    bool selectionMode() const { return m_selectionMode; }
    bool isSelected() const { return m_isSelected; }
    // The note's sort field as plain text (empty without a note).
    QString titleText() const;
    // The picture shown: null while none is loaded (a grey box stands for a failed one).
    const QImage& picture() const { return m_picture; }
    bool pictureFailed() const { return m_pictureFailed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadPicture();

    QVariantMap m_card;
    bool m_selectionMode = false;
    bool m_isSelected = false;
    double m_cellWidth = 136;
    std::optional<QVariantMap> m_note;
    bool m_noteFailed = false; // the note could not be read: the tile says so
    QString m_contentText;
    QString m_plainText;
    QStringList m_imageNames;
    int m_cardStatus = 0;
    bool m_isCollected = false;
    QImage m_picture;
    bool m_pictureFailed = false;
    quint64 m_pictureRequest = 0;
};
