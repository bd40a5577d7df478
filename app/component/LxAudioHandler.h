#pragma once

#include <QObject>

// The program's handler of the system media controls. Playback control and the MPRIS service
// come with the read-aloud player; for now it only exists for the whole run.
class LxAudioHandler : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};
