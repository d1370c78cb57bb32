#pragma once
// Forms give every control's place in window coordinates (relative to the
// window's content area); Qt places a widget relative to its parent. This
// adaptor converts between the two for any widget under one root widget, so
// group boxes and tab pages can be real parents that carry their children.

#include <QPoint>
#include <QRect>

class QWidget;

class WindowCoords {
public:
    // root: the widget whose top-left is the window coordinate (0, 0).
    explicit WindowCoords(const QWidget* root) : m_root(root) {}

    const QWidget* root() const { return m_root; }

    // Top-left of widget in window coordinates. Throws InvalidParentException
    // when widget does not lie under the root.
    QPoint origin(const QWidget* widget) const;
    // The widget's rectangle in window coordinates.
    QRect windowRect(const QWidget* widget) const;
    // A rectangle in window coordinates, in the coordinates of parent.
    QRect toParent(const QWidget* parent, const QRect& windowRect) const;

    // Puts widget at a rectangle given in window coordinates.
    void place(QWidget* widget, const QRect& windowRect) const;
    // Moves widget's top-left to a window point; its children go with it.
    void move(QWidget* widget, QPoint windowTopLeft) const;

private:
    const QWidget* m_root;
};
