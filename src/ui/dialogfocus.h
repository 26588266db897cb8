#pragma once

#include <QObject>

namespace vesk {

// Gives the keyboard back to the window a modal dialog belongs to when the
// dialog closes. Without a window manager nobody else does: X hands the
// keyboard focus to the root window, and the window stays inactive, its
// menus, access keys and shortcuts dead until a mouse click. With a window
// manager the request is what the manager does anyway.
class DialogFocusReturn : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vesk
