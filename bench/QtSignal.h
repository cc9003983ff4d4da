#pragma once

#include <QObject>

/// The peer of a notifier: an object with one signal, which its owner emits.
class QtSignal : public QObject {
    Q_OBJECT

public:
    void emitChanged(int value) { emit changed(value); }

signals:
    void changed(int value);
};
