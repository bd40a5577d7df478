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
    void pickedPicture(const QString& path);
    void save();

private:
    void showChoices();
    void choosePicture();

    DeckEditorForm m_form;
    std::function<void()> m_callback;
    QLineEdit* m_name;
    QList<QPushButton*> m_chips;
    QList<QToolButton*> m_tiles;
    DeckSetSync* m_sync;
};
