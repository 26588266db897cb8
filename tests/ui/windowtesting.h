#pragma once

#include <QObject>
#include <QUrl>
#include <QtGlobal>

// The component of a window by its name; a test cannot go on without it.
template <class Control = QObject> Control *findComponent(const QObject *window, const char *name)
{
    auto *found = window->findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("the window has no component %s of the expected kind", name);
    return found;
}

// Stands in for the desktop's browser: collects the addresses it is asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};
