#pragma once

#include <QPixmap>
#include <QString>

// A deck's cover picture as the deck list and the deck page show it: a square with rounded
// corners.
namespace DeckCover {

// The picture at size x size with rounded corners; a null picture shows as a grey box.
QPixmap rounded(const QPixmap& source, int size);

// The cover named in the deck's settings: the default picture, one of the numbered pictures,
// or a grey box for an uploaded picture (an address), which the caller loads if it shows it.
QPixmap picture(const QString& cover, int size);

}
