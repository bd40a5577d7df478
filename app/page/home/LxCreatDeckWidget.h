#pragma once

#include "service/decks/DecksModel.h"
#include "service/home/DeckEditorForm.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
class DeckSetSync;

// The deck editor: creates a top-level deck, or edits the name, colour label and cover of one.
class LxCreatDeckWidget : public QWidget {
    Q_OBJECT
public:
    LxCreatDeckWidget(std::optional<DecksModel> deckModel, std::function<void()> callback, QWidget* parent = nullptr);
    ~LxCreatDeckWidget() override;

    const DeckEditorForm& form() const { return m_form; }
    void setColorIndex(int colorIndex);
    void setImageIndex(int imageIndex);
    // The photo sheet's answer: the picked picture is copied into the user folder and uploaded.
    // A failed upload keeps the cover chosen before and says so.
    void pickedPicture(const QString& path);
    bool isUploading() const { return m_uploading; }
    void save();

private:
    void showChoices();
    void choosePicture();
    void uploadFailed(const QString& copy, const QString& message);

    DeckEditorForm m_form;
    std::function<void()> m_callback;
    QLineEdit* m_name;
    QList<QPushButton*> m_chips;
    QList<QToolButton*> m_tiles;
    QPushButton* m_save = nullptr;
    DeckSetSync* m_sync;
    // The cover chosen before the upload tile: what a failed upload returns to.
    int m_coverBeforeUpload;
    bool m_uploading = false;
};
