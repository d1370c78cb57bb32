/*
 * Converts between window coordinates, measured from m_root, and Qt's parent-relative geometry by
 * summing pos() up the parent chain; place and move convert through the widget's current parent,
 * which must already be set.
 */
#include "ui/form/windowcoords.h"

#include "engine/core/errors.h"

#include <QWidget>

QPoint WindowCoords::origin(const QWidget* widget) const
{
    // Summing positions up the parent chain works before the window is shown,
    // when mapTo() has no native geometry to go by.
    QPoint at;
    // The root itself gives (0, 0). A child at (5, 10) in a group at (100, 50) under the root
    // gives (105, 60).
    for (const QWidget* w = widget; w != m_root; w = w->parentWidget()) {
        if (!w)
            throw InvalidParentException(QStringLiteral("%1 is not inside the window")
                                             .arg(widget ? widget->objectName() : QStringLiteral("(none)")));
        at += w->pos();
    }
    return at;
}

QRect WindowCoords::windowRect(const QWidget* widget) const { return QRect(origin(widget), widget->size()); }

QRect WindowCoords::toParent(const QWidget* parent, const QRect& windowRect) const
{
    return windowRect.translated(-origin(parent));
}

void WindowCoords::place(QWidget* widget, const QRect& windowRect) const
{
    widget->setGeometry(toParent(&checkedRef(widget->parentWidget(), "parent"), windowRect));
}

void WindowCoords::move(QWidget* widget, QPoint windowTopLeft) const
{
    widget->move(windowTopLeft - origin(&checkedRef(widget->parentWidget(), "parent")));
}
