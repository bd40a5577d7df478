#pragma once

#include "service/editor/ImageLibrary.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class FlowLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The image library sheet of the card editor: a default selection of educational pictures, a
// keyword search in one of eleven languages, and a tap that downloads the picture's large
// version and hands its bytes to `onImagePicked` (only bytes that decode as a picture).
class LxSelectImageResourceWidget : public QWidget
{
    Q_OBJECT
public:
    static const QStringList& languageCodes();

    explicit LxSelectImageResourceWidget(std::function<void(const QByteArray& bytes)> onImagePicked, QWidget* parent = nullptr);

    void getPixelImage();
    void searchWithKeyWord(const QString& keyword);
    void selectLanguage(int index);
    void pickImage(int index);

    int selectedLanguage() const { return m_selectedLanguage; }
    const QStringList& thumbnails() const { return m_thumbnails; }
    const QList<ImageLibrary::Hit>& results() const { return m_results; }
    bool isDownloading() const { return m_downloading; }
    QLineEdit* searchField() const { return m_field; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* languageChip(int index) const { return m_chips.value(index); }
    QList<QLabel*> tiles() const { return m_tiles; }

signals:
    // A load ended: with a reply (the grid shows it) or without one (the grid stays as it was).
    void loadFinished(bool replied);
    // A picked picture could not be used: download failed, too large, or not a picture.
    void pickFailed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const std::optional<QString>& keyword, const QString& language, const std::optional<QString>& category);
    void showResults(const QList<ImageLibrary::Hit>& hits);
    void refreshChips();
    void closeSheet();

    std::function<void(const QByteArray&)> m_onImagePicked;
    int m_selectedLanguage = 0;
    quint64 m_load = 0;
    bool m_downloading = false;
    bool m_picked = false;
    QStringList m_thumbnails;
    QList<ImageLibrary::Hit> m_results;
    QLineEdit* m_field = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_overlay = nullptr;
    QList<QPushButton*> m_chips;
    QWidget* m_gridArea = nullptr;
    FlowLayout* m_flow = nullptr;
    QList<QLabel*> m_tiles;
};
